#include "engine/dx9/dx9_buffer_records.h"

#include "platform/d3d9/device.h"

NiDX9BufferRange* NiDX9BufferRange::Create(d3d9::IDirect3DVertexBuffer9* pkVB, std::uint32_t uiOffset,
                                           std::uint32_t uiSize) {
    NiDX9BufferRange* pkRange = new NiDX9BufferRange;
    pkRange->m_pkVB = pkVB;
    pkRange->m_uiOffset = uiOffset;
    pkRange->m_uiSize = uiSize;
    return pkRange;
}

void NiDX9BufferSlab::Init() {
    m_pkBin = nullptr;
    m_uiIndex = 0;
    m_pkVB = nullptr;
    m_uiSize = m_uiKey = m_uiFlags = m_uiUsage = m_uiPool = 0;
    m_uiHighWater = m_uiFreeAtEnd = m_uiFreeTotal = 0;
    m_kRanges.RemoveAll();
    m_kRanges.SetGrowBy(1);
    m_pkNext = m_pkPrev = nullptr;
}

NiDX9BufferRange* NiDX9BufferSlab::AllocateRange(std::uint32_t uiSize) {
    if (uiSize > m_uiFreeAtEnd) return nullptr;
    NiDX9BufferRange* pkRange = NiDX9BufferPools::GetRange();
    pkRange->m_pvOwner = this;
    pkRange->m_pkVB = m_pkVB;
    pkRange->m_uiOffset = m_uiHighWater;
    pkRange->m_uiSize = uiSize;
    m_uiHighWater += uiSize;
    m_uiFreeAtEnd -= uiSize;
    m_uiFreeTotal -= uiSize;
    m_kRanges.Add(pkRange);
    return pkRange;
}

bool NiDX9BufferSlab::FreeRange(NiDX9BufferRange* pkRange) {
    const std::uint16_t usCount = m_kRanges.GetSize();
    std::uint16_t usAt = 0;
    while (usAt < usCount && m_kRanges.GetAt(usAt) != pkRange) ++usAt;
    if (!pkRange || usAt == usCount) return false;
    if (pkRange->m_uiOffset + pkRange->m_uiSize == m_uiHighWater) {
        std::uint32_t uiHighest = 0;
        for (std::uint16_t i = 0; i < usAt; ++i) {
            const NiDX9BufferRange* pkBefore = m_kRanges.GetAt(i);
            const std::uint32_t uiEnd = pkBefore->m_uiOffset + pkBefore->m_uiSize;
            if (uiEnd > uiHighest) uiHighest = uiEnd;
        }
        m_uiHighWater = uiHighest;
        m_uiFreeAtEnd = m_uiSize - m_uiHighWater;
    }
    m_uiFreeTotal += pkRange->m_uiSize;
    // Keep the order of the ranges that remain.
    for (std::uint16_t i = usAt; i + 1 < usCount; ++i) m_kRanges.SetAt(i, m_kRanges.GetAt(i + 1));
    m_kRanges.RemoveEnd();
    NiDX9BufferPools::ReturnRange(pkRange);
    return true;
}

NiDX9BufferBin* NiDX9BufferBin::Create(std::uint32_t uiKey, std::uint32_t uiFlags,
                                       d3d9::IDirect3DDevice9* pkDevice) {
    NiDX9BufferBin* pkBin = new NiDX9BufferBin;
    pkBin->m_uiKey = uiKey;
    pkBin->m_uiFlags = uiFlags;
    pkBin->m_pkDevice = d3d9::SafeAddRef(pkDevice);
    pkBin->m_uiUsage = d3d9::D3DUSAGE_WRITEONLY;
    if (uiFlags & SOFTWARE_PROCESSING) pkBin->m_uiUsage |= d3d9::D3DUSAGE_SOFTWAREPROCESSING;
    pkBin->m_uiPool = d3d9::D3DPOOL_MANAGED;
    return pkBin;
}

NiDX9BufferBin::~NiDX9BufferBin() {
    ReturnAllSlabs();
    d3d9::SafeRelease(m_pkDevice);
}

std::uint32_t NiDX9BufferBin::MakeKey(std::uint32_t uiFVF, std::uint32_t uiStride, bool bSoftware) {
    std::uint32_t uiKey = uiFVF ? uiFVF : (uiStride | KEY_STRIDE);
    if (bSoftware) uiKey |= KEY_SOFTWARE;
    return uiKey;
}

