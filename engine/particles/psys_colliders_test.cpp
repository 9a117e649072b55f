// Colliders and their manager: which collision wins, spheres from inside and
// outside, resting particles, dying and spawning on collision.
#include "engine/engine_testutil.h"
#include "engine/main/node.h"
#include "engine/particles/psys_collider_manager.h"
#include "engine/particles/psys_spawn_modifier.h"
#include "engine/particles/psys_testutil.h"

#include <gtest/gtest.h>

namespace psys_colliders_test {

// Records the spawn requests it gets.
class NiRecordingSpawner : public NiPSysSpawnModifier {
    NiDeclareRTTI;

public:
    void SpawnParticles(float fTime, float fSpawnTime, std::uint16_t usIndex,
                        NiParticleSystem* pkSystem) override {
        ++m_iCalls;
        m_fTime = fTime;
        m_fSpawnTime = fSpawnTime;
        m_usIndex = usIndex;
        m_pkSystem = pkSystem;
    }
    int m_iCalls = 0;
    float m_fTime = 0.0f;
    float m_fSpawnTime = 0.0f;
    std::uint16_t m_usIndex = 0;
    NiParticleSystem* m_pkSystem = nullptr;
};
NiImplementRTTI(NiRecordingSpawner, NiPSysSpawnModifier);

class PSysCollidersTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spSystem = NiMakeTestSystem(8);
        m_spManager = new NiPSysColliderManager;
        m_spSystem->AddModifier(m_spManager);
        m_spSystem->Update(0.0f);
    }
    void TearDown() override {
        m_spManager = nullptr;
        m_spSystem = nullptr;
        m_kNodes.clear();
        NiEngineTest::TearDown();
    }
    // A plane across the x axis at x, facing +x.
    NiPSysPlanarCollider* PlaneAtX(float fX) {
        auto* pkPlane = new NiPSysPlanarCollider(1.0f, 100.0f, 100.0f, NiPoint3(0, 1, 0), NiPoint3(0, 0, 1));
        NiNodePtr spNode = new NiNode;
        spNode->SetTranslate(NiPoint3(fX, 0, 0));
        spNode->Update(0.0f);
        pkPlane->SetColliderObj(spNode);
        m_kNodes.push_back(spNode);
        pkPlane->SetManager(m_spManager);
        return pkPlane;
    }
    void Chain(NiPSysCollider* pkFirst, NiPSysCollider* pkSecond = nullptr) {
        if (pkSecond) {
            pkFirst->SetNext(pkSecond);
        }
        m_spManager->SetColliders(pkFirst);
    }
    NiPSysData* Data() { return m_spSystem->GetPSysData(); }
    NiParticleInfo& Info(std::uint16_t us) { return Data()->GetParticleInfo()[us]; }

    NiParticleSystemPtr m_spSystem;
    NiRefPtr<NiPSysColliderManager> m_spManager;
    std::vector<NiNodePtr> m_kNodes;
};

TEST_F(PSysCollidersTest, TheEarlierCollisionWinsWhateverTheChainOrder) {
    for (bool bNearFirst : {true, false}) {
        m_spManager->SetColliders(nullptr);
        NiRefPtr<NiPSysPlanarCollider> spNear = PlaneAtX(2.0f);
        NiRefPtr<NiPSysPlanarCollider> spFar = PlaneAtX(4.0f);
        spFar->SetBounce(0.5f);
        bNearFirst ? Chain(spNear, spFar) : Chain(spFar, spNear);
        Data()->SetActiveVertexCount(0);
        std::uint16_t us = NiAddTestParticle(Data(), {NiPoint3(0, 0, 0), NiPoint3(10, 0, 0)});
        m_spSystem->UpdateSystem(0.0f);
        m_spSystem->ResetParticleSystem();
        Data()->SetActiveVertexCount(1);
        Info(us).m_fLastUpdate = 0.0f;
        m_spSystem->UpdateSystem(0.0f);
        m_spSystem->UpdateSystem(1.0f);
        EXPECT_FLOAT_EQ(Data()->GetVertices()[us].x, 2.0f) << bNearFirst;
        EXPECT_FLOAT_EQ(Info(us).m_kVelocity.x, -10.0f) << bNearFirst;  // bounce 1 of the near plane
        EXPECT_FLOAT_EQ(Info(us).m_fLastUpdate, 0.2f) << bNearFirst;
    }
}

