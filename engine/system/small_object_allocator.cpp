#include "engine/system/small_object_allocator.h"

#include "engine/system/engine_log.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace ni_small_alloc {

std::uint32_t ReadSizeHeader(const std::uint8_t* pucHeader) {
    return static_cast<std::uint32_t>(pucHeader[0]) | (static_cast<std::uint32_t>(pucHeader[1]) << 8) |
           (static_cast<std::uint32_t>(pucHeader[2]) << 16) |
           (static_cast<std::uint32_t>(pucHeader[3]) << 24);
}

void WriteSizeHeader(std::uint8_t* pucHeader, std::size_t stSize) {
    std::uint32_t ui = static_cast<std::uint32_t>(stSize);
    pucHeader[0] = static_cast<std::uint8_t>(ui);
    pucHeader[1] = static_cast<std::uint8_t>(ui >> 8);
    pucHeader[2] = static_cast<std::uint8_t>(ui >> 16);
    pucHeader[3] = static_cast<std::uint8_t>(ui >> 24);
}

bool NeedsHeader(std::size_t stAlignment, bool bSizeKnown, NiMemEventType eEvent) {
    return stAlignment == NI_MEM_DEFAULT_ALIGNMENT && !bSizeKnown && !NiMemEventIsAligned(eEvent);
}

}  // namespace ni_small_alloc

// ---------------------------------------------------------------- size class

std::uint32_t NiSizeClassPool::BlocksPerChunkFor(std::uint32_t uiBlockSize) {
    std::uint32_t ui = CHUNK_BUDGET / uiBlockSize;
    return ui > 255 ? 255 : ui;
}

NiSizeClassPool::NiSizeClassPool(std::uint32_t uiBlockSize)
    : m_uiBlockSize(uiBlockSize),
      m_uiStride((uiBlockSize + NI_MEM_DEFAULT_ALIGNMENT - 1) & ~(NI_MEM_DEFAULT_ALIGNMENT - 1)),
      m_ucBlocksPerChunk(static_cast<std::uint8_t>(BlocksPerChunkFor(uiBlockSize))) {}

NiSizeClassPool::~NiSizeClassPool() {
    for (std::uint32_t i = 0; i < m_uiChunkCount; ++i) {
        FreeChunkStorage(m_pkChunks[i]);
    }
    std::free(m_pkChunks);
}

void NiSizeClassPool::FreeChunkStorage(Chunk& kChunk) {
    NiCrtAlignedFree(kChunk.m_pucData);
    kChunk.m_pucData = nullptr;
}

std::uint32_t NiSizeClassPool::GetFreeChunkCount() const {
    std::uint32_t uiFree = 0;
    for (std::uint32_t i = 0; i < m_uiChunkCount; ++i) {
        if (m_pkChunks[i].m_ucBlocksAvailable == m_ucBlocksPerChunk) {
            ++uiFree;
        }
    }
    return uiFree;
}

void* NiSizeClassPool::Allocate() {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);

    if (m_uiAllocChunk != NONE && m_pkChunks[m_uiAllocChunk].m_ucBlocksAvailable == 0) {
        m_uiAllocChunk = NONE;
    }
    if (m_uiEmptyChunk != NONE) {
        m_uiAllocChunk = m_uiEmptyChunk;
        m_uiEmptyChunk = NONE;
    }
    if (m_uiAllocChunk == NONE) {
        for (std::uint32_t i = 0; i < m_uiChunkCount; ++i) {
            if (m_pkChunks[i].m_ucBlocksAvailable > 0) {
                m_uiAllocChunk = i;
                break;
            }
        }
    }
    if (m_uiAllocChunk == NONE) {
        // The list grows by exactly one record at a time.
        Chunk* pkGrown = static_cast<Chunk*>(std::realloc(m_pkChunks, sizeof(Chunk) * (m_uiChunkCount + 1)));
        if (!pkGrown) {
            return nullptr;
        }
        m_pkChunks = pkGrown;
        m_uiChunkCapacity = m_uiChunkCount + 1;

        std::uint8_t* pucData = static_cast<std::uint8_t*>(NiCrtAlignedMalloc(
            static_cast<std::size_t>(m_ucBlocksPerChunk) * m_uiStride, NI_MEM_DEFAULT_ALIGNMENT));
        if (!pucData) {
            return nullptr;
        }
        Chunk& kNew = m_pkChunks[m_uiChunkCount];
        kNew.m_pucData = pucData;
        kNew.m_ucFirstAvailable = 0;
        kNew.m_ucBlocksAvailable = m_ucBlocksPerChunk;
        for (std::uint32_t k = 0; k < m_ucBlocksPerChunk; ++k) {
            pucData[k * m_uiStride] = static_cast<std::uint8_t>(k + 1);
        }
        ++m_uiChunkCount;
        m_uiAllocChunk = m_uiChunkCount - 1;
        m_uiDeallocChunk = 0;
    }

    Chunk& kChunk = m_pkChunks[m_uiAllocChunk];
    std::uint8_t* pucBlock = kChunk.m_pucData + kChunk.m_ucFirstAvailable * m_uiStride;
    kChunk.m_ucFirstAvailable = *pucBlock;
    --kChunk.m_ucBlocksAvailable;
    return pucBlock;
}

