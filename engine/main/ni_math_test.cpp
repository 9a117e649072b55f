// The engine value types the client core relies on: transform composition and
// inversion, plane sides, matrix products.
#include <gtest/gtest.h>

#include "engine/main/ni_color.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "engine/main/ni_transform.h"

namespace {

void ExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected) {
    EXPECT_NEAR(kActual.x, kExpected.x, 1e-5f);
    EXPECT_NEAR(kActual.y, kExpected.y, 1e-5f);
    EXPECT_NEAR(kActual.z, kExpected.z, 1e-5f);
}

// A quarter turn about +Y: x goes to -z, z goes to x.
const NiMatrix3 kQuarterTurnY(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f);

TEST(NiMathTest, ValueInitialisedTypesAreZeroAndConstantsHoldTheirValues) {
    NiPoint3 kPoint{};
    EXPECT_EQ(kPoint, NiPoint3::ZERO);
    EXPECT_EQ(NiQuaternion::IDENTITY, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(NiColorA::BLACK, NiColorA(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(NiMatrix3::IDENTITY * NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(1.0f, 2.0f, 3.0f));
}

TEST(NiMathTest, TransformAppliesRotateScaleTranslate) {
    NiTransform kTransform;
    kTransform.m_Rotate = kQuarterTurnY;
    kTransform.m_fScale = 2.0f;
    kTransform.m_Translate = NiPoint3(10.0f, 0.0f, 0.0f);
    ExpectNear(kTransform * NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(10.0f, 0.0f, -2.0f));
}

TEST(NiMathTest, CompositionAndInverseUndoEachOther) {
    NiTransform kA;
    kA.m_Rotate = kQuarterTurnY;
    kA.m_fScale = 2.0f;
    kA.m_Translate = NiPoint3(1.0f, 2.0f, 3.0f);
    NiTransform kB;
    kB.m_fScale = 0.5f;
    kB.m_Translate = NiPoint3(-4.0f, 0.0f, 1.0f);

    const NiPoint3 kPoint(0.5f, -1.0f, 2.0f);
    ExpectNear((kA * kB) * kPoint, kA * (kB * kPoint));

    NiTransform kInverse;
    kA.Invert(kInverse);
    ExpectNear(kInverse * (kA * kPoint), kPoint);
    ExpectNear((kInverse * kA) * kPoint, kPoint);
}

TEST(NiMathTest, PlaneSides) {
    NiPlane kPlane(NiPoint3(0.0f, 0.0f, 1.0f), 2.0f);  // z == 2, normal towards +z
    EXPECT_EQ(kPlane.WhichSide(NiPoint3(0.0f, 0.0f, 3.0f)), NiPlane::POSITIVE_SIDE);
    EXPECT_EQ(kPlane.WhichSide(NiPoint3(5.0f, 5.0f, 1.0f)), NiPlane::NEGATIVE_SIDE);
    EXPECT_EQ(kPlane.WhichSide(NiPoint3(7.0f, 0.0f, 2.0f)), NiPlane::NO_SIDE);
}

}  // namespace
