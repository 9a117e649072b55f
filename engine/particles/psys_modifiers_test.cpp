// The modifiers of motion, life, looks, forces and meshes.
#include "engine/engine_testutil.h"
#include "engine/main/ni_math.h"
#include "engine/main/node.h"
#include "engine/particles/mesh_psys_data.h"
#include "engine/particles/psys_force_modifiers.h"
#include "engine/particles/psys_life_modifiers.h"
#include "engine/particles/psys_modifier_kinds.h"
#include "engine/particles/psys_spawn_modifier.h"
#include "engine/particles/psys_testutil.h"
#include "platform/win/crt_rand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace psys_modifiers_test {

class PSysModifiersTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spSystem = NiMakeTestSystem(8, true, true);
        m_spNode = new NiNode;
        m_spNode->Update(0.0f);
        m_spSystem->Update(0.0f);
    }
    void TearDown() override {
        m_spSystem = nullptr;
        m_spNode = nullptr;
        NiEngineTest::TearDown();
    }
    NiPSysData* Data() { return m_spSystem->GetPSysData(); }
    NiParticleInfo& Info(std::uint16_t us) { return Data()->GetParticleInfo()[us]; }
    std::uint16_t Add(const NiTestParticle& kParticle) { return NiAddTestParticle(Data(), kParticle); }

    NiParticleSystemPtr m_spSystem;
    NiNodePtr m_spNode;
};

class NiCountingSpawner : public NiPSysSpawnModifier {
    NiDeclareRTTI;

public:
    void SpawnParticles(float, float fSpawnTime, std::uint16_t, NiParticleSystem*) override {
        ++m_iCalls;
        m_fSpawnTime = fSpawnTime;
    }
    int m_iCalls = 0;
    float m_fSpawnTime = 0.0f;
};
NiImplementRTTI(NiCountingSpawner, NiPSysSpawnModifier);

TEST_F(PSysModifiersTest, PositionMovesByTheElapsedTimeAndTakesInTheNewParticles) {
    NiRefPtr<NiPSysPositionModifier> spPosition = new NiPSysPositionModifier;
    std::uint16_t us = Add({NiPoint3(1, 0, 0), NiPoint3(2, 0, 0), 0.0f, 10.0f, 1.0f});
    std::uint16_t usNew = Data()->AddParticle();
    Data()->GetVertices()[usNew] = NiPoint3(0, 0, 0);
    Info(usNew).m_kVelocity = NiPoint3(0, 4, 0);
    Info(usNew).m_fLastUpdate = 1.5f;
    spPosition->Update(2.0f, Data());
    EXPECT_EQ(Data()->GetActiveVertexCount(), 2u);
    EXPECT_EQ(Data()->GetVertices()[us], NiPoint3(3, 0, 0));
    EXPECT_EQ(Data()->GetVertices()[usNew], NiPoint3(0, 2, 0));
    EXPECT_EQ(Info(us).m_fLastUpdate, 2.0f);
}

TEST_F(PSysModifiersTest, AgeEqualToTheLifeSpanSurvivesAndOlderDiesWithASpawn) {
    NiRefPtr<NiCountingSpawner> spSpawner = new NiCountingSpawner;
    NiRefPtr<NiPSysAgeDeathModifier> spAge = new NiPSysAgeDeathModifier;
    spAge->SetSpawnOnDeath(true);
    spAge->SetSpawnModifier(spSpawner);
    Add({NiPoint3(0, 0, 0), NiPoint3(0, 0, 0), 1.0f, 2.0f, 0.0f});     // reaches exactly 2
    Add({NiPoint3(1, 0, 0), NiPoint3(0, 0, 0), 1.5f, 2.0f, 0.0f, 5});  // reaches 2.5
    spAge->Update(1.0f, Data());
    ASSERT_EQ(Data()->GetActiveVertexCount(), 1u);
    EXPECT_EQ(Info(0).m_fAge, 2.0f);
    EXPECT_EQ(spSpawner->m_iCalls, 1);
    EXPECT_FLOAT_EQ(spSpawner->m_fSpawnTime, 0.5f);
}

