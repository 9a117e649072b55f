#include "engine/dx9/texture/dx9_source_texture_data.h"

#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/dx9/texture/dx9_source_cube_map_data.h"
#include "engine/main/source_cube_map.h"
#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/persistent_src_texture_renderer_data.h"
#include "engine/main/source_texture.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"
#include "platform/d3d9/d3dx_image.h"
#include "platform/d3d9/direct3d.h"
#include "platform/d3d9/format_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <strings.h>

namespace {

using Prefs = NiTexture::FormatPrefs;

// A side that is not a power of two, on a renderer without full support for
// such sizes.
bool DX9LimitedNonPow2(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiDX9TextureContext& kContext) {
    return !(std::has_single_bit(uiWidth) && std::has_single_bit(uiHeight)) && !kContext.bFullNonPow2;
}

bool IsDX9Compressed(std::uint32_t uiFormatCode) {
    return uiFormatCode == NiPixelFormat::FORMAT_DXT1 || uiFormatCode == NiPixelFormat::FORMAT_DXT3 ||
           uiFormatCode == NiPixelFormat::FORMAT_DXT5;
}

// Width, height and aspect ratio within the renderer's limits. A zero side
// is never within them.
bool DX9SizeAllowed(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiDX9TextureContext& kContext) {
    if (uiWidth == 0 || uiHeight == 0) return false;
    if ((kContext.uiMaxWidth && uiWidth > kContext.uiMaxWidth) ||
        (kContext.uiMaxHeight && uiHeight > kContext.uiMaxHeight)) {
        return false;
    }
    if (kContext.uiMaxAspect != 0 &&
        (uiWidth / uiHeight > kContext.uiMaxAspect || uiHeight / uiWidth > kContext.uiMaxAspect)) {
        return false;
    }
    return true;
}

// Bits of one pixel of a Direct3D format (block formats: the block's bits
// over its 16 pixels); 0 for a format the device does not know.
std::uint64_t DX9FormatBitsPerPixel(d3d9::D3DFORMAT eFormat) {
    const d3d9::FormatInfo* pkInfo = d3d9::FindFormatInfo(eFormat);
    if (!pkInfo) return 0;
    return pkInfo->eKind == d3d9::FormatKind::Compressed ? pkInfo->uiBits / 2 : pkInfo->uiBits;
}

bool DX9IsDirectLoadExtension(const char* pcName) {
    const char* pcDot = std::strrchr(pcName, '.');
    if (!pcDot || std::strchr(pcDot, '\\')) return false;
    static constexpr std::array<const char*, 3> kapcExtensions = {".bmp", ".tga", ".dds"};
    for (const char* pcExtension : kapcExtensions) {
        if (strcasecmp(pcDot, pcExtension) == 0) return true;
    }
    return false;
}

bool DX9IsBumpFormat(d3d9::D3DFORMAT eFormat) {
    static constexpr std::array<d3d9::D3DFORMAT, 8> kaeBump = {
        d3d9::D3DFMT_V8U8,   d3d9::D3DFMT_Q8W8V8U8, d3d9::D3DFMT_V16U16,   d3d9::D3DFMT_Q16W16V16U16,
        d3d9::D3DFMT_CxV8U8, d3d9::D3DFMT_L6V5U5,   d3d9::D3DFMT_X8L8V8U8, d3d9::D3DFMT_A2W10V10U10};
    return std::find(kaeBump.begin(), kaeBump.end(), eFormat) != kaeBump.end();
}

}  // namespace

bool NiDX9TextureContext::AcceptsTextureFormat(d3d9::D3DFORMAT eFormat) const {
    return eFormat != d3d9::D3DFMT_UNKNOWN && pkDirect3D &&
           d3d9::SUCCEEDED(pkDirect3D->CheckDeviceFormat(uiAdapter, eDevType, eAdapterFormat, 0,
                                                         d3d9::D3DRTYPE_TEXTURE, eFormat));
}

