// The emitter controller: constant and keyed activity, wrapping, rates of
// zero and interpolators swapped by a sequence.
#include "engine/animation/interpolators.h"
#include "engine/animation/key_interpolators.h"
#include "engine/engine_testutil.h"
#include "engine/particles/psys_controllers.h"
#include "engine/particles/psys_emitter.h"
#include "engine/particles/psys_testutil.h"

#include <gtest/gtest.h>

#include <vector>

namespace psys_emitter_ctlr_test {

using PSysEmitterCtlrTest = NiEngineTest;

// Records each batch it is asked to emit.
class RecordingEmitter : public NiPSysEmitter {
public:
    void EmitParticles(float fTime, std::uint16_t usCount, const float* pfAges) override {
        m_kBatches.emplace_back(pfAges, pfAges + usCount);
    }
    void ComputeInitialPosition(NiPoint3&, NiParticleInfo&) override {}
    std::vector<std::vector<float>> m_kBatches;
};

struct CtlrRig {
    NiParticleSystemPtr m_spSystem;
    NiRefPtr<RecordingEmitter> m_spEmitter;
    NiRefPtr<NiPSysEmitterCtlr> m_spCtlr;

    CtlrRig(NiInterpolator* pkRate, NiInterpolator* pkActive) {
        m_spSystem = NiMakeTestSystem(16);
        m_spEmitter = new RecordingEmitter;
        m_spEmitter->SetName("Emitter");
        m_spSystem->AddModifier(m_spEmitter);
        m_spCtlr = new NiPSysEmitterCtlr;
        m_spCtlr->SetModifierName("Emitter");
        m_spCtlr->SetSlotInterpolator(pkRate, 0);
        m_spCtlr->SetSlotInterpolator(pkActive, 1);
        m_spCtlr->SetBeginKeyTime(0.0f);
        m_spCtlr->SetEndKeyTime(100.0f);
        m_spCtlr->SetActive(true);
        m_spCtlr->SetTarget(m_spSystem);
    }
    ~CtlrRig() { m_spCtlr->SetTarget(nullptr); }
    std::size_t Emitted() const {
        std::size_t uiCount = 0;
        for (const auto& kBatch : m_spEmitter->m_kBatches) {
            uiCount += kBatch.size();
        }
        return uiCount;
    }
};

NiFloatInterpolator* KeyedRate(float fFrom, float fTo, float fRate) {
    auto* pk = static_cast<NiFloatKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY)(2));
    pk[0].m_fTime = fFrom;
    pk[1].m_fTime = fTo;
    pk[0].m_fValue = fRate;
    pk[1].m_fValue = fRate;
    auto* pkData = new NiFloatData;
    pkData->ReplaceKeys(pk, 2, NiAnimationKey::LINKEY);
    return new NiFloatInterpolator(pkData);
}

NiBoolInterpolator* OnRun(float fOn, float fOff) {
    auto* pk = static_cast<NiBoolKeyHold*>(
        NiKeyOperations::NewKeys(NiAnimationKey::BOOLKEY, NiAnimationKey::HOLDKEY)(3));
    const float afTimes[3] = {0.0f, fOn, fOff};
    const bool abValues[3] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        pk[i].m_fTime = afTimes[i];
        pk[i].m_bBool = abValues[i];
    }
    auto* pkData = new NiBoolData;
    pkData->ReplaceKeys(pk, 3, NiAnimationKey::HOLDKEY);
    return new NiBoolInterpolator(pkData);
}

TEST_F(PSysEmitterCtlrTest, ConstantRateEmitsByElapsedTimeWithExactAges) {
    CtlrRig kRig(new NiFloatInterpolator(10.0f), new NiBoolInterpolator(true));
    EXPECT_TRUE(kRig.m_spCtlr->IsTargetTypeSupported());
    kRig.m_spCtlr->Update(1.0f);
    ASSERT_EQ(kRig.Emitted(), 10u);  // the whole window up to the first time
    kRig.m_spCtlr->Update(1.25f);
    ASSERT_EQ(kRig.m_spEmitter->m_kBatches.size(), 2u);
    const std::vector<float>& kAges = kRig.m_spEmitter->m_kBatches[1];
    ASSERT_EQ(kAges.size(), 2u);
    EXPECT_NEAR(kAges[0], 0.15f, 1e-5f);
    EXPECT_NEAR(kAges[1], 0.05f, 1e-5f);
}

TEST_F(PSysEmitterCtlrTest, RateZeroOrInactiveEmitsNothing) {
    CtlrRig kZero(new NiFloatInterpolator(0.0f), new NiBoolInterpolator(true));
    kZero.m_spCtlr->Update(1.0f);
    kZero.m_spCtlr->Update(2.0f);
    EXPECT_EQ(kZero.Emitted(), 0u);

    CtlrRig kOff(new NiFloatInterpolator(10.0f), new NiBoolInterpolator(false));
    kOff.m_spCtlr->Update(1.0f);
    EXPECT_EQ(kOff.Emitted(), 0u);
    EXPECT_EQ(kOff.m_spCtlr->GetLastEmissionTime(), NiPSysEmitterCtlr::NO_TIME);
}

