#include "engine/main/node_pool.h"
#include "engine/main/ref_object.h"
#include "engine/main/tarray.h"
#include "engine/main/tlarge_array.h"
#include "engine/main/tmap.h"
#include "engine/main/tobject_pool.h"
#include "engine/main/tpointer_list.h"

#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class Item : public NiRefObject {
public:
    explicit Item(int iValue = 0) : m_iValue(iValue) {}
    int m_iValue;
};
using ItemPtr = NiRefPtr<Item>;

class ContainersTest : public NiEngineTest {};

TEST_F(ContainersTest, ObjectArraySetAtTracksNonNullCountAndReferences) {
    NiTObjectArray<Item> kArray(4, 2);
    ItemPtr spA = new Item(1);
    kArray.SetAt(2, spA);
    EXPECT_EQ(kArray.GetSize(), 3u);
    EXPECT_EQ(kArray.GetEffectiveSize(), 1u);
    EXPECT_EQ(spA->GetRefCount(), 2u);

    kArray.SetAt(2, nullptr);
    EXPECT_EQ(kArray.GetEffectiveSize(), 0u);
    EXPECT_EQ(spA->GetRefCount(), 1u);
    EXPECT_EQ(kArray.GetSize(), 3u);
}

TEST_F(ContainersTest, ObjectArraySetSizeReleasesExactlyTheDroppedElements) {
    NiTObjectArray<Item> kArray(5, 1);
    std::vector<ItemPtr> kItems;
    for (int i = 0; i < 5; ++i) {
        kItems.push_back(new Item(i));
        kArray.SetAt(static_cast<std::uint16_t>(i), kItems.back());
    }
    kArray.SetSize(2);
    EXPECT_EQ(kArray.GetSize(), 2u);
    EXPECT_EQ(kArray.GetEffectiveSize(), 2u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kItems[i]->GetRefCount(), i < 2 ? 2u : 1u) << i;
    }
    EXPECT_EQ(kArray.GetAt(1)->m_iValue, 1);
    EXPECT_EQ(kArray.GetAt(7), nullptr);
}

TEST_F(ContainersTest, ObjectArrayAddFirstEmpty) {
    NiTObjectArray<Item> kArray(5, 1);
    for (int i = 0; i < 5; ++i) {
        if (i != 2) {
            kArray.SetAt(static_cast<std::uint16_t>(i), new Item(i));
        }
    }
    EXPECT_EQ(kArray.AddFirstEmpty(nullptr), NiTObjectArray<Item>::INVALID_INDEX);
    EXPECT_EQ(kArray.GetEffectiveSize(), 4u);
    EXPECT_EQ(kArray.AddFirstEmpty(new Item(9)), 2u);
    EXPECT_EQ(kArray.GetSize(), 5u);
    EXPECT_EQ(kArray.GetEffectiveSize(), 5u);
    // Full: goes to index size after growing by the step.
    EXPECT_EQ(kArray.AddFirstEmpty(new Item(10)), 5u);
    EXPECT_EQ(kArray.GetAllocatedSize(), 6u);
}

TEST_F(ContainersTest, ObjectArraySetAtGrowAndRemoveEnd) {
    NiTObjectArray<Item> kArray(0, 4);
    ItemPtr spA = new Item(1), spB = new Item(2);
    EXPECT_EQ(kArray.SetAtGrow(1, spA), nullptr);
    EXPECT_EQ(kArray.GetAllocatedSize(), 4u);
    ItemPtr spOld = kArray.SetAtGrow(1, spB);
    EXPECT_EQ(spOld, spA);
    ItemPtr spLast = kArray.RemoveEnd();
    EXPECT_EQ(spLast, spB);
    EXPECT_EQ(kArray.GetSize(), 1u);
    EXPECT_EQ(kArray.GetEffectiveSize(), 0u);
    kArray.SetAt(0, spA);
    kArray.RemoveAll();
    EXPECT_EQ(kArray.GetSize(), 0u);
    EXPECT_EQ(spA->GetRefCount(), 2u);  // spA and spOld
}