bool NiDX9SourceTextureData::LoadDirect(NiDX9SourceTextureData* pkData, const NiDX9TextureContext& kContext,
                                        const NiTexture::FormatPrefs& kPrefs, const char* pcFileName) {
    if (!pkData || !kContext.pkDevice || !pcFileName) return false;
    char acName[NI_MAX_PATH];
    const std::size_t stLength = std::strlen(pcFileName);
    if (stLength >= NI_MAX_PATH) return false;
    std::memcpy(acName, pcFileName, stLength + 1);
    NiStandardizePath(acName);
    if (!DX9IsDirectLoadExtension(acName)) return false;

    std::unique_ptr<NiBinaryStream> spFile(
        NiFileStream::Open(acName, NiFileStream::READ_ONLY, NiFileStream::DEFAULT_BUFFER_SIZE));
    if (!spFile || !spFile->IsUsable()) return false;
    const std::uint64_t uiSize = spFile->GetRemainingBytes();
    if (uiSize == 0 || uiSize > std::numeric_limits<std::uint32_t>::max()) return false;
    std::unique_ptr<std::uint8_t[]> spBytes(new (std::nothrow) std::uint8_t[uiSize]);
    if (!spBytes) return false;
    const auto uiBytes = static_cast<std::uint32_t>(uiSize);
    if (spFile->Read(spBytes.get(), uiBytes) != uiBytes) return false;
    spFile.reset();

    d3d9::D3DXIMAGE_INFO kInfo;
    if (d3d9::FAILED(d3d9::D3DXGetImageInfoFromFileInMemory(spBytes.get(), uiBytes, &kInfo))) return false;
    if (kPrefs.m_ePixelLayout == NiTexture::FormatPrefs::BUMPMAP && !DX9IsBumpFormat(kInfo.Format))
        return false;

    d3d9::IDirect3DBaseTexture9* pkTexture = nullptr;
    d3d9::HRESULT hr = d3d9::D3DERR_INVALIDCALL;
    switch (kInfo.ResourceType) {
        case d3d9::D3DRTYPE_TEXTURE: {
            d3d9::IDirect3DTexture9* pk2D = nullptr;
            hr = d3d9::D3DXCreateTextureFromFileInMemory(kContext.pkDevice, spBytes.get(), uiBytes, &pk2D);
            pkTexture = pk2D;
            break;
        }
        case d3d9::D3DRTYPE_CUBETEXTURE: {
            d3d9::IDirect3DCubeTexture9* pkCube = nullptr;
            hr = d3d9::D3DXCreateCubeTextureFromFileInMemory(kContext.pkDevice, spBytes.get(), uiBytes,
                                                             &pkCube);
            pkTexture = pkCube;
            break;
        }
        case d3d9::D3DRTYPE_VOLUMETEXTURE: {
            d3d9::IDirect3DVolumeTexture9* pkVolume = nullptr;
            hr = d3d9::D3DXCreateVolumeTextureFromFileInMemory(kContext.pkDevice, spBytes.get(), uiBytes,
                                                               &pkVolume);
            pkTexture = pkVolume;
            break;
        }
        default:
            break;
    }
    spBytes.reset();
    if (d3d9::FAILED(hr) || !pkTexture) {
        d3d9::SafeRelease(pkTexture);
        return false;
    }
    if (!pkData->AdoptD3DTexture(pkTexture)) {
        pkTexture->Release();
        return false;
    }
    return true;
}

bool NiDX9SourceTextureData::AdoptD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture) {
    if (!pkTexture) return false;
    const std::uint32_t uiLevels = pkTexture->GetLevelCount();
    std::uint64_t uiTotalBits = 0;
    for (std::uint32_t i = 0; i < uiLevels; ++i) {
        std::uint64_t uiPixels = 0;
        d3d9::D3DFORMAT eFormat = d3d9::D3DFMT_UNKNOWN;
        switch (pkTexture->GetType()) {
            case d3d9::D3DRTYPE_TEXTURE:
            case d3d9::D3DRTYPE_CUBETEXTURE: {
                d3d9::D3DSURFACE_DESC kDesc;
                const d3d9::HRESULT hr =
                    pkTexture->GetType() == d3d9::D3DRTYPE_TEXTURE
                        ? static_cast<d3d9::IDirect3DTexture9*>(pkTexture)->GetLevelDesc(i, &kDesc)
                        : static_cast<d3d9::IDirect3DCubeTexture9*>(pkTexture)->GetLevelDesc(i, &kDesc);
                if (d3d9::FAILED(hr)) return false;
                uiPixels = std::uint64_t{kDesc.Width} * kDesc.Height;
                eFormat = kDesc.Format;
                break;
            }
            case d3d9::D3DRTYPE_VOLUMETEXTURE: {
                d3d9::D3DVOLUME_DESC kDesc;
                if (d3d9::FAILED(
                        static_cast<d3d9::IDirect3DVolumeTexture9*>(pkTexture)->GetLevelDesc(i, &kDesc)))
                    return false;
                uiPixels = std::uint64_t{kDesc.Width} * kDesc.Height * kDesc.Depth;
                eFormat = kDesc.Format;
                break;
            }
            default:
                return false;
        }
        uiTotalBits += DX9FormatBitsPerPixel(eFormat) * uiPixels;
    }
    if (pkTexture->GetType() == d3d9::D3DRTYPE_CUBETEXTURE) uiTotalBits *= 6;
    if (!NiDX9TextureData::AdoptD3DTexture(pkTexture)) return false;
    m_bMipmapped = uiLevels != 1;
    m_uiTotalSize = uiTotalBits / 8;
    return true;
}

