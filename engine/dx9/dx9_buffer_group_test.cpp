#include "engine/dx9/dx9_buffer_group_manager.h"
#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "engine/engine_testutil.h"
#include "platform/d3d9/d3d9_testutil.h"

namespace dx9_buffer_group_test {

class DX9BufferGroupTest : public NiEngineTest {
protected:
    void TearDown() override {
        delete NiDX9BufferGroupManager::GetInstance();
        NiDX9GeometryRendererData::SetTextureSetLimit(2);
        NiEngineTest::TearDown();
    }
    d3d9::TestDevice m_kDev;
};

TEST_F(DX9BufferGroupTest, RecordStartsAsATriangleListWithNothingSet) {
    NiDX9GeometryRendererData kData;
    EXPECT_EQ(kData.m_uiPrimitiveType, 4u);
    EXPECT_EQ(kData.GetVertexInputFlags(), 0u);
    EXPECT_EQ(kData.GetGroup(), nullptr);
    EXPECT_EQ(kData.GetStreamCount(), 0u);
    EXPECT_EQ(kData.GetStrides(), nullptr);
    EXPECT_EQ(kData.m_uiBaseVertex, 0u);
    for (std::uint32_t uiInput = 0; uiInput < 16; ++uiInput) EXPECT_FALSE(kData.HasVertexData(uiInput));
}

TEST_F(DX9BufferGroupTest, VertexInputQueryAndTextureSetLimit) {
    NiDX9GeometryRendererData kData;
    EXPECT_EQ(NiDX9GeometryRendererData::GetTextureSetLimit(), 2u);
    kData.SetVertexInputs(true, false, true, 5);
    EXPECT_EQ(kData.GetTextureSetCount(), 2u);  // capped at the limit
    const bool abExpected[16] = {false, false, false, true,  false, true, true, false,
                                 false, false, false, false, false, true, true, false};
    for (std::uint32_t uiInput = 0; uiInput < 16; ++uiInput) {
        EXPECT_EQ(kData.HasVertexData(uiInput), abExpected[uiInput]) << uiInput;
    }
    // Binormals and tangents only come with normals.
    kData.SetVertexInputs(false, true, true, 1);
    EXPECT_EQ(kData.GetVertexInputFlags(), (1u << 24) | (1u << 22));
    NiDX9GeometryRendererData::SetTextureSetLimit(8);
    kData.SetVertexInputs(false, false, false, 8);
    EXPECT_TRUE(kData.HasVertexData(12));
    EXPECT_FALSE(kData.HasVertexData(13));
}

TEST_F(DX9BufferGroupTest, GroupsByKindNumber) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 7);
    EXPECT_EQ(NiDX9BufferGroupManager::Create(nullptr, 0), pkManager);
    EXPECT_EQ(pkManager->GetRendererWord(), 7u);
    EXPECT_FALSE(pkManager->GetPartitionFlag());

    NiDX9BufferGroup* pkPacked1 = pkManager->GetGroup(0);
    NiDX9BufferGroup* pkPacked2 = pkManager->GetGroup(0);
    EXPECT_NE(pkPacked1, pkPacked2);  // a new packed group on every request
    NiDX9BufferGroup* pkSeparate = pkManager->GetGroup(1);
    EXPECT_EQ(pkManager->GetGroup(1), pkSeparate);
    NiDX9BufferGroup* pkRing = pkManager->GetGroup(2);
    EXPECT_EQ(pkManager->GetGroup(2), pkRing);
    EXPECT_EQ(pkManager->GetGroup(3), nullptr);
    EXPECT_EQ(pkManager->GetGroup(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(pkManager->GetGroupCount(), 4u);
    EXPECT_EQ(pkManager->GetGroupCapacity(), 4u);  // 1, 2, 4
    EXPECT_EQ(pkRing->GetDevice(), m_kDev.pkDevice);

    EXPECT_FALSE(pkPacked1->IsDynamic());
    EXPECT_FALSE(pkSeparate->IsDynamic());
    EXPECT_TRUE(pkRing->IsDynamic());
}

TEST_F(DX9BufferGroupTest, DestroyingTheSingleInstancesClearsTheirPointers) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 0);
    NiDX9BufferGroup* pkSeparate = pkManager->GetGroup(1);
    NiDX9BufferGroup* pkRing = pkManager->GetGroup(2);
    NiDX9GeometryRendererData* pkData = new NiDX9GeometryRendererData;
    pkData->SetGroup(pkSeparate);
    EXPECT_EQ(pkSeparate->GetRefCount(), 1u);
    EXPECT_FALSE(pkManager->IsGroupUnused(pkSeparate));
    EXPECT_FALSE(pkManager->DestroyGroup(pkSeparate));
    delete pkData;  // its reference to the group leaves with it
    EXPECT_EQ(pkSeparate->GetRefCount(), 0u);

    EXPECT_TRUE(pkManager->DestroyGroup(pkSeparate));
    EXPECT_EQ(NiDX9SeparateBufferGroup::PeekInstance(), nullptr);
    EXPECT_TRUE(pkManager->DestroyGroup(pkRing));
    EXPECT_EQ(NiDX9RingBufferGroup::PeekInstance(), nullptr);
    EXPECT_EQ(pkManager->GetGroupCount(), 0u);
    EXPECT_NE(pkManager->GetGroup(1), nullptr);
    EXPECT_NE(NiDX9SeparateBufferGroup::PeekInstance(), nullptr);
    EXPECT_EQ(pkManager->GetGroupCount(), 1u);

    // The manager's destruction takes every group and the device reference.
    const d3d9::ULONG uiRefs = m_kDev.pkDevice->GetRefCount();
    delete pkManager;
    EXPECT_EQ(NiDX9BufferGroupManager::GetInstance(), nullptr);
    EXPECT_EQ(NiDX9SeparateBufferGroup::PeekInstance(), nullptr);
    EXPECT_EQ(m_kDev.pkDevice->GetRefCount(), uiRefs - 2);  // the manager's and the group's
}