TEST_F(PSysModifiersTest, GrowAndFadeOnlyTheirGenerationsAndNeverBelowTheMinimum) {
    NiRefPtr<NiPSysGrowFadeModifier> spGrow = new NiPSysGrowFadeModifier;
    spGrow->SetGrowTime(2.0f);
    spGrow->SetFadeTime(1.0f);
    spGrow->SetFadeGeneration(1);
    std::uint16_t usYoung = Add({NiPoint3(), NiPoint3(), 0.5f, 10.0f});
    std::uint16_t usNewborn = Add({NiPoint3(), NiPoint3(), 0.0f, 10.0f});
    std::uint16_t usOld = Add({NiPoint3(), NiPoint3(), 9.75f, 10.0f, 0.0f, 1});
    std::uint16_t usOldGen0 = Add({NiPoint3(), NiPoint3(), 9.75f, 10.0f, 0.0f, 0});
    spGrow->Update(0.0f, Data());
    EXPECT_FLOAT_EQ(Data()->GetSizes()[usYoung], 0.25f);
    EXPECT_FLOAT_EQ(Data()->GetSizes()[usNewborn], 0.0001f);
    EXPECT_FLOAT_EQ(Data()->GetSizes()[usOld], 0.25f);
    EXPECT_FLOAT_EQ(Data()->GetSizes()[usOldGen0], 1.0f);
}

TEST_F(PSysModifiersTest, ColourFollowsTheLifeFractionAndSkipsParticlesWithoutALifeSpan) {
    NiColorDataPtr spColors = new NiColorData;
    auto* pkKeys = static_cast<NiColorKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::COLORKEY, NiAnimationKey::LINKEY)(2));
    pkKeys[0].m_fTime = 0.0f;
    pkKeys[0].m_kColor = NiColorA(0, 0, 0, 1);
    pkKeys[1].m_fTime = 1.0f;
    pkKeys[1].m_kColor = NiColorA(1, 1, 1, 1);
    spColors->ReplaceKeys(pkKeys, 2, NiAnimationKey::LINKEY);
    NiRefPtr<NiPSysColorModifier> spColor = new NiPSysColorModifier;
    spColor->SetColorData(spColors);
    std::uint16_t usHalf = Add({NiPoint3(), NiPoint3(), 1.0f, 2.0f});
    std::uint16_t usOld = Add({NiPoint3(), NiPoint3(), 5.0f, 2.0f});
    std::uint16_t usNoLife = Add({NiPoint3(), NiPoint3(), 0.0f, 0.0f});
    Data()->GetColors()[usNoLife] = NiColorA(0.3f, 0.3f, 0.3f, 0.3f);
    spColor->Update(0.0f, Data());
    EXPECT_FLOAT_EQ(Data()->GetColors()[usHalf].r, 0.5f);
    EXPECT_FLOAT_EQ(Data()->GetColors()[usOld].g, 1.0f);
    EXPECT_FLOAT_EQ(Data()->GetColors()[usNoLife].r, 0.3f);
}