TEST_F(PSysCollidersTest, AParticleInsideASphereHitsAtTheExit) {
    NiRefPtr<NiPSysSphericalCollider> spSphere = new NiPSysSphericalCollider(1.0f, 2.0f);
    spSphere->SetManager(m_spManager);
    Chain(spSphere);
    spSphere->UpdatePlacement();
    std::uint16_t usInside = NiAddTestParticle(Data(), {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0)});
    float fEnd = 5.0f;
    EXPECT_EQ(spSphere->Test(0.0f, fEnd, Data(), usInside), spSphere.Get());
    EXPECT_FLOAT_EQ(fEnd, 2.0f);
    EXPECT_EQ(spSphere->GetCollisionPoint(), NiPoint3(2, 0, 0));
    spSphere->Resolve(5.0f, Data(), usInside);
    EXPECT_EQ(Info(usInside).m_kVelocity, NiPoint3(-1, 0, 0));

    // Outside: towards it hits at the entry, away from it never.
    std::uint16_t usToward = NiAddTestParticle(Data(), {NiPoint3(-5, 0, 0), NiPoint3(1, 0, 0)});
    std::uint16_t usAway = NiAddTestParticle(Data(), {NiPoint3(-5, 0, 0), NiPoint3(-1, 0, 0)});
    std::uint16_t usStill = NiAddTestParticle(Data(), {NiPoint3(-5, 0, 0)});
    std::uint16_t usSurface = NiAddTestParticle(Data(), {NiPoint3(0, 2, 0), NiPoint3(0, -1, 0)});
    fEnd = 5.0f;
    EXPECT_EQ(spSphere->Test(0.0f, fEnd, Data(), usToward), spSphere.Get());
    EXPECT_FLOAT_EQ(fEnd, 3.0f);
    for (std::uint16_t us : {usAway, usStill, usSurface}) {
        fEnd = 5.0f;
        EXPECT_EQ(spSphere->Test(0.0f, fEnd, Data(), us), nullptr) << us;
        EXPECT_EQ(fEnd, 5.0f);
    }
}

TEST_F(PSysCollidersTest, ARestingParticleSlidesOnlyWhenNoTimePassed) {
    NiRefPtr<NiPSysPlanarCollider> spFloor =
        new NiPSysPlanarCollider(0.5f, 10.0f, 10.0f, NiPoint3(0, 0, 1), NiPoint3(1, 0, 0));
    spFloor->SetManager(m_spManager);
    Chain(spFloor);
    spFloor->UpdatePlacement();
    EXPECT_EQ(spFloor->GetPlaneNormal(), NiPoint3(0, 1, 0));
    std::uint16_t us = NiAddTestParticle(Data(), {NiPoint3(1, 0, 1), NiPoint3(1, -0.0005f, 0)});

    float fEnd = 3.0f;
    EXPECT_EQ(spFloor->Test(3.0f, fEnd, Data(), us), spFloor.Get());
    spFloor->Resolve(3.0f, Data(), us);
    EXPECT_EQ(Info(us).m_kVelocity, NiPoint3(1, 0, 0));  // slides

    Info(us).m_kVelocity = NiPoint3(1, -0.0005f, 0);
    fEnd = 4.0f;
    EXPECT_EQ(spFloor->Test(3.0f, fEnd, Data(), us), spFloor.Get());
    EXPECT_EQ(fEnd, 3.0f);
    spFloor->Resolve(4.0f, Data(), us);
    EXPECT_FLOAT_EQ(Info(us).m_kVelocity.x, 0.5f);  // reflected with the bounce
    EXPECT_FLOAT_EQ(Info(us).m_kVelocity.y, 0.00025f);

    // Outside the rectangle there is no contact.
    Data()->GetVertices()[us] = NiPoint3(6, 0, 0);
    fEnd = 4.0f;
    EXPECT_EQ(spFloor->Test(3.0f, fEnd, Data(), us), nullptr);
}