TEST_F(DX9BufferGroupTest, BinsUsageAndKeys) {
    NiDX9BufferBin* pkSoftware = NiDX9BufferBin::Create(0x142 | NiDX9BufferBin::KEY_SOFTWARE,
                                                        NiDX9BufferBin::SOFTWARE_PROCESSING, m_kDev.pkDevice);
    NiDX9BufferBin* pkHardware = NiDX9BufferBin::Create(0x142, 0, nullptr);
    EXPECT_EQ(pkSoftware->m_uiUsage, 24u);
    EXPECT_EQ(pkHardware->m_uiUsage, 8u);
    EXPECT_EQ(pkSoftware->m_uiPool, 1u);
    EXPECT_EQ(pkHardware->m_uiPool, 1u);
    EXPECT_EQ(pkHardware->m_uiMinSlabSize, 65536u);
    EXPECT_EQ(pkHardware->m_uiRetireThreshold, 128u);
    EXPECT_EQ(pkSoftware->m_pkDevice, m_kDev.pkDevice);
    delete pkSoftware;
    delete pkHardware;

    EXPECT_EQ(NiDX9BufferBin::MakeKey(0x142, 24, false), 0x142u);
    EXPECT_EQ(NiDX9BufferBin::MakeKey(0, 24, false), 0x80000018u);
    EXPECT_EQ(NiDX9BufferBin::MakeKey(0, 24, true), 0xC0000018u);

    NiDX9PackedBufferGroup kGroup;
    NiDX9BufferBin* pkBin = kGroup.GetBin(0xC0000018u);
    EXPECT_EQ(kGroup.GetBin(0xC0000018u), pkBin);
    EXPECT_EQ(pkBin->m_uiFlags, NiDX9BufferBin::SOFTWARE_PROCESSING);
    EXPECT_EQ(kGroup.GetBinCount(), 1u);
    kGroup.Purge();
    EXPECT_EQ(kGroup.GetBinCount(), 0u);
}