NiDX9SourceTextureData* NiDX9SourceTextureData::Create(NiSourceTexture* pkTexture,
                                                       const NiDX9TextureContext& kContext) {
    if (!pkTexture || !kContext.pkDevice) return nullptr;
    if (NiIsKindOf<NiSourceCubeMap>(pkTexture))
        return NiDX9SourceCubeMapData::Create(static_cast<NiSourceCubeMap*>(pkTexture), kContext);
    auto* pkData = new NiDX9SourceTextureData(pkTexture);
    pkData->m_kContext = kContext;
    Prefs kPrefs = pkTexture->GetFormatPreferences();
    NiPersistentSrcTextureRendererData* pkPersistent = pkTexture->GetPersistentSourceRendererData();
    NiPixelDataPtr spPixels = pkTexture->GetSourcePixelData();
    if (!pkPersistent && !spPixels) {
        const char* pcFile = pkTexture->GetPlatformFilename();
        // Straight into a Direct3D texture when the texture asks for it; the
        // texture keeps whatever pixel data it has.
        if (pkTexture->GetLoadDirectToRendererHint() && pcFile && *pcFile &&
            LoadDirect(pkData, kContext, kPrefs, pcFile)) {
            pkTexture->SetRendererData(pkData);
            return pkData;
        }
        NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal();
        if (pkConverter && pcFile && *pcFile) spPixels = pkConverter->ReadImageFile(pcFile, nullptr);
    }

    std::uint32_t uiReason = 0;
    const NiPixelFormat* pkChosen = nullptr;
    bool bCreated = false;
    if (pkPersistent) {
        const std::uint32_t uiWidth = pkPersistent->GetLevelWidth(0);
        const std::uint32_t uiHeight = pkPersistent->GetLevelHeight(0);
        const d3d9::D3DFORMAT eFormat = NiDX9PixelFormat::ToD3DFormat(pkPersistent->GetPixelFormat());
        if (DX9LimitedNonPow2(uiWidth, uiHeight, kContext)) {
            uiReason = NiTexture::BAD_DIMENSIONS;
        } else if (!kContext.kChooser || !kContext.kChooser(kPrefs, pkPersistent->GetPixelFormat(), false) ||
                   !kContext.AcceptsTextureFormat(eFormat)) {
            uiReason = NiTexture::FAILED_CONVERT;
        } else if (!DX9SizeAllowed(uiWidth, uiHeight, kContext)) {
            uiReason = NiTexture::BAD_DIMENSIONS;
        } else {
            bCreated = pkData->CreateFromPersistent(*pkPersistent, eFormat, kContext);
            // Levels that do not hold what their sizes promise, or a refused
            // texture: the placeholder takes over.
            if (!bCreated) uiReason = NiTexture::FAILED_CONVERT;
        }
    } else if (!spPixels) {
        uiReason = NiTexture::FILE_NOT_FOUND;
    } else {
        const std::uint32_t uiWidth = spPixels->GetWidth(0);
        const std::uint32_t uiHeight = spPixels->GetHeight(0);
        if (DX9LimitedNonPow2(uiWidth, uiHeight, kContext)) {
            if (!kContext.bConditionalNonPow2) {
                uiReason = NiTexture::BAD_DIMENSIONS;
            } else if (kPrefs.m_ePixelLayout == Prefs::COMPRESSED) {
                kPrefs.m_ePixelLayout = Prefs::TRUE_COLOR_32;
            }
        }
        if (uiReason == 0) {
            pkChosen = kContext.kChooser ? kContext.kChooser(kPrefs, spPixels->GetPixelFormat(),
                                                             kContext.bConditionalNonPow2)
                                         : nullptr;
            if (!pkChosen) {
                uiReason = NiTexture::FAILED_CONVERT;
            } else if (!DX9SizeAllowed(uiWidth, uiHeight, kContext)) {
                uiReason = NiTexture::BAD_DIMENSIONS;
            }
        }
        if (uiReason == 0) {
            pkData->m_kPixelFormat = *pkChosen;
            bCreated = pkData->CreateFromPixelData(*spPixels, kContext);
            if (!bCreated) uiReason = NiTexture::FAILED_CONVERT;
        }
    }

    return FinishCreate(pkData, pkTexture, bCreated, uiReason, kContext);
}