TEST_F(PSysModifiersTest, RotationDrawsInOrderAndResetsPastTenPi) {
    NiRefPtr<NiPSysRotationModifier> spSpin = new NiPSysRotationModifier;
    spSpin->SetInitialRotSpeed(1.0f);
    spSpin->SetInitialRotSpeedVar(0.5f);
    spSpin->SetInitialRotAngleVar(0.25f);
    spSpin->SetRandomRotSpeedSign(true);
    std::uint16_t us = Add({});
    win::srand(3);
    const float fTheta = 3.1415927f * NiUnitRandom();
    const float fPhi = 6.2831855f * NiUnitRandom();
    const float fAngle = 0.25f * NiSymmetricRandom();
    float fSpeed = 1.0f + 0.5f * NiSymmetricRandom();
    if (!(NiUnitRandom() > 0.5f)) {
        fSpeed = -fSpeed;
    }
    win::srand(3);
    spSpin->InitializeParticle(Data(), us);
    EXPECT_FLOAT_EQ(Data()->GetRotationAxes()[us].z, std::cos(fTheta));
    const float fCos = std::cos(fTheta);
    EXPECT_FLOAT_EQ(Data()->GetRotationAxes()[us].x, std::cos(fPhi) * std::sqrt(1.0f - fCos * fCos));
    EXPECT_NEAR(Data()->GetRotationAngles()[us], fAngle, 1e-5f);
    EXPECT_NEAR(Data()->GetRotationSpeeds()[us], fSpeed, 1e-5f);

    Data()->GetRotationAngles()[us] = 6.0f;
    Data()->GetRotationSpeeds()[us] = 1.0f;
    spSpin->Update(1.0f, Data());
    EXPECT_NEAR(Data()->GetRotationAngles()[us], 7.0f - 6.2831855f, 1e-5f);
    Data()->GetRotationAngles()[us] = 31.0f;
    spSpin->Update(2.0f, Data());
    EXPECT_EQ(Data()->GetRotationAngles()[us], 0.0f);
}

TEST_F(PSysModifiersTest, GravityPullsAlongItsAxisAndDrawsForTurbulenceEvenWhenScaledToZero) {
    NiRefPtr<NiPSysGravityModifier> spGravity = new NiPSysGravityModifier;
    spGravity->SetModifierObj(m_spNode);
    spGravity->SetGravityAxis(NiPoint3(0, 0, -3));
    std::uint16_t us = Add({});
    win::srand(11);
    spGravity->Update(0.5f, Data());
    EXPECT_FLOAT_EQ(Info(us).m_kVelocity.z, -0.8f);  // strength 1 x 1.6 x 0.5
    const int iAfter = win::rand();
    win::srand(11);
    NiSymmetricRandom();
    NiSymmetricRandom();
    NiSymmetricRandom();
    EXPECT_EQ(win::rand(), iAfter);

    spGravity->SetForceType(NiPSysGravityModifier::FORCE_SPHERICAL);
    spGravity->SetTurbulence(0.0f);
    Info(us).m_kVelocity = NiPoint3(0, 0, 0);
    Data()->GetVertices()[us] = NiPoint3(0, 4, 0);
    spGravity->Update(0.5f, Data());
    EXPECT_FLOAT_EQ(Info(us).m_kVelocity.y, -0.8f);
}

TEST_F(PSysModifiersTest, DragAppliesInRangeFadesToTheFalloffAndNeedsAnAxis) {
    NiRefPtr<NiPSysDragModifier> spDrag = new NiPSysDragModifier;
    spDrag->SetModifierObj(m_spNode);
    spDrag->SetPercentage(0.5f);
    spDrag->SetRange(2.0f);
    spDrag->SetRangeFalloff(4.0f);
    const float fStep = 0.0333333f;  // one step
    std::uint16_t usAt = Add({NiPoint3(2, 0, 0), NiPoint3(4, 1, 0)});
    std::uint16_t usMid = Add({NiPoint3(3, 0, 0), NiPoint3(4, 0, 0)});
    std::uint16_t usOut = Add({NiPoint3(4, 0, 0), NiPoint3(4, 0, 0)});
    spDrag->Update(fStep, Data());
    EXPECT_FLOAT_EQ(Info(usAt).m_kVelocity.x, 2.0f);
    EXPECT_FLOAT_EQ(Info(usAt).m_kVelocity.y, 1.0f);
    EXPECT_FLOAT_EQ(Info(usMid).m_kVelocity.x, 3.0f);
    EXPECT_FLOAT_EQ(Info(usOut).m_kVelocity.x, 4.0f);

    spDrag->SetDragAxis(NiPoint3(0, 0, 0));
    spDrag->Update(fStep, Data());
    EXPECT_FLOAT_EQ(Info(usAt).m_kVelocity.x, 2.0f);
}

