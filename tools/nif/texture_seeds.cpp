#include "tools/nif/texture_seeds.h"

#include "engine/main/image/pixel_data.h"
#include "engine/main/persistent_src_texture_renderer_data.h"
#include "engine/main/source_cube_map.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream.h"
#include "engine/main/texturing_property.h"
#include "engine/system/raw_alloc.h"

#include <cstdio>
#include <cstring>

std::vector<unsigned char> NifSaveObjects(std::initializer_list<NiObject*> kObjects) {
    NiStream kStream;
    for (NiObject* pk : kObjects) {
        kStream.InsertObject(pk);
    }
    char* pcBuffer = nullptr;
    std::uint32_t uiSize = 0;
    std::vector<unsigned char> kBytes;
    if (kStream.Save(pcBuffer, uiSize)) {
        kBytes.assign(pcBuffer, pcBuffer + uiSize);
    }
    NiFree(pcBuffer);
    return kBytes;
}

namespace nif_texture_seeds {

std::vector<unsigned char> Save(std::initializer_list<NiObject*> kObjects) {
    return NifSaveObjects(kObjects);
}

NiPixelData* Pattern(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                     std::uint32_t uiLevels, std::uint32_t uiFaces) {
    NiPixelData* pkImage = new NiPixelData(uiWidth, uiHeight, kFormat, uiLevels, uiFaces);
    std::uint64_t uiTotal = pkImage->GetTotalSizeInBytes();
    for (std::uint64_t i = 0; i < uiTotal; ++i) {
        pkImage->GetPixels()[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    if (kFormat.IsPalettized()) {
        std::uint32_t uiEntries = kFormat.GetBitsPerPixel() == 4 ? 16 : 256;
        std::vector<NiPalette::PaletteEntry> kEntries(uiEntries);
        for (std::uint32_t e = 0; e < uiEntries; ++e) {
            kEntries[e] = {std::uint8_t(e), std::uint8_t(e * 2), std::uint8_t(e * 3), std::uint8_t(e * 5)};
        }
        pkImage->SetPalette(
            new NiPalette(kFormat.GetFormat() == NiPixelFormat::FORMAT_PALALPHA, uiEntries, kEntries.data()));
    }
    return pkImage;
}

// Persistent data holding a copy of the image.
NiPersistentSrcTextureRendererData* Persistent(const NiPixelData& kImage) {
    auto* pkData = new NiPersistentSrcTextureRendererData;
    std::uint32_t uiLevels = kImage.GetLevelCount();
    pkData->AllocateData(uiLevels, kImage.GetFaceCount(), kImage.GetFaceSizeInBytes());
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        pkData->GetWidths()[l] = kImage.GetWidth(l);
        pkData->GetHeights()[l] = kImage.GetHeight(l);
        pkData->GetOffsets()[l] = kImage.GetOffsetInBytes(l);
    }
    std::memcpy(pkData->GetPixels(), kImage.GetPixels(),
                static_cast<std::size_t>(kImage.GetTotalSizeInBytes()));
    pkData->SetPixelFormat(kImage.GetFormat());
    pkData->SetPixelStride(kImage.GetPixelStride());
    pkData->SetPadOffsetInBytes(kImage.GetFaceSizeInBytes());
    pkData->SetPalette(kImage.GetPalette());
    pkData->SetTargetPlatform(NiPersistentSrcTextureRendererData::NI_DX9);
    return pkData;
}

}  // namespace nif_texture_seeds

NifSeedFiles NifBuildImageSeedFiles() {
    using nif_texture_seeds::Pattern;
    using nif_texture_seeds::Save;
    NiPixelDataPtr spRgba = Pattern(8, 4, NiPixelFormat::RGBA32, 0, 1);
    NiPixelDataPtr spPal = Pattern(4, 4, NiPixelFormat::PALA8, 1, 1);
    NiPixelDataPtr spPal4 = Pattern(4, 2, NiPixelFormat::PAL4, 2, 1);
    NiPixelDataPtr spCube = Pattern(8, 8, NiPixelFormat::DXT1, 0, 6);
    NiPixelDataPtr sp565 = Pattern(3, 5, NiPixelFormat::BGR565, 0, 1);
    NiPixelDataPtr spBump = Pattern(4, 4, NiPixelFormat::BUMPLUMA32, 1, 1);
    return {
        {"image_rgba32_mips.nif", Save({spRgba})}, {"image_pala8.nif", Save({spPal})},
        {"image_pal4.nif", Save({spPal4})},        {"image_dxt1_cube.nif", Save({spCube})},
        {"image_bgr565.nif", Save({sp565})},       {"image_bumpluma.nif", Save({spBump})},
    };
}

NifSeedFiles NifBuildTextureSeedFiles() {
    using nif_texture_seeds::Pattern;
    using nif_texture_seeds::Save;
    using TP = NiTexturingProperty;
    NiSourceTexturePtr spInternal =
        NiSourceTexture::Create(Pattern(4, 4, NiPixelFormat::PAL8, 0, 1), NiTexture::FormatPrefs());
    NiSourceTexturePtr spExternal = NiSourceTexture::Create("textures\\seed.dds", NiTexture::FormatPrefs());
    NiTexturingPropertyPtr spProperty = new TP;
    spProperty->SetBaseTexture(spInternal);
    spProperty->GetBaseMap()->SetTextureTransform(new NiTextureTransform);
    TP::BumpMap* pkBump = new TP::BumpMap;
    pkBump->SetTexture(spExternal);
    spProperty->SetMap(TP::BUMP_INDEX, pkBump);
    spProperty->SetMap(TP::PARALLAX_INDEX, new TP::ParallaxMap);
    spProperty->SetDecalMap(1, new TP::Map(spExternal, 1));
    TP::ShaderMap* pkShader = new TP::ShaderMap;
    pkShader->SetID(3);
    spProperty->SetShaderMap(0, pkShader);
    NiSourceCubeMapPtr spCube = NiSourceCubeMap::Create("textures\\sky.dds", nullptr);
    spCube->SetSourcePixelData(Pattern(4, 4, NiPixelFormat::RGBA32, 0, 6));
    NiSourceTexturePtr spBaked =
        NiSourceTexture::Create("textures\\baked.dds", NiTexture::FormatPrefs(), false, true);
    NiPixelDataPtr spBakedImage = Pattern(4, 4, NiPixelFormat::PAL8, 0, 1);
    spBaked->SetPersistentSourceRendererData(nif_texture_seeds::Persistent(*spBakedImage));
    return {
        {"texture_cube_map.nif", Save({spCube})},       {"texture_persistent.nif", Save({spBaked})},
        {"texture_internal.nif", Save({spInternal})},   {"texture_external.nif", Save({spExternal})},
        {"texturing_property.nif", Save({spProperty})},
    };
}

bool NifWriteSeedFiles(const NifSeedFiles& kFiles, const char* pcFolder) {
    for (const auto& kSeed : kFiles) {
        std::string kPath = std::string(pcFolder) + "/" + kSeed.first;
        std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        if (!pkFile) {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            return false;
        }
        bool bOk = std::fwrite(kSeed.second.data(), 1, kSeed.second.size(), pkFile) == kSeed.second.size();
        if (std::fclose(pkFile) != 0 || !bOk) {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            return false;
        }
    }
    return true;
}
