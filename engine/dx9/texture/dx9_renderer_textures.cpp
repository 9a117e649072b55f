// The renderer's side of source textures: the format chooser, the size rules
// from the device capabilities and the creation of the texture data.
#include "engine/dx9/dx9_renderer.h"
#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/dx9/texture/dx9_rendered_texture_data.h"
#include "engine/main/rendered_texture.h"
#include "engine/dx9/texture/dx9_source_cube_map_data.h"
#include "engine/dx9/texture/dx9_source_texture_data.h"
#include "engine/main/source_cube_map.h"
#include "engine/main/source_texture.h"
#include "platform/d3d9/direct3d.h"

#include <array>
#include <mutex>

namespace {

using Prefs = NiTexture::FormatPrefs;

// The Direct3D formats the chooser hands out.
constexpr d3d9::D3DFORMAT s_aeDX9ChoosableFormats[] = {
    d3d9::D3DFMT_A8R8G8B8,      d3d9::D3DFMT_X8R8G8B8, d3d9::D3DFMT_R5G6B5,  d3d9::D3DFMT_A1R5G5B5,
    d3d9::D3DFMT_A4R4G4B4,      d3d9::D3DFMT_DXT1,     d3d9::D3DFMT_DXT3,    d3d9::D3DFMT_DXT5,
    d3d9::D3DFMT_V8U8,          d3d9::D3DFMT_L8,       d3d9::D3DFMT_A8,      d3d9::D3DFMT_R16F,
    d3d9::D3DFMT_R32F,          d3d9::D3DFMT_G16R16F,  d3d9::D3DFMT_G32R32F, d3d9::D3DFMT_A16B16G16R16F,
    d3d9::D3DFMT_A32B32G32R32F,
};

// The engine format of each, one per Direct3D format.
const NiPixelFormat* DX9ChoosableFormat(d3d9::D3DFORMAT eFormat) {
    static const auto s_akFormats = [] {
        std::array<NiPixelFormat, std::size(s_aeDX9ChoosableFormats)> akFormats;
        for (std::size_t i = 0; i < akFormats.size(); ++i)
            akFormats[i] = NiDX9PixelFormat::FromD3DFormat(s_aeDX9ChoosableFormats[i]);
        return akFormats;
    }();
    for (std::size_t i = 0; i < std::size(s_aeDX9ChoosableFormats); ++i) {
        if (s_aeDX9ChoosableFormats[i] == eFormat) return &s_akFormats[i];
    }
    return nullptr;
}

bool DX9SourceHasAlpha(const NiPixelFormat& kSource) {
    return kSource.IsCompressed() || kSource.GetFormat() == NiPixelFormat::FORMAT_PALALPHA ||
           kSource.GetBits(NiPixelFormat::COMP_ALPHA) > 0;
}

std::mutex g_kDX9TextureCreationLock;

}  // namespace

bool NiDX9Renderer::TextureFormatOffered(d3d9::D3DFORMAT eFormat) const {
    d3d9::IDirect3D9* pkDirect3D = GetDirect3D();
    return pkDirect3D && d3d9::SUCCEEDED(pkDirect3D->CheckDeviceFormat(
                             m_uiAdapter, m_eDevType, m_eAdapterFormat, 0, d3d9::D3DRTYPE_TEXTURE, eFormat));
}

