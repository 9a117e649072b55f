// Buffer groups decide how geometry's vertex streams share Direct3D vertex
// buffers: the separate-buffer group gives every stream its own buffer, the
// packed group cuts streams out of shared slabs sorted into bins by vertex
// format, and the ring group streams data through reused buffers (the only
// dynamic kind). A group counts the renderer data records that use it.
#pragma once

#include "engine/dx9/dx9_buffer_records.h"
#include "engine/main/skin_partition.h"
#include "engine/main/tmap.h"

#include <atomic>
#include <cstdint>

// Bins and ring buffers are found by key: bucket = key modulo the bucket count.
struct NiDX9BufferKeys {
    static std::uint32_t Hash(std::uint32_t uiKey, std::uint32_t uiBuckets) { return uiKey % uiBuckets; }
    static bool Equal(std::uint32_t uiA, std::uint32_t uiB) { return uiA == uiB; }
};
class NiDX9GeometryRendererData;
class NiGeometryData;

template <class TValue>
using NiDX9KeyMap = NiTMapBase<std::uint32_t, TValue, NiDX9BufferKeys>;

class NiDX9BufferGroup : public NiMemObject {
public:
    // The kind numbers by which groups are asked for.
    enum Kind : std::uint32_t {
        KIND_PACKED = 0,
        KIND_SEPARATE = 1,
        KIND_RING = 2,
    };

    // Releases the device when set.
    virtual ~NiDX9BufferGroup();
    NiDX9BufferGroup(const NiDX9BufferGroup&) = delete;
    NiDX9BufferGroup& operator=(const NiDX9BufferGroup&) = delete;

    // Gives back every buffer the group holds.
    virtual void Purge() = 0;

    // ---- renderer data records made by this group. A record stores the
    // group (raising its reference count); releasing a record takes its
    // ranges back and lowers the count again.

    // The record of an object drawn from one stream of uiVertexCount vertices
    // of uiStride bytes: a triangle list with one texture set and colours.
    // Null when the stream gets no buffer (no device, empty stream).
    virtual NiDX9GeometryRendererData* CreateSingleStreamRendererData(std::uint32_t uiVertexCount,
                                                                      std::uint32_t uiStride,
                                                                      std::uint32_t uiFVF);
    // The record of the skin partition when one is given, else of the
    // geometry data; stored in its owner. Nothing is made when the owner
    // already has a record (true). False when no buffer could be made.
    virtual bool CreateGeometryRendererData(NiGeometryData* pkData, NiSkinPartition::Partition* pkPartition);
    virtual void ReleaseSingleStreamRendererData(NiDX9GeometryRendererData* pkRecord);
    virtual void ReleasePartitionRendererData(NiSkinPartition::Partition* pkPartition);
    virtual void ReleaseGeometryRendererData(NiGeometryData* pkData);
    // Gives stream uiStream of the record its buffer range (any range it
    // held is taken back first); false when no buffer could be made.
    virtual bool AllocateRange(NiDX9GeometryRendererData* pkRecord, std::uint32_t uiStream) = 0;
    // Takes back a range the group handed out (the record is gone after).
    virtual void ReleaseRange(NiDX9BufferRange* pkRange) = 0;
    virtual bool IsDynamic() const = 0;

    std::uint32_t GetRefCount() const { return m_uiRefCount.load(); }
    std::uint32_t IncRefCount() { return m_uiRefCount.fetch_add(1) + 1; }
    std::uint32_t DecRefCount() { return m_uiRefCount.fetch_sub(1) - 1; }

    d3d9::IDirect3DDevice9* GetDevice() const { return m_pkDevice; }
    // Keeps a reference to the device (the old one released).
    void SetDevice(d3d9::IDirect3DDevice9* pkDevice);

protected:
    NiDX9BufferGroup() = default;

    // The record's vertex inputs, stream layout and primitive type from its
    // owner, then a range for every stream. Null (nothing kept) on failure.
    NiDX9GeometryRendererData* MakeRecord(NiGeometryData* pkData, NiSkinPartition::Partition* pkPartition);
    // Deletes the record (its destructor gives the ranges back).
    void DeleteRecord(NiDX9GeometryRendererData* pkRecord);

    std::atomic<std::uint32_t> m_uiRefCount{0};
    d3d9::IDirect3DDevice9* m_pkDevice = nullptr;
};

class NiDX9SeparateBufferGroup : public NiDX9BufferGroup {
public:
    // The single instance, made on the first request.
    static NiDX9SeparateBufferGroup* GetInstance();
    static NiDX9SeparateBufferGroup* PeekInstance() { return ms_pkInstance; }
    // Clears the instance pointer when it is the instance.
    ~NiDX9SeparateBufferGroup() override;

