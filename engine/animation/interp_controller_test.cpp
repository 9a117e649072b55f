// Interpolator controllers: the skip test, the update pattern, slots, pose
// and blend interpolators, key ranges and clones.
#include "engine/animation/interp_controller.h"
#include "engine/engine_testutil.h"
#include "engine/main/cloning_process.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

namespace interp_controller_test {

using InterpControllerTest = NiEngineTest;

// A float controller whose target value lives in the controller.
class NiTestFloatController : public NiFloatInterpController {
    NiDeclareRTTI;

public:
    float m_fTargetValue = 5.0f;
    std::uint32_t m_uiWrites = 0;

    void Update(float fTime) override {
        if (!PrepareUpdate(fTime, m_spSlotInterp) || !m_spSlotInterp) {
            return;
        }
        float fValue = 0.0f;
        if (m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue)) {
            m_fTargetValue = fValue;
            ++m_uiWrites;
        }
    }
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override { return pkTarget != nullptr; }
    void GetTargetFloatValue(float& fValue) override { fValue = m_fTargetValue; }
    NiObject* CreateClone(NiCloningProcess& kCloning) override {
        auto* pkClone = new NiTestFloatController;
        CopyMembers(pkClone, kCloning);
        return pkClone;
    }
};
NiImplementRTTI(NiTestFloatController, NiFloatInterpController);

// A pose interpolator that asks to be evaluated at every update.
class NiTestAlwaysInterpolator : public NiFloatInterpolator {
public:
    explicit NiTestAlwaysInterpolator(float f) : NiFloatInterpolator(f) {}
    bool AlwaysUpdate() const override { return true; }
};

TEST_F(InterpControllerTest, UpdatesFollowTheSkipTest) {
    NiRefPtr<NiTestNamedObject> spTarget = new NiTestNamedObject;
    NiRefPtr<NiTestFloatController> spCtlr = new NiTestFloatController;
    spCtlr->SetTarget(spTarget);
    spCtlr->SetBeginKeyTime(0.0f);
    spCtlr->SetEndKeyTime(10.0f);
    EXPECT_TRUE(spCtlr->IsTargetTypeSupported());
    EXPECT_FALSE(spCtlr->GetManagerControlled());
    spCtlr->Update(1.0f);  // no interpolator: nothing written
    EXPECT_EQ(spCtlr->m_uiWrites, 0u);

    spCtlr->SetSlotInterpolator(new NiFloatInterpolator(2.0f), 0);
    spCtlr->SetActive(false);
    spCtlr->Update(2.0f);
    EXPECT_EQ(spCtlr->m_uiWrites, 0u);  // inactive

    spCtlr->SetActive(true);
    spCtlr->Update(3.0f);
    spCtlr->Update(3.0f);
    EXPECT_EQ(spCtlr->m_uiWrites, 1u);  // the same time writes once
    EXPECT_EQ(spCtlr->m_fTargetValue, 2.0f);
    spCtlr->ForceNextUpdate();
    spCtlr->Update(3.0f);
    EXPECT_EQ(spCtlr->m_uiWrites, 2u);
    spCtlr->Update(3.0f);
    EXPECT_EQ(spCtlr->m_uiWrites, 2u);  // the force lasts one update

    // An interpolator that always updates runs at an unchanged time.
    spCtlr->SetSlotInterpolator(new NiTestAlwaysInterpolator(4.0f), 0);
    spCtlr->Update(3.0f);
    EXPECT_EQ(spCtlr->m_fTargetValue, 4.0f);

    // Manager-controlled: every call updates, at the blend's own times.
    NiRefPtr<NiBlendInterpolator> spBlend = spCtlr->MakeBlendInterpolator(0, true, false, 0.0f, 2);
    ASSERT_NE(spBlend, nullptr);
    EXPECT_TRUE(spBlend->GetManagerControlled());
    std::uint8_t ucItem = spBlend->AddItem(new NiFloatInterpolator(7.0f), 1.0f, 0, 1.0f);
    spBlend->SetItemTime(ucItem, 0.5f);
    spCtlr->SetSlotInterpolator(spBlend, 0);
    spCtlr->SetManagerControlled(true);
    std::uint32_t uiBefore = spCtlr->m_uiWrites;
    spCtlr->Update(3.0f);
    spCtlr->Update(3.0f);
    EXPECT_EQ(spCtlr->m_uiWrites, uiBefore + 2);
    EXPECT_EQ(spCtlr->m_fTargetValue, 7.0f);
    spCtlr->SetTarget(nullptr);
}