const NiPixelFormat* NiDX9Renderer::ChooseTextureFormat(const Prefs& kPrefs, const NiPixelFormat& kSource,
                                                        bool) const {
    const bool bAlpha = DX9SourceHasAlpha(kSource);
    // Candidates in order of preference for the layout asked for.
    std::array<d3d9::D3DFORMAT, 3> aeCandidates{};
    switch (kPrefs.m_ePixelLayout) {
        case Prefs::HIGH_COLOR_16:
            aeCandidates = {bAlpha ? d3d9::D3DFMT_A4R4G4B4 : d3d9::D3DFMT_R5G6B5, d3d9::D3DFMT_A1R5G5B5,
                            bAlpha ? d3d9::D3DFMT_A8R8G8B8 : d3d9::D3DFMT_X8R8G8B8};
            break;
        case Prefs::COMPRESSED:
            aeCandidates = {kSource.IsCompressed() ? NiDX9PixelFormat::ToD3DFormat(kSource)
                                                   : (bAlpha ? d3d9::D3DFMT_DXT5 : d3d9::D3DFMT_DXT1),
                            bAlpha ? d3d9::D3DFMT_A8R8G8B8 : d3d9::D3DFMT_X8R8G8B8, d3d9::D3DFMT_A8R8G8B8};
            break;
        case Prefs::BUMPMAP:
            aeCandidates = {d3d9::D3DFMT_V8U8, d3d9::D3DFMT_UNKNOWN, d3d9::D3DFMT_UNKNOWN};
            break;
        case Prefs::PIX_DEFAULT: {
            NiPixelFormat kPlain = kSource;
            kPlain.SetRendererHint(NiPixelFormat::NO_RENDERER_HINT);
            aeCandidates = {NiDX9PixelFormat::ToD3DFormat(kPlain),
                            bAlpha ? d3d9::D3DFMT_A8R8G8B8 : d3d9::D3DFMT_X8R8G8B8, d3d9::D3DFMT_A8R8G8B8};
            break;
        }
        default:
            aeCandidates = {bAlpha ? d3d9::D3DFMT_A8R8G8B8 : d3d9::D3DFMT_X8R8G8B8, d3d9::D3DFMT_A8R8G8B8,
                            d3d9::D3DFMT_UNKNOWN};
            break;
    }
    for (d3d9::D3DFORMAT eFormat : aeCandidates) {
        const NiPixelFormat* pkFormat = DX9ChoosableFormat(eFormat);
        if (pkFormat && TextureFormatOffered(eFormat)) return pkFormat;
    }
    return nullptr;
}

void NiDX9Renderer::FillTextureContext(NiDX9TextureContext& kContext) const {
    kContext.pkDevice = m_pkD3DDevice;
    kContext.pkDirect3D = GetDirect3D();
    kContext.uiAdapter = m_uiAdapter;
    kContext.eDevType = m_eDevType;
    kContext.eAdapterFormat = m_eAdapterFormat;
    const std::uint32_t uiCaps = m_kD3DCaps9.TextureCaps;
    kContext.bFullNonPow2 = (uiCaps & d3d9::D3DPTEXTURECAPS_POW2) == 0;
    kContext.bConditionalNonPow2 = (uiCaps & d3d9::D3DPTEXTURECAPS_POW2) != 0 &&
                                   (uiCaps & d3d9::D3DPTEXTURECAPS_NONPOW2CONDITIONAL) != 0;
    kContext.bMipCubeMaps = (uiCaps & d3d9::D3DPTEXTURECAPS_MIPCUBEMAP) != 0;
    kContext.bCubeFormatOffered = false;
    if ((uiCaps & d3d9::D3DPTEXTURECAPS_CUBEMAP) != 0 && kContext.pkDirect3D) {
        for (d3d9::D3DFORMAT eFormat : s_aeDX9ChoosableFormats) {
            if (d3d9::SUCCEEDED(kContext.pkDirect3D->CheckDeviceFormat(
                    m_uiAdapter, m_eDevType, m_eAdapterFormat, 0, d3d9::D3DRTYPE_CUBETEXTURE, eFormat))) {
                kContext.bCubeFormatOffered = true;
                break;
            }
        }
    }
    kContext.uiMaxWidth = m_kD3DCaps9.MaxTextureWidth;
    kContext.uiMaxHeight = m_kD3DCaps9.MaxTextureHeight;
    kContext.uiMaxAspect = m_kD3DCaps9.MaxTextureAspectRatio;
    kContext.uiSkipLevel = m_uiMipmapSkipLevel;
    kContext.kPlaceholderFormat = NiTexture::GetPlaceholderFormat();
    kContext.kChooser = [this](const NiTexture::FormatPrefs& kPrefs, const NiPixelFormat& kSource,
                               bool bConditional) {
        return ChooseTextureFormat(kPrefs, kSource, bConditional);
    };
}