    void Purge() override {}
    // Releases the range's buffer and frees the range record.
    void ReleaseRange(NiDX9BufferRange* pkRange) override;
    bool IsDynamic() const override { return false; }
    // A vertex buffer of the stream's own (usage 8, or 24 for software
    // processing; the record's FVF code; managed pool) and a range over it.
    bool AllocateRange(NiDX9GeometryRendererData* pkRecord, std::uint32_t uiStream) override;

private:
    NiDX9SeparateBufferGroup() = default;
    static NiDX9SeparateBufferGroup* ms_pkInstance;
};

class NiDX9PackedBufferGroup : public NiDX9BufferGroup {
public:
    NiDX9PackedBufferGroup() = default;
    // Purges, then the bin map goes.
    ~NiDX9PackedBufferGroup() override;

    // Every bin leaves the map, its slabs go back to the slab pool, the bin is freed.
    void Purge() override;
    // Returns the range to its slab; an empty slab goes back to the pool.
    void ReleaseRange(NiDX9BufferRange* pkRange) override;
    bool IsDynamic() const override { return false; }
    // A range cut from a slab of the stream's bin: the tightest slab of the
    // bin's free list for data with one stream, else a new slab. The
    // record's base vertex becomes the range offset / stride.
    bool AllocateRange(NiDX9GeometryRendererData* pkRecord, std::uint32_t uiStream) override;

    // The bin of the key, made on first use (software flag from the key).
    NiDX9BufferBin* GetBin(std::uint32_t uiKey);
    std::uint32_t GetBinCount() const { return m_kBins.GetCount(); }

private:
    // A slab of at least uiBytes (exactly uiBytes with the bin's flag bit 28,
    // else at least the minimum slab size), filed in the bin; null when the
    // device makes no buffer.
    NiDX9BufferSlab* NewSlab(NiDX9BufferBin* pkBin, std::uint32_t uiBytes);
    // Takes the slab out of the bin's free list and files it again, in order
    // of free bytes at its end, while more than the retire threshold is free.
    static void RefileSlab(NiDX9BufferBin* pkBin, NiDX9BufferSlab* pkSlab);
    // Takes the slab out of the bin's free list (if it is there).
    static void UnlinkSlab(NiDX9BufferBin* pkBin, NiDX9BufferSlab* pkSlab);

    NiDX9KeyMap<NiDX9BufferBin*> m_kBins;
};

class NiDX9RingBufferGroup : public NiDX9BufferGroup {
public:
    static NiDX9RingBufferGroup* GetInstance();
    static NiDX9RingBufferGroup* PeekInstance() { return ms_pkInstance; }
    // Purges, frees the kept range records, clears the instance pointer when
    // it is the instance.
    ~NiDX9RingBufferGroup() override;

    // Every ring buffer is freed (its buffer and device released); the kept
    // range records stay, their buffer cleared.
    void Purge() override;
    // Forgets the range's buffer (the record stays with the group).
    void ReleaseRange(NiDX9BufferRange* pkRange) override;
    bool IsDynamic() const override { return true; }
    // The data becomes volatile before its record is made and every change
    // flag is set after, so it is written in full on its first draw.
    bool CreateGeometryRendererData(NiGeometryData* pkData, NiSkinPartition::Partition* pkPartition) override;
    // A range in the stream's ring buffer (keyed for data with one stream,
    // the next turn's otherwise): appended with NOOVERWRITE while it fits
    // after the current offset, else from offset 0 with DISCARD. A buffer
    // too small for the request is released and regrown.
    bool AllocateRange(NiDX9GeometryRendererData* pkRecord, std::uint32_t uiStream) override;

    // The keyed ring buffer, made on first use (key without bit 30).
    NiDX9RingBuffer* GetRingBuffer(std::uint32_t uiKey);
    // The range record last handed out for the key, made on first use.
    NiDX9BufferRange* GetKeyedRange(std::uint32_t uiKey);
    // The next turn's ring buffer and range record for data with several
    // streams; the turn wraps to 0 at the arrays' capacity.
    void TakeTurn(NiDX9RingBuffer*& pkRing, NiDX9BufferRange*& pkRange);
    std::uint32_t GetNextTurn() const { return m_uiNextTurn; }
    std::uint32_t GetRingBufferCount() const { return m_kRings.GetCount(); }

    static constexpr std::uint32_t TURN_COUNT = 4;

private:
    NiDX9RingBufferGroup() = default;
    static NiDX9RingBufferGroup* ms_pkInstance;

    NiDX9KeyMap<NiDX9RingBuffer*> m_kRings;
    NiDX9KeyMap<NiDX9BufferRange*> m_kRanges;
    NiDX9RingBuffer* m_apkTurnRings[TURN_COUNT] = {};
    NiDX9BufferRange* m_apkTurnRanges[TURN_COUNT] = {};
    std::uint32_t m_uiNextTurn = 0;
};
