// The particle system: modifier order, the update and its reset, world
// space, equality and cloning; the particle data's added and removed
// particles.
#include "engine/engine_testutil.h"
#include "engine/main/node.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_controllers.h"
#include "engine/particles/psys_life_modifiers.h"
#include "engine/particles/psys_testutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace particle_system_test {

using ParticleSystemTest = NiEngineTest;

// Records what the system asks of it.
class NiRecordingModifier : public NiPSysModifier {
    NiDeclareRTTI;

public:
    NiRecordingModifier(const char* pcName, std::uint32_t uiOrder) : NiPSysModifier(pcName, uiOrder) {}

    void Update(float fTime, NiPSysData* pkData) override {
        ++m_iUpdates;
        m_fSeenLastUpdate = m_pkTarget ? m_pkTarget->GetLastUpdateTime() : 0.0f;
        m_usSeenActive = pkData->GetActiveVertexCount();
        m_fSeenTime = fTime;
    }
    void InitializeParticle(NiPSysData*, std::uint16_t) override { ++m_iInitialized; }
    void HandleReset() override { ++m_iResets; }

    int m_iUpdates = 0;
    int m_iInitialized = 0;
    int m_iResets = 0;
    float m_fSeenLastUpdate = 0.0f;
    float m_fSeenTime = 0.0f;
    std::uint16_t m_usSeenActive = 0;
};
NiImplementRTTI(NiRecordingModifier, NiPSysModifier);

// A modifier controller that counts the resets of its system.
class NiResetCountingCtlr : public NiPSysModifierCtlr {
    NiDeclareRTTI;

public:
    void Update(float) override {}
    NiInterpolator* MakePoseInterpolator(std::uint16_t) override { return nullptr; }
    void CopyPoseToInterpolator(NiInterpolator*, std::uint16_t) override {}
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t, bool, bool, float, std::uint8_t) override {
        return nullptr;
    }
    bool IsInterpolatorSupported(NiInterpolator*, std::uint16_t) const override { return false; }
    void GuaranteeTimeRange(float, float) override {}
    void HandleSystemReset() override { ++m_iResets; }

    int m_iResets = 0;
};
NiImplementRTTI(NiResetCountingCtlr, NiPSysModifierCtlr);

std::vector<std::string> Names(const NiParticleSystem* pkSystem) {
    std::vector<std::string> kNames;
    for (std::uint32_t i = 0; i < pkSystem->GetModifierCount(); ++i) {
        kNames.emplace_back(pkSystem->GetModifierAt(i)->GetName().c_str());
    }
    return kNames;
}

TEST_F(ParticleSystemTest, ModifiersAreSortedByOrderAndEqualOrdersKeepTheirArrival) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    spSystem->AddModifier(new NiRecordingModifier("b", 20));
    spSystem->AddModifier(new NiRecordingModifier("a", 10));
    spSystem->AddModifier(new NiRecordingModifier("c", 20));
    spSystem->AddModifier(new NiRecordingModifier("z", 0));
    spSystem->AddModifier(nullptr);
    EXPECT_EQ(Names(spSystem), (std::vector<std::string>{"z", "a", "b", "c"}));
    EXPECT_EQ(spSystem->GetModifierAt(0)->GetSystemPointer(), spSystem.Get());
    EXPECT_EQ(spSystem->GetModifierAt(4), nullptr);
}

TEST_F(ParticleSystemTest, FirstUpdateSeesNoElapsedTimeAndInactiveModifiersAreSkipped) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    NiRefPtr<NiRecordingModifier> spOn = new NiRecordingModifier("on", 1);
    NiRefPtr<NiRecordingModifier> spOff = new NiRecordingModifier("off", 2);
    spOff->SetActive(false);
    spSystem->AddModifier(spOn);
    spSystem->AddModifier(spOff);
    EXPECT_EQ(spSystem->GetLastUpdateTime(), NiParticleSystem::NEVER_UPDATED);

    spSystem->UpdateSystem(2.0f);
    EXPECT_EQ(spOn->m_iUpdates, 1);
    EXPECT_EQ(spOn->m_fSeenLastUpdate, 2.0f);
    EXPECT_EQ(spOff->m_iUpdates, 0);
    spSystem->UpdateSystem(3.0f);
    EXPECT_EQ(spOn->m_fSeenLastUpdate, 2.0f);  // the previous update's time
    EXPECT_EQ(spSystem->GetLastUpdateTime(), 3.0f);
    EXPECT_NE(spSystem->GetPSysData()->GetDirtyFlags() & NiGeometryData::COLOR_MASK, 0);

    spSystem->InitializeParticle(0);
    EXPECT_EQ(spOn->m_iInitialized, 1);
    EXPECT_EQ(spOff->m_iInitialized, 1);
}

