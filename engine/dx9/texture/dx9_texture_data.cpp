#include "engine/dx9/texture/dx9_texture_data.h"

#include "engine/dx9/texture/dx9_pixel_format.h"

NiDX9TextureData::~NiDX9TextureData() { d3d9::SafeRelease(m_pkD3DTexture); }

void NiDX9TextureData::SetD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture) {
    d3d9::SafeRelease(m_pkD3DTexture);
    m_pkD3DTexture = pkTexture;
}

bool NiDX9TextureData::DescribeD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture, std::uint32_t& uiWidth,
                                          std::uint32_t& uiHeight, std::uint32_t& uiDepth,
                                          d3d9::D3DFORMAT& eFormat) {
    uiDepth = 1;
    switch (pkTexture->GetType()) {
        case d3d9::D3DRTYPE_TEXTURE:
        case d3d9::D3DRTYPE_CUBETEXTURE: {
            d3d9::D3DSURFACE_DESC kDesc;
            const d3d9::HRESULT hr =
                pkTexture->GetType() == d3d9::D3DRTYPE_TEXTURE
                    ? static_cast<d3d9::IDirect3DTexture9*>(pkTexture)->GetLevelDesc(0, &kDesc)
                    : static_cast<d3d9::IDirect3DCubeTexture9*>(pkTexture)->GetLevelDesc(0, &kDesc);
            if (d3d9::FAILED(hr)) return false;
            uiWidth = kDesc.Width;
            uiHeight = kDesc.Height;
            eFormat = kDesc.Format;
            break;
        }
        case d3d9::D3DRTYPE_VOLUMETEXTURE: {
            d3d9::D3DVOLUME_DESC kDesc;
            if (d3d9::FAILED(
                    static_cast<d3d9::IDirect3DVolumeTexture9*>(pkTexture)->GetLevelDesc(0, &kDesc))) {
                return false;
            }
            uiWidth = kDesc.Width;
            uiHeight = kDesc.Height;
            uiDepth = kDesc.Depth;
            eFormat = kDesc.Format;
            break;
        }
        default:
            return false;
    }
    return eFormat != d3d9::D3DFMT_P8 && eFormat != d3d9::D3DFMT_A8P8;
}

bool NiDX9TextureData::AdoptD3DTexture(d3d9::IDirect3DBaseTexture9* pkTexture) {
    if (!pkTexture) return false;
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    std::uint32_t uiDepth = 1;
    d3d9::D3DFORMAT eFormat = d3d9::D3DFMT_UNKNOWN;
    if (!DescribeD3DTexture(pkTexture, uiWidth, uiHeight, uiDepth, eFormat)) return false;
    m_usLevels = static_cast<std::uint16_t>(pkTexture->GetLevelCount());
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_kPixelFormat = NiDX9PixelFormat::FromD3DFormat(eFormat);
    SetD3DTexture(pkTexture);
    return true;
}
