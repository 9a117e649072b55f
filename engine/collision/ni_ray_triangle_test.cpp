#include "engine/collision/ni_ray_triangle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const NiPoint3 g_akRayTri[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};

bool Cast(const NiPoint3& kOrigin, const NiPoint3& kDir, bool bCull, float& fT, float& fU, float& fV,
          NiPoint3& kPoint) {
    return IntersectRayTriangle(kOrigin, kDir, g_akRayTri[0], g_akRayTri[1], g_akRayTri[2], bCull, fT, fU, fV,
                                kPoint);
}

}  // namespace

TEST(NiRayTriangleTest, Cases) {
    float fT, fU, fV;
    NiPoint3 kPoint;
    // From the front (the normal is +z), through the interior.
    ASSERT_TRUE(Cast(NiPoint3(0.2f, 0.3f, 2), NiPoint3(0, 0, -0.5f), true, fT, fU, fV, kPoint));
    EXPECT_FLOAT_EQ(fT, 4.0f);
    EXPECT_FLOAT_EQ(fU, 0.2f);
    EXPECT_FLOAT_EQ(fV, 0.3f);
    EXPECT_TRUE(kPoint == NiPoint3(0.2f, 0.3f, 0));
    // On the edge V0V1 (v = 0) counts.
    ASSERT_TRUE(Cast(NiPoint3(0.5f, 0, 1), NiPoint3(0, 0, -1), true, fT, fU, fV, kPoint));
    EXPECT_EQ(fV, 0.0f);
    // In the plane: a miss.
    EXPECT_FALSE(Cast(NiPoint3(-1, 0.2f, 0), NiPoint3(1, 0, 0), false, fT, fU, fV, kPoint));
    // From behind: only without the cull flag.
    EXPECT_FALSE(Cast(NiPoint3(0.2f, 0.2f, -1), NiPoint3(0, 0, 1), true, fT, fU, fV, kPoint));
    ASSERT_TRUE(Cast(NiPoint3(0.2f, 0.2f, -1), NiPoint3(0, 0, 1), false, fT, fU, fV, kPoint));
    EXPECT_FLOAT_EQ(fT, 1.0f);
    EXPECT_FLOAT_EQ(fU, 0.2f);
    // Behind the origin, outside, and NaN: misses.
    EXPECT_FALSE(Cast(NiPoint3(0.2f, 0.2f, 1), NiPoint3(0, 0, 1), false, fT, fU, fV, kPoint));
    EXPECT_FALSE(Cast(NiPoint3(0.8f, 0.8f, 1), NiPoint3(0, 0, -1), false, fT, fU, fV, kPoint));
    EXPECT_FALSE(Cast(NiPoint3(std::nanf(""), 0.2f, 1), NiPoint3(0, 0, -1), false, fT, fU, fV, kPoint));
}
