#include "platform/d3d9/index_buffer.h"

namespace d3d9 {

IDirect3DIndexBuffer9::IDirect3DIndexBuffer9(UINT uiLength, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                                             ResourceCount kCount)
    : m_kData(uiLength), m_kCounter(std::move(kCount)) {
    m_kDesc.Format = eFormat;
    m_kDesc.Usage = uiUsage;
    m_kDesc.Pool = ePool;
    m_kDesc.Size = uiLength;
}

HRESULT IDirect3DIndexBuffer9::Lock(UINT uiOffsetToLock, UINT uiSizeToLock, void** ppvData, DWORD) {
    if (!ppvData || m_bLocked) return D3DERR_INVALIDCALL;
    *ppvData = nullptr;
    const std::uint64_t uiLength = m_kData.size();
    if (uiOffsetToLock > uiLength) return D3DERR_INVALIDCALL;
    if (uiSizeToLock == 0) uiSizeToLock = static_cast<UINT>(uiLength - uiOffsetToLock);
    if (std::uint64_t{uiOffsetToLock} + uiSizeToLock > uiLength) return D3DERR_INVALIDCALL;
    m_bLocked = true;
    *ppvData = m_kData.data() + uiOffsetToLock;
    return D3D_OK;
}

HRESULT IDirect3DIndexBuffer9::Unlock() {
    if (!m_bLocked) return D3DERR_INVALIDCALL;
    m_bLocked = false;
    return D3D_OK;
}

HRESULT IDirect3DIndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* pkDesc) const {
    if (!pkDesc) return D3DERR_INVALIDCALL;
    *pkDesc = m_kDesc;
    return D3D_OK;
}

std::uint32_t IDirect3DIndexBuffer9::GetIndex(UINT uiIndex) const {
    const std::size_t uiAt = std::size_t{uiIndex} * GetIndexSize();
    if (uiAt + GetIndexSize() > m_kData.size()) return 0xFFFFFFFFu;
    std::uint32_t uiValue = 0;
    for (UINT i = 0; i < GetIndexSize(); ++i) uiValue |= std::uint32_t{m_kData[uiAt + i]} << (8 * i);
    return uiValue;
}

}  // namespace d3d9