bool NiDX9Renderer::CreateSourceTextureRendererData(NiSourceTexture* pkTexture) {
    if (!pkTexture) return false;
    std::lock_guard<std::mutex> kLock(g_kDX9TextureCreationLock);
    if (pkTexture->GetRendererData()) return true;
    NiDX9TextureContext kContext;
    FillTextureContext(kContext);
    NiDX9SourceTextureData::Create(pkTexture, kContext);
    return pkTexture->GetRendererData() != nullptr;
}

bool NiDX9Renderer::CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) {
    if (!pkCubeMap) return false;
    std::lock_guard<std::mutex> kLock(g_kDX9TextureCreationLock);
    if (pkCubeMap->GetRendererData()) return true;
    NiDX9TextureContext kContext;
    FillTextureContext(kContext);
    NiDX9SourceCubeMapData::Create(pkCubeMap, kContext);
    return pkCubeMap->GetRendererData() != nullptr;
}

const NiPixelFormat* NiDX9Renderer::ChooseRenderTargetFormat(const Prefs& kPrefs, bool bCube) const {
    std::array<d3d9::D3DFORMAT, 2> aeCandidates{};
    switch (kPrefs.m_ePixelLayout) {
        case Prefs::HIGH_COLOR_16:
            aeCandidates = {kPrefs.m_eAlphaFormat == 0 ? d3d9::D3DFMT_R5G6B5 : d3d9::D3DFMT_A1R5G5B5,
                            d3d9::D3DFMT_A8R8G8B8};
            break;
        case Prefs::TRUE_COLOR_32:
        case Prefs::PIX_DEFAULT:
            aeCandidates = {d3d9::D3DFMT_A8R8G8B8, d3d9::D3DFMT_X8R8G8B8};
            break;
        case Prefs::SINGLE_COLOR_16:
            aeCandidates = {d3d9::D3DFMT_R16F, d3d9::D3DFMT_UNKNOWN};
            break;
        case Prefs::SINGLE_COLOR_32:
            aeCandidates = {d3d9::D3DFMT_R32F, d3d9::D3DFMT_UNKNOWN};
            break;
        case Prefs::DOUBLE_COLOR_32:
            aeCandidates = {d3d9::D3DFMT_G16R16F, d3d9::D3DFMT_UNKNOWN};
            break;
        case Prefs::DOUBLE_COLOR_64:
            aeCandidates = {d3d9::D3DFMT_G32R32F, d3d9::D3DFMT_UNKNOWN};
            break;
        default:
            return nullptr;
    }
    d3d9::IDirect3D9* pkDirect3D = GetDirect3D();
    if (!pkDirect3D) return nullptr;
    for (d3d9::D3DFORMAT eFormat : aeCandidates) {
        const NiPixelFormat* pkFormat = DX9ChoosableFormat(eFormat);
        if (pkFormat && d3d9::SUCCEEDED(pkDirect3D->CheckDeviceFormat(
                            m_uiAdapter, m_eDevType, m_eAdapterFormat, d3d9::D3DUSAGE_RENDERTARGET,
                            bCube ? d3d9::D3DRTYPE_CUBETEXTURE : d3d9::D3DRTYPE_TEXTURE, eFormat))) {
            return pkFormat;
        }
    }
    return nullptr;
}

bool NiDX9Renderer::CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture, std::uint32_t) {
    std::lock_guard<std::mutex> kLock(g_kDX9TextureCreationLock);
    return NiDX9RenderedTextureData::Create(pkTexture, this) != nullptr;
}

bool NiDX9Renderer::CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) {
    std::lock_guard<std::mutex> kLock(g_kDX9TextureCreationLock);
    return NiDX9RenderedCubeMapData::Create(pkCubeMap, this) != nullptr;
}

bool NiDX9Renderer::CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture) {
    std::lock_guard<std::mutex> kLock(g_kDX9TextureCreationLock);
    return NiDX9DynamicTextureData::Create(pkTexture, this) != nullptr;
}
