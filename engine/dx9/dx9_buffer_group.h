// Buffer groups decide how geometry's vertex streams share Direct3D vertex
// buffers: the separate-buffer group gives every stream its own buffer, the
// packed group cuts streams out of shared slabs sorted into bins by vertex
// format, and the ring group streams data through reused buffers (the only
// dynamic kind). A group counts the renderer data records that use it.
#pragma once

#include "engine/dx9/dx9_buffer_records.h"
#include "engine/main/tmap.h"

#include <atomic>
#include <cstdint>

// Bins and ring buffers are found by key: bucket = key modulo the bucket count.
struct NiDX9BufferKeys {
    static std::uint32_t Hash(std::uint32_t uiKey, std::uint32_t uiBuckets) { return uiKey % uiBuckets; }
    static bool Equal(std::uint32_t uiA, std::uint32_t uiB) { return uiA == uiB; }
};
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

    // The bin of the key, made on first use (software flag from the key).
    NiDX9BufferBin* GetBin(std::uint32_t uiKey);
    std::uint32_t GetBinCount() const { return m_kBins.GetCount(); }

private:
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
