#include "engine/dx9/dx9_buffer_group.h"

#include "platform/d3d9/device.h"

namespace ni_dx9_buffer_group {

// Calls fn with every value of the map (the map itself is left as it is).
template <class TValue, class TFn>
void DX9ForEachValue(const NiDX9KeyMap<TValue>& kMap, TFn fn) {
    NiTMapIterator kPos = kMap.GetFirstPos();
    while (kPos) {
        std::uint32_t uiKey = 0;
        TValue kValue = nullptr;
        kMap.GetNext(kPos, uiKey, kValue);
        fn(kValue);
    }
}

}  // namespace ni_dx9_buffer_group

NiDX9BufferGroup::~NiDX9BufferGroup() { d3d9::SafeRelease(m_pkDevice); }

void NiDX9BufferGroup::SetDevice(d3d9::IDirect3DDevice9* pkDevice) {
    d3d9::ReplaceReference(m_pkDevice, pkDevice);
}

// Separate buffers.

NiDX9SeparateBufferGroup* NiDX9SeparateBufferGroup::ms_pkInstance = nullptr;

NiDX9SeparateBufferGroup* NiDX9SeparateBufferGroup::GetInstance() {
    if (!ms_pkInstance) ms_pkInstance = new NiDX9SeparateBufferGroup;
    return ms_pkInstance;
}

NiDX9SeparateBufferGroup::~NiDX9SeparateBufferGroup() {
    if (ms_pkInstance == this) ms_pkInstance = nullptr;
}

void NiDX9SeparateBufferGroup::ReleaseRange(NiDX9BufferRange* pkRange) {
    if (!pkRange) return;
    d3d9::SafeRelease(pkRange->m_pkVB);
    delete pkRange;
}

// Packed slabs.

NiDX9PackedBufferGroup::~NiDX9PackedBufferGroup() { Purge(); }

void NiDX9PackedBufferGroup::Purge() {
    // A bin gives its slabs back when deleted.
    ni_dx9_buffer_group::DX9ForEachValue(m_kBins, [](NiDX9BufferBin* pkBin) { delete pkBin; });
    m_kBins.RemoveAll();
}

NiDX9BufferBin* NiDX9PackedBufferGroup::GetBin(std::uint32_t uiKey) {
    NiDX9BufferBin* pkBin = nullptr;
    if (m_kBins.GetAt(uiKey, pkBin)) return pkBin;
    const std::uint32_t uiFlags =
        (uiKey & NiDX9BufferBin::KEY_SOFTWARE) ? NiDX9BufferBin::SOFTWARE_PROCESSING : 0;
    pkBin = NiDX9BufferBin::Create(uiKey, uiFlags, m_pkDevice);
    m_kBins.SetAt(uiKey, pkBin);
    return pkBin;
}

void NiDX9PackedBufferGroup::ReleaseRange(NiDX9BufferRange* pkRange) {
    if (!pkRange) return;
    NiDX9BufferSlab* pkSlab = static_cast<NiDX9BufferSlab*>(pkRange->m_pvOwner);
    if (!pkSlab || !pkSlab->FreeRange(pkRange)) return;
    NiDX9BufferBin* pkBin = pkSlab->m_pkBin;
    if (!pkBin) return;
    if (!pkSlab->IsEmpty()) {
        // Room may have opened at its end.
        RefileSlab(pkBin, pkSlab);
        return;
    }
    // An empty slab leaves the bin (its free list and its slab array; the
    // last slab takes its place) and goes back to the pool.
    UnlinkSlab(pkBin, pkSlab);
    const std::uint16_t usLast = static_cast<std::uint16_t>(pkBin->m_kSlabs.GetSize() - 1);
    if (pkSlab->m_uiIndex <= usLast && pkBin->m_kSlabs.GetAt(pkSlab->m_uiIndex) == pkSlab) {
        NiDX9BufferSlab* pkMoved = pkBin->m_kSlabs.GetAt(usLast);
        pkBin->m_kSlabs.SetAt(static_cast<std::uint16_t>(pkSlab->m_uiIndex), pkMoved);
        pkMoved->m_uiIndex = pkSlab->m_uiIndex;
        pkBin->m_kSlabs.RemoveEnd();
    }
    NiDX9BufferPools::ReturnSlab(pkSlab);
}

