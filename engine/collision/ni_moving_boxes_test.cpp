#include "engine/collision/ni_box.h"

#include <gtest/gtest.h>

namespace {

NiBox MovingBoxAt(const NiPoint3& kCenter) {
    NiBox kBox;
    kBox.m_kCenter = kCenter;
    return kBox;
}

const NiPoint3 g_kRest(0.0f, 0.0f, 0.0f);

}  // namespace

TEST(NiMovingBoxesTest, BoxesAtRest) {
    const NiBox kA = MovingBoxAt(NiPoint3(0, 0, 0));
    const NiBox kOverlap = MovingBoxAt(NiPoint3(1.5f, 0.5f, 0));
    EXPECT_TRUE(NiBox::TestMovingBoxes(kA, kOverlap, g_kRest, g_kRest, 1.0f));
    float fTime = -1.0f;
    NiPoint3 kPoint(7, 7, 7);
    EXPECT_TRUE(NiBox::FindMovingBoxes(kA, kOverlap, g_kRest, g_kRest, 1.0f, fTime, kPoint));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_TRUE(kPoint == NiPoint3(7, 7, 7));

    const NiBox kApart = MovingBoxAt(NiPoint3(2.5f, 0, 0));
    EXPECT_FALSE(NiBox::TestMovingBoxes(kA, kApart, g_kRest, g_kRest, 1.0f));
    EXPECT_FALSE(NiBox::FindMovingBoxes(kA, kApart, g_kRest, g_kRest, 1.0f, fTime, kPoint));
}

TEST(NiMovingBoxesTest, HeadOnMeetsAfterGapOverSpeed) {
    const NiBox kA = MovingBoxAt(NiPoint3(0, 0, 0));
    const NiBox kB = MovingBoxAt(NiPoint3(5, 0, 0));  // gap 3
    const NiPoint3 kVB(-2, 0, 0);
    float fTime = -1.0f;
    NiPoint3 kPoint;
    ASSERT_TRUE(NiBox::FindMovingBoxes(kA, kB, g_kRest, kVB, 2.0f, fTime, kPoint));
    EXPECT_FLOAT_EQ(fTime, 1.5f);
    // The middle of B's face towards A.
    EXPECT_TRUE(kPoint == NiPoint3(1, 0, 0));
    EXPECT_TRUE(NiBox::TestMovingBoxes(kA, kB, g_kRest, kVB, 1.5f));
    // Touching only after the interval.
    EXPECT_FALSE(NiBox::TestMovingBoxes(kA, kB, g_kRest, kVB, 1.4f));
    EXPECT_FALSE(NiBox::FindMovingBoxes(kA, kB, g_kRest, kVB, 1.4f, fTime, kPoint));
    // Sliding past with a gap on y that stays above the radii.
    const NiBox kBeside = MovingBoxAt(NiPoint3(5, 2.5f, 0));
    EXPECT_FALSE(NiBox::TestMovingBoxes(kA, kBeside, g_kRest, NiPoint3(-10, 0, 0), 1.0f));
}

TEST(NiMovingBoxesTest, EqualEntryTimesLetTheEarlierAxisDecide) {
    const NiBox kA = MovingBoxAt(NiPoint3(0, 0, 0));
    const NiBox kB = MovingBoxAt(NiPoint3(3, 3, 0));
    float fTime = -1.0f;
    NiPoint3 kPoint;
    ASSERT_TRUE(NiBox::FindMovingBoxes(kA, kB, g_kRest, NiPoint3(-1, -1, 0), 2.0f, fTime, kPoint));
    EXPECT_FLOAT_EQ(fTime, 1.0f);
    // Axis A0 decides: B's face towards A along x (its middle, since the
    // boxes are aligned), at time 1.
    EXPECT_TRUE(kPoint == NiPoint3(1, 2, 0));
}