TEST_F(ParticleSystemTest, TimeRunningBackwardsEmptiesTheSystemAndResetsEveryone) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    NiRefPtr<NiRecordingModifier> spFirst = new NiRecordingModifier("first", 1);
    NiRefPtr<NiRecordingModifier> spSecond = new NiRecordingModifier("second", 2);
    spSecond->SetActive(false);
    spSystem->AddModifier(spFirst);
    spSystem->AddModifier(spSecond);
    NiRefPtr<NiResetCountingCtlr> spCtlr = new NiResetCountingCtlr;
    spCtlr->SetTarget(spSystem);
    NiPSysData* pkData = spSystem->GetPSysData();
    NiAddTestParticle(pkData, {});
    NiAddTestParticle(pkData, {});
    pkData->AddParticle();

    spSystem->UpdateSystem(5.0f);
    EXPECT_EQ(spFirst->m_usSeenActive, 3u);
    EXPECT_EQ(spFirst->m_iResets, 0);

    spSystem->UpdateSystem(1.0f);
    EXPECT_EQ(pkData->GetActiveVertexCount(), 0u);
    EXPECT_EQ(spFirst->m_usSeenActive, 0u);
    EXPECT_EQ(spFirst->m_iResets, 1);
    EXPECT_EQ(spSecond->m_iResets, 1);  // inactive ones too
    EXPECT_EQ(spCtlr->m_iResets, 1);
    EXPECT_EQ(spFirst->m_fSeenLastUpdate, 1.0f);  // a first update again

    spSystem->SetResetRequested(true);
    spSystem->UpdateSystem(2.0f);
    EXPECT_EQ(spFirst->m_iResets, 2);
    EXPECT_FALSE(spSystem->GetResetRequested());
    spCtlr->SetTarget(nullptr);
}

TEST_F(ParticleSystemTest, MovingAWorldSpaceSystemLeavesItsParticlesInPlace) {
    NiNodePtr spRoot = new NiNode;
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    spRoot->AttachChild(spSystem);
    NiPSysData* pkData = spSystem->GetPSysData();
    NiAddTestParticle(pkData, {NiPoint3(1, 2, 3)});
    pkData->SetBound(NiBound(NiPoint3(1, 0, 0), 2.0f));
    spRoot->SetTranslate(NiPoint3(10, 0, 0));
    spRoot->SetScale(2.0f);
    spRoot->Update(0.0f);

    // World space: the world transform is the identity apart from the scale.
    EXPECT_EQ(spSystem->GetWorldTranslate(), NiPoint3(0, 0, 0));
    EXPECT_EQ(spSystem->GetWorldScale(), 2.0f);
    EXPECT_EQ(spSystem->GetSceneWorldTransform().m_Translate, NiPoint3(10, 0, 0));
    EXPECT_EQ(pkData->GetVertices()[0], NiPoint3(1, 2, 3));
    // Without dynamic bounds the bound follows the scene transform.
    EXPECT_EQ(spSystem->GetWorldBound().GetCenter(), NiPoint3(12, 0, 0));

    spSystem->SetDynamicBounds(true);
    spRoot->SetTranslate(NiPoint3(-50, 0, 0));
    spRoot->Update(1.0f);
    EXPECT_EQ(spSystem->GetWorldBound().GetCenter(), NiPoint3(2, 0, 0));
    EXPECT_EQ(spSystem->GetWorldBound().GetRadius(), 4.0f);

    spSystem->SetWorldSpace(false);
    spRoot->Update(2.0f);
    EXPECT_EQ(spSystem->GetWorldTranslate(), NiPoint3(-50, 0, 0));
}

TEST_F(ParticleSystemTest, SelectiveUpdateIsAlwaysOnAndNeverRigid) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(1);
    bool bSelective = false;
    bool bRigid = true;
    spSystem->SetSelectiveUpdateFlags(bSelective, false, bRigid);
    EXPECT_TRUE(bSelective);
    EXPECT_FALSE(bRigid);
    EXPECT_TRUE(spSystem->GetSelectiveUpdate());
    EXPECT_TRUE(spSystem->GetSelectiveUpdateTransforms());
    EXPECT_TRUE(spSystem->GetSelectiveUpdatePropertyControllers());
    EXPECT_FALSE(spSystem->GetSelectiveUpdateRigid());
}

TEST_F(ParticleSystemTest, EqualityComparesTheModifierCountBothWays) {
    NiParticleSystemPtr spA = NiMakeTestSystem(2);
    NiParticleSystemPtr spB = NiMakeTestSystem(2);
    spA->AddModifier(new NiPSysPositionModifier);
    spB->AddModifier(new NiPSysPositionModifier);
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->AddModifier(new NiPSysGrowFadeModifier);
    EXPECT_FALSE(spA->IsEqual(spB));
    EXPECT_FALSE(spB->IsEqual(spA));
}