NiDX9SourceTextureData* NiDX9SourceTextureData::FinishCreate(NiDX9SourceTextureData* pkData,
                                                             NiSourceTexture* pkTexture, bool bCreated,
                                                             std::uint32_t uiReason,
                                                             const NiDX9TextureContext& kContext) {
    if (!bCreated) {
        // The placeholder image stands in; without one (or when the device
        // refuses even that) the texture gets no data.
        NiPixelDataPtr spPlaceholder = NiTexture::CallPlaceholderHook(pkTexture, uiReason);
        pkData->m_bPlaceholder = true;
        pkData->m_uiPlaceholderReason = uiReason;
        if (spPlaceholder) pkData->m_kPixelFormat = spPlaceholder->GetPixelFormat();
        if (!spPlaceholder || !pkData->CreateFromPixelData(*spPlaceholder, kContext)) {
            delete pkData;
            return nullptr;
        }
    }
    pkTexture->SetRendererData(pkData);
    pkTexture->ReleasePixelData();
    return pkData;
}

NiPixelDataPtr NiDX9SourceTextureData::PrepareSourcePixels(NiPixelData& kPixels) {
    m_uiSourceRevision = kPixels.GetRevisionID();
    m_uiWidth = kPixels.GetWidth(0);
    m_uiHeight = kPixels.GetHeight(0);
    if (m_bPlaceholder) {
        m_bMipmapped = false;
        return &kPixels;
    }
    const std::uint32_t eMip = GetTexture()->GetFormatPreferences().m_eMipMapped;
    m_bMipmapped = eMip == Prefs::YES || (eMip == Prefs::MIP_DEFAULT && NiTexture::GetMipmapByDefault());
    return ConvertForUpdate(kPixels);
}

NiPixelDataPtr NiDX9SourceTextureData::ConvertForUpdate(NiPixelData& kPixels) const {
    if (NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal())
        return pkConverter->ConvertPixelData(kPixels, m_kPixelFormat, nullptr, m_bMipmapped);
    return kPixels.GetPixelFormat() == m_kPixelFormat ? NiPixelDataPtr(&kPixels) : NiPixelDataPtr();
}

bool NiDX9SourceTextureData::SetPalette(NiPalette* pkPalette) {
    if (!pkPalette) return false;
    const bool bChanged = pkPalette != m_spPalette || pkPalette->GetRevisionID() != m_uiPaletteRevision;
    m_spPalette = pkPalette;
    m_uiPaletteRevision = pkPalette->GetRevisionID();
    return bChanged;
}

bool NiDX9SourceTextureData::TakeChangedPalette(NiPixelData& kPixels) {
    NiPalette* pkPalette = kPixels.GetPalette();
    if (pkPalette == m_spPalette && (!pkPalette || pkPalette->GetRevisionID() == m_uiPaletteRevision))
        return false;
    m_spPalette = pkPalette;
    m_uiPaletteRevision = pkPalette ? pkPalette->GetRevisionID() : 0;
    return true;
}

d3d9::IDirect3DTexture9* NiDX9SourceTextureData::CreateD3DTexture(std::uint32_t uiWidth,
                                                                  std::uint32_t uiHeight,
                                                                  std::uint32_t uiLevels,
                                                                  d3d9::D3DFORMAT eFormat,
                                                                  const NiDX9TextureContext& kContext) {
    if (DX9LimitedNonPow2(uiWidth, uiHeight, kContext)) uiLevels = 1;
    uiLevels = std::max<std::uint32_t>(uiLevels, 1);
    const std::uint32_t uiSkip = std::min(kContext.uiSkipLevel, uiLevels - 1);
    for (std::uint32_t i = 0; i < uiSkip; ++i) {
        uiWidth = (uiWidth + 1) / 2;
        uiHeight = (uiHeight + 1) / 2;
    }
    m_uiSkippedLevels = uiSkip;
    d3d9::IDirect3DTexture9* pkTexture = nullptr;
    if (d3d9::FAILED(kContext.pkDevice->CreateTexture(uiWidth, uiHeight, uiLevels - uiSkip, 0, eFormat,
                                                      d3d9::D3DPOOL_MANAGED, &pkTexture, nullptr))) {
        return nullptr;
    }
    return pkTexture;
}

