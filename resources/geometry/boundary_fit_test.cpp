#include "resources/geometry/boundary_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<NiPoint3> kFitSquare{NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(10, 0, 10),
                                       NiPoint3(0, 0, 10)};

// An L: the square without its quarter x > 5, z > 5.
const std::vector<NiPoint3> kFitEll{NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(10, 0, 5),
                                    NiPoint3(5, 0, 5), NiPoint3(5, 0, 10), NiPoint3(0, 0, 10)};

AxisAlignedBox Box(float x0, float y0, float z0, float x1, float y1, float z1) {
    return AxisAlignedBox(NiPoint3(x0, y0, z0), NiPoint3(x1, y1, z1));
}

}  // namespace

TEST(BoundaryFit, ResultTable) {
    struct Case {
        const char* what;
        AxisAlignedBox box;
        const std::vector<NiPoint3>* border;
        bool checkHeight;
        float extraHeight;
        std::int32_t code;
        float distance;  // checked when not negative
    };
    const Case cases[] = {
        {"inside", Box(4, 0, 4, 6, 1, 6), &kFitSquare, false, 0, 0, -1},
        {"moved out in x", Box(9, 0, 4, 11, 1, 6), &kFitSquare, false, 0, 5, 1},
        {"wider", Box(-1, 0, 4, 11, 1, 6), &kFitSquare, false, 0, 1, -1},
        {"deeper", Box(4, 0, -1, 6, 1, 11), &kFitSquare, false, 0, 3, -1},
        {"both", Box(-1, 0, -1, 11, 1, 11), &kFitSquare, false, 0, 3, -1},
        {"too tall", Box(4, 0, 4, 6, 5.32f, 6), &kFitSquare, true, 5, 2, -1},
        {"a bit taller", Box(4, 0, 4, 6, 5.31f, 6), &kFitSquare, true, 5, 5, 0.31f},
        {"as tall", Box(4, 0, 4, 6, 5, 6), &kFitSquare, true, 5, 0, -1},
        {"height unchecked", Box(4, 0, 4, 6, 50, 6), &kFitSquare, false, 5, 0, -1},
        {"base in the missing corner", Box(5.5f, 0, 5.5f, 9.5f, 1, 9.5f), &kFitEll, false, 0, 4, -1},
        {"corner in the missing corner", Box(1, 0, 1, 7, 1, 7), &kFitEll, false, 0, 5, -1},
        {"inside the ell", Box(1, 0, 1, 4, 1, 9), &kFitEll, false, 0, 0, -1},
    };
    for (const Case& c : cases) {
        float distance = -100.0f;
        EXPECT_EQ(FitsInsideBoundary(c.box, *c.border, c.checkHeight, c.extraHeight, &distance), c.code)
            << c.what;
        if (c.distance >= 0.0f) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
        }
        EXPECT_EQ(FitsInsideBoundary(c.box, *c.border, c.checkHeight, c.extraHeight, nullptr), c.code)
            << c.what;
    }
}

TEST(BoundaryFit, EmptyBorderLeavesTheDistance) {
    float distance = 42.0f;
    EXPECT_EQ(FitsInsideBoundary(Box(0, 0, 0, 1, 1, 1), {}, true, 5, &distance), -1);
    EXPECT_EQ(distance, 42.0f);
    EXPECT_FALSE(InsidePolygonXZ(NiPoint3(0, 0, 0), {}, &distance));
    EXPECT_EQ(distance, 42.0f);
}

TEST(BoundaryFit, FitDistanceIsTheLastPolygonTest) {
    float distance = -1.0f;
    EXPECT_EQ(FitsInsideBoundary(Box(4, 0, 4, 6, 1, 6), kFitSquare, false, 0, &distance), 0);
    // The last corner tested is (6, 0, 4), 4 from the nearest edge.
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
}

TEST(BoundaryFit, PointsOnEdgesAndVertices) {
    struct Case {
        NiPoint3 point;
        bool inside;
        float distance;
    };
    const Case cases[] = {
        {NiPoint3(5, 0, 0), true, 0},              // on the first listed edge
        {NiPoint3(0, 0, 5), true, 0},              // on the closing edge (the first one measured)
        {NiPoint3(5, 7, 5), true, 5},              // inside; y plays no part
        {NiPoint3(5, 0, -2), false, 2},            // outside an edge
        {NiPoint3(12, 0, 13), false, 3.6055512f},  // beyond a corner
        {NiPoint3(-1, 0, -1), false, 1.4142135f},  // beyond the first corner
        {NiPoint3(11, 0, -1), false, 1.4142135f},
        {NiPoint3(-1, 0, 11), false, 1.4142135f},  // beyond the closing vertex
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(InsidePolygonXZ(c.point, kFitSquare, &distance), c.inside) << c.point.x << "," << c.point.z;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.point.x << "," << c.point.z;
    }
}

TEST(BoundaryFit, ConcaveCornerOfAnEll) {
    float distance = -1.0f;
    EXPECT_FALSE(InsidePolygonXZ(NiPoint3(6, 0, 6), kFitEll, &distance));
    EXPECT_NEAR(distance, 1.0f, 1e-4f);
    // Nearest to the inner corner vertex (5, 5): the turn there makes it inside.
    EXPECT_TRUE(InsidePolygonXZ(NiPoint3(4, 0, 4), kFitEll, &distance));
    EXPECT_NEAR(distance, 1.4142135f, 1e-4f);
}

TEST(BoundaryFit, SegmentSideMeasures) {
    const SegmentSide left = SegmentSideTest(NiPoint3(5, 0, 3), NiPoint3(0, 0, 0), NiPoint3(10, 0, 0));
    EXPECT_TRUE(left.onInnerSide);
    EXPECT_NEAR(left.t, 0.5f, 1e-6f);
    EXPECT_NEAR(left.distance, 3.0f, 1e-6f);
    const SegmentSide right = SegmentSideTest(NiPoint3(5, 0, -3), NiPoint3(0, 0, 0), NiPoint3(10, 0, 0));
    EXPECT_FALSE(right.onInnerSide);
    // The tolerance applies to the cross product (d x e).y, which grows with the edge.
    EXPECT_TRUE(SegmentSideTest(NiPoint3(5, 0, -0.004f), NiPoint3(0, 0, 0), NiPoint3(10, 0, 0)).onInnerSide);
    EXPECT_FALSE(SegmentSideTest(NiPoint3(5, 0, -0.006f), NiPoint3(0, 0, 0), NiPoint3(10, 0, 0)).onInnerSide);
    // A segment shorter than the tolerance has t = 0.
    const SegmentSide tiny = SegmentSideTest(NiPoint3(1, 0, 0), NiPoint3(0, 0, 0), NiPoint3(0.1f, 0, 0));
    EXPECT_EQ(tiny.t, 0.0f);
    EXPECT_NEAR(tiny.lenB, 0.9f, 1e-6f);
}