TEST_F(DX9BufferGroupTest, SlabRangesRiseAndFallWithTheHighWaterMark) {
    NiDX9PackedBufferGroup kGroup;
    kGroup.SetDevice(m_kDev.pkDevice);
    NiDX9BufferBin* pkBin = kGroup.GetBin(0x142);
    NiDX9BufferSlab* pkSlab = NiDX9BufferPools::GetSlab();
    EXPECT_EQ(NiDX9BufferPools::GetFreeSlabCount(), 31u);  // refilled with 32
    m_kDev.pkDevice->CreateVertexBuffer(1000, pkBin->m_uiUsage, 0x142, d3d9::D3DPOOL_MANAGED, &pkSlab->m_pkVB,
                                        nullptr);
    pkSlab->m_pkBin = pkBin;
    pkSlab->m_uiSize = pkSlab->m_uiFreeAtEnd = pkSlab->m_uiFreeTotal = 1000;
    pkSlab->m_uiIndex = pkBin->m_kSlabs.Add(pkSlab);

    NiDX9BufferRange* pkA = pkSlab->AllocateRange(100);
    NiDX9BufferRange* pkB = pkSlab->AllocateRange(200);
    NiDX9BufferRange* pkC = pkSlab->AllocateRange(300);
    ASSERT_TRUE(pkA && pkB && pkC);
    EXPECT_EQ(pkC->m_uiOffset, 300u);
    EXPECT_EQ(pkC->m_pvOwner, pkSlab);
    EXPECT_EQ(pkSlab->m_uiHighWater, 600u);
    EXPECT_EQ(pkSlab->AllocateRange(401), nullptr);

    kGroup.ReleaseRange(pkB);  // a hole: only the total grows
    EXPECT_EQ(pkSlab->m_uiHighWater, 600u);
    EXPECT_EQ(pkSlab->m_uiFreeAtEnd, 400u);
    EXPECT_EQ(pkSlab->m_uiFreeTotal, 600u);
    kGroup.ReleaseRange(pkC);  // the last one: down to the end of A
    EXPECT_EQ(pkSlab->m_uiHighWater, 100u);
    EXPECT_EQ(pkSlab->m_uiFreeAtEnd, 900u);
    EXPECT_EQ(pkSlab->m_uiFreeTotal, 900u);
    EXPECT_FALSE(pkSlab->FreeRange(pkC));  // no longer the slab's

    d3d9::IDirect3DVertexBuffer9* pkVB = pkSlab->m_pkVB;
    pkVB->AddRef();
    kGroup.ReleaseRange(pkA);  // empty: the slab goes back to the pool
    EXPECT_EQ(pkBin->m_kSlabs.GetSize(), 0u);
    EXPECT_EQ(NiDX9BufferPools::GetFreeSlabCount(), 32u);
    EXPECT_EQ(pkVB->Release(), 0u);  // the slab released its buffer
}

TEST_F(DX9BufferGroupTest, SeparateBuffersOwnTheirVertexBuffers) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 0);
    NiDX9BufferGroup* pkGroup = pkManager->GetGroup(1);
    NiDX9GeometryRendererData* pkData = new NiDX9GeometryRendererData;
    pkData->SetGroup(pkGroup);
    pkData->SetStreamCount(2);
    pkData->GetStrides()[0] = 12;
    pkData->m_uiVertexCount = 10;
    d3d9::IDirect3DVertexBuffer9* pkVB = nullptr;
    m_kDev.pkDevice->CreateVertexBuffer(120, 8, 0x2, d3d9::D3DPOOL_MANAGED, &pkVB, nullptr);
    pkData->GetRanges()[0] = NiDX9BufferRange::Create(pkVB, 0, 120);
    pkVB->AddRef();
    delete pkData;  // takes the range back: the buffer is released, the record freed
    EXPECT_EQ(pkVB->Release(), 0u);
}

