#include "engine/collision/ni_segment_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const NiTriangle3 kTriangle{NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(4.0f, 0.0f, 0.0f),
                            NiPoint3(0.0f, 4.0f, 0.0f)};
const NiParallelogram3 kSquare{NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(4.0f, 0.0f, 0.0f),
                               NiPoint3(0.0f, 4.0f, 0.0f)};

}  // namespace

TEST(NiSegmentDistanceTest, PiercingSegmentGivesZeroAndItsParameters) {
    const NiSegment3 kSegment{NiPoint3(1.0f, 1.0f, -1.0f), NiPoint3(0.0f, 0.0f, 4.0f)};
    float fR = -1.0f, fS = -1.0f, fT = -1.0f;
    EXPECT_EQ(NiSqrDistSegmentTriangle(kSegment, kTriangle, fR, fS, fT), 0.0f);
    EXPECT_FLOAT_EQ(fR, 0.25f);
    EXPECT_FLOAT_EQ(fS, 0.25f);
    EXPECT_FLOAT_EQ(fT, 0.25f);
    EXPECT_EQ(NiSqrDistSegmentParallelogram(kSegment, kSquare, fR, fS, fT), 0.0f);
    EXPECT_FLOAT_EQ(fR, 0.25f);
}

TEST(NiSegmentDistanceTest, ParallelSegmentAtHeightGivesHeightSquared) {
    const NiSegment3 kSegment{NiPoint3(-1.0f, 1.0f, 2.0f), NiPoint3(3.0f, 0.0f, 0.0f)};
    float fR, fS, fT;
    EXPECT_FLOAT_EQ(NiSqrDistSegmentTriangle(kSegment, kTriangle, fR, fS, fT), 4.0f);
    EXPECT_FLOAT_EQ(NiSqrDistSegmentParallelogram(kSegment, kSquare, fR, fS, fT), 4.0f);
}

TEST(NiSegmentDistanceTest, ZeroDirectionIsThePointDistance) {
    const NiSegment3 kSegment{NiPoint3(-3.0f, 1.0f, 4.0f), NiPoint3(0.0f, 0.0f, 0.0f)};
    float fR = -1.0f, fS, fT;
    EXPECT_FLOAT_EQ(NiSqrDistSegmentTriangle(kSegment, kTriangle, fR, fS, fT), 25.0f);
    EXPECT_EQ(fR, 0.0f);
    EXPECT_FLOAT_EQ(fT, 0.25f);
    EXPECT_FLOAT_EQ(NiSqrDistSegmentParallelogram(kSegment, kSquare, fR, fS, fT), 25.0f);
}

TEST(NiSegmentDistanceTest, SegmentAboveAndBesideUsesEdgesAndEnds) {
    // Ends above the plane beside the hypotenuse: the closest point is on it.
    const NiSegment3 kSegment{NiPoint3(3.0f, 3.0f, 1.0f), NiPoint3(0.0f, 0.0f, 1.0f)};
    float fR, fS, fT;
    EXPECT_NEAR(NiSqrDistSegmentTriangle(kSegment, kTriangle, fR, fS, fT), 2.0f + 1.0f, 1e-4f);
    EXPECT_NEAR(fR, 0.0f, 1e-5f);
    EXPECT_NEAR(fS + fT, 1.0f, 1e-5f);
    EXPECT_NEAR(NiSqrDistSegmentParallelogram(kSegment, kSquare, fR, fS, fT), 1.0f, 1e-5f);
}

TEST(NiSegmentDistanceTest, TriangleParallelogramTieKeepsTheFirstCandidate) {
    // A parallel square one unit above: every candidate measures 1; the
    // first (triangle edge E0 against the square) gives the parameters.
    const NiParallelogram3 kAbove{NiPoint3(0.0f, 0.0f, 1.0f), NiPoint3(4.0f, 0.0f, 0.0f),
                                  NiPoint3(0.0f, 4.0f, 0.0f)};
    float fA0 = -1, fA1 = -1, fB0 = -1, fB1 = -1;
    EXPECT_FLOAT_EQ(TriangleParallelogramSquaredDistance(kTriangle, kAbove, fA0, fA1, fB0, fB1), 1.0f);
    float fR = -1, fS = -1, fT = -1;
    NiSqrDistSegmentParallelogram(NiSegment3{kTriangle.m_kOrigin, kTriangle.m_kEdge0}, kAbove, fR, fS, fT);
    EXPECT_EQ(fA0, fR);
    EXPECT_EQ(fA1, 0.0f);
    EXPECT_EQ(fB0, fS);
    EXPECT_EQ(fB1, fT);
}

TEST(NiSegmentDistanceTest, TriangleParallelogramCornerOverTheInterior) {
    // The square's far corner Q + F0 + F1 hangs one unit over the inside of
    // a large triangle.
    const NiTriangle3 kLarge{NiPoint3(-10.0f, -10.0f, 0.0f), NiPoint3(30.0f, 0.0f, 0.0f),
                             NiPoint3(0.0f, 30.0f, 0.0f)};
    const NiParallelogram3 kTilted{NiPoint3(0.0f, 0.0f, 3.0f), NiPoint3(1.0f, 0.0f, -1.0f),
                                   NiPoint3(0.0f, 1.0f, -1.0f)};
    float fA0 = -1, fA1 = -1, fB0 = -1, fB1 = -1;
    EXPECT_NEAR(TriangleParallelogramSquaredDistance(kLarge, kTilted, fA0, fA1, fB0, fB1), 1.0f, 1e-5f);
    EXPECT_EQ(fB0, 1.0f);
    EXPECT_EQ(fB1, 1.0f);
    EXPECT_NEAR(fA0, 11.0f / 30.0f, 1e-5f);
    EXPECT_NEAR(fA1, 11.0f / 30.0f, 1e-5f);
}

TEST(NiSegmentDistanceTest, SegmentsCompareExactly) {
    const NiSegment3 kA{NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(4.0f, 5.0f, 6.0f)};
    NiSegment3 kB = kA;
    EXPECT_TRUE(kA == kB);
    kB.m_kDirection.z = 6.5f;
    EXPECT_FALSE(kA == kB);
    NiSegment3 kNan = kA;
    kNan.m_kOrigin.y = std::nanf("");
    EXPECT_FALSE(kNan == kNan);
    EXPECT_TRUE(kNan != kNan);
}
