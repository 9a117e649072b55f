// The records of the Direct3D 9 geometry buffer groups: a range (one
// stream's place in a vertex buffer), a slab (one vertex buffer of a packed
// group's bin, cut into ranges from its start), a bin (the slabs of one
// vertex format) and a ring buffer (reused stream buffer of the ring group),
// with the process-wide pools of slab and range records.
#pragma once

#include "engine/main/tarray.h"
#include "engine/system/mem_object.h"

#include <cstdint>

namespace d3d9 {
class IDirect3DDevice9;
class IDirect3DVertexBuffer9;
}  // namespace d3d9

struct NiDX9BufferRange : public NiMemObject {
    std::uint32_t m_uiReserved = 0;
    // The slab it lies in (packed group); the ring group's own owner; null
    // for the separate-buffer group.
    void* m_pvOwner = nullptr;
    d3d9::IDirect3DVertexBuffer9* m_pkVB = nullptr;
    std::uint32_t m_uiOffset = 0;
    // Ring group: NOOVERWRITE, or DISCARD for a range at offset 0; else 0.
    std::uint32_t m_uiLockFlags = 0;
    std::uint32_t m_uiSize = 0;
    NiDX9BufferRange* m_pkNext = nullptr;
    NiDX9BufferRange* m_pkPrev = nullptr;

    // A range of those three fields (the buffer reference passes to the
    // range); freed with delete, not through the range pool.
    static NiDX9BufferRange* Create(d3d9::IDirect3DVertexBuffer9* pkVB, std::uint32_t uiOffset,
                                    std::uint32_t uiSize);
};

struct NiDX9BufferBin;

struct NiDX9BufferSlab : public NiMemObject {
    NiDX9BufferBin* m_pkBin = nullptr;
    std::uint32_t m_uiIndex = 0;
    d3d9::IDirect3DVertexBuffer9* m_pkVB = nullptr;
    std::uint32_t m_uiSize = 0;
    std::uint32_t m_uiKey = 0;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiUsage = 0;
    std::uint32_t m_uiPool = 0;
    std::uint32_t m_uiHighWater = 0;
    std::uint32_t m_uiFreeAtEnd = 0;
    std::uint32_t m_uiFreeTotal = 0;
    NiTPrimitiveArray<NiDX9BufferRange*> m_kRanges{0, 1};
    NiDX9BufferSlab* m_pkNext = nullptr;
    NiDX9BufferSlab* m_pkPrev = nullptr;

    // Every field 0 or null, the range array empty (grow-by 1).
    void Init();
    // A range (from the range pool) cut at the high-water offset; null when
    // fewer than uiSize bytes are free at the end.
    NiDX9BufferRange* AllocateRange(std::uint32_t uiSize);
    // Takes a range of this slab back into the range pool; false (nothing
    // changed) for a range that is not the slab's.
    bool FreeRange(NiDX9BufferRange* pkRange);
    // Every byte free again: the slab can be given back.
    bool IsEmpty() const { return m_uiFreeTotal == m_uiSize; }
};

struct NiDX9BufferBin : public NiMemObject {
    // Flag bits.
    static constexpr std::uint32_t SOFTWARE_PROCESSING = 0x80000000u;
    static constexpr std::uint32_t EXACT_SLAB_SIZE = 0x10000000u;
    // Key bits beside the FVF code.
    static constexpr std::uint32_t KEY_STRIDE = 0x80000000u;
    static constexpr std::uint32_t KEY_SOFTWARE = 0x40000000u;
    static constexpr std::uint32_t DEFAULT_MIN_SLAB_SIZE = 65536;
    static constexpr std::uint32_t DEFAULT_RETIRE_THRESHOLD = 128;

    ~NiDX9BufferBin();

    std::uint32_t m_uiReserved = 0;
    std::uint32_t m_uiKey = 0;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiMinSlabSize = DEFAULT_MIN_SLAB_SIZE;
    d3d9::IDirect3DDevice9* m_pkDevice = nullptr;
    std::uint32_t m_uiUsage = 0;
    std::uint32_t m_uiPool = 0;
    NiTPrimitiveArray<NiDX9BufferSlab*> m_kSlabs{0, 1};
    NiDX9BufferSlab* m_pkFreeList = nullptr;
    std::uint32_t m_uiRetireThreshold = DEFAULT_RETIRE_THRESHOLD;

    // The bin for a key with its flags; the device is add-referenced (null
    // allowed). Usage 8 (write-only), plus 16 for software processing;
    // pool 1 (managed).
    static NiDX9BufferBin* Create(std::uint32_t uiKey, std::uint32_t uiFlags,
                                  d3d9::IDirect3DDevice9* pkDevice);
    // The key of a stream: its FVF code, or without one its stride with bit
    // 31; bit 30 for streams made for software processing.
    static std::uint32_t MakeKey(std::uint32_t uiFVF, std::uint32_t uiStride, bool bSoftware);
    // Gives every slab back to the slab pool.
    void ReturnAllSlabs();
};

struct NiDX9RingBuffer : public NiMemObject {
    static constexpr std::uint32_t INITIAL_CAPACITY = 2048;

    // Releases the vertex buffer and the device.
    ~NiDX9RingBuffer();

    std::uint32_t m_uiReserved = 0;
    std::uint32_t m_uiKey = 0;
    std::uint32_t m_uiCapacity = INITIAL_CAPACITY;
    d3d9::IDirect3DDevice9* m_pkDevice = nullptr;
    d3d9::IDirect3DVertexBuffer9* m_pkVB = nullptr;
    std::uint32_t m_uiCurrentOffset = 0;

    // Key: the FVF code, or 0 for the turn array's buffers. The device is
    // add-referenced (null allowed).
    static NiDX9RingBuffer* Create(std::uint32_t uiKey, d3d9::IDirect3DDevice9* pkDevice);
};

// The process-wide slab and range pools (unlocked: the rendering thread only),
// stacks linked through m_pkNext.
class NiDX9BufferPools {
public:
    static constexpr std::uint32_t REFILL_COUNT = 32;

    // From the head; refilled with 32 new records when empty.
    static NiDX9BufferSlab* GetSlab();
    // Releases the slab's vertex buffer, re-initialises it, pushes it at the head.
    static void ReturnSlab(NiDX9BufferSlab* pkSlab);
    static NiDX9BufferRange* GetRange();
    static void ReturnRange(NiDX9BufferRange* pkRange);
    // Shut-down: the range pool first, then every slab record.
    static void EmptyPools();
    static std::uint32_t GetFreeSlabCount();
    static std::uint32_t GetFreeRangeCount();

private:
    static NiDX9BufferSlab* ms_pkFreeSlabs;
    static NiDX9BufferRange* ms_pkFreeRanges;
};
