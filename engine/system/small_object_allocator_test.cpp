#include "engine/system/small_object_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class SmallObjectAllocatorTest : public ::testing::Test {
protected:
    void SetUp() override { m_kAlloc.Initialize(); }
    void TearDown() override { m_kAlloc.Shutdown(); }

    void* Malloc(std::size_t& stSize) {
        std::size_t stAlign = NI_MEM_DEFAULT_ALIGNMENT;
        return m_kAlloc.Allocate(stSize, stAlign, NI_MEM_MALLOC, false, nullptr, -1, nullptr);
    }
    void Free(void* pv) { m_kAlloc.Deallocate(pv, NI_MEM_FREE, NI_MEM_SIZE_UNKNOWN); }

    NiSmallObjectAllocator m_kAlloc;
};

TEST_F(SmallObjectAllocatorTest, LargestPooledRawBlockCarriesHeader) {
    // 240 payload bytes plus the 16-byte header fill a 256-byte pooled block.
    std::size_t stSize = 256 - NI_MEM_HEADER_SIZE;
    void* pv = Malloc(stSize);
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(stSize, 256u);
    EXPECT_EQ(m_kAlloc.GetPool(256)->GetChunkCount(), 1u);
    Free(pv);

    // One byte more goes to the heap, still with a header.
    std::size_t stBig = 256 - NI_MEM_HEADER_SIZE + 1;
    std::uint32_t uiChunksBefore = m_kAlloc.GetPool(256)->GetChunkCount();
    void* pvBig = Malloc(stBig);
    ASSERT_NE(pvBig, nullptr);
    EXPECT_EQ(stBig, 257u);
    EXPECT_EQ(m_kAlloc.GetPool(256)->GetChunkCount(), uiChunksBefore);
    Free(pvBig);
}

TEST_F(SmallObjectAllocatorTest, ObjectNewOfOneByteIsPooledWithoutHeader) {
    std::size_t stSize = 1, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
    void* pv = m_kAlloc.Allocate(stSize, stAlign, NI_MEM_OPER_NEW, true, nullptr, -1, nullptr);
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(stSize, 1u);
    EXPECT_EQ(m_kAlloc.GetPool(1)->GetChunkCount(), 1u);
    m_kAlloc.Deallocate(pv, NI_MEM_OPER_DELETE, 1);
}

TEST_F(SmallObjectAllocatorTest, EveryBlockKeepsDefaultAlignment) {
    std::vector<std::pair<void*, std::size_t>> kBlocks;
    for (std::size_t st : {1u, 3u, 7u, 15u, 16u, 17u, 33u, 100u, 101u, 200u, 256u, 300u, 5000u}) {
        for (int i = 0; i < 3; ++i) {
            std::size_t stSize = st, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
            void* pv = m_kAlloc.Allocate(stSize, stAlign, NI_MEM_OPER_NEW, true, nullptr, -1, nullptr);
            ASSERT_NE(pv, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pv) % NI_MEM_DEFAULT_ALIGNMENT, 0u) << st;
            std::memset(pv, 0xAB, st);
            kBlocks.emplace_back(pv, stSize);
            std::size_t stRaw = st;
            void* pvRaw = Malloc(stRaw);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pvRaw) % NI_MEM_DEFAULT_ALIGNMENT, 0u);
            Free(pvRaw);
        }
    }
    for (auto& k : kBlocks) {
        m_kAlloc.Deallocate(k.first, NI_MEM_OPER_DELETE, k.second);
    }
}

TEST_F(SmallObjectAllocatorTest, ShrinkingWithHeaderKeepsBlock) {
    std::size_t stSize = 100;
    void* pv = Malloc(stSize);
    std::size_t stNew = 50, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
    void* pvNew = m_kAlloc.Reallocate(pv, stNew, stAlign, NI_MEM_REALLOC, false, NI_MEM_SIZE_UNKNOWN, nullptr,
                                      -1, nullptr);
    EXPECT_EQ(pvNew, pv);
    EXPECT_EQ(stNew, 100 + NI_MEM_HEADER_SIZE);
    Free(pvNew);
}

TEST_F(SmallObjectAllocatorTest, GrowingPooledBlockCopiesPayloadAndReleasesOldBlock) {
    std::size_t stSize = 20;
    auto* puc = static_cast<std::uint8_t*>(Malloc(stSize));
    for (int i = 0; i < 20; ++i) {
        puc[i] = static_cast<std::uint8_t>(i + 1);
    }
    NiSizeClassPool* pkOldPool = m_kAlloc.GetPool(20 + NI_MEM_HEADER_SIZE);
    ASSERT_EQ(pkOldPool->GetChunkCount(), 1u);
    EXPECT_EQ(pkOldPool->GetFreeChunkCount(), 0u);

    std::size_t stNew = 60, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
    auto* pucNew = static_cast<std::uint8_t*>(m_kAlloc.Reallocate(puc, stNew, stAlign, NI_MEM_REALLOC, false,
                                                                  NI_MEM_SIZE_UNKNOWN, nullptr, -1, nullptr));
    ASSERT_NE(pucNew, nullptr);
    EXPECT_NE(pucNew, puc);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(pucNew[i], i + 1);
    }
    EXPECT_EQ(pkOldPool->GetFreeChunkCount(), 1u);
    Free(pucNew);
}

