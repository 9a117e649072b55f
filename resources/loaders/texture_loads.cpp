#include "resources/loaders/texture_loads.h"

#include <memory>
#include <mutex>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/util/file_catalog.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/source_texture.h"
#include "engine/main/texturing_property.h"
#include "engine/system/file_stream.h"
#include "platform/d3d9/device_lock.h"
#include "resources/front/asset_caches.h"
#include "resources/loaders/asset_paths.h"

namespace {

constexpr std::uint32_t kTextureReadBuffer = 32768;

NiTexturingProperty::Map* NewBaseMap(NiTexture* texture) {
    return new NiTexturingProperty::Map(texture, 0, NiTexturingProperty::WRAP_S_WRAP_T,
                                        NiTexturingProperty::FILTER_BILERP, nullptr);
}

// Asks the render interface for the texture of the path.
NiRefPtr<NiTexture> TextureFromRenderer(const std::string& path) {
    RenderTextureRequest10017 request;
    request.m_path = path;
    {
        // The device belongs to the render loop: the load thread reaches it
        // only while holding the device lock.
        std::lock_guard lock(D3DDeviceLock());
        if (auto* manager = ZatInterfaceManager::Get())
            manager->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &request);
    }
    return NiDynamicCast<NiTexture>(request.m_texture.Get());
}

// The placeholder: one opaque magenta pixel.
NiRefPtr<NiPixelData> MagentaPixel() {
    NiRefPtr<NiPixelData> pixel = new NiPixelData(1, 1, NiPixelFormat::RGBA32, 1, 1);
    std::uint8_t* bytes = pixel->GetPixels();
    bytes[0] = 0xFF;
    bytes[1] = 0x00;
    bytes[2] = 0xFF;
    bytes[3] = 0xFF;
    return pixel;
}

template <typename T>
NiRefPtr<T> CachedOrClone(AssetCaches::Cache& cache, const std::string& key, bool clone, bool& hit) {
    auto found = cache.find(key);
    hit = found != cache.end();
    if (!hit) return nullptr;
    found->second.lastUse = AssetCacheNow();
    auto* object = static_cast<T*>(found->second.object.Get());
    if (clone && object) return static_cast<T*>(object->Clone());
    return object;
}

}  // namespace

void GetTextureSearchFolders(std::uint32_t kind, std::string& path, std::vector<std::string>& folders,
                             bool textureViaRenderer, std::uint32_t textureResolution,
                             bool enableMipmapVisualization) {
    if (kind == 0) kind = GetResourceKind(path);
    if (kind != 5 && kind != kResourceKindLayerTextures) return;
    const std::string folder = AssetFolderOf(path);
    path = AssetFileNameOf(path);
    if (enableMipmapVisualization && !textureViaRenderer) path = kDebugTexturePath;
    const std::string full = folder;
    const std::string medium = folder + "medium\\";
    const std::string low = folder + "low\\";
    switch (textureResolution) {
        case 1:
            folders.insert(folders.end(), {medium, full, low});
            break;
        case 2:
            folders.insert(folders.end(), {low, medium, full});
            break;
        default:
            folders.insert(folders.end(), {full, medium, low});
            break;
    }
}

bool FindCatalogFile(const FileCatalog& catalog, const std::string& path, std::string& found,
                     const std::vector<std::string>* folders, const ManifestRecord** entry) {
    if (const ManifestRecord* record = catalog.Find(path)) {
        found = path;
        if (entry) *entry = record;
        return true;
    }
    if (folders) {
        for (const std::string& folder : *folders) {
            const std::string candidate = folder + path;
            if (const ManifestRecord* record = catalog.Find(candidate)) {
                found = candidate;
                if (entry) *entry = record;
                return true;
            }
        }
    }
    if (entry) *entry = nullptr;
    return false;
}

