// Device loss and Reset.
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"
#include "platform/d3d9/format_table.h"

namespace d3d9 {

void IDirect3DDevice9::SetLost(bool bLost) {
    if (bLost) {
        m_eLost = LostState::Lost;
    } else if (m_eLost == LostState::Lost) {
        m_eLost = LostState::NotReset;
    }
}

HRESULT IDirect3DDevice9::TestCooperativeLevel() {
    if (const HRESULT hEnter = Enter(DeviceCall::TestCooperativeLevel); FAILED(hEnter)) return hEnter;
    switch (m_eLost) {
        case LostState::Lost:
            return D3DERR_DEVICELOST;
        case LostState::NotReset:
            return D3DERR_DEVICENOTRESET;
        default:
            return D3D_OK;
    }
}

HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* pkParams) {
    if (const HRESULT hEnter = Enter(DeviceCall::Reset); FAILED(hEnter)) return hEnter;
    if (m_eLost == LostState::Lost) return D3DERR_DEVICELOST;
    if (!pkParams) return D3DERR_INVALIDCALL;
    const AdapterDescription* pkAdapter =
        m_pkDirect3D ? m_pkDirect3D->GetAdapter(m_kCreation.AdapterOrdinal) : nullptr;
    if (pkAdapter && pkParams->BackBufferCount > pkAdapter->uiMaxBackBuffers) {
        pkParams->BackBufferCount = pkAdapter->uiMaxBackBuffers;
        return D3DERR_INVALIDCALL;
    }
    if (pkParams->EnableAutoDepthStencil && !IsDepthFormat(pkParams->AutoDepthStencilFormat)) {
        return D3DERR_INVALIDCALL;
    }

    // The device's own bindings go first; what is left alive is the caller's.
    ReleaseBindings();
    SafeRelease(m_pkVertexShader);
    SafeRelease(m_pkPixelShader);
    SafeRelease(m_pkDeclaration);
    bool bHeld = m_kResetBlockers->load() != 0;
    for (const IDirect3DSurface9* pkBackBuffer : m_pkSwapChain->GetBackBuffers()) {
        bHeld = bHeld || pkBackBuffer->GetRefCount() > 1;
    }
    bHeld = bHeld || (m_pkAutoDepthStencil && m_pkAutoDepthStencil->GetRefCount() > 1);
    if (bHeld) {
        // The caller must release what it holds and reset again.
        m_eLost = LostState::NotReset;
        return D3DERR_INVALIDCALL;
    }

    SafeRelease(m_pkAutoDepthStencil);
    SafeRelease(m_pkSwapChain);
    ResetStates();
    CreateImplicitBuffers(*pkParams);
    m_pkSwapChain->GetPresentParameters(pkParams);
    m_bInScene = false;
    m_eLost = LostState::Operational;
    return D3D_OK;
}

}  // namespace d3d9
