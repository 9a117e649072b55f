#include "engine/main/ni_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SegmentCase {
    const char* pcName;
    NiSegment3 kA, kB;
    float fS, fT, fDist;
};

TEST(NiDistanceTest, SegmentPairs) {
    const SegmentCase akCases[] = {
        {"parallel, same direction", {{0, 0, 0}, {2, 0, 0}}, {{1, 1, 0}, {2, 0, 0}}, 0.5f, 0.0f, 1.0f},
        {"parallel, opposed", {{0, 0, 0}, {2, 0, 0}}, {{3, 0, 0}, {-1, 0, 0}}, 1.0f, 1.0f, 0.0f},
        {"crossing", {{-1, 0, 0}, {2, 0, 0}}, {{0, -1, 1}, {0, 2, 0}}, 0.5f, 0.5f, 1.0f},
        {"skew, clamped ends", {{0, 0, 0}, {1, 0, 0}}, {{3, -1, 0}, {0, 2, 0}}, 1.0f, 0.5f, 4.0f},
        {"point against segment", {{1, 1, 0}, {0, 0, 0}}, {{0, 0, 0}, {2, 0, 0}}, 0.0f, 0.5f, 1.0f},
        {"segment against point", {{0, 0, 0}, {4, 0, 0}}, {{1, 2, 0}, {0, 0, 0}}, 0.25f, 0.0f, 4.0f},
        {"two points", {{0, 0, 0}, {0, 0, 0}}, {{0, 3, 0}, {0, 0, 0}}, 0.0f, 0.0f, 9.0f},
    };
    for (const SegmentCase& k : akCases) {
        float fS = -1.0f, fT = -1.0f;
        float fDist = SqrDistanceSegmentSegment(k.kA, k.kB, fS, fT);
        EXPECT_NEAR(fS, k.fS, 1e-6f) << k.pcName;
        EXPECT_NEAR(fT, k.fT, 1e-6f) << k.pcName;
        EXPECT_NEAR(fDist, k.fDist, 1e-5f) << k.pcName;
    }
}

struct TriangleCase {
    const char* pcName;
    NiPoint3 kPoint;
    float fS, fT, fDist;
};