TEST_F(SmallObjectAllocatorTest, GrowingIntoTheHeapAndBackKeepsData) {
    std::size_t stSize = 200;
    auto* puc = static_cast<std::uint8_t*>(Malloc(stSize));
    std::memset(puc, 7, 200);
    std::size_t stNew = 4000, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
    puc = static_cast<std::uint8_t*>(m_kAlloc.Reallocate(puc, stNew, stAlign, NI_MEM_REALLOC, false,
                                                         NI_MEM_SIZE_UNKNOWN, nullptr, -1, nullptr));
    ASSERT_NE(puc, nullptr);
    EXPECT_EQ(puc[199], 7);
    std::memset(puc, 9, 4000);
    stNew = 8000;
    puc = static_cast<std::uint8_t*>(m_kAlloc.Reallocate(puc, stNew, stAlign, NI_MEM_REALLOC, false,
                                                         NI_MEM_SIZE_UNKNOWN, nullptr, -1, nullptr));
    ASSERT_NE(puc, nullptr);
    EXPECT_EQ(puc[3999], 9);
    Free(puc);
}

TEST_F(SmallObjectAllocatorTest, ReleasingTwoChunksKeepsOneFreeChunk) {
    NiSizeClassPool* pkPool = m_kAlloc.GetPool(64);
    std::uint32_t uiPerChunk = pkPool->GetBlocksPerChunk();
    std::vector<void*> kBlocks;
    for (std::uint32_t i = 0; i < uiPerChunk * 2; ++i) {
        std::size_t stSize = 64, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
        kBlocks.push_back(m_kAlloc.Allocate(stSize, stAlign, NI_MEM_OPER_NEW, true, nullptr, -1, nullptr));
    }
    EXPECT_EQ(pkPool->GetChunkCount(), 2u);
    for (void* pv : kBlocks) {
        m_kAlloc.Deallocate(pv, NI_MEM_OPER_DELETE, 64);
    }
    EXPECT_EQ(pkPool->GetChunkCount(), 1u);
    EXPECT_EQ(pkPool->GetFreeChunkCount(), 1u);
}

TEST_F(SmallObjectAllocatorTest, ReleaseOrderDoesNotMatterForFreeChunkRule) {
    NiSizeClassPool* pkPool = m_kAlloc.GetPool(128);
    std::uint32_t uiPerChunk = pkPool->GetBlocksPerChunk();
    std::vector<void*> kBlocks;
    for (std::uint32_t i = 0; i < uiPerChunk * 3; ++i) {
        std::size_t stSize = 128, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
        kBlocks.push_back(m_kAlloc.Allocate(stSize, stAlign, NI_MEM_OPER_NEW, true, nullptr, -1, nullptr));
    }
    // Free the middle chunk, then the first, then the last, interleaved.
    for (std::uint32_t i = 0; i < uiPerChunk; ++i) {
        m_kAlloc.Deallocate(kBlocks[uiPerChunk + i], NI_MEM_OPER_DELETE, 128);
    }
    for (std::uint32_t i = 0; i < uiPerChunk; ++i) {
        m_kAlloc.Deallocate(kBlocks[i], NI_MEM_OPER_DELETE, 128);
        m_kAlloc.Deallocate(kBlocks[2 * uiPerChunk + i], NI_MEM_OPER_DELETE, 128);
    }
    EXPECT_EQ(pkPool->GetFreeChunkCount(), 1u);
    EXPECT_EQ(pkPool->GetChunkCount(), 1u);
    // The pool still hands out blocks afterwards.
    std::size_t stSize = 128, stAlign = NI_MEM_DEFAULT_ALIGNMENT;
    void* pv = m_kAlloc.Allocate(stSize, stAlign, NI_MEM_OPER_NEW, true, nullptr, -1, nullptr);
    ASSERT_NE(pv, nullptr);
    m_kAlloc.Deallocate(pv, NI_MEM_OPER_DELETE, 128);
}

TEST(SizeClassPoolTest, BlocksPerChunk) {
    struct Case {
        std::uint32_t uiSize, uiBlocks;
    };
    for (Case k : {Case{1, 255}, Case{100, 255}, Case{101, 253}, Case{200, 128}, Case{256, 100}}) {
        EXPECT_EQ(NiSizeClassPool::BlocksPerChunkFor(k.uiSize), k.uiBlocks) << k.uiSize;
        NiSizeClassPool kPool(k.uiSize);
        EXPECT_EQ(kPool.GetBlocksPerChunk(), k.uiBlocks);
    }
}

TEST(SizeClassPoolTest, ForeignBlockIsRefusedWithoutCrash) {
    NiSizeClassPool kPool(32);
    void* pv = kPool.Allocate();
    alignas(16) std::uint8_t aucForeign[32] = {};
    kPool.Deallocate(aucForeign);
    EXPECT_EQ(kPool.GetFreeChunkCount(), 0u);
    kPool.Deallocate(pv);
    EXPECT_EQ(kPool.GetFreeChunkCount(), 1u);
}

}  // namespace
