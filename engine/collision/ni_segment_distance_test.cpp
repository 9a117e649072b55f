#include "engine/collision/ni_segment_distance.h"

#include <gtest/gtest.h>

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
