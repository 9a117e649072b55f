// An index buffer of the headless device: 16- or 32-bit indices in memory.
// Draws read them to check every index against the bound vertex streams.
#pragma once

#include "platform/d3d9/resource_counter.h"
#include "platform/d3d9/unknown.h"

#include <vector>

namespace d3d9 {

class IDirect3DIndexBuffer9 : public Unknown {
public:
    IDirect3DIndexBuffer9(UINT uiLength, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                          ResourceCount kCount = {});

    // Size 0 (with offset 0) locks the whole buffer. A range outside the
    // buffer, or a second lock before Unlock, is refused.
    HRESULT Lock(UINT uiOffsetToLock, UINT uiSizeToLock, void** ppvData, DWORD uiFlags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* pkDesc) const;

    UINT GetIndexSize() const { return m_kDesc.Format == D3DFMT_INDEX32 ? 4 : 2; }
    UINT GetIndexCount() const { return static_cast<UINT>(m_kData.size() / GetIndexSize()); }
    // Index uiIndex (below GetIndexCount()).
    std::uint32_t GetIndex(UINT uiIndex) const;
    bool IsLocked() const { return m_bLocked; }
    const std::vector<std::uint8_t>& GetData() const { return m_kData; }

private:
    D3DINDEXBUFFER_DESC m_kDesc;
    std::vector<std::uint8_t> m_kData;
    bool m_bLocked = false;
    ResourceCounter m_kCounter;
};

}  // namespace d3d9