NiRefPtr<NiTexture> LoadTexture(const std::string& path, bool viaRenderer, bool cache, bool clone) {
    const std::string key = NormalizeAssetPath(path);
    AssetCaches::Cache& textures = AssetCaches::Get().loadThread[AssetCaches::kTextureCache];
    bool hit = false;
    NiRefPtr<NiTexture> texture = CachedOrClone<NiTexture>(textures, key, clone, hit);
    if (hit) return texture;
    if (CheckAssetPathLength(path)) {
        if (viaRenderer) {
            texture = TextureFromRenderer(key);
        } else {
            texture =
                NiSourceTexture::Create(key.c_str(), NiTexture::GetDefaultFormatPreferences(), true, false);
        }
    }
    if (!texture) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"failed to load texture for file: %S",
                                  key.c_str());
        return nullptr;
    }
    if (cache) textures[key] = AssetCacheEntry(texture.Get(), AssetCacheNow());
    if (clone) return static_cast<NiTexture*>(texture->Clone());
    return texture;
}

NiRefPtr<NiTexturingProperty> LoadTexturingProperty(const std::string& path, bool viaRenderer, bool cache,
                                                    bool clone) {
    const std::string key = NormalizeAssetPath(path);
    AssetCaches::Cache& properties = AssetCaches::Get().loadThread[AssetCaches::kTexturingPropertyCache];
    bool hit = false;
    NiRefPtr<NiTexturingProperty> property = CachedOrClone<NiTexturingProperty>(properties, key, clone, hit);
    if (hit) return property;
    // A path too long for the file layer and the renderer gives no property.
    const bool pathFits = CheckAssetPathLength(path);
    if (pathFits && viaRenderer) {
        NiRefPtr<NiTexture> texture = TextureFromRenderer(key);
        property = new NiTexturingProperty();
        property->SetBaseMap(NewBaseMap(texture));
    } else if (pathFits) {
        std::unique_ptr<NiBinaryStream> file(
            NiFileStream::Open(key.c_str(), NiFileStream::READ_ONLY, kTextureReadBuffer));
        if (file && file->IsUsable()) {
            file.reset();
            NiPixelDataConverter* reader = NiPixelDataConverter::GetGlobal();
            NiRefPtr<NiPixelData> pixels = reader ? reader->LoadImageFile(key.c_str(), nullptr) : nullptr;
            if (pixels) {
                property = new NiTexturingProperty();
                property->SetBaseMap(
                    NewBaseMap(NiSourceTexture::Create(pixels, NiTexture::GetDefaultFormatPreferences())));
            } else {
                Logger::Get()->LogChannel(3, kLogChannelResource,
                                          u"failed to load texturing property file: %S", key.c_str());
                property = new NiTexturingProperty();
                property->SetBaseMap(NewBaseMap(NiSourceTexture::Create(
                    key.c_str(), NiTexture::GetDefaultFormatPreferences(), false, false)));
                property->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
            }
        }
    }
    if (!property) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"could not create new texturing property for file: %S", key.c_str());
        return nullptr;
    }
    // Cached properties are shared by reference: no further token is needed.
    if (cache) properties[key] = AssetCacheEntry(property.Get(), AssetCacheNow());
    if (clone) return static_cast<NiTexturingProperty*>(property->Clone());
    return property;
}

NiRefPtr<NiTexture> LoadTextureWithDependents(const std::string& path, DependencyMap& dependencies,
                                              const std::vector<std::string>& names,
                                              const std::vector<std::string>& folders, bool viaRenderer,
                                              bool cache, bool clone) {
    for (const std::string& name : names) {
        if (name.empty()) continue;
        LoadDependency entry;
        entry.reportMissing = 1;
        entry.searchFolders = folders;
        dependencies[name] = entry;
    }
    return LoadTexture(path, viaRenderer, cache, clone);
}

void SubstituteMissingTexture(ResMgrMessage11000& request) {
    if (request.m_texturingProperty) {
        if (request.m_results[kLoadResultTexturingProperty]) return;
        Logger::Get()->LogChannel(3, kLogChannelResource, u"texture property was NULL for file: %S",
                                  request.m_path.c_str());
        NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty();
        property->SetBaseMap(
            NewBaseMap(NiSourceTexture::Create(MagentaPixel(), NiTexture::GetDefaultFormatPreferences())));
        request.m_results[kLoadResultTexturingProperty] = property.Get();
        return;
    }
    if (request.m_results[kLoadResultTexture]) return;
    Logger::Get()->LogChannel(3, kLogChannelResource, u"texture was NULL for file: %S",
                              request.m_path.c_str());
    request.m_results[kLoadResultTexture] =
        NiSourceTexture::Create(MagentaPixel(), NiTexture::GetDefaultFormatPreferences());
}