TEST_F(PSysEmitterCtlrTest, AKeyRunBetweenUpdatesEmits) {
    CtlrRig kRig(new NiFloatInterpolator(10.0f), OnRun(2.0f, 2.5f));
    kRig.m_spCtlr->Update(1.0f);  // records the start
    EXPECT_EQ(kRig.Emitted(), 0u);
    kRig.m_spCtlr->Update(3.0f);
    ASSERT_EQ(kRig.m_spEmitter->m_kBatches.size(), 1u);
    const std::vector<float>& kAges = kRig.m_spEmitter->m_kBatches[0];
    ASSERT_EQ(kAges.size(), 5u);
    EXPECT_NEAR(kAges[0], 0.4f, 1e-5f);
    EXPECT_NEAR(kAges[4], 0.0f, 1e-5f);
}

TEST_F(PSysEmitterCtlrTest, AWrapEmitsBothEnds) {
    CtlrRig kRig(KeyedRate(0.0f, 1.0f, 10.0f), new NiBoolInterpolator(true));
    kRig.m_spCtlr->SetCycleType(NiTimeController::LOOP);
    kRig.m_spCtlr->SetEndKeyTime(1.0f);
    kRig.m_spCtlr->Update(0.5f);
    EXPECT_EQ(kRig.Emitted(), 5u);
    kRig.m_spCtlr->Update(1.25f);  // loops to 0.25
    ASSERT_EQ(kRig.m_spEmitter->m_kBatches.size(), 3u);
    EXPECT_EQ(kRig.m_spEmitter->m_kBatches[1].size(), 5u);  // (0.5, 1]
    EXPECT_EQ(kRig.m_spEmitter->m_kBatches[2].size(), 2u);  // (0, 0.25]
}

TEST_F(PSysEmitterCtlrTest, ASwappedSequenceInterpolatorEmitsNothing) {
    NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    NiRefPtr<NiFloatInterpolator> spFirst = new NiFloatInterpolator(10.0f);
    spBlend->AddItem(spFirst, 1.0f, 0, 1.0f);
    CtlrRig kRig(spBlend, new NiBoolInterpolator(true));
    kRig.m_spCtlr->SetManagerControlled(true);
    spBlend->SetItemTime(0, 1.0f);
    kRig.m_spCtlr->Update(1.0f);
    EXPECT_EQ(kRig.Emitted(), 0u);
    spBlend->SetItemTime(0, 2.0f);
    kRig.m_spCtlr->Update(2.0f);
    EXPECT_EQ(kRig.Emitted(), 10u);

    spBlend->RemoveItem(0);
    spBlend->AddItem(new NiFloatInterpolator(10.0f), 1.0f, 0, 1.0f);
    spBlend->SetItemTime(0, 3.0f);
    kRig.m_spCtlr->Update(3.0f);
    EXPECT_EQ(kRig.Emitted(), 10u);
}

TEST_F(PSysEmitterCtlrTest, SlotsByNameAndKindAndStop) {
    NiRefPtr<NiPSysEmitterCtlr> spCtlr = new NiPSysEmitterCtlr;
    EXPECT_EQ(spCtlr->GetSlotCount(), 2u);
    EXPECT_STREQ(spCtlr->GetSlotName(0), "BirthRate");
    EXPECT_STREQ(spCtlr->GetSlotName(1), "EmitterActive");
    EXPECT_EQ(spCtlr->GetSlotName(2), nullptr);
    EXPECT_EQ(spCtlr->FindSlotByName("EmitterActive"), 1u);
    EXPECT_EQ(spCtlr->FindSlotByName("Other"), NiInterpController::INVALID_SLOT);
    NiRefPtr<NiInterpolator> spFloat = new NiFloatInterpolator(1.0f);
    NiRefPtr<NiInterpolator> spBool = new NiBoolInterpolator(true);
    EXPECT_TRUE(spCtlr->IsInterpolatorSupported(spFloat, 0));
    EXPECT_FALSE(spCtlr->IsInterpolatorSupported(spBool, 0));
    EXPECT_TRUE(spCtlr->IsInterpolatorSupported(spBool, 1));
    EXPECT_FALSE(spCtlr->IsInterpolatorSupported(spFloat, 2));
    NiRefPtr<NiInterpolator> spPose = spCtlr->MakePoseInterpolator(1);
    EXPECT_TRUE(NiIsKindOf<NiBoolInterpolator>(spPose.Get()));
    EXPECT_EQ(spCtlr->MakePoseInterpolator(2), nullptr);

    CtlrRig kRig(new NiFloatInterpolator(10.0f), new NiBoolInterpolator(true));
    kRig.m_spCtlr->Update(1.0f);
    EXPECT_EQ(kRig.m_spCtlr->GetLastEmissionTime(), 1.0f);
    kRig.m_spCtlr->Stop();
    EXPECT_FALSE(kRig.m_spCtlr->GetActive());
    EXPECT_EQ(kRig.m_spCtlr->GetLastEmissionTime(), NiPSysEmitterCtlr::NO_TIME);
}

}  // namespace psys_emitter_ctlr_test
