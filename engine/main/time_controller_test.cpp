#include "engine/main/time_controller.h"

#include "engine/main/alpha_property.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"
#include "tools/nif/test_scene_objects.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace time_controller_test {

using TimeControllerTest = NiStreamTest;

struct ScaledCase {
    const char* pcName;
    float fLo, fHi;
    NiTimeController::CycleType eCycle;
    bool bBackwards;
    float fScaled;
    float fExpected;
};

// Evaluates once at the given time with frequency 1 and phase 0 (the scaled
// time of a first APP_TIME evaluation is the time itself).
TEST_F(TimeControllerTest, CycleTypesFoldAndClampTheScaledTime) {
    const ScaledCase akCases[] = {
        {"loop inside", 1, 3, NiTimeController::LOOP, false, 2.0f, 2.0f},
        {"loop above", 1, 3, NiTimeController::LOOP, false, 4.5f, 2.5f},
        {"loop below", 1, 3, NiTimeController::LOOP, false, 0.5f, 2.5f},
        {"reverse at low", 1, 3, NiTimeController::REVERSE, false, 1.0f, 1.0f},
        {"reverse coming back", 1, 3, NiTimeController::REVERSE, false, 4.0f, 2.0f},
        {"reverse second lap", 1, 3, NiTimeController::REVERSE, false, 5.5f, 1.5f},
        {"clamp above", 1, 3, NiTimeController::CLAMP, false, 10.0f, 3.0f},
        {"clamp below", 1, 3, NiTimeController::CLAMP, false, -2.0f, 1.0f},
        {"clamp backwards", 1, 3, NiTimeController::CLAMP, true, 10.0f, 1.0f},
        {"loop backwards", 1, 3, NiTimeController::LOOP, true, 2.5f, 1.5f},
        {"loop empty range", 2, 2, NiTimeController::LOOP, false, 7.0f, 2.0f},
        {"reverse empty range", 2, 2, NiTimeController::REVERSE, false, 7.0f, 2.0f},
        {"unset range", FLT_MAX, -FLT_MAX, NiTimeController::LOOP, false, 7.0f, -FLT_MAX},
    };
    for (const ScaledCase& k : akCases) {
        NiRefPtr<NiTestController> sp = new NiTestController;
        sp->SetBeginKeyTime(k.fLo);
        sp->SetEndKeyTime(k.fHi);
        sp->SetCycleType(k.eCycle);
        sp->SetPlayBackwards(k.bBackwards);
        EXPECT_FLOAT_EQ(sp->ComputeScaledTime(k.fScaled), k.fExpected) << k.pcName;
    }
}

TEST_F(TimeControllerTest, FrequencyPhaseAndAnimType) {
    struct Case {
        NiTimeController::AnimType eType;
        float fFirst;
        float fSecond;
    };
    for (Case k :
         {Case{NiTimeController::APP_TIME, 7.0f, 9.0f}, Case{NiTimeController::APP_INIT, 1.0f, 3.0f}}) {
        NiRefPtr<NiTestController> sp = new NiTestController;
        sp->SetBeginKeyTime(0.0f);
        sp->SetEndKeyTime(10.0f);
        sp->SetFrequency(2.0f);
        sp->SetPhase(1.0f);
        sp->SetAnimType(k.eType);
        EXPECT_FLOAT_EQ(sp->ComputeScaledTime(3.0f), k.fFirst);
        EXPECT_FLOAT_EQ(sp->ComputeScaledTime(4.0f), k.fSecond);
        EXPECT_EQ(sp->GetStartTime(), 3.0f);
        sp->Stop();
        EXPECT_FALSE(sp->GetActive());
        EXPECT_EQ(sp->GetLastTime(), -FLT_MAX);
        sp->Start(8.0f);
        EXPECT_TRUE(sp->GetActive());
        EXPECT_EQ(sp->GetStartTime(), k.eType == NiTimeController::APP_INIT ? 8.0f : 3.0f);
    }
    NiRefPtr<NiTestController> sp = new NiTestController;
    EXPECT_EQ(sp->GetFlags(), 0x004C);
    EXPECT_EQ(sp->GetCycleType(), NiTimeController::CLAMP);
    EXPECT_TRUE(sp->GetActive());
}

TEST_F(TimeControllerTest, TargetsAndChains) {
    NiRefPtr<NiTestNamedObject> spA = new NiTestNamedObject, spB = new NiTestNamedObject;
    NiRefPtr<NiTestController> spFirst = new NiTestController, spSecond = new NiTestController;
    spFirst->SetTarget(spA);
    spSecond->SetTarget(spA);
    EXPECT_EQ(spA->GetControllers(), spSecond.Get());
    EXPECT_EQ(spSecond->GetNext(), spFirst.Get());
    EXPECT_EQ(NiTimeController::GetChainLength(spA->GetControllers()), 2u);
    EXPECT_EQ(NiTimeController::GetChainLength(nullptr), 0u);
    spSecond->SetTarget(spA);
    EXPECT_EQ(NiTimeController::GetChainLength(spA->GetControllers()), 2u);
    spA->AddController(spFirst);
    EXPECT_EQ(NiTimeController::GetChainLength(spA->GetControllers()), 2u);
    spFirst->SetTarget(spB);
    EXPECT_EQ(spA->GetControllers(), spSecond.Get());
    EXPECT_EQ(spSecond->GetNext(), nullptr);
    EXPECT_EQ(spB->GetControllers(), spFirst.Get());
    spFirst->SetTarget(nullptr);
    EXPECT_EQ(spB->GetControllers(), nullptr);
    EXPECT_EQ(spFirst->GetTarget(), nullptr);
}

