#include "engine/dx9/texture/dx9_source_cube_map_data.h"

#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/main/persistent_src_texture_renderer_data.h"
#include "engine/main/source_cube_map.h"
#include "platform/d3d9/direct3d.h"

#include <algorithm>
#include <bit>

namespace {

// Faces must be square with a power-of-two edge: cube maps get no
// non-power-of-two allowance.
bool DX9IsCubeEdge(std::uint32_t uiWidth, std::uint32_t uiHeight) {
    return uiWidth == uiHeight && std::has_single_bit(uiWidth);
}

bool DX9CubeWithinMaximum(std::uint32_t uiEdge, const NiDX9TextureContext& kContext) {
    return !(kContext.uiMaxWidth && uiEdge > kContext.uiMaxWidth) &&
           !(kContext.uiMaxHeight && uiEdge > kContext.uiMaxHeight);
}

}  // namespace

NiDX9SourceCubeMapData* NiDX9SourceCubeMapData::Create(NiSourceCubeMap* pkCubeMap,
                                                       const NiDX9TextureContext& kContext) {
    if (!pkCubeMap || !kContext.pkDevice || !kContext.bCubeFormatOffered) return nullptr;
    auto* pkData = new NiDX9SourceCubeMapData(pkCubeMap);
    pkData->m_kContext = kContext;
    const NiTexture::FormatPrefs kPrefs = pkCubeMap->GetFormatPreferences();
    NiPersistentSrcTextureRendererData* pkPersistent = pkCubeMap->GetPersistentSourceRendererData();
    NiPixelDataPtr spPixels = pkCubeMap->GetSourcePixelData();
    if (!pkPersistent && !spPixels) {
        const char* pcFile = pkCubeMap->GetPlatformFilename();
        if (pkCubeMap->GetLoadDirectToRendererHint() && pcFile && *pcFile &&
            LoadDirect(pkData, kContext, kPrefs, pcFile)) {
            pkCubeMap->SetRendererData(pkData);
            return pkData;
        }
        pkCubeMap->LoadFromFile();
        spPixels = pkCubeMap->GetSourcePixelData();
    }

    std::uint32_t uiReason = 0;
    bool bCreated = false;
    if (pkPersistent) {
        const std::uint32_t uiWidth = pkPersistent->GetLevelWidth(0);
        const std::uint32_t uiHeight = pkPersistent->GetLevelHeight(0);
        const d3d9::D3DFORMAT eFormat = NiDX9PixelFormat::ToD3DFormat(pkPersistent->GetPixelFormat());
        if (!DX9IsCubeEdge(uiWidth, uiHeight)) {
            uiReason = NiTexture::CUBEMAP_BAD_DIMENSIONS;
        } else if (!kContext.kChooser || !kContext.kChooser(kPrefs, pkPersistent->GetPixelFormat(), false) ||
                   !kContext.AcceptsTextureFormat(eFormat)) {
            uiReason = NiTexture::CUBEMAP_FAILED_CONVERT;
        } else if (!DX9CubeWithinMaximum(uiWidth, kContext)) {
            uiReason = NiTexture::CUBEMAP_BAD_DIMENSIONS;
        } else {
            bCreated = pkData->CreateCubeFromPersistent(*pkPersistent, eFormat, kContext);
            if (!bCreated) uiReason = NiTexture::CUBEMAP_FAILED_CONVERT;
        }
    } else if (!spPixels) {
        uiReason = NiTexture::CUBEMAP_FILE_NOT_FOUND;
    } else {
        const std::uint32_t uiWidth = spPixels->GetWidth(0);
        const std::uint32_t uiHeight = spPixels->GetHeight(0);
        const NiPixelFormat* pkChosen = nullptr;
        if (!DX9IsCubeEdge(uiWidth, uiHeight)) {
            uiReason = NiTexture::CUBEMAP_BAD_DIMENSIONS;
        } else if (spPixels->GetPixelFormat().IsPalettized() || !kContext.kChooser ||
                   !(pkChosen = kContext.kChooser(kPrefs, spPixels->GetPixelFormat(), false)) ||
                   !kContext.AcceptsTextureFormat(NiDX9PixelFormat::ToD3DFormat(*pkChosen))) {
            uiReason = NiTexture::CUBEMAP_FAILED_CONVERT;
        } else if (!DX9CubeWithinMaximum(uiWidth, kContext)) {
            uiReason = NiTexture::BAD_DIMENSIONS;
        } else {
            pkData->m_kPixelFormat = *pkChosen;
            bCreated = pkData->CreateFromPixelData(*spPixels, kContext);
            if (!bCreated) uiReason = NiTexture::CUBEMAP_FAILED_CONVERT;
        }
    }

    // The placeholder's image (one face) goes on every face.
    return static_cast<NiDX9SourceCubeMapData*>(
        FinishCreate(pkData, pkCubeMap, bCreated, uiReason, kContext));
}

bool NiDX9SourceCubeMapData::UploadFaces(
    d3d9::IDirect3DCubeTexture9* pkCube, std::uint32_t uiFaces, std::uint32_t uiStride,
    std::uint32_t uiFormatCode,
    const std::function<LevelSource(std::uint32_t, std::uint32_t)>& kLevel) const {
    if (uiFaces == 0) return false;
    for (std::uint32_t uiFace = 0; uiFace < NiSourceCubeMap::FACE_NUM; ++uiFace) {
        const std::uint32_t uiSourceFace = std::min(uiFace, uiFaces - 1);
        for (std::uint32_t uiLevel = 0; uiLevel < pkCube->GetLevelCount(); ++uiLevel) {
            if (!UploadLevel(pkCube->Face(uiFace, uiLevel), kLevel(uiLevel, uiSourceFace), uiStride,
                             uiFormatCode))
                return false;
        }
    }
    return true;
}