bool NiSizeClassPool::ChunkContains(const Chunk& kChunk, const void* pvBlock) const {
    const std::uint8_t* puc = static_cast<const std::uint8_t*>(pvBlock);
    return puc >= kChunk.m_pucData &&
           puc < kChunk.m_pucData + static_cast<std::size_t>(m_ucBlocksPerChunk) * m_uiStride;
}

std::uint32_t NiSizeClassPool::FindOwningChunk(const void* pvBlock) const {
    if (m_uiChunkCount == 0) {
        return NONE;
    }
    // Search outward from the last chunk freed into: one cursor down, the
    // other up, tested alternately (downward first).
    std::int64_t iLo = m_uiDeallocChunk == NONE ? 0 : m_uiDeallocChunk;
    std::int64_t iHi = iLo + 1;
    while (iLo >= 0 || iHi < m_uiChunkCount) {
        if (iLo >= 0) {
            if (ChunkContains(m_pkChunks[iLo], pvBlock)) {
                return static_cast<std::uint32_t>(iLo);
            }
            --iLo;
        }
        if (iHi < m_uiChunkCount) {
            if (ChunkContains(m_pkChunks[iHi], pvBlock)) {
                return static_cast<std::uint32_t>(iHi);
            }
            ++iHi;
        }
    }
    return NONE;
}

void NiSizeClassPool::Deallocate(void* pvBlock) {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);

    std::uint32_t uiOwner = FindOwningChunk(pvBlock);
    if (uiOwner == NONE) {
        NiEngineLog("NiSizeClassPool: block %p does not belong to the %u-byte pool", pvBlock, m_uiBlockSize);
        return;
    }
    m_uiDeallocChunk = uiOwner;
    Chunk& kChunk = m_pkChunks[uiOwner];
    std::uint8_t* pucBlock = static_cast<std::uint8_t*>(pvBlock);
    *pucBlock = kChunk.m_ucFirstAvailable;
    kChunk.m_ucFirstAvailable = static_cast<std::uint8_t>((pucBlock - kChunk.m_pucData) / m_uiStride);
    ++kChunk.m_ucBlocksAvailable;

    if (kChunk.m_ucBlocksAvailable != m_ucBlocksPerChunk) {
        return;
    }
    // Keep at most one entirely free chunk per pool.
    if (m_uiEmptyChunk != NONE) {
        std::uint32_t uiLast = m_uiChunkCount - 1;
        if (uiLast == m_uiDeallocChunk) {
            m_uiDeallocChunk = m_uiEmptyChunk;
        } else if (uiLast != m_uiEmptyChunk) {
            Chunk kTmp = m_pkChunks[m_uiEmptyChunk];
            m_pkChunks[m_uiEmptyChunk] = m_pkChunks[uiLast];
            m_pkChunks[uiLast] = kTmp;
        }
        FreeChunkStorage(m_pkChunks[uiLast]);
        --m_uiChunkCount;
        m_uiAllocChunk = m_uiDeallocChunk;
    }
    m_uiEmptyChunk = m_uiDeallocChunk;
}

// ---------------------------------------------------------------- allocator

NiSmallObjectAllocator::~NiSmallObjectAllocator() { Shutdown(); }

void NiSmallObjectAllocator::Initialize() {
    if (m_ppkPools) {
        return;
    }
    m_ppkPools = static_cast<NiSizeClassPool**>(std::calloc(POOL_COUNT, sizeof(NiSizeClassPool*)));
    if (!m_ppkPools) {
        return;
    }
    for (std::uint32_t i = 0; i < POOL_COUNT; ++i) {
        void* pv = std::malloc(sizeof(NiSizeClassPool));
        m_ppkPools[i] = pv ? new (pv) NiSizeClassPool(i + 1) : nullptr;
    }
}

void NiSmallObjectAllocator::Shutdown() {
    if (!m_ppkPools) {
        return;
    }
    for (std::uint32_t i = POOL_COUNT; i-- > 0;) {
        if (m_ppkPools[i]) {
            m_ppkPools[i]->~NiSizeClassPool();
            std::free(m_ppkPools[i]);
        }
    }
    std::free(m_ppkPools);
    m_ppkPools = nullptr;
}

NiSizeClassPool* NiSmallObjectAllocator::GetPool(std::uint32_t uiSize) const {
    if (!m_ppkPools || uiSize == 0 || uiSize > POOL_COUNT) {
        return nullptr;
    }
    return m_ppkPools[uiSize - 1];
}