TEST_F(InterpControllerTest, SlotsPosesAndKeyRanges) {
    NiRefPtr<NiTestFloatController> spCtlr = new NiTestFloatController;
    EXPECT_EQ(spCtlr->GetSlotCount(), 1u);
    EXPECT_EQ(spCtlr->GetSlotName(0), nullptr);
    EXPECT_EQ(spCtlr->FindSlotByName("anything"), 0u);
    EXPECT_EQ(spCtlr->GetControllerID(), nullptr);
    EXPECT_FALSE(spCtlr->IsTargetTypeSupported());  // no target

    NiRefPtr<NiInterpolator> spPose = spCtlr->MakePoseInterpolator(0);
    float fValue = 0.0f;
    ASSERT_TRUE(spPose->Update(0.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 5.0f);
    spCtlr->m_fTargetValue = 6.0f;
    spCtlr->CopyPoseToInterpolator(spPose, 0);
    ASSERT_TRUE(spPose->Update(1.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 6.0f);
    NiRefPtr<NiBoolInterpolator> spBool = new NiBoolInterpolator(true);
    spCtlr->CopyPoseToInterpolator(spBool, 0);  // another class: nothing
    EXPECT_FALSE(spCtlr->IsInterpolatorSupported(spBool, 0));
    EXPECT_TRUE(spCtlr->IsInterpolatorSupported(spPose, 0));

    // Key range from the interpolator's keys; left alone when manager-controlled.
    NiRefPtr<NiFloatData> spData = new NiFloatData;
    auto* pkKeys = static_cast<NiFloatKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY)(2));
    pkKeys[0].m_fTime = 1.0f;
    pkKeys[1].m_fTime = 4.0f;
    spData->ReplaceKeys(pkKeys, 2, NiAnimationKey::LINKEY);
    spCtlr->SetSlotInterpolator(new NiFloatInterpolator(spData.Get()), 0);
    spCtlr->UpdateKeyTimeRange();
    EXPECT_EQ(spCtlr->GetBeginKeyTime(), 1.0f);
    EXPECT_EQ(spCtlr->GetEndKeyTime(), 4.0f);
    spCtlr->SetManagerControlled(true);
    spCtlr->SetSlotInterpolator(nullptr, 0);
    spCtlr->UpdateKeyTimeRange();
    EXPECT_EQ(spCtlr->GetEndKeyTime(), 4.0f);
    spCtlr->SetManagerControlled(false);
    spCtlr->UpdateKeyTimeRange();
    EXPECT_EQ(spCtlr->GetEndKeyTime(), 0.0f);
}

TEST_F(InterpControllerTest, ClonesShareAnAlreadyClonedInterpolator) {
    NiRefPtr<NiFloatInterpolator> spShared = new NiFloatInterpolator(3.0f);
    NiRefPtr<NiTestFloatController> spA = new NiTestFloatController;
    NiRefPtr<NiTestFloatController> spB = new NiTestFloatController;
    spA->SetSlotInterpolator(spShared, 0);
    spB->SetSlotInterpolator(spShared, 0);
    NiCloningProcess kCloning;
    NiRefPtr<NiTestFloatController> spCloneA =
        static_cast<NiTestFloatController*>(spA->CreateClone(kCloning));
    NiRefPtr<NiTestFloatController> spCloneB =
        static_cast<NiTestFloatController*>(spB->CreateClone(kCloning));
    ASSERT_NE(spCloneA->GetSlotInterpolator(), nullptr);
    EXPECT_NE(spCloneA->GetSlotInterpolator(), spShared.Get());
    EXPECT_EQ(spCloneA->GetSlotInterpolator(), spCloneB->GetSlotInterpolator());
    EXPECT_TRUE(spA->IsEqual(spCloneA));
}

}  // namespace interp_controller_test
