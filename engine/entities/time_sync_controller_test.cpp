#include "engine/animation/property_controllers.h"
#include "engine/engine_testutil.h"
#include "engine/entities/time_sync_controller.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

namespace time_sync_controller_test {

class TimeSyncControllerTest : public NiEngineTest {};

TEST_F(TimeSyncControllerTest, ReusesAnExistingFloatEntry) {
    NiNodePtr spTarget = new NiNode;
    NiRefPtr<NiFloatExtraData> spEntry = new NiFloatExtraData(7.0f);
    spEntry->SetName(NiTimeSyncController::GetExtraDataName());
    ASSERT_TRUE(spTarget->AddExtraData(spEntry));
    NiRefPtr<NiTimeSyncController> sp = new NiTimeSyncController;
    sp->SetTarget(spTarget);
    EXPECT_EQ(sp->GetTimeExtraData(), spEntry);
    EXPECT_EQ(spTarget->GetExtraDataSize(), 1u);
    EXPECT_EQ(spTarget->GetControllers(), sp);
    sp->Update(0.5f);
    EXPECT_EQ(spEntry->GetValue(), 0.5f);
}

TEST_F(TimeSyncControllerTest, ANonFloatEntryLeavesTheControllerItsOwnObject) {
    NiNodePtr spTarget = new NiNode;
    NiRefPtr<NiIntegerExtraData> spEntry = new NiIntegerExtraData(3);
    spEntry->SetName(NiTimeSyncController::GetExtraDataName());
    ASSERT_TRUE(spTarget->AddExtraData(spEntry));
    NiRefPtr<NiTimeSyncController> sp = new NiTimeSyncController;
    sp->SetTarget(spTarget);
    ASSERT_NE(sp->GetTimeExtraData(), nullptr);
    EXPECT_EQ(spTarget->GetExtraDataSize(), 1u);
    EXPECT_EQ(spTarget->GetExtraData(NiTimeSyncController::GetExtraDataName()), spEntry);
    sp->Update(2.0f);
    EXPECT_EQ(sp->GetTimeExtraData()->GetValue(), 2.0f);
    EXPECT_EQ(spEntry->GetValue(), 3);
}

TEST_F(TimeSyncControllerTest, StoresTheTimeWhateverTheFrequency) {
    NiNodePtr spTarget = new NiNode;
    NiRefPtr<NiTimeSyncController> sp = new NiTimeSyncController;
    EXPECT_EQ(sp->GetBeginKeyTime(), 0.0f);
    EXPECT_EQ(sp->GetEndKeyTime(), 0.0f);
    sp->SetFrequency(3.0f);
    sp->SetPhase(1.0f);
    sp->Update(0.25f);  // no target yet: nothing
    sp->SetTarget(spTarget);
    auto* pkEntry =
        NiDynamicCast<NiFloatExtraData>(spTarget->GetExtraData(NiTimeSyncController::GetExtraDataName()));
    ASSERT_NE(pkEntry, nullptr);
    EXPECT_EQ(pkEntry->GetValue(), 0.0f);
    sp->Update(0.5f);
    EXPECT_EQ(pkEntry->GetValue(), 0.5f);
    sp->SetActive(false);
    sp->Update(0.75f);
    EXPECT_EQ(pkEntry->GetValue(), 0.5f);
    // A clone has no entry until its own target.
    NiRefPtr<NiTimeSyncController> spClone = static_cast<NiTimeSyncController*>(sp->Clone());
    EXPECT_EQ(spClone->GetTimeExtraData(), nullptr);
    EXPECT_FALSE(sp->IsTargetTypeSupported());  // a node is no geometry
}

TEST_F(TimeSyncControllerTest, SavingSkipsItButKeepsTheRestOfTheChain) {
    NiNodePtr spTarget = new NiNode;
    NiRefPtr<NiVisController> spVis = new NiVisController;
    spVis->SetTarget(spTarget);
    NiRefPtr<NiTimeSyncController> spSync = new NiTimeSyncController;
    spSync->SetTarget(spTarget);
    ASSERT_EQ(spTarget->GetControllers(), spSync);
    NiStream kOut;
    kOut.InsertObject(spTarget);
    char* pcBuffer = nullptr;
    std::uint32_t uiSize = 0;
    ASSERT_TRUE(kOut.Save(pcBuffer, uiSize));
    NiStream kIn;
    bool bLoaded = kIn.Load(pcBuffer, uiSize);
    NiFree(pcBuffer);
    ASSERT_TRUE(bLoaded);
    auto* pkLoaded = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    NiTimeController* pkFirst = pkLoaded->GetControllers();
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_TRUE(NiIsKindOf<NiVisController>(pkFirst));
    EXPECT_EQ(pkFirst->GetNext(), nullptr);
}

}  // namespace time_sync_controller_test
