// Particle-system support members: emission slots, bound-update entries,
// air-field directions and modifier switches.
#include "engine/engine_testutil.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/renderer_testutil.h"
#include "engine/particles/mesh_psys_data.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_data.h"
#include "engine/particles/psys_fields.h"
#include "engine/particles/psys_modifier.h"

#include <gtest/gtest.h>

#include <vector>

namespace psys_test {

using PSysTest = NiEngineTest;

TEST_F(PSysTest, AddParticleHandsOutSlotsUpToTheCapacity) {
    NiRefPtr<NiPSysData> spData = new NiPSysData;
    std::vector<NiPoint3> kPositions(10, NiPoint3(0, 0, 0));
    spData->SetVertices(10, kPositions.data());
    spData->SetActiveVertexCount(8);
    EXPECT_EQ(spData->AddParticle(), 8u);
    EXPECT_EQ(spData->AddParticle(), 9u);
    EXPECT_EQ(spData->AddParticle(), NiPSysData::NO_ROOM);
    EXPECT_EQ(spData->GetAddedParticleCount(), 2u);
    EXPECT_EQ(spData->GetAddedParticlesBase(), 8u);

    // The next update counts from the live particles again.
    spData->ResolveAddedParticles();
    EXPECT_EQ(spData->GetActiveVertexCount(), 10u);
    spData->SetActiveVertexCount(3);
    EXPECT_EQ(spData->AddParticle(), 3u);
}

TEST_F(PSysTest, BoundUpdateKeepsAtLeastOneEntry) {
    NiRefPtr<NiPSysBoundUpdateModifier> spModifier = new NiPSysBoundUpdateModifier;
    for (auto [sSkip, uiEntries] : {std::pair<std::int16_t, std::uint32_t>{0, 1}, {1, 1}, {5, 5}, {-2, 1}}) {
        spModifier->SetUpdateSkip(sSkip);
        EXPECT_EQ(spModifier->GetUpdateSkip(), sSkip);
        ASSERT_EQ(spModifier->GetEntryCount(), uiEntries) << sSkip;
        EXPECT_EQ(spModifier->GetEntries()[uiEntries - 1].m_kPoint, NiPoint3(0, 0, 0));
        EXPECT_EQ(spModifier->GetEntries()[uiEntries - 1].m_fValue, 0.0f);
    }
}

TEST_F(PSysTest, AirFieldKeepsTheDirectionAndAUnitCopy) {
    NiRefPtr<NiPSysAirFieldModifier> spField = new NiPSysAirFieldModifier;
    spField->SetDirection(NiPoint3(0, 0, 0));
    EXPECT_EQ(spField->GetDirection(), NiPoint3(0, 0, 0));
    EXPECT_EQ(spField->GetUnitDirection(), NiPoint3(1, 0, 0));
    spField->SetDirection(NiPoint3(0, 3, 4));
    EXPECT_EQ(spField->GetDirection(), NiPoint3(0, 3, 4));
    EXPECT_FLOAT_EQ(spField->GetUnitDirection().y, 0.6f);
    EXPECT_FLOAT_EQ(spField->GetUnitDirection().z, 0.8f);
    EXPECT_TRUE(spField->GetActive());
    spField->SetActive(false);
    EXPECT_FALSE(spField->GetActive());
}

// A modifier with nothing of its own.
class NiTestModifier : public NiPSysModifier {
    NiDeclareRTTI;

public:
    explicit NiTestModifier(const char* pcName) { SetName(pcName); }
};
NiImplementRTTI(NiTestModifier, NiPSysModifier);

TEST_F(PSysTest, ModifierByNameIsTheOneNearestTheHead) {
    NiRefPtr<NiParticleSystem> spSystem = new NiParticleSystem;
    NiRefPtr<NiPSysModifier> spGravity = new NiTestModifier("Gravity");
    NiRefPtr<NiPSysModifier> spSecond = new NiTestModifier("Gravity");
    spSystem->AddModifier(new NiTestModifier("Age"));
    spSystem->AddModifier(spGravity);
    spSystem->AddModifier(spSecond);
    spSystem->AddModifier(nullptr);
    EXPECT_EQ(spSystem->GetModifierCount(), 3u);
    EXPECT_EQ(spSystem->GetModifierByName("Gravity"), spGravity.Get());
    EXPECT_EQ(spSystem->GetModifierByName("Drag"), nullptr);
    EXPECT_EQ(spSystem->GetModifierByName(NiSharedString()), nullptr);
    EXPECT_EQ(spSecond->GetRefCount(), 2u);
    // A particle system, and a particle geometry on the way to its base.
    EXPECT_TRUE(NiIsKindOf(&NiParticles::ms_RTTI, spSystem));
    EXPECT_TRUE(NiIsKindOf(&NiGeometry::ms_RTTI, spSystem));
    spSystem = nullptr;  // releases its modifiers
    EXPECT_EQ(spSecond->GetRefCount(), 1u);
}

TEST_F(PSysTest, MeshPoolsFillTakeBackAndPurge) {
    NiRefPtr<NiMeshPSysData> spData = new NiMeshPSysData(2, 3);
    NiRefPtr<NiNode> spMesh = new NiNode;
    spData->FillPool(0, spMesh);
    spData->FillPool(5, spMesh);  // no such pool
    NiTObjectArray<NiAVObject>* pkPool = spData->GetPool(0);
    ASSERT_NE(pkPool, nullptr);
    EXPECT_EQ(pkPool->GetEffectiveSize(), 3u);
    EXPECT_NE(pkPool->GetAt(2).Get(), spMesh.Get());
    EXPECT_EQ(spData->GetPool(2), nullptr);

    // A full pool only releases what comes back.
    NiRefPtr<NiNode> spExtra = new NiNode;
    spData->ReturnToPool(0, spExtra);
    EXPECT_EQ(spExtra->GetRefCount(), 1u);
    pkPool->SetAt(1, nullptr);
    spData->ReturnToPool(0, spExtra);
    EXPECT_EQ(pkPool->GetAt(1).Get(), spExtra.Get());

    NiRefPtr<NiTriShapeData> spShapeData = new NiTriShapeData;
    NiRefPtr<NiTriShape> spShape = new NiTriShape(spShapeData);
    spData->ReturnToPool(1, spShape);
    NiRefPtr<NiTestRenderer> spRenderer = new NiTestRenderer;
    spData->PurgeRendererData(spRenderer);
    EXPECT_EQ(spRenderer->m_kCounts.m_uiPurgeGeometryData, 1u);
}

}  // namespace psys_test

namespace psys_test {

TEST_F(PSysTest, EqualityLooksOnlyAtTheActiveSlots) {
    NiRefPtr<NiPSysData> spA = new NiPSysData(4, false, false);
    NiRefPtr<NiPSysData> spB = new NiPSysData(4, false, false);
    spA->SetActiveVertexCount(2);
    spB->SetActiveVertexCount(2);
    spA->GetParticleInfo()[3].m_fAge = 9.0f;  // inactive: not compared
    EXPECT_TRUE(spA->IsEqual(spB));
    spA->GetParticleInfo()[1].m_fAge = 9.0f;
    EXPECT_FALSE(spA->IsEqual(spB));
    // Removing past the active count changes nothing.
    spA->RemoveParticle(3);
    EXPECT_EQ(spA->GetActiveVertexCount(), 2u);
}

}  // namespace psys_test
