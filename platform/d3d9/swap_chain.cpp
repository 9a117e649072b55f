#include "platform/d3d9/swap_chain.h"

#include <algorithm>

namespace d3d9 {

IDirect3DSwapChain9::IDirect3DSwapChain9(const D3DPRESENT_PARAMETERS& kParams, ResourceCount kCount)
    : m_kParams(kParams), m_kCounter(std::move(kCount)) {
    m_kParams.BackBufferWidth = std::max<UINT>(m_kParams.BackBufferWidth, 1);
    m_kParams.BackBufferHeight = std::max<UINT>(m_kParams.BackBufferHeight, 1);
    m_kParams.BackBufferCount = std::max<UINT>(m_kParams.BackBufferCount, 1);
    if (m_kParams.BackBufferFormat == D3DFMT_UNKNOWN) m_kParams.BackBufferFormat = D3DFMT_X8R8G8B8;
    D3DSURFACE_DESC kDesc;
    kDesc.Format = m_kParams.BackBufferFormat;
    kDesc.Usage = D3DUSAGE_RENDERTARGET;
    kDesc.MultiSampleType = m_kParams.MultiSampleType;
    kDesc.MultiSampleQuality = m_kParams.MultiSampleQuality;
    kDesc.Width = m_kParams.BackBufferWidth;
    kDesc.Height = m_kParams.BackBufferHeight;
    const bool bLockable = (m_kParams.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    for (UINT i = 0; i < m_kParams.BackBufferCount; ++i)
        m_kBackBuffers.push_back(new IDirect3DSurface9(kDesc, bLockable));
    m_pkFrontBuffer = new IDirect3DSurface9(kDesc, false);
}

IDirect3DSwapChain9::~IDirect3DSwapChain9() {
    for (IDirect3DSurface9* pkSurface : m_kBackBuffers) pkSurface->Release();
    m_pkFrontBuffer->Release();
}

HRESULT IDirect3DSwapChain9::Present(const void*, const void*, HWND, const void*, DWORD) {
    ++m_uiPresents;
    m_pkFrontBuffer->GetBits() = m_kBackBuffers[0]->GetBits();
    return D3D_OK;
}

HRESULT IDirect3DSwapChain9::GetBackBuffer(UINT uiIndex, D3DBACKBUFFER_TYPE,
                                           IDirect3DSurface9** ppkBackBuffer) {
    if (!ppkBackBuffer) return D3DERR_INVALIDCALL;
    *ppkBackBuffer = nullptr;
    if (uiIndex >= m_kBackBuffers.size()) return D3DERR_INVALIDCALL;
    *ppkBackBuffer = SafeAddRef(m_kBackBuffers[uiIndex]);
    return D3D_OK;
}

HRESULT IDirect3DSwapChain9::GetPresentParameters(D3DPRESENT_PARAMETERS* pkParams) const {
    if (!pkParams) return D3DERR_INVALIDCALL;
    *pkParams = m_kParams;
    return D3D_OK;
}

}  // namespace d3d9
