// A vertex buffer of the headless device: its bytes live in memory, and every
// lock is recorded (offset, size, flags) so the renderer's choice of
// NOOVERWRITE or DISCARD can be checked.
#pragma once

#include "platform/d3d9/resource_counter.h"
#include "platform/d3d9/unknown.h"

#include <vector>

namespace d3d9 {

class IDirect3DVertexBuffer9 : public Unknown {
public:
    struct LockRecord {
        UINT uiOffset = 0;
        UINT uiSize = 0;
        DWORD uiFlags = 0;
    };

    IDirect3DVertexBuffer9(UINT uiLength, DWORD uiUsage, DWORD uiFVF, D3DPOOL ePool,
                           ResourceCount kCount = {});

    // Size 0 (with offset 0) locks the whole buffer. A range outside the
    // buffer, or a second lock before Unlock, is refused.
    HRESULT Lock(UINT uiOffsetToLock, UINT uiSizeToLock, void** ppvData, DWORD uiFlags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* pkDesc) const;

    bool IsLocked() const { return m_bLocked; }
    const std::vector<LockRecord>& GetLocks() const { return m_kLocks; }
    const std::vector<std::uint8_t>& GetData() const { return m_kData; }

private:
    D3DVERTEXBUFFER_DESC m_kDesc;
    std::vector<std::uint8_t> m_kData;
    std::vector<LockRecord> m_kLocks;
    bool m_bLocked = false;
    ResourceCounter m_kCounter;
};

}  // namespace d3d9
