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