bool NiDX9SourceCubeMapData::UploadPixelFaces(d3d9::IDirect3DCubeTexture9* pkCube,
                                              NiPixelData& kPixels) const {
    NiPixelData* pkSource = &kPixels;
    return UploadFaces(pkCube, kPixels.GetNumFaces(), kPixels.GetPixelStride(),
                       kPixels.GetPixelFormat().GetFormat(),
                       [pkSource](std::uint32_t uiLevel, std::uint32_t uiFace) {
                           return PixelLevelSource(*pkSource, uiLevel, uiFace);
                       });
}

bool NiDX9SourceCubeMapData::CreateFromPixelData(NiPixelData& kPixels, const NiDX9TextureContext& kContext) {
    NiPixelDataPtr spConverted = PrepareSourcePixels(kPixels);
    m_uiCubeSourceRevision = m_uiSourceRevision;
    if (!spConverted) return false;
    const std::uint32_t uiLevels = kContext.bMipCubeMaps ? std::max(spConverted->GetLevelCount(), 1u) : 1u;
    d3d9::IDirect3DCubeTexture9* pkCube = nullptr;
    if (d3d9::FAILED(kContext.pkDevice->CreateCubeTexture(m_uiWidth, uiLevels, 0,
                                                          NiDX9PixelFormat::ToD3DFormat(m_kPixelFormat),
                                                          d3d9::D3DPOOL_MANAGED, &pkCube, nullptr))) {
        return false;
    }
    if (!UploadPixelFaces(pkCube, *spConverted)) {
        pkCube->Release();
        return false;
    }
    SetD3DTexture(pkCube);
    m_usLevels = static_cast<std::uint16_t>(uiLevels);
    m_spPalette = kPixels.GetPalette();
    m_uiPaletteRevision = m_spPalette ? m_spPalette->GetRevisionID() : 0;
    m_uiTotalSize = std::uint64_t{spConverted->GetFaceSizeInBytes()} * NiSourceCubeMap::FACE_NUM;
    return true;
}

bool NiDX9SourceCubeMapData::CreateCubeFromPersistent(NiPersistentSrcTextureRendererData& kData,
                                                      d3d9::D3DFORMAT eFormat,
                                                      const NiDX9TextureContext& kContext) {
    const std::uint32_t uiSourceLevels = kData.GetNumMipmapLevels();
    if (uiSourceLevels == 0) return false;
    const std::uint32_t uiLevels = kContext.bMipCubeMaps ? uiSourceLevels : 1u;
    d3d9::IDirect3DCubeTexture9* pkCube = nullptr;
    if (d3d9::FAILED(kContext.pkDevice->CreateCubeTexture(kData.GetLevelWidth(0), uiLevels, 0, eFormat,
                                                          d3d9::D3DPOOL_MANAGED, &pkCube, nullptr))) {
        return false;
    }
    NiPersistentSrcTextureRendererData* pkSource = &kData;
    const bool bUploaded =
        UploadFaces(pkCube, kData.GetNumFaces(), kData.GetPixelStride(), kData.GetPixelFormat().GetFormat(),
                    [pkSource](std::uint32_t uiLevel, std::uint32_t uiFace) {
                        return PersistentLevelSource(*pkSource, uiLevel, uiFace);
                    });
    if (!bUploaded) {
        pkCube->Release();
        return false;
    }
    SetD3DTexture(pkCube);
    m_kPixelFormat = kData.GetPixelFormat();
    m_uiWidth = kData.GetLevelWidth(0);
    m_uiHeight = kData.GetLevelHeight(0);
    m_usLevels = static_cast<std::uint16_t>(uiLevels);
    m_bMipmapped = uiLevels != 1;
    m_uiTotalSize = std::uint64_t{kData.GetFaceSize()} * NiSourceCubeMap::FACE_NUM;
    m_spPalette = kData.GetPalette();
    m_uiPaletteRevision = m_spPalette ? m_spPalette->GetRevisionID() : 0;
    return true;
}

void NiDX9SourceCubeMapData::Update() {
    NiTexture* pkTexture = GetTexture();
    auto* pkCubeMap = static_cast<NiSourceTexture*>(pkTexture);
    if (m_bPlaceholder || !pkCubeMap || !pkCubeMap->GetSourcePixelData()) return;
    NiPixelDataPtr spPixels = pkCubeMap->GetSourcePixelData();
    const bool bPaletteChanged = TakeChangedPalette(*spPixels);
    if (!bPaletteChanged && spPixels->GetRevisionID() == m_uiCubeSourceRevision) return;
    m_uiCubeSourceRevision = spPixels->GetRevisionID();
    m_uiSourceRevision = m_uiCubeSourceRevision;
    NiPixelDataPtr spConverted = ConvertForUpdate(*spPixels);
    auto* pkCube = static_cast<d3d9::IDirect3DCubeTexture9*>(m_pkD3DTexture);
    // Pixels of another edge or level count do not fit the cube made for
    // the first ones: they are not uploaded.
    if (!spConverted || !pkCube || pkCube->GetType() != d3d9::D3DRTYPE_CUBETEXTURE ||
        spConverted->GetWidth(0) != m_uiWidth || spConverted->GetHeight(0) != m_uiHeight ||
        spConverted->GetLevelCount() < pkCube->GetLevelCount()) {
        return;
    }
    UploadPixelFaces(pkCube, *spConverted);
}