TEST(NiDistanceTest, PointTriangleRegions) {
    const NiTriangle3 kTriangle{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    const TriangleCase akCases[] = {
        {"above the inside", {0.5f, 0.5f, 3}, 0.25f, 0.25f, 9.0f},
        {"beyond the origin", {-1, -1, 0}, 0.0f, 0.0f, 2.0f},
        {"beyond edge 0's end", {3, -1, 0}, 1.0f, 0.0f, 2.0f},
        {"beyond edge 1's end", {-1, 3, 0}, 0.0f, 1.0f, 2.0f},
        {"beside the hypotenuse", {2, 2, 0}, 0.5f, 0.5f, 2.0f},
        {"below edge 0", {1, -2, 0}, 0.5f, 0.0f, 4.0f},
        {"left of edge 1", {-3, 1, 0}, 0.0f, 0.5f, 9.0f},
    };
    for (const TriangleCase& k : akCases) {
        float fS = -1.0f, fT = -1.0f;
        float fDist = SqrDistancePointTriangle(k.kPoint, kTriangle, fS, fT);
        EXPECT_NEAR(fS, k.fS, 1e-6f) << k.pcName;
        EXPECT_NEAR(fT, k.fT, 1e-6f) << k.pcName;
        EXPECT_NEAR(fDist, k.fDist, 1e-5f) << k.pcName;
    }
}

TEST(NiDistanceTest, FlatShapesGiveFiniteDistances) {
    // Both edges along x: the triangle is the segment from 0 to 3.
    const NiTriangle3 kFlat{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    float fS = 0.0f, fT = 0.0f;
    float fDist = SqrDistancePointTriangle({2, 1, 0}, kFlat, fS, fT);
    EXPECT_NEAR(fDist, 1.0f, 1e-6f);
    const NiTriangle3 kPoint{{1, 1, 1}, {0, 0, 0}, {0, 0, 0}};
    fDist = SqrDistancePointTriangle({1, 1, 3}, kPoint, fS, fT);
    EXPECT_EQ(fDist, 4.0f);
    EXPECT_EQ(fS, 0.0f);
    EXPECT_EQ(fT, 0.0f);

    // Parallel edges: the longer edge, the other parameter 0.
    const NiParallelogram3 kThin{{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    fDist = SqrDistancePointParallelogram({2, 1, 0}, kThin, fS, fT);
    EXPECT_EQ(fS, 0.0f);
    EXPECT_NEAR(fT, 0.5f, 1e-6f);
    EXPECT_NEAR(fDist, 1.0f, 1e-6f);
    const NiParallelogram3 kNothing{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(SqrDistancePointParallelogram({0, 0, 2}, kNothing, fS, fT), 4.0f);
}

TEST(NiDistanceTest, PointParallelogram) {
    const NiParallelogram3 kSquare{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    float fS = 0.0f, fT = 0.0f;
    EXPECT_NEAR(SqrDistancePointParallelogram({1.5f, 0.5f, 2}, kSquare, fS, fT), 4.0f, 1e-6f);
    EXPECT_NEAR(fS, 0.75f, 1e-6f);
    EXPECT_NEAR(fT, 0.25f, 1e-6f);
    EXPECT_NEAR(SqrDistancePointParallelogram({3, 3, 0}, kSquare, fS, fT), 2.0f, 1e-6f);
    EXPECT_EQ(fS, 1.0f);
    EXPECT_EQ(fT, 1.0f);
    EXPECT_NEAR(SqrDistancePointParallelogram({1, 4, 0}, kSquare, fS, fT), 4.0f, 1e-6f);
    EXPECT_NEAR(fS, 0.5f, 1e-6f);
    EXPECT_EQ(fT, 1.0f);
}

TEST(NiDistanceTest, TriangleNormals) {
    NiPoint3 kNormal;
    TriangleUnitNormal(NiTriangle3{{5, 5, 5}, {3, 0, 0}, {0, 4, 0}}, kNormal);
    EXPECT_EQ(kNormal, NiPoint3(0, 0, 1));
    TriangleUnitNormal(NiTriangle3{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, kNormal);
    EXPECT_EQ(kNormal, NiPoint3(0, 0, 0));
}

TEST(NiDistanceTest, FastArcTangent) {
    const float PI = 3.1415927f;
    EXPECT_EQ(NiFastArcTan2(0.0f, -1.0f), PI);
    EXPECT_EQ(NiFastArcTan2(-0.0f, -1.0f), PI);
    EXPECT_EQ(NiFastArcTan2(1.0f, 0.0f), 1.5707964f);
    EXPECT_NEAR(NiFastArcTan2(-1.0f, -1.0f), -2.356183f, 1e-5f);
    EXPECT_NEAR(NiFastArcTan2(1.0f, 1.0f), 0.785410f, 1e-5f);
    EXPECT_EQ(NiFastArcTan2(0.0f, 0.0f), 0.0f);
    for (int i = -179; i <= 179; i += 7) {
        float fAngle = static_cast<float>(i) * PI / 180.0f;
        EXPECT_NEAR(NiFastArcTan2(3.0f * std::sin(fAngle), 3.0f * std::cos(fAngle)), fAngle, 2e-5f) << i;
    }
}

}  // namespace

TEST(NiDistanceTest, PointSegmentWritesTheParameterOnEveryPath) {
    struct Case {
        const char* pcName;
        NiPoint3 kPoint;
        NiSegment3 kSegment;
        float fU, fDist;
    };
    const Case akCases[] = {
        {"before the origin", {-2, 1, 0}, {{0, 0, 0}, {4, 0, 0}}, 0.0f, 5.0f},
        {"beside the middle", {1, 3, 0}, {{0, 0, 0}, {4, 0, 0}}, 0.25f, 9.0f},
        {"past the end", {6, 0, 0}, {{0, 0, 0}, {4, 0, 0}}, 1.0f, 4.0f},
        {"zero-length segment", {1, 2, 2}, {{0, 0, 0}, {0, 0, 0}}, 0.0f, 9.0f},
    };
    for (const Case& k : akCases) {
        float fU = -1.0f;
        EXPECT_FLOAT_EQ(NiSqrDistPointSegment(k.kPoint, k.kSegment, fU), k.fDist) << k.pcName;
        EXPECT_FLOAT_EQ(fU, k.fU) << k.pcName;
    }
}