TEST_F(DX9BufferGroupTest, RingBuffersKeyedAndInTurn) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 0);
    auto* pkRing = static_cast<NiDX9RingBufferGroup*>(pkManager->GetGroup(2));
    NiDX9RingBuffer* pkBuffer = pkRing->GetRingBuffer(0x142 | NiDX9BufferBin::KEY_SOFTWARE);
    EXPECT_EQ(pkRing->GetRingBuffer(0x142), pkBuffer);  // bit 30 is not part of the ring key
    EXPECT_EQ(pkBuffer->m_uiCapacity, 2048u);
    EXPECT_EQ(pkBuffer->m_uiKey, 0x142u);
    EXPECT_EQ(pkBuffer->m_pkVB, nullptr);
    m_kDev.pkDevice->CreateVertexBuffer(2048, 0x208, 0x142, d3d9::D3DPOOL_DEFAULT, &pkBuffer->m_pkVB,
                                        nullptr);

    NiDX9BufferRange* pkRange = pkRing->GetKeyedRange(0x142);
    pkRange->m_pkVB = pkBuffer->m_pkVB;
    EXPECT_EQ(pkRing->GetKeyedRange(0x142), pkRange);

    NiDX9RingBuffer* apkTurns[NiDX9RingBufferGroup::TURN_COUNT + 1];
    for (auto& pkTurn : apkTurns) {
        NiDX9BufferRange* pkTurnRange = nullptr;
        pkRing->TakeTurn(pkTurn, pkTurnRange);
        EXPECT_EQ(pkTurn->m_uiKey, 0u);
    }
    EXPECT_EQ(apkTurns[NiDX9RingBufferGroup::TURN_COUNT], apkTurns[0]);  // wrapped

    pkRing->Purge();  // buffers freed, the kept range stays with its buffer cleared
    EXPECT_EQ(pkRing->GetRingBufferCount(), 0u);
    EXPECT_EQ(pkRing->GetKeyedRange(0x142), pkRange);
    EXPECT_EQ(pkRange->m_pkVB, nullptr);
}

}  // namespace dx9_buffer_group_test

namespace dx9_buffer_group_slots_test {

using dx9_buffer_group_test::DX9BufferGroupTest;

// A record of one or more streams of uiVertices vertices of uiStride bytes,
// made by the group and holding a range for each stream.
NiDX9GeometryRendererData* MakeDX9SlotRecord(NiDX9BufferGroup* pkGroup, std::uint32_t uiStreams,
                                             std::uint32_t uiVertices, std::uint32_t uiStride) {
    NiDX9GeometryRendererData* pkRecord = new NiDX9GeometryRendererData;
    pkRecord->SetGroup(pkGroup);
    pkRecord->m_uiVertexCount = uiVertices;
    pkRecord->SetStreamCount(uiStreams);
    for (std::uint32_t i = 0; i < uiStreams; ++i) {
        pkRecord->GetStrides()[i] = uiStride;
        EXPECT_TRUE(pkGroup->AllocateRange(pkRecord, i));
    }
    return pkRecord;
}

TEST_F(DX9BufferGroupTest, PackedSlabsTightestFitAndRetirement) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 0);
    auto* pkGroup = static_cast<NiDX9PackedBufferGroup*>(pkManager->GetGroup(0));
    NiDX9BufferBin* pkBin = pkGroup->GetBin(NiDX9BufferBin::MakeKey(0, 16, false));
    pkBin->m_uiMinSlabSize = 1024;

    // A: 600 bytes in a new 1024-byte slab (424 left); B: 800 in a second
    // slab (224 left). The free list runs from the tighter slab.
    NiDX9GeometryRendererData* pkA = MakeDX9SlotRecord(pkGroup, 1, 600 / 16 + 1, 16);  // 608 bytes
    NiDX9GeometryRendererData* pkB = MakeDX9SlotRecord(pkGroup, 1, 50, 16);            // 800 bytes
    EXPECT_EQ(m_kDev.pkDevice->GetCallCount(d3d9::DeviceCall::CreateVertexBuffer), 2u);
    ASSERT_NE(pkBin->m_pkFreeList, nullptr);
    EXPECT_EQ(pkBin->m_pkFreeList->m_uiFreeAtEnd, 224u);
    EXPECT_EQ(pkBin->m_pkFreeList->m_pkNext->m_uiFreeAtEnd, 416u);

    // 200 bytes fit both; the tightest takes them and, with 24 left (not more
    // than the 128 threshold), leaves the free list.
    NiDX9GeometryRendererData* pkC = MakeDX9SlotRecord(pkGroup, 1, 200 / 16 + 1, 16);  // 208 bytes
    NiDX9BufferRange* pkRangeC = pkC->GetRanges()[0];
    EXPECT_EQ(pkRangeC->m_uiOffset, 800u);
    EXPECT_EQ(pkC->m_uiBaseVertex, 50u);
    EXPECT_EQ(pkBin->m_pkFreeList->m_uiFreeAtEnd, 416u);
    EXPECT_EQ(pkBin->m_pkFreeList->m_pkNext, nullptr);
    EXPECT_EQ(pkGroup->GetRefCount(), 3u);

    // Data with two streams always gets new slabs.
    NiDX9GeometryRendererData* pkD = MakeDX9SlotRecord(pkGroup, 2, 4, 16);
    EXPECT_EQ(m_kDev.pkDevice->GetCallCount(d3d9::DeviceCall::CreateVertexBuffer), 4u);
    EXPECT_EQ(pkBin->m_kSlabs.GetSize(), 4u);

    // Releasing C opens its slab's end again: back in the free list.
    delete pkC;
    bool bFiled = false;
    for (NiDX9BufferSlab* pk = pkBin->m_pkFreeList; pk; pk = pk->m_pkNext)
        bFiled |= pk->m_uiFreeAtEnd == 224u;
    EXPECT_TRUE(bFiled);
    delete pkA;
    delete pkB;
    delete pkD;
    EXPECT_EQ(pkBin->m_kSlabs.GetSize(), 0u);  // every slab back in the pool
    EXPECT_EQ(pkGroup->GetRefCount(), 0u);
}

