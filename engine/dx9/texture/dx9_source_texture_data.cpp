#include "engine/dx9/texture/dx9_source_texture_data.h"

#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/persistent_src_texture_renderer_data.h"
#include "engine/main/source_texture.h"
#include "platform/d3d9/direct3d.h"

#include <algorithm>
#include <cstring>

namespace {

using Prefs = NiTexture::FormatPrefs;

bool IsDX9PowerOfTwo(std::uint32_t uiValue) { return uiValue != 0 && (uiValue & (uiValue - 1)) == 0; }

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

}  // namespace

NiDX9SourceTextureData* NiDX9SourceTextureData::Create(NiSourceTexture* pkTexture,
                                                       const NiDX9TextureContext& kContext) {
    if (!pkTexture || !kContext.pkDevice) return nullptr;
    auto* pkData = new NiDX9SourceTextureData(pkTexture);
    pkData->m_kContext = kContext;
    Prefs kPrefs = pkTexture->GetFormatPreferences();
    NiPersistentSrcTextureRendererData* pkPersistent = pkTexture->GetPersistentSourceRendererData();
    NiPixelDataPtr spPixels = pkTexture->GetSourcePixelData();
    if (!pkPersistent && !spPixels) {
        NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal();
        const char* pcFile = pkTexture->GetPlatformFilename();
        if (pkConverter && pcFile && *pcFile) spPixels = pkConverter->ReadImageFile(pcFile, nullptr);
    }

    std::uint32_t uiReason = 0;
    const NiPixelFormat* pkChosen = nullptr;
    bool bCreated = false;
    if (pkPersistent) {
        const std::uint32_t uiWidth = pkPersistent->GetLevelWidth(0);
        const std::uint32_t uiHeight = pkPersistent->GetLevelHeight(0);
        const d3d9::D3DFORMAT eFormat = NiDX9PixelFormat::ToD3DFormat(pkPersistent->GetPixelFormat());
        if (!(IsDX9PowerOfTwo(uiWidth) && IsDX9PowerOfTwo(uiHeight)) && !kContext.bFullNonPow2) {
            uiReason = NiTexture::BAD_DIMENSIONS;
        } else if (!kContext.kChooser || !kContext.kChooser(kPrefs, pkPersistent->GetPixelFormat(), false) ||
                   eFormat == d3d9::D3DFMT_UNKNOWN || !kContext.pkDirect3D ||
                   d3d9::FAILED(kContext.pkDirect3D->CheckDeviceFormat(kContext.uiAdapter, kContext.eDevType,
                                                                       kContext.eAdapterFormat, 0,
                                                                       d3d9::D3DRTYPE_TEXTURE, eFormat))) {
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
        if (!(IsDX9PowerOfTwo(uiWidth) && IsDX9PowerOfTwo(uiHeight)) && !kContext.bFullNonPow2) {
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

d3d9::IDirect3DTexture9* NiDX9SourceTextureData::CreateD3DTexture(std::uint32_t uiWidth,
                                                                  std::uint32_t uiHeight,
                                                                  std::uint32_t uiLevels,
                                                                  d3d9::D3DFORMAT eFormat,
                                                                  const NiDX9TextureContext& kContext) {
    if (!(IsDX9PowerOfTwo(uiWidth) && IsDX9PowerOfTwo(uiHeight)) && !kContext.bFullNonPow2) uiLevels = 1;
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
    m_uiSourceRevision = kPixels.GetRevisionID();
    m_uiWidth = kPixels.GetWidth(0);
    m_uiHeight = kPixels.GetHeight(0);
    if (m_bPlaceholder) {
        m_bMipmapped = false;
    } else {
        const std::uint32_t eMip = GetTexture()->GetFormatPreferences().m_eMipMapped;
        m_bMipmapped = eMip == Prefs::YES || (eMip == Prefs::MIP_DEFAULT && NiTexture::GetMipmapByDefault());
    }
    NiPixelDataPtr spConverted = &kPixels;
    if (!m_bPlaceholder) {
        NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal();
        if (pkConverter) {
            spConverted = pkConverter->ConvertPixelData(kPixels, m_kPixelFormat, nullptr, m_bMipmapped);
        } else if (kPixels.GetPixelFormat() != m_kPixelFormat) {
            spConverted = nullptr;
        }
        if (!spConverted) return false;
    }
    const d3d9::D3DFORMAT eFormat = NiDX9PixelFormat::ToD3DFormat(m_kPixelFormat);
    d3d9::IDirect3DTexture9* pkTexture =
        CreateD3DTexture(m_uiWidth, m_uiHeight, spConverted->GetLevelCount(), eFormat, kContext);
    if (!pkTexture) return false;
    for (std::uint32_t i = 0; i < pkTexture->GetLevelCount(); ++i) {
        const std::uint32_t uiLevel = m_uiSkippedLevels + i;
        LevelSource kSource;
        kSource.pucPixels = spConverted->GetPixels(uiLevel, 0);
        kSource.uiWidth = spConverted->GetWidth(uiLevel);
        kSource.uiHeight = spConverted->GetHeight(uiLevel);
        kSource.uiBytes = spConverted->GetSizeInBytes(uiLevel);
        if (!UploadLevel(pkTexture->Level(i), kSource, spConverted->GetPixelStride(),
                         spConverted->GetPixelFormat().GetFormat())) {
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
        const std::uint32_t uiStart = kData.GetLevelOffset(uiLevel);
        const std::uint32_t uiEnd = kData.GetLevelOffset(uiLevel + 1);
        LevelSource kSource;
        kSource.pucPixels = kData.GetPixels(uiLevel, 0);
        kSource.uiWidth = kData.GetLevelWidth(uiLevel);
        kSource.uiHeight = kData.GetLevelHeight(uiLevel);
        kSource.uiBytes = uiEnd >= uiStart && uiEnd <= kData.GetFaceSize() ? uiEnd - uiStart : 0;
        if (!UploadLevel(pkTexture->Level(i), kSource, kData.GetPixelStride(),
                         kData.GetPixelFormat().GetFormat())) {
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
    NiPalette* pkPalette = spPixels->GetPalette();
    const bool bPaletteChanged =
        pkPalette != m_spPalette || (pkPalette && pkPalette->GetRevisionID() != m_uiPaletteRevision);
    if (bPaletteChanged) {
        m_spPalette = pkPalette;
        m_uiPaletteRevision = pkPalette ? pkPalette->GetRevisionID() : 0;
    }
    if (!bPaletteChanged && spPixels->GetRevisionID() == m_uiSourceRevision) return;
    m_uiSourceRevision = spPixels->GetRevisionID();
    NiPixelDataPtr spConverted = spPixels;
    if (NiPixelDataConverter* pkConverter = NiPixelDataConverter::GetGlobal()) {
        spConverted = pkConverter->ConvertPixelData(*spPixels, m_kPixelFormat, nullptr, m_bMipmapped);
    } else if (spPixels->GetPixelFormat() != m_kPixelFormat) {
        spConverted = nullptr;
    }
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
        LevelSource kSource;
        kSource.pucPixels = spConverted->GetPixels(uiLevel, 0);
        kSource.uiWidth = spConverted->GetWidth(uiLevel);
        kSource.uiHeight = spConverted->GetHeight(uiLevel);
        kSource.uiBytes = spConverted->GetSizeInBytes(uiLevel);
        if (!UploadLevel(pkD3DTexture->Level(i), kSource, spConverted->GetPixelStride(),
                         spConverted->GetPixelFormat().GetFormat())) {
            return;
        }
    }
}