TEST_F(PSysCollidersTest, DyingAndSpawningOnCollision) {
    NiRefPtr<NiRecordingSpawner> spSpawner = new NiRecordingSpawner;
    m_spSystem->AddModifier(spSpawner);
    NiRefPtr<NiPSysPlanarCollider> spWall = PlaneAtX(1.0f);
    spWall->SetDieOnCollide(true);
    spWall->SetSpawnOnCollide(true);
    spWall->SetSpawnModifier(spSpawner);
    Chain(spWall);
    m_spSystem->UpdateSystem(0.0f);
    NiAddTestParticle(Data(), {NiPoint3(0, 0, 0), NiPoint3(2, 0, 0)});
    NiAddTestParticle(Data(), {NiPoint3(0, 5, 0), NiPoint3(0, 1, 0), 0.0f, 10.0f, 0.0f, 3});
    m_spSystem->UpdateSystem(1.0f);
    EXPECT_EQ(Data()->GetActiveVertexCount(), 1u);
    EXPECT_EQ(Info(0).m_usGeneration, 3u);  // the survivor moved into slot 0
    EXPECT_EQ(spSpawner->m_iCalls, 1);
    EXPECT_EQ(spSpawner->m_fTime, 1.0f);
    EXPECT_FLOAT_EQ(spSpawner->m_fSpawnTime, 0.5f);
    EXPECT_EQ(spSpawner->m_pkSystem, m_spSystem.Get());
}

TEST_F(PSysCollidersTest, ASphereWithoutObjectSitsAtTheWorldOriginInSystemSpace) {
    m_spSystem->SetWorldSpace(false);
    m_spSystem->SetTranslate(NiPoint3(3, 0, 0));
    m_spSystem->SetScale(2.0f);
    m_spSystem->Update(0.0f);
    NiRefPtr<NiPSysSphericalCollider> spSphere = new NiPSysSphericalCollider(1.0f, 4.0f);
    spSphere->SetManager(m_spManager);
    spSphere->UpdatePlacement();
    EXPECT_EQ(spSphere->GetCenter(), NiPoint3(-1.5f, 0, 0));
    EXPECT_FLOAT_EQ(spSphere->GetScaledRadius(), 2.0f);
    EXPECT_EQ(NiRefPtr<NiPSysSphericalCollider>(new NiPSysSphericalCollider(1.0f, -3.0f))->GetRadius(), 1.0f);
}

TEST_F(PSysCollidersTest, ACloneOfTheSystemPointsItsColliderChainAtTheClones) {
    NiRefPtr<NiPSysSpawnModifier> spSpawner = new NiPSysSpawnModifier;
    m_spSystem->AddModifier(spSpawner);
    NiRefPtr<NiPSysPlanarCollider> spFirst = PlaneAtX(2.0f);
    NiRefPtr<NiPSysSphericalCollider> spSecond = new NiPSysSphericalCollider(0.5f, 3.0f);
    spSecond->SetManager(m_spManager);
    spSecond->SetSpawnModifier(spSpawner);
    Chain(spFirst, spSecond);

    NiParticleSystemPtr spClone = NiDynamicCast<NiParticleSystem>(m_spSystem->Clone());
    ASSERT_TRUE(spClone);
    auto* pkManager = NiDynamicCast<NiPSysColliderManager>(spClone->GetModifierAt(0));
    ASSERT_TRUE(pkManager);
    NiPSysCollider* pkFirst = pkManager->GetColliders();
    ASSERT_TRUE(pkFirst && pkFirst != spFirst.Get() && pkFirst->GetNext());
    auto* pkSecond = NiDynamicCast<NiPSysSphericalCollider>(pkFirst->GetNext());
    ASSERT_TRUE(pkSecond);
    EXPECT_EQ(pkFirst->GetManager(), pkManager);
    EXPECT_EQ(pkSecond->GetManager(), pkManager);
    EXPECT_EQ(pkSecond->GetSpawnModifier(), spClone->GetModifierAt(1));
    EXPECT_EQ(pkSecond->GetRadius(), 3.0f);
    EXPECT_EQ(pkSecond->GetBounce(), 0.5f);
    EXPECT_EQ(pkFirst->GetColliderObj(), spFirst->GetColliderObj());  // not cloned: the same node
    EXPECT_TRUE(m_spManager->IsEqual(pkManager));
}

}  // namespace psys_colliders_test
