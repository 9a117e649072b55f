#include "objects/support/progress_tracker.h"

#include <gtest/gtest.h>

#include <memory>

TEST(FlagProgressTracker, RecordsBitsInAnyOrder) {
    FlagProgressTracker tracker;
    EXPECT_FALSE(tracker.Test(1, 0));
    EXPECT_TRUE(tracker.Advance(1));
    EXPECT_TRUE(tracker.Test(1, 0));
    EXPECT_FALSE(tracker.Test(1, 1));
}

TEST(FlagProgressTracker, AdvanceWithAKnownBitStillSetsTheOthers) {
    FlagProgressTracker tracker;
    tracker.Set(1);
    EXPECT_FALSE(tracker.Advance(0x1F));
    EXPECT_EQ(tracker.GetValue(), 0x1Fu);
    EXPECT_TRUE(tracker.Test(4, 0x20));
}

TEST(FlagProgressTracker, AdvanceByNoBitsIsTrueAndChangesNothing) {
    FlagProgressTracker tracker;
    tracker.Set(0x40);
    EXPECT_TRUE(tracker.Advance(0));
    EXPECT_EQ(tracker.GetValue(), 0x40u);
}

TEST(StepProgressTracker, StepsComeOnlyInOrder) {
    StepProgressTracker tracker;
    EXPECT_FALSE(tracker.Advance(2));
    EXPECT_EQ(tracker.GetValue(), 0u);
    EXPECT_TRUE(tracker.Advance(1));
    EXPECT_TRUE(tracker.Advance(2));
    EXPECT_EQ(tracker.GetValue(), 2u);
    EXPECT_FALSE(tracker.Advance(2));
}

TEST(StepProgressTracker, SetThenAdvanceAndTestTheHalfOpenRange) {
    std::unique_ptr<ProgressTracker> tracker = std::make_unique<StepProgressTracker>();
    tracker->Set(5);
    EXPECT_TRUE(tracker->Advance(6));
    EXPECT_FALSE(tracker->Test(3, 6));
    EXPECT_TRUE(tracker->Test(3, 7));
    EXPECT_FALSE(tracker->Test(7, 3));
    EXPECT_FALSE(tracker->Test(6, 6));
}

TEST(StepProgressTracker, NegativeValueIsBelowEveryNonNegativeBound) {
    StepProgressTracker tracker;
    tracker.Set(static_cast<std::uint32_t>(-4));
    EXPECT_FALSE(tracker.Test(0, 10));
    EXPECT_TRUE(tracker.Test(static_cast<std::uint32_t>(-5), 0));
}