void NiDX9BufferBin::ReturnAllSlabs() {
    for (std::uint16_t i = 0; i < m_kSlabs.GetSize(); ++i) {
        NiDX9BufferSlab* pkSlab = m_kSlabs.GetAt(i);
        if (!pkSlab) continue;
        // Ranges still cut from the slab go back with it.
        for (std::uint16_t r = 0; r < pkSlab->m_kRanges.GetSize(); ++r) {
            NiDX9BufferPools::ReturnRange(pkSlab->m_kRanges.GetAt(r));
        }
        NiDX9BufferPools::ReturnSlab(pkSlab);
    }
    m_kSlabs.RemoveAll();
    m_pkFreeList = nullptr;
}

NiDX9RingBuffer* NiDX9RingBuffer::Create(std::uint32_t uiKey, d3d9::IDirect3DDevice9* pkDevice) {
    NiDX9RingBuffer* pkRing = new NiDX9RingBuffer;
    pkRing->m_uiKey = uiKey;
    pkRing->m_pkDevice = d3d9::SafeAddRef(pkDevice);
    return pkRing;
}

NiDX9RingBuffer::~NiDX9RingBuffer() {
    d3d9::SafeRelease(m_pkVB);
    d3d9::SafeRelease(m_pkDevice);
}

NiDX9BufferSlab* NiDX9BufferPools::ms_pkFreeSlabs = nullptr;
NiDX9BufferRange* NiDX9BufferPools::ms_pkFreeRanges = nullptr;

namespace ni_dx9_buffer_pools {

// The pools are intrusive lists linked through the records' m_pkNext.

// The head record, after refilling an empty list with REFILL_COUNT new
// records (each prepared by fnPrepare).
template <class T, class TPrepare>
T* DX9PoolTake(T*& pkHead, TPrepare fnPrepare) {
    if (!pkHead) {
        for (std::uint32_t i = 0; i < NiDX9BufferPools::REFILL_COUNT; ++i) {
            T* pkRecord = new T;
            fnPrepare(*pkRecord);
            pkRecord->m_pkNext = pkHead;
            pkHead = pkRecord;
        }
    }
    T* pkRecord = pkHead;
    pkHead = pkRecord->m_pkNext;
    return pkRecord;
}

template <class T>
void DX9PoolPush(T*& pkHead, T* pkRecord) {
    pkRecord->m_pkNext = pkHead;
    pkHead = pkRecord;
}

template <class T>
void DX9PoolDeleteAll(T*& pkHead) {
    while (pkHead) {
        T* pkNext = pkHead->m_pkNext;
        delete pkHead;
        pkHead = pkNext;
    }
}

template <class T>
std::uint32_t DX9PoolCount(const T* pkHead) {
    std::uint32_t uiCount = 0;
    for (const T* pk = pkHead; pk; pk = pk->m_pkNext) ++uiCount;
    return uiCount;
}

}  // namespace ni_dx9_buffer_pools

NiDX9BufferSlab* NiDX9BufferPools::GetSlab() {
    NiDX9BufferSlab* pkSlab =
        ni_dx9_buffer_pools::DX9PoolTake(ms_pkFreeSlabs, [](NiDX9BufferSlab& kSlab) { kSlab.Init(); });
    pkSlab->m_pkNext = nullptr;
    return pkSlab;
}

void NiDX9BufferPools::ReturnSlab(NiDX9BufferSlab* pkSlab) {
    if (!pkSlab) return;
    d3d9::SafeRelease(pkSlab->m_pkVB);
    pkSlab->Init();
    ni_dx9_buffer_pools::DX9PoolPush(ms_pkFreeSlabs, pkSlab);
}

NiDX9BufferRange* NiDX9BufferPools::GetRange() {
    NiDX9BufferRange* pkRange = ni_dx9_buffer_pools::DX9PoolTake(ms_pkFreeRanges, [](NiDX9BufferRange&) {});
    *pkRange = NiDX9BufferRange();
    return pkRange;
}

void NiDX9BufferPools::ReturnRange(NiDX9BufferRange* pkRange) {
    if (!pkRange) return;
    *pkRange = NiDX9BufferRange();
    ni_dx9_buffer_pools::DX9PoolPush(ms_pkFreeRanges, pkRange);
}

void NiDX9BufferPools::EmptyPools() {
    ni_dx9_buffer_pools::DX9PoolDeleteAll(ms_pkFreeRanges);
    ni_dx9_buffer_pools::DX9PoolDeleteAll(ms_pkFreeSlabs);
}

std::uint32_t NiDX9BufferPools::GetFreeSlabCount() {
    return ni_dx9_buffer_pools::DX9PoolCount(ms_pkFreeSlabs);
}

std::uint32_t NiDX9BufferPools::GetFreeRangeCount() {
    return ni_dx9_buffer_pools::DX9PoolCount(ms_pkFreeRanges);
}