TEST_F(TimeControllerTest, OldFilesClearFlagBitFive) {
    struct Case {
        std::uint32_t uiVersion;
        std::uint16_t usExpected;
    };
    for (Case k : {Case{NifVersion(10, 1, 0, 108), 0x005F}, Case{NifVersion(10, 1, 0, 109), 0x007F},
                   Case{NifVersion(20, 3, 0, 9), 0x007F}}) {
        NifFixtureWriter kFile(k.uiVersion);
        std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
        std::uint16_t usCtrl = kFile.AddClass("NiTestController");
        kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "t", 0, {}, NIF_NULL_LINK, {}, 1));
        NifControllerBase kBase;
        kBase.m_usFlags = 0x00FF;
        kBase.m_fFrequency = 2.0f;
        kBase.m_uiTargetLink = 0;
        kFile.AddObject(usCtrl, NifWriteTestController(kFile, 3, kBase));
        kFile.AddTopObject(0);
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        auto* pkTarget = NiDynamicCast<NiTestNamedObject>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkTarget, nullptr);
        auto* pkCtrl = NiDynamicCast<NiTestController>(pkTarget->GetControllers());
        ASSERT_NE(pkCtrl, nullptr);
        EXPECT_EQ(pkCtrl->GetFlags(), k.usExpected);
        EXPECT_EQ(pkCtrl->GetFrequency(), 2.0f);
        EXPECT_EQ(pkCtrl->GetTarget(), pkTarget);
        EXPECT_EQ(pkCtrl->GetLastTime(), -FLT_MAX);
    }
}

TEST_F(TimeControllerTest, ChainSavesAndClonesTargetingTheClone) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    NiRefPtr<NiTestController> spA = new NiTestController, spB = new NiTestController;
    spB->m_uiTag = 2;
    spB->SetTarget(sp);
    spA->m_uiTag = 1;
    spA->SetTarget(sp);
    spA->SetPhase(0.5f);
    NiObjectPtr spLoaded = SaveAndLoad(sp);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(sp->IsEqual(spLoaded));
    auto* pkLoaded = static_cast<NiTestNamedObject*>(spLoaded.Get());
    ASSERT_EQ(NiTimeController::GetChainLength(pkLoaded->GetControllers()), 2u);
    EXPECT_EQ(pkLoaded->GetControllers()->GetNext()->GetTarget(), pkLoaded);

    NiObjectPtr spClone = sp->Clone();
    auto* pkClone = static_cast<NiTestNamedObject*>(spClone.Get());
    NiTimeController* pkFirst = pkClone->GetControllers();
    ASSERT_NE(pkFirst, nullptr);
    ASSERT_NE(pkFirst->GetNext(), nullptr);
    EXPECT_EQ(static_cast<NiTestController*>(pkFirst)->m_uiTag, 1u);
    EXPECT_EQ(static_cast<NiTestController*>(pkFirst->GetNext())->m_uiTag, 2u);
    EXPECT_EQ(pkFirst->GetTarget(), pkClone);
    EXPECT_EQ(pkFirst->GetNext()->GetTarget(), pkClone);
    EXPECT_EQ(pkFirst->GetPhase(), 0.5f);
}

TEST_F(TimeControllerTest, StartAnimationsReachesPropertiesAndChildren) {
    NiNodePtr spRoot = new NiNode;
    NiRefPtr<NiTestLeaf> spLeaf = new NiTestLeaf;
    spRoot->AttachChild(spLeaf);
    NiRefPtr<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spLeaf->AttachProperty(spAlpha);
    NiRefPtr<NiTestController> spOnProperty = new NiTestController, spOnLeaf = new NiTestController;
    spOnProperty->SetTarget(spAlpha);
    spOnLeaf->SetTarget(spLeaf);
    spOnProperty->SetAnimType(NiTimeController::APP_INIT);
    spOnProperty->Stop();
    spOnLeaf->Stop();
    NiTimeController::StartAnimations(spRoot, 4.0f);
    EXPECT_TRUE(spOnProperty->GetActive());
    EXPECT_TRUE(spOnLeaf->GetActive());
    EXPECT_EQ(spOnProperty->GetStartTime(), 4.0f);

    spRoot->Update(6.0f);
    EXPECT_EQ(spOnProperty->m_fLastUpdate, 6.0f);
    EXPECT_EQ(spOnLeaf->m_fLastUpdate, 6.0f);
    spRoot->Update(7.0f, false);
    EXPECT_EQ(spOnLeaf->m_fLastUpdate, 6.0f);
    spRoot->UpdateControllers(8.0f);
    EXPECT_EQ(spOnLeaf->m_fLastUpdate, 8.0f);
}

TEST_F(TimeControllerTest, ViewerLines) {
    NiRefPtr<NiTestController> sp = new NiTestController;
    sp->SetFlags(0x0006);
    NiViewerStringsArray kLines;
    sp->GetViewerStrings(&kLines);
    ASSERT_GE(kLines.GetSize(), 12u);
    EXPECT_STREQ(kLines.GetAt(0), "--- NiTimeController ---");
    EXPECT_STREQ(kLines.GetAt(8), "anim type = APP_TIME");
    EXPECT_STREQ(kLines.GetAt(9), "cycle type = UNKNOWN!!!");
    EXPECT_STREQ(kLines.GetAt(10), "Active = false");
}

}  // namespace time_controller_test