TEST_F(ParticleSystemTest, CloneCopiesModifiersAndDataAndPointsThemAtTheClone) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(3, true, true);
    auto* pkAge = new NiPSysAgeDeathModifier;
    pkAge->SetName("age");
    spSystem->AddModifier(pkAge);
    NiAddTestParticle(spSystem->GetPSysData(), {NiPoint3(1, 1, 1), NiPoint3(0, 2, 0), 0.5f});
    spSystem->UpdateSystem(1.0f);

    NiParticleSystemPtr spClone = NiDynamicCast<NiParticleSystem>(spSystem->Clone());
    ASSERT_TRUE(spClone);
    ASSERT_EQ(spClone->GetModifierCount(), 1u);
    EXPECT_NE(spClone->GetModifierAt(0), pkAge);
    EXPECT_EQ(spClone->GetModifierAt(0)->GetSystemPointer(), spClone.Get());
    EXPECT_NE(spClone->GetPSysData(), spSystem->GetPSysData());
    EXPECT_EQ(spClone->GetLastUpdateTime(), 1.0f);
    EXPECT_TRUE(spClone->IsEqual(spSystem));
    EXPECT_TRUE(spClone->GetPSysData()->IsEqual(spSystem->GetPSysData()));
    spSystem = nullptr;
    EXPECT_EQ(spClone->GetModifierAt(0)->GetSystemPointer(), spClone.Get());
}

TEST_F(ParticleSystemTest, ADyingSystemClearsTheBackPointersOfItsModifiers) {
    NiRefPtr<NiPSysBoundUpdateModifier> spBound = new NiPSysBoundUpdateModifier;
    {
        NiParticleSystemPtr spSystem = NiMakeTestSystem(1);
        spSystem->AddModifier(spBound);
        EXPECT_TRUE(spSystem->GetDynamicBounds());
    }
    EXPECT_EQ(spBound->GetSystemPointer(), nullptr);
}

// ---- particle data

TEST_F(ParticleSystemTest, ResolvingFillsTheGapThatRemovalsLeft) {
    struct Case {
        int iLive;
        int iAdded;
        std::vector<int> kRemoved;  // indices removed after the additions
        int iExpected;
    };
    const Case akCases[] = {
        {5, 3, {}, 8}, {5, 3, {1}, 7}, {5, 2, {0, 0, 0}, 4}, {5, 1, {4, 3, 2}, 3}, {3, 0, {0}, 2},
    };
    for (const Case& kCase : akCases) {
        NiRefPtr<NiPSysData> spData = new NiPSysData(10, false, false);
        for (int i = 0; i < kCase.iLive; ++i) {
            NiAddTestParticle(spData, {NiPoint3(static_cast<float>(i), 0, 0)});
        }
        for (int i = 0; i < kCase.iAdded; ++i) {
            std::uint16_t usSlot = spData->AddParticle();
            spData->GetVertices()[usSlot] = NiPoint3(100.0f + static_cast<float>(i), 0, 0);
        }
        for (int iIndex : kCase.kRemoved) {
            spData->RemoveParticle(static_cast<std::uint16_t>(iIndex));
        }
        spData->ResolveAddedParticles();
        ASSERT_EQ(spData->GetActiveVertexCount(), kCase.iExpected) << kCase.iLive << "/" << kCase.iAdded;
        int iNew = 0;
        for (int i = 0; i < kCase.iExpected; ++i) {
            iNew += spData->GetVertices()[i].x >= 100.0f ? 1 : 0;
        }
        EXPECT_EQ(iNew, kCase.iAdded) << "every added particle is live";
        EXPECT_EQ(spData->GetAddedParticleCount(), 0u);
        EXPECT_EQ(spData->GetAddedParticlesBase(), kCase.iExpected);
    }
}

TEST_F(ParticleSystemTest, RemovingMovesTheLastRecordAndSpeedIntoTheSlot) {
    NiRefPtr<NiPSysData> spData = new NiPSysData(4, true, true);
    NiAddTestParticle(spData, {NiPoint3(1, 0, 0), NiPoint3(1, 0, 0), 1.0f});
    NiAddTestParticle(spData, {NiPoint3(2, 0, 0), NiPoint3(2, 0, 0), 2.0f});
    NiAddTestParticle(spData, {NiPoint3(3, 0, 0), NiPoint3(3, 0, 0), 3.0f});
    spData->GetRotationSpeeds()[2] = 7.0f;
    spData->RemoveParticle(0);
    EXPECT_EQ(spData->GetActiveVertexCount(), 2u);
    EXPECT_EQ(spData->GetVertices()[0], NiPoint3(3, 0, 0));
    EXPECT_EQ(spData->GetParticleInfo()[0].m_fAge, 3.0f);
    EXPECT_EQ(spData->GetRotationSpeeds()[0], 7.0f);
    spData->RemoveParticle(1);  // the last one: only the count drops
    EXPECT_EQ(spData->GetActiveVertexCount(), 1u);
    spData->RemoveParticle(5);  // past the live ones: ignored
    EXPECT_EQ(spData->GetActiveVertexCount(), 1u);
}

}  // namespace particle_system_test
