#include "engine/collision/ni_box.h"

#include "engine/collision/ni_box_axes.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(NiMovingBoxesTest, NearlyParallelDecidingEdgesMeetAtTheEdgeMiddle) {
    const NiBox kA = MovingBoxAt(NiPoint3(0, 0, 0));
    NiBox kB = MovingBoxAt(NiPoint3(0.5f, 0, 3));
    // B turned by 1e-4 about z: 1 - c00^2 is about 1e-8.
    const float fC = std::cos(1e-4f), fS = std::sin(1e-4f);
    kB.m_akAxis[0] = NiPoint3(fC, fS, 0);
    kB.m_akAxis[1] = NiPoint3(-fS, fC, 0);
    const NiBoxPairAxes kAxes(kA, kB, kB.m_kCenter - kA.m_kCenter, NiPoint3(0, 0, 0));
    // Axis 7 is A0 x B0: A's top edge along x, at its middle.
    const NiPoint3 kPoint = NiBoxAxisContactPoint(kA, kB, kAxes, 7, 1, kA.m_kCenter, kB.m_kCenter);
    EXPECT_TRUE(kPoint == NiPoint3(0, 0, 1));
    // Edges across each other: the closest point of A's edge line to B's.
    NiBox kCrossed = MovingBoxAt(NiPoint3(0.5f, 0, 3));
    const NiBoxPairAxes kCrossedAxes(kA, kCrossed, kCrossed.m_kCenter, NiPoint3(0, 0, 0));
    // Axis 8 is A0 x B1 = +z: A's top edge along x passes under B's bottom
    // edge along y, which runs through x = 0.5.
    const NiPoint3 kCross =
        NiBoxAxisContactPoint(kA, kCrossed, kCrossedAxes, 8, 1, kA.m_kCenter, kCrossed.m_kCenter);
    EXPECT_NEAR(kCross.x, 0.5f, 1e-6f);
    EXPECT_NEAR(kCross.y, 0.0f, 1e-6f);
    EXPECT_NEAR(kCross.z, 1.0f, 1e-6f);
}