// Ring buffers.

NiDX9RingBufferGroup* NiDX9RingBufferGroup::ms_pkInstance = nullptr;

NiDX9RingBufferGroup* NiDX9RingBufferGroup::GetInstance() {
    if (!ms_pkInstance) ms_pkInstance = new NiDX9RingBufferGroup;
    return ms_pkInstance;
}

NiDX9RingBufferGroup::~NiDX9RingBufferGroup() {
    Purge();
    ni_dx9_buffer_group::DX9ForEachValue(m_kRanges, [](NiDX9BufferRange* pkRange) { delete pkRange; });
    m_kRanges.RemoveAll();
    for (NiDX9BufferRange*& pkRange : m_apkTurnRanges) {
        delete pkRange;
        pkRange = nullptr;
    }
    if (ms_pkInstance == this) ms_pkInstance = nullptr;
}

void NiDX9RingBufferGroup::Purge() {
    ni_dx9_buffer_group::DX9ForEachValue(m_kRings, [](NiDX9RingBuffer* pkRing) { delete pkRing; });
    m_kRings.RemoveAll();
    for (NiDX9RingBuffer*& pkRing : m_apkTurnRings) {
        delete pkRing;
        pkRing = nullptr;
    }
    ni_dx9_buffer_group::DX9ForEachValue(m_kRanges,
                                         [](NiDX9BufferRange* pkRange) { pkRange->m_pkVB = nullptr; });
    for (NiDX9BufferRange* pkRange : m_apkTurnRanges) {
        if (pkRange) pkRange->m_pkVB = nullptr;
    }
}

void NiDX9RingBufferGroup::ReleaseRange(NiDX9BufferRange* pkRange) {
    if (pkRange) pkRange->m_pkVB = nullptr;
}

NiDX9RingBuffer* NiDX9RingBufferGroup::GetRingBuffer(std::uint32_t uiKey) {
    uiKey &= ~NiDX9BufferBin::KEY_SOFTWARE;
    NiDX9RingBuffer* pkRing = nullptr;
    if (m_kRings.GetAt(uiKey, pkRing)) return pkRing;
    pkRing = NiDX9RingBuffer::Create(uiKey, m_pkDevice);
    m_kRings.SetAt(uiKey, pkRing);
    return pkRing;
}

NiDX9BufferRange* NiDX9RingBufferGroup::GetKeyedRange(std::uint32_t uiKey) {
    uiKey &= ~NiDX9BufferBin::KEY_SOFTWARE;
    NiDX9BufferRange* pkRange = nullptr;
    if (m_kRanges.GetAt(uiKey, pkRange)) return pkRange;
    pkRange = NiDX9BufferRange::Create(nullptr, 0, 0);
    m_kRanges.SetAt(uiKey, pkRange);
    return pkRange;
}

void NiDX9RingBufferGroup::TakeTurn(NiDX9RingBuffer*& pkRing, NiDX9BufferRange*& pkRange) {
    const std::uint32_t uiTurn = m_uiNextTurn;
    if (!m_apkTurnRings[uiTurn]) m_apkTurnRings[uiTurn] = NiDX9RingBuffer::Create(0, m_pkDevice);
    if (!m_apkTurnRanges[uiTurn]) m_apkTurnRanges[uiTurn] = NiDX9BufferRange::Create(nullptr, 0, 0);
    pkRing = m_apkTurnRings[uiTurn];
    pkRange = m_apkTurnRanges[uiTurn];
    m_uiNextTurn = (uiTurn + 1) % TURN_COUNT;
}