NiDX9SourceTextureData::LevelSource NiDX9SourceTextureData::PixelLevelSource(NiPixelData& kPixels,
                                                                             std::uint32_t uiLevel,
                                                                             std::uint32_t uiFace) {
    LevelSource kSource;
    kSource.pucPixels = kPixels.GetPixels(uiLevel, uiFace);
    kSource.uiWidth = kPixels.GetWidth(uiLevel);
    kSource.uiHeight = kPixels.GetHeight(uiLevel);
    kSource.uiBytes = kPixels.GetSizeInBytes(uiLevel);
    return kSource;
}

NiDX9SourceTextureData::LevelSource NiDX9SourceTextureData::PersistentLevelSource(
    NiPersistentSrcTextureRendererData& kData, std::uint32_t uiLevel, std::uint32_t uiFace) {
    const std::uint32_t uiStart = kData.GetLevelOffset(uiLevel);
    const std::uint32_t uiEnd = kData.GetLevelOffset(uiLevel + 1);
    LevelSource kSource;
    kSource.pucPixels = kData.GetPixels(uiLevel, uiFace);
    kSource.uiWidth = kData.GetLevelWidth(uiLevel);
    kSource.uiHeight = kData.GetLevelHeight(uiLevel);
    kSource.uiBytes = uiEnd >= uiStart && uiEnd <= kData.GetFaceSize() ? uiEnd - uiStart : 0;
    return kSource;
}

bool NiDX9SourceTextureData::UploadLevel(d3d9::IDirect3DSurface9* pkSurface, const LevelSource& kSource,
                                         std::uint32_t uiBytesPerPixel, std::uint32_t uiFormatCode) {
    if (!pkSurface || !kSource.pucPixels) return false;
    const d3d9::D3DSURFACE_DESC& kDesc = pkSurface->Desc();
    d3d9::D3DLOCKED_RECT kLocked;
    if (d3d9::FAILED(pkSurface->LockRect(&kLocked, nullptr, 0))) return false;
    std::uint64_t uiRows = std::min(kSource.uiHeight, kDesc.Height);
    std::uint64_t uiSourcePitch = std::uint64_t{kSource.uiWidth} * uiBytesPerPixel;
    std::uint64_t uiDestPitch = static_cast<std::uint32_t>(kLocked.Pitch);
    const std::uint64_t uiDestBytes = pkSurface->GetBits().size();
    if (IsDX9Compressed(uiFormatCode)) {
        uiDestPitch /= 4;
        const std::uint64_t uiBlockWidth = (std::uint64_t{kSource.uiWidth} + 3) & ~std::uint64_t{3};
        uiSourcePitch = kDesc.Format == d3d9::D3DFMT_DXT1 ? uiBlockWidth / 2 : uiBlockWidth;
        uiRows = (uiRows + 3) & ~std::uint64_t{3};
    }
    const std::uint64_t uiRowBytes = std::min(uiSourcePitch, uiDestPitch);
    // The rows must lie inside the source level and inside the surface.
    const bool bFits = uiRows * uiSourcePitch <= kSource.uiBytes &&
                       (uiRows == 0 || (uiRows - 1) * uiDestPitch + uiRowBytes <= uiDestBytes);
    if (bFits) {
        auto* pucDest = static_cast<std::uint8_t*>(kLocked.pBits);
        if (uiSourcePitch == uiDestPitch) {
            std::memcpy(pucDest, kSource.pucPixels, uiRows * uiSourcePitch);
        } else {
            for (std::uint64_t r = 0; r < uiRows; ++r)
                std::memcpy(pucDest + r * uiDestPitch, kSource.pucPixels + r * uiSourcePitch, uiRowBytes);
        }
    }
    pkSurface->UnlockRect();
    return bFits;
}