TEST_F(DX9BufferGroupTest, ExactSlabsAndSoftwareStreams) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 0);
    auto* pkGroup = static_cast<NiDX9PackedBufferGroup*>(pkManager->GetGroup(0));
    NiDX9BufferBin* pkBin = pkGroup->GetBin(NiDX9BufferBin::MakeKey(0, 12, false));
    pkBin->m_uiFlags |= NiDX9BufferBin::EXACT_SLAB_SIZE;
    NiDX9GeometryRendererData* pkRecord = MakeDX9SlotRecord(pkGroup, 1, 10, 12);
    EXPECT_EQ(pkBin->m_kSlabs.GetAt(0)->m_uiSize, 120u);
    delete pkRecord;

    // Software processing: its own bin (bit 30) with usage 24.
    NiDX9GeometryRendererData* pkSoftware = new NiDX9GeometryRendererData;
    pkSoftware->m_ucSoftwareProcessing = 1;
    pkSoftware->SetGroup(pkGroup);
    pkSoftware->m_uiVertexCount = 10;
    pkSoftware->SetStreamCount(1);
    pkSoftware->GetStrides()[0] = 12;
    ASSERT_TRUE(pkGroup->AllocateRange(pkSoftware, 0));
    d3d9::D3DVERTEXBUFFER_DESC kDesc;
    pkSoftware->GetRanges()[0]->m_pkVB->GetDesc(&kDesc);
    EXPECT_EQ(kDesc.Usage, 24u);
    EXPECT_EQ(kDesc.Size, 65536u);
    EXPECT_EQ(pkGroup->GetBinCount(), 2u);
    delete pkSoftware;

    // The separate-buffer group: a buffer of exactly stride x count.
    NiDX9BufferGroup* pkSeparate = pkManager->GetGroup(1);
    NiDX9GeometryRendererData* pkOwn = MakeDX9SlotRecord(pkSeparate, 2, 5, 20);
    pkOwn->GetRanges()[1]->m_pkVB->GetDesc(&kDesc);
    EXPECT_EQ(kDesc.Size, 100u);
    EXPECT_EQ(kDesc.Usage, 8u);
    EXPECT_EQ(kDesc.Pool, d3d9::D3DPOOL_MANAGED);
    delete pkOwn;

    // Empty streams get no buffer.
    NiDX9GeometryRendererData kEmpty;
    kEmpty.SetStreamCount(1);
    EXPECT_FALSE(pkSeparate->AllocateRange(&kEmpty, 0));
    EXPECT_FALSE(pkSeparate->AllocateRange(&kEmpty, 5));
}