void* NiSmallObjectAllocator::Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                                       bool bSizeKnown, const char*, int, const char*) {
    using namespace ni_small_alloc;
    bool bHeader = NeedsHeader(stAlignment, bSizeKnown, eEvent);
    if (bHeader) {
        stSize += NI_MEM_HEADER_SIZE;
    }
    std::uint8_t* pucBlock = nullptr;
    NiSizeClassPool* pkPool = nullptr;
    if (!NiMemEventIsAligned(eEvent) && stAlignment == NI_MEM_DEFAULT_ALIGNMENT &&
        stSize <= NI_MEM_MAX_SMALL_OBJECT_SIZE) {
        pkPool = GetPool(static_cast<std::uint32_t>(stSize == 0 ? 1 : stSize));
    }
    if (pkPool) {
        pucBlock = static_cast<std::uint8_t*>(pkPool->Allocate());
    } else {
        pucBlock = static_cast<std::uint8_t*>(NiCrtAlignedMalloc(stSize, stAlignment));
    }
    if (pucBlock && bHeader) {
        WriteSizeHeader(pucBlock, stSize);
        return pucBlock + NI_MEM_HEADER_SIZE;
    }
    return pucBlock;
}

void NiSmallObjectAllocator::Deallocate(void* pvMemory, NiMemEventType eEvent, std::size_t stSize) {
    using namespace ni_small_alloc;
    if (!pvMemory) {
        return;
    }
    std::uint8_t* pucBlock = static_cast<std::uint8_t*>(pvMemory);
    bool bAlignedGroup = eEvent == NI_MEM_ALIGNED_REALLOC || eEvent == NI_MEM_ALIGNED_FREE;
    if (!bAlignedGroup && stSize == NI_MEM_SIZE_UNKNOWN) {
        pucBlock -= NI_MEM_HEADER_SIZE;
        stSize = ReadSizeHeader(pucBlock);
    }
    NiSizeClassPool* pkPool = nullptr;
    if (stSize <= NI_MEM_MAX_SMALL_OBJECT_SIZE) {
        pkPool = GetPool(static_cast<std::uint32_t>(stSize == 0 ? 1 : stSize));
    }
    if (pkPool) {
        pkPool->Deallocate(pucBlock);
    } else {
        NiCrtAlignedFree(pucBlock);
    }
}

void* NiSmallObjectAllocator::Reallocate(void* pvMemory, std::size_t& stSize, std::size_t& stAlignment,
                                         NiMemEventType eEvent, bool bSizeKnown, std::size_t stSizeCurrent,
                                         const char* pcFile, int iLine, const char* pcFunction) {
    using namespace ni_small_alloc;
    if (!pvMemory) {
        return Allocate(stSize, stAlignment, eEvent, bSizeKnown, pcFile, iLine, pcFunction);
    }
    bool bAlignedGroup = eEvent == NI_MEM_ALIGNED_REALLOC || eEvent == NI_MEM_ALIGNED_FREE;
    bool bHeader = NeedsHeader(stAlignment, bSizeKnown, eEvent);
    // Read the old size from the header when the caller does not know it.
    if (!bAlignedGroup && stSizeCurrent == NI_MEM_SIZE_UNKNOWN && !bSizeKnown) {
        stSizeCurrent = ReadSizeHeader(static_cast<std::uint8_t*>(pvMemory) - NI_MEM_HEADER_SIZE);
    }
    std::size_t stRequested = stSize;
    std::size_t stNew = bHeader ? stSize + NI_MEM_HEADER_SIZE : stSize;

    if (stSizeCurrent != NI_MEM_SIZE_UNKNOWN && bHeader && stNew <= stSizeCurrent) {
        stSize = stSizeCurrent;
        return pvMemory;
    }

    bool bOldSmall = stSizeCurrent != NI_MEM_SIZE_UNKNOWN && stSizeCurrent <= NI_MEM_MAX_SMALL_OBJECT_SIZE;
    if (!NiMemEventIsAligned(eEvent) && (stNew <= NI_MEM_MAX_SMALL_OBJECT_SIZE || bOldSmall)) {
        std::size_t stFresh = stRequested;
        void* pvFresh = Allocate(stFresh, stAlignment, eEvent, bSizeKnown, pcFile, iLine, pcFunction);
        if (!pvFresh) {
            return nullptr;
        }
        if (stSizeCurrent != NI_MEM_SIZE_UNKNOWN) {
            std::size_t stOldPayload = bHeader ? stSizeCurrent - NI_MEM_HEADER_SIZE : stSizeCurrent;
            std::memcpy(pvFresh, pvMemory, stOldPayload < stRequested ? stOldPayload : stRequested);
        }
        // A block with a header is released through its header; one without
        // by its known size.
        Deallocate(pvMemory, eEvent, bHeader ? NI_MEM_SIZE_UNKNOWN : stSizeCurrent);
        stSize = stFresh;
        return pvFresh;
    }

    std::uint8_t* pucBlock = static_cast<std::uint8_t*>(pvMemory);
    if (bHeader) {
        pucBlock -= NI_MEM_HEADER_SIZE;
    }
    std::uint8_t* pucNew = static_cast<std::uint8_t*>(NiCrtAlignedRealloc(pucBlock, stNew, stAlignment));
    if (!pucNew) {
        return nullptr;
    }
    stSize = stNew;
    if (bHeader) {
        WriteSizeHeader(pucNew, stNew);
        return pucNew + NI_MEM_HEADER_SIZE;
    }
    return pucNew;
}