TEST_F(PSysModifiersTest, ALinearBombOfDecayTenPushesFullHalfAndNotBeyond) {
    NiRefPtr<NiPSysBombModifier> spBomb = new NiPSysBombModifier;
    spBomb->SetModifierObj(m_spNode);
    spBomb->SetBombAxis(NiPoint3(0, 1, 0));
    spBomb->SetSymmType(NiPSysBombModifier::PLANAR);
    spBomb->SetDecayType(NiPSysBombModifier::LINEAR);
    spBomb->SetDecay(10.0f);
    spBomb->SetDeltaV(2.0f);
    std::uint16_t usAt = Add({NiPoint3(0, 0, 0)});
    std::uint16_t usHalf = Add({NiPoint3(0, 5, 0)});
    std::uint16_t usBelow = Add({NiPoint3(0, -5, 0)});
    std::uint16_t usBeyond = Add({NiPoint3(0, 10.5f, 0)});
    std::uint16_t usNow = Add({NiPoint3(0, 1, 0), NiPoint3(), 0.0f, 10.0f, 1.0f});
    spBomb->Update(1.0f, Data());
    EXPECT_FLOAT_EQ(Info(usAt).m_kVelocity.y, 2.0f);
    EXPECT_FLOAT_EQ(Info(usHalf).m_kVelocity.y, 1.0f);
    EXPECT_FLOAT_EQ(Info(usBelow).m_kVelocity.y, -1.0f);
    EXPECT_EQ(Info(usBeyond).m_kVelocity, NiPoint3(0, 0, 0));
    EXPECT_EQ(Info(usNow).m_kVelocity, NiPoint3(0, 0, 0));

    // Decay 0 leaves no finite push: the particle at the plane is left alone.
    spBomb->SetDecay(0.0f);
    Info(usAt).m_kVelocity = NiPoint3(0, 0, 0);
    spBomb->Update(2.0f, Data());
    EXPECT_EQ(Info(usAt).m_kVelocity, NiPoint3(0, 0, 0));
}

TEST_F(PSysModifiersTest, MeshUpdateWithoutMeshesOrContainerDoesNothing) {
    NiRefPtr<NiPSysMeshUpdateModifier> spMeshes = new NiPSysMeshUpdateModifier;
    NiRefPtr<NiMeshPSysData> spData = new NiMeshPSysData(1, 2);
    std::vector<NiPoint3> kPositions(2, NiPoint3(0, 0, 0));
    spData->SetVertices(2, kPositions.data());
    spData->SetParticleInfo(static_cast<NiParticleInfo*>(NiMalloc(2 * sizeof(NiParticleInfo))));
    spData->GetParticleInfo()[0] = NiParticleInfo();
    spData->SetActiveVertexCount(1);
    spMeshes->InitializeParticle(spData, 0);  // no container, no meshes
    spMeshes->Update(1.0f, spData);
    spData->SetParticleMeshes(new NiNode);
    spMeshes->InitializeParticle(spData, 0);  // no meshes
    EXPECT_EQ(spData->GetParticleMeshes()->GetAt(0), nullptr);

    NiNodePtr spMesh = new NiNode;
    spMeshes->GetMeshes().Add(spMesh);
    spData->GetParticleInfo()[0].m_usGeneration = 4;  // past the meshes: the last one
    spMeshes->InitializeParticle(spData, 0);
    NiAVObject* pkClone = spData->GetParticleMeshes()->GetAt(0);
    ASSERT_TRUE(pkClone);
    EXPECT_NE(pkClone, spMesh.Get());
    EXPECT_TRUE(pkClone->GetAppCulled());
    spData->GetVertices()[0] = NiPoint3(1, 2, 3);
    spMeshes->Update(1.0f, spData);
    EXPECT_EQ(pkClone->GetTranslate(), NiPoint3(1, 2, 3));
}

}  // namespace psys_modifiers_test
