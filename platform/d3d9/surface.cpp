#include "platform/d3d9/surface.h"

#include <algorithm>

namespace d3d9 {

UINT FormatBytesPerPixel(D3DFORMAT eFormat) {
    switch (eFormat) {
        case D3DFMT_R3G3B2:
        case D3DFMT_A8:
            return 1;
        case D3DFMT_R5G6B5:
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
        case D3DFMT_A4R4G4B4:
        case D3DFMT_A8R3G3B2:
        case D3DFMT_X4R4G4B4:
        case D3DFMT_D16:
        case D3DFMT_R16F:
            return 2;
        case D3DFMT_R8G8B8:
            return 3;
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
        case D3DFMT_A2R10G10B10:
        case D3DFMT_D24S8:
        case D3DFMT_G16R16F:
        case D3DFMT_R32F:
            return 4;
        case D3DFMT_A16B16G16R16F:
        case D3DFMT_G32R32F:
            return 8;
        case D3DFMT_A32B32G32R32F:
            return 16;
        default:
            return 0;
    }
}

IDirect3DSurface9::IDirect3DSurface9(const D3DSURFACE_DESC& kDesc)
    : m_kDesc(kDesc), m_uiPitch(kDesc.Width * FormatBytesPerPixel(kDesc.Format)) {
    m_kBits.resize(static_cast<std::size_t>(m_uiPitch) * kDesc.Height);
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* pkDesc) const {
    if (!pkDesc) return D3DERR_INVALIDCALL;
    *pkDesc = m_kDesc;
    return D3D_OK;
}

IDirect3DTexture9::IDirect3DTexture9(UINT uiWidth, UINT uiHeight, UINT uiLevels, DWORD uiUsage,
                                     D3DFORMAT eFormat, D3DPOOL ePool) {
    UINT uiW = std::max<UINT>(uiWidth, 1);
    UINT uiH = std::max<UINT>(uiHeight, 1);
    for (UINT i = 0; uiLevels == 0 || i < uiLevels; ++i) {
        D3DSURFACE_DESC kDesc;
        kDesc.Format = eFormat;
        kDesc.Usage = uiUsage;
        kDesc.Pool = ePool;
        kDesc.Width = uiW;
        kDesc.Height = uiH;
        m_kLevels.push_back(new IDirect3DSurface9(kDesc));
        if (uiW == 1 && uiH == 1) break;
        uiW = std::max<UINT>(uiW / 2, 1);
        uiH = std::max<UINT>(uiH / 2, 1);
    }
}

IDirect3DTexture9::~IDirect3DTexture9() {
    for (IDirect3DSurface9* pkLevel : m_kLevels) pkLevel->Release();
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT uiLevel, D3DSURFACE_DESC* pkDesc) const {
    if (uiLevel >= m_kLevels.size()) return D3DERR_INVALIDCALL;
    return m_kLevels[uiLevel]->GetDesc(pkDesc);
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT uiLevel, IDirect3DSurface9** ppkSurface) {
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = nullptr;
    if (uiLevel >= m_kLevels.size()) return D3DERR_INVALIDCALL;
    *ppkSurface = SafeAddRef(m_kLevels[uiLevel]);
    return D3D_OK;
}

}  // namespace d3d9