TEST_F(ContainersTest, SixteenBitArrayStopsAtItsLimit) {
    NiTPrimitiveArray<std::uint32_t> kArray(0, 10000);
    std::uint32_t uiAdded = 0;
    while (kArray.Add(1) != NiTPrimitiveArray<std::uint32_t>::INVALID_INDEX) {
        ++uiAdded;
        ASSERT_LE(uiAdded, 70000u);
    }
    EXPECT_EQ(uiAdded, 65535u);
    EXPECT_EQ(kArray.GetSize(), 65535u);
}

TEST_F(ContainersTest, LargeArrayDoublesFromOne) {
    NiTLargeObjectArray<Item> kArray;
    std::vector<std::uint32_t> kCapacities;
    for (int i = 0; i < 5; ++i) {
        kArray.Add(new Item(i));
        kCapacities.push_back(kArray.GetAllocatedSize());
    }
    EXPECT_EQ(kCapacities, (std::vector<std::uint32_t>{1, 2, 4, 4, 8}));
    EXPECT_EQ(kArray.GetAt(4)->m_iValue, 4);
    kArray.RemoveAll();
    EXPECT_EQ(kArray.GetSize(), 0u);
}

TEST_F(ContainersTest, PointerListKeepsOrderAndReferences) {
    NiTPointerList<ItemPtr> kList;
    ItemPtr spA = new Item(1), spB = new Item(2), spC = new Item(3);
    kList.AddTail(spB);
    kList.AddHead(spA);
    kList.AddTail(spC);
    EXPECT_EQ(kList.GetSize(), 3u);
    EXPECT_EQ(spB->GetRefCount(), 2u);

    std::vector<int> kOrder;
    for (NiTListIterator k = kList.GetHeadPos(); k; k = kList.GetNextPos(k)) {
        kOrder.push_back(kList.Get(k)->m_iValue);
    }
    EXPECT_EQ(kOrder, (std::vector<int>{1, 2, 3}));

    ItemPtr spRemoved = kList.Remove(spB);
    EXPECT_EQ(spRemoved, spB);
    EXPECT_EQ(spB->GetRefCount(), 2u);  // spB and spRemoved
    EXPECT_EQ(kList.Remove(spB), nullptr);

    ItemPtr spD = new Item(4);
    NiTListIterator kNew = kList.InsertBefore(kList.GetHeadPos(), spD);
    EXPECT_EQ(kList.GetHeadPos(), kNew);
    EXPECT_EQ(kList.GetHead()->m_iValue, 4);
    EXPECT_EQ(kList.GetTail()->m_iValue, 3);
    kList.RemoveAll();
    EXPECT_EQ(spD->GetRefCount(), 1u);
}

TEST_F(ContainersTest, PointerMapReplacesAndChainsAtHead) {
    NiTPointerMap<std::uintptr_t, ItemPtr> kMap(37);
    ItemPtr spA = new Item(1), spB = new Item(2);
    kMap.SetAt(5, spA);
    kMap.SetAt(5 + 37, spB);  // same bucket
    EXPECT_EQ(kMap.GetCount(), 2u);
    // The newer node is the head of the chain.
    NiTMapIterator kPos = kMap.GetFirstPos();
    std::uintptr_t uiKey = 0;
    ItemPtr spValue;
    kMap.GetNext(kPos, uiKey, spValue);
    EXPECT_EQ(uiKey, 5u + 37u);

    kMap.SetAt(5, spB);
    EXPECT_EQ(kMap.GetCount(), 2u);
    EXPECT_EQ(spA->GetRefCount(), 1u);
    EXPECT_TRUE(kMap.GetAt(5, spValue));
    EXPECT_EQ(spValue, spB);
    EXPECT_TRUE(kMap.RemoveAt(5));
    EXPECT_FALSE(kMap.RemoveAt(5));
    EXPECT_FALSE(kMap.GetAt(5, spValue));
}

