// The bool timeline interpolator's pulses and the morph task pool.
#include "engine/animation/bool_timeline_interpolator.h"
#include "engine/animation/morph_update_task.h"
#include "engine/main/stream_testutil.h"

#include <gtest/gtest.h>

namespace timeline_and_tasks_test {

using TimelineAndTasksTest = NiStreamTest;

NiBoolData* Pulse() {
    auto* pk = static_cast<NiBoolKeyHold*>(
        NiKeyOperations::NewKeys(NiAnimationKey::BOOLKEY, NiAnimationKey::HOLDKEY)(3));
    const float afTimes[3] = {0.0f, 1.0f, 1.1f};
    const bool abValues[3] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        pk[i].m_fTime = afTimes[i];
        pk[i].m_bBool = abValues[i];
    }
    auto* pkData = new NiBoolData;
    pkData->ReplaceKeys(pk, 3, NiAnimationKey::HOLDKEY);
    return pkData;
}

TEST_F(TimelineAndTasksTest, ASkippedPulseIsReportedOnce) {
    NiRefPtr<NiBoolTimelineInterpolator> spTimeline = new NiBoolTimelineInterpolator(Pulse());
    bool bValue = true;
    ASSERT_TRUE(spTimeline->Update(0.5f, nullptr, bValue));
    EXPECT_FALSE(bValue);
    ASSERT_TRUE(spTimeline->Update(1.5f, nullptr, bValue));
    EXPECT_TRUE(bValue);  // the pulse at 1.0 .. 1.1
    ASSERT_TRUE(spTimeline->Update(1.5f, nullptr, bValue));
    EXPECT_TRUE(bValue);  // the same time: the stored value
    ASSERT_TRUE(spTimeline->Update(1.6f, nullptr, bValue));
    EXPECT_FALSE(bValue);
    // Without data and never updated: false, output false.
    NiRefPtr<NiBoolTimelineInterpolator> spEmpty = new NiBoolTimelineInterpolator;
    bValue = true;
    EXPECT_FALSE(spEmpty->Update(0.0f, nullptr, bValue));
    EXPECT_FALSE(bValue);
    NiObjectPtr spLoaded = SaveAndLoad(spTimeline);
    ASSERT_NE(NiDynamicCast<NiBoolTimelineInterpolator>(spLoaded.Get()), nullptr);
    EXPECT_TRUE(spTimeline->IsEqual(spLoaded));
}

TEST_F(TimelineAndTasksTest, TheTaskPoolGrowsInDoublingBlocks) {
    NiGeomMorpherUpdateTask* apkTasks[9];
    std::uint32_t uiBefore = NiGeomMorpherUpdateTask::GetAllocatedCount();
    ASSERT_EQ(uiBefore, 0u);
    for (int i = 0; i < 8; ++i) {
        apkTasks[i] = NiGeomMorpherUpdateTask::Acquire();
    }
    EXPECT_EQ(NiGeomMorpherUpdateTask::GetAllocatedCount(), 8u);
    apkTasks[8] = NiGeomMorpherUpdateTask::Acquire();  // the ninth: a block of 16
    EXPECT_EQ(NiGeomMorpherUpdateTask::GetAllocatedCount(), 24u);
    EXPECT_EQ(NiGeomMorpherUpdateTask::GetFreeCount(), 15u);

    // A task whose target nobody else holds skips the morph and returns.
    NiRefPtr<NiGeomMorpherController> spMorpher = new NiGeomMorpherController;
    apkTasks[0]->SetController(spMorpher);
    apkTasks[0]->Execute();
    EXPECT_EQ(apkTasks[0]->GetController(), nullptr);
    for (int i = 1; i < 9; ++i) {
        apkTasks[i]->Release();
    }
    EXPECT_EQ(NiGeomMorpherUpdateTask::GetFreeCount(), 24u);
}

}  // namespace timeline_and_tasks_test
