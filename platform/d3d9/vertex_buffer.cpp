#include "platform/d3d9/vertex_buffer.h"

namespace d3d9 {

IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(UINT uiLength, DWORD uiUsage, DWORD uiFVF, D3DPOOL ePool,
                                               ResourceCount kCount)
    : m_kData(uiLength), m_kCounter(std::move(kCount)) {
    m_kDesc.Usage = uiUsage;
    m_kDesc.Pool = ePool;
    m_kDesc.Size = uiLength;
    m_kDesc.FVF = uiFVF;
}

HRESULT IDirect3DVertexBuffer9::Lock(UINT uiOffsetToLock, UINT uiSizeToLock, void** ppvData, DWORD uiFlags) {
    if (!ppvData || m_bLocked) return D3DERR_INVALIDCALL;
    *ppvData = nullptr;
    const std::uint64_t uiLength = m_kData.size();
    if (uiOffsetToLock > uiLength) return D3DERR_INVALIDCALL;
    if (uiSizeToLock == 0) uiSizeToLock = static_cast<UINT>(uiLength - uiOffsetToLock);
    if (std::uint64_t{uiOffsetToLock} + uiSizeToLock > uiLength) return D3DERR_INVALIDCALL;
    m_bLocked = true;
    m_kLocks.push_back({uiOffsetToLock, uiSizeToLock, uiFlags});
    *ppvData = m_kData.data() + uiOffsetToLock;
    return D3D_OK;
}

HRESULT IDirect3DVertexBuffer9::Unlock() {
    if (!m_bLocked) return D3DERR_INVALIDCALL;
    m_bLocked = false;
    return D3D_OK;
}

HRESULT IDirect3DVertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* pkDesc) const {
    if (!pkDesc) return D3DERR_INVALIDCALL;
    *pkDesc = m_kDesc;
    return D3D_OK;
}

}  // namespace d3d9