TEST_F(ContainersTest, StringMapIteratesEveryNodeOnceBucketByBucket) {
    NiTStringPointerMap<std::uintptr_t> kMap(7, true);
    std::set<std::string> kKeys;
    for (int i = 0; i < 30; ++i) {
        std::string k = "key" + std::to_string(i);
        kKeys.insert(k);
        kMap.SetAt(k.c_str(), static_cast<std::uintptr_t>(i));
    }
    std::set<std::string> kSeen;
    std::uint32_t uiLastBucket = 0;
    for (NiTMapIterator kPos = kMap.GetFirstPos(); kPos;) {
        const char* pcKey = nullptr;
        std::uintptr_t uiValue = 0;
        kMap.GetNext(kPos, pcKey, uiValue);
        std::uint32_t uiBucket = NiHashText(pcKey, 7);
        EXPECT_GE(uiBucket, uiLastBucket);
        uiLastBucket = uiBucket;
        EXPECT_TRUE(kSeen.insert(pcKey).second);
    }
    EXPECT_EQ(kSeen, kKeys);
}

TEST_F(ContainersTest, HashSetAdd) {
    NiTHashSet<const void*> kSet;
    int a = 0, b = 0;
    kSet.Add(&a);
    kSet.Add(&a);
    EXPECT_EQ(kSet.GetCount(), 1u);
    EXPECT_TRUE(kSet.Contains(&a));
    EXPECT_FALSE(kSet.Contains(&b));
}

TEST_F(ContainersTest, NodePoolGrowsByBlocks) {
    // Use up what is free, then the next request takes a new block of 2047
    // usable nodes.
    std::uint32_t uiBlocks = NiNodePool::GetBlockCount();
    std::uint32_t uiFree = NiNodePool::GetFreeCount();
    std::vector<NiPoolNode*> kNodes;
    for (std::uint32_t i = 0; i < uiFree; ++i) {
        kNodes.push_back(NiNodePool::Allocate());
    }
    EXPECT_EQ(NiNodePool::GetBlockCount(), uiBlocks);
    kNodes.push_back(NiNodePool::Allocate());
    EXPECT_EQ(NiNodePool::GetBlockCount(), uiBlocks + 1);
    EXPECT_EQ(NiNodePool::GetFreeCount(), NiNodePool::BLOCK_NODES - 2);
    EXPECT_EQ(kNodes.back()->m_apvWord[0], nullptr);
    EXPECT_EQ(kNodes.back()->m_apvWord[2], nullptr);
    for (NiPoolNode* pk : kNodes) {
        NiNodePool::Free(pk);
    }
    EXPECT_EQ(NiNodePool::GetBlockCount(), uiBlocks + 1);  // never shrinks
}

struct Record {
    int m_iValue = 5;
};

TEST_F(ContainersTest, RecordPoolBlocksDouble) {
    NiTObjectPool<Record> kPool(8);
    std::vector<std::uint32_t> kBlockCounts;
    std::vector<Record*> kRecords;
    for (int i = 1; i <= 25; ++i) {
        kRecords.push_back(kPool.Allocate());
        kBlockCounts.push_back(kPool.GetBlockCount());
    }
    EXPECT_EQ(kBlockCounts[0], 1u);  // 8 records
    EXPECT_EQ(kBlockCounts[7], 1u);
    EXPECT_EQ(kBlockCounts[8], 2u);  // the 9th: 16 records
    EXPECT_EQ(kBlockCounts[23], 2u);
    EXPECT_EQ(kBlockCounts[24], 3u);  // the 25th: 32 records
    EXPECT_EQ(kPool.GetNextBlockSize(), 64u);
    EXPECT_EQ(kRecords[0]->m_iValue, 5);
    std::uint32_t uiFree = kPool.GetFreeCount();
    kPool.Release(kRecords[0]);
    EXPECT_EQ(kPool.GetFreeCount(), uiFree + 1);
    kPool.Empty();
    EXPECT_EQ(kPool.GetNextBlockSize(), 8u);
}

}  // namespace