TEST_F(DX9BufferGroupTest, RingRangesAppendThenWrapAndRegrow) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 0);
    auto* pkRing = static_cast<NiDX9RingBufferGroup*>(pkManager->GetGroup(2));
    // 1000 bytes each in the 2048-byte keyed buffer: 0 (DISCARD), 1000
    // (NOOVERWRITE), then no room: 0 again (DISCARD).
    const struct {
        std::uint32_t uiOffset;
        std::uint32_t uiLock;
    } akExpected[] = {
        {0, d3d9::D3DLOCK_DISCARD}, {1000, d3d9::D3DLOCK_NOOVERWRITE}, {0, d3d9::D3DLOCK_DISCARD}};
    NiDX9GeometryRendererData* pkRecord = MakeDX9SlotRecord(pkRing, 1, 50, 20);
    for (const auto& kStep : akExpected) {
        if (&kStep != akExpected) {
            EXPECT_TRUE(pkRing->AllocateRange(pkRecord, 0));
        }
        NiDX9BufferRange* pkRange = pkRecord->GetRanges()[0];
        EXPECT_EQ(pkRange->m_uiOffset, kStep.uiOffset);
        EXPECT_EQ(pkRange->m_uiLockFlags, kStep.uiLock);
        EXPECT_EQ(pkRecord->m_uiBaseVertex, kStep.uiOffset / 20);
    }
    EXPECT_EQ(m_kDev.pkDevice->GetCallCount(d3d9::DeviceCall::CreateVertexBuffer), 1u);

    // 2500 bytes (not a multiple of 16): the buffer is remade at 2496 + 32.
    pkRecord->m_uiVertexCount = 125;
    ASSERT_TRUE(pkRing->AllocateRange(pkRecord, 0));
    NiDX9RingBuffer* pkBuffer = pkRing->GetRingBuffer(NiDX9BufferBin::MakeKey(0, 20, false));
    EXPECT_EQ(pkBuffer->m_uiCapacity, 2528u);
    EXPECT_EQ(m_kDev.pkDevice->GetCallCount(d3d9::DeviceCall::CreateVertexBuffer), 2u);
    d3d9::D3DVERTEXBUFFER_DESC kDesc;
    pkBuffer->m_pkVB->GetDesc(&kDesc);
    EXPECT_EQ(kDesc.Size, 2528u);
    EXPECT_EQ(kDesc.Usage, d3d9::D3DUSAGE_DYNAMIC | d3d9::D3DUSAGE_WRITEONLY);
    delete pkRecord;

    // Several streams take turns.
    const std::uint32_t uiTurn = pkRing->GetNextTurn();
    NiDX9GeometryRendererData* pkTwo = MakeDX9SlotRecord(pkRing, 2, 4, 16);
    EXPECT_EQ(pkRing->GetNextTurn(), (uiTurn + 2) % NiDX9RingBufferGroup::TURN_COUNT);
    EXPECT_NE(pkTwo->GetRanges()[0]->m_pkVB, pkTwo->GetRanges()[1]->m_pkVB);
    delete pkTwo;
}

TEST_F(DX9BufferGroupTest, SingleStreamRecordsAndPurgeOfAnIdleGroup) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_kDev.pkDevice, 0);
    auto* pkGroup = static_cast<NiDX9PackedBufferGroup*>(pkManager->GetGroup(0));
    NiDX9GeometryRendererData* pkRecord = pkManager->CreateSingleStreamRendererData(pkGroup, 4, 24, 0x142);
    ASSERT_NE(pkRecord, nullptr);
    EXPECT_EQ(pkRecord->m_uiPrimitiveType, 4u);
    EXPECT_EQ(pkRecord->GetVertexInputFlags(), (1u << 24) | (1u << 22));
    EXPECT_EQ(pkRecord->m_uiFVF, 0x142u);
    EXPECT_EQ(pkGroup->GetBinCount(), 1u);
    EXPECT_EQ(pkManager->CreateSingleStreamRendererData(nullptr, 4, 24, 0), nullptr);
    EXPECT_EQ(pkManager->CreateSingleStreamRendererData(pkGroup, 0, 24, 0), nullptr);
    EXPECT_EQ(pkGroup->GetRefCount(), 1u);

    pkManager->ReleaseSingleStreamRendererData(pkRecord);
    EXPECT_EQ(pkGroup->GetRefCount(), 0u);
    EXPECT_EQ(pkGroup->GetBinCount(), 0u);  // idle: purged
}

}  // namespace dx9_buffer_group_slots_test
