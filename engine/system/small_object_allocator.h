// The engine's default allocator: requests of at most 256 bytes come from
// per-size pools of fixed-size blocks, everything else from the C runtime's
// aligned heap.
#pragma once

#include "engine/system/allocator.h"
#include "engine/system/critical_section.h"

#include <cstdint>

// One size class: a list of chunks, each holding up to 255 blocks of exactly
// the class's size. Blocks are placed at a 16-byte stride so that every block
// keeps the platform's default alignment.
class NiSizeClassPool {
public:
    struct Chunk {
        std::uint8_t* m_pucData = nullptr;
        std::uint8_t m_ucFirstAvailable = 0;
        std::uint8_t m_ucBlocksAvailable = 0;
    };

    explicit NiSizeClassPool(std::uint32_t uiBlockSize);
    ~NiSizeClassPool();
    NiSizeClassPool(const NiSizeClassPool&) = delete;
    NiSizeClassPool& operator=(const NiSizeClassPool&) = delete;

    // Null when no chunk storage can be had.
    void* Allocate();
    // The block must come from this pool; a foreign pointer is reported and
    // left alone.
    void Deallocate(void* pvBlock);

    std::uint32_t GetBlockSize() const { return m_uiBlockSize; }
    std::uint32_t GetBlocksPerChunk() const { return m_ucBlocksPerChunk; }
    std::uint32_t GetChunkCount() const { return m_uiChunkCount; }
    std::uint32_t GetFreeChunkCount() const;
    static std::uint32_t BlocksPerChunkFor(std::uint32_t uiBlockSize);

    static constexpr std::uint32_t CHUNK_BUDGET = 25600;

private:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    bool ChunkContains(const Chunk& kChunk, const void* pvBlock) const;
    std::uint32_t FindOwningChunk(const void* pvBlock) const;
    void FreeChunkStorage(Chunk& kChunk);

    std::uint32_t m_uiBlockSize;
    std::uint32_t m_uiStride;
    std::uint8_t m_ucBlocksPerChunk;
    Chunk* m_pkChunks = nullptr;
    std::uint32_t m_uiChunkCount = 0;
    std::uint32_t m_uiChunkCapacity = 0;
    std::uint32_t m_uiAllocChunk = NONE;
    std::uint32_t m_uiDeallocChunk = NONE;
    std::uint32_t m_uiEmptyChunk = NONE;
    NiTrackedCriticalSection m_kLock;
};

class NiSmallObjectAllocator : public NiAllocator {
public:
    NiSmallObjectAllocator() = default;
    ~NiSmallObjectAllocator() override;

    void* Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                   bool bProvideAccurateSizeOnDeallocate, const char* pcFile, int iLine,
                   const char* pcFunction) override;
    void Deallocate(void* pvMemory, NiMemEventType eEvent, std::size_t stSize) override;
    void* Reallocate(void* pvMemory, std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                     bool bProvideAccurateSizeOnDeallocate, std::size_t stSizeCurrent, const char* pcFile,
                     int iLine, const char* pcFunction) override;
    void Initialize() override;
    void Shutdown() override;

    // Pool of blocks of exactly uiSize bytes (1 to 256); null before
    // Initialize.
    NiSizeClassPool* GetPool(std::uint32_t uiSize) const;

    static constexpr std::uint32_t POOL_COUNT = 256;

private:
    NiSizeClassPool** m_ppkPools = nullptr;
};