bool NiDX9SourceTextureData::CreateFromPixelData(NiPixelData& kPixels, const NiDX9TextureContext& kContext) {
    NiPixelDataPtr spConverted = PrepareSourcePixels(kPixels);
    if (!spConverted) return false;
    const d3d9::D3DFORMAT eFormat = NiDX9PixelFormat::ToD3DFormat(m_kPixelFormat);
    d3d9::IDirect3DTexture9* pkTexture =
        CreateD3DTexture(m_uiWidth, m_uiHeight, spConverted->GetLevelCount(), eFormat, kContext);
    if (!pkTexture) return false;
    for (std::uint32_t i = 0; i < pkTexture->GetLevelCount(); ++i) {
        const std::uint32_t uiLevel = m_uiSkippedLevels + i;
        if (!UploadLevel(pkTexture->Level(i), PixelLevelSource(*spConverted, uiLevel, 0),
                         spConverted->GetPixelStride(), spConverted->GetPixelFormat().GetFormat())) {
            pkTexture->Release();
            return false;
        }
    }
    SetD3DTexture(pkTexture);
    m_usLevels = static_cast<std::uint16_t>(spConverted->GetLevelCount());
    m_spPalette = kPixels.GetPalette();
    m_uiPaletteRevision = m_spPalette ? m_spPalette->GetRevisionID() : 0;
    m_uiTotalSize = spConverted->GetTotalSizeInBytes();
    return true;
}

bool NiDX9SourceTextureData::CreateFromPersistent(NiPersistentSrcTextureRendererData& kData,
                                                  d3d9::D3DFORMAT eFormat,
                                                  const NiDX9TextureContext& kContext) {
    const std::uint32_t uiLevels = kData.GetNumMipmapLevels();
    if (uiLevels == 0) return false;
    d3d9::IDirect3DTexture9* pkTexture =
        CreateD3DTexture(kData.GetLevelWidth(0), kData.GetLevelHeight(0), uiLevels, eFormat, kContext);
    if (!pkTexture) return false;
    for (std::uint32_t i = 0; i < pkTexture->GetLevelCount(); ++i) {
        const std::uint32_t uiLevel = m_uiSkippedLevels + i;
        if (!UploadLevel(pkTexture->Level(i), PersistentLevelSource(kData, uiLevel, 0),
                         kData.GetPixelStride(), kData.GetPixelFormat().GetFormat())) {
            pkTexture->Release();
            m_uiSkippedLevels = 0;
            return false;
        }
    }
    SetD3DTexture(pkTexture);
    m_kPixelFormat = kData.GetPixelFormat();
    m_uiWidth = kData.GetLevelWidth(0);
    m_uiHeight = kData.GetLevelHeight(0);
    m_usLevels = static_cast<std::uint16_t>(uiLevels);
    m_bMipmapped = uiLevels != 1;
    m_uiTotalSize = kData.GetTotalSizeInBytes();
    m_spPalette = kData.GetPalette();
    m_uiPaletteRevision = m_spPalette ? m_spPalette->GetRevisionID() : 0;
    return true;
}

void NiDX9SourceTextureData::Update() {
    auto* pkTexture = static_cast<NiSourceTexture*>(GetTexture());
    if (m_bPlaceholder || !pkTexture || !pkTexture->GetSourcePixelData()) return;
    NiPixelDataPtr spPixels = pkTexture->GetSourcePixelData();
    const bool bPaletteChanged = TakeChangedPalette(*spPixels);
    if (!bPaletteChanged && spPixels->GetRevisionID() == m_uiSourceRevision) return;
    m_uiSourceRevision = spPixels->GetRevisionID();
    NiPixelDataPtr spConverted = ConvertForUpdate(*spPixels);
    if (!spConverted) return;
    auto* pkD3DTexture = static_cast<d3d9::IDirect3DTexture9*>(m_pkD3DTexture);
    const bool bSameShape = pkD3DTexture && pkD3DTexture->GetType() == d3d9::D3DRTYPE_TEXTURE &&
                            spConverted->GetWidth(0) == m_uiWidth &&
                            spConverted->GetHeight(0) == m_uiHeight &&
                            spConverted->GetLevelCount() == m_usLevels;
    if (!bSameShape) {
        // New sizes or levels: a new texture, not an upload past the old one.
        SetD3DTexture(nullptr);
        m_uiSkippedLevels = 0;
        CreateFromPixelData(*spPixels, m_kContext);
        return;
    }
    for (std::uint32_t i = 0; i < pkD3DTexture->GetLevelCount(); ++i) {
        const std::uint32_t uiLevel = m_uiSkippedLevels + i;
        if (!UploadLevel(pkD3DTexture->Level(i), PixelLevelSource(*spConverted, uiLevel, 0),
                         spConverted->GetPixelStride(), spConverted->GetPixelFormat().GetFormat())) {
            return;
        }
    }
}
