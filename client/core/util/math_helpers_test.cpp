// The math and geometry helpers of the game code: the edge cases their
// callers rely on and the conventions (+Y up, +Z forward, axes as columns,
// Hamilton products).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "client/core/util/math_frames.h"
#include "client/core/util/math_geometry.h"
#include "client/core/util/math_rotations.h"
#include "client/core/util/math_scalars.h"
#include "client/core/util/tcb_spline.h"
#include "engine/main/ni_math.h"

namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(const NiPoint3& actual, const NiPoint3& expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

NiQuaternion AngleAxis(float angle, const NiPoint3& axis) {
    NiQuaternion q;
    q.FromAngleAxis(angle, axis);
    return q;
}

TEST(MathScalars, Curves) {
    EXPECT_EQ(SmoothStep(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(SmoothStep(1.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(SmoothStep(1.0f, 1.0f, 0.5f), 0.0f);  // below e0 even when e0 = e1
    EXPECT_EQ(SmoothStep(0.0f, 2.0f, 1.0f), 0.5f);
    EXPECT_EQ(LerpFloat(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(RemapRange(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_TRUE(NearlyEqual(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(NearlyEqual(1.0f, 1.1f, 0.1f));
    EXPECT_NEAR(BiasCurve(0.5f, 0.3f), 0.3f, 1e-6f);
    EXPECT_NEAR(GainCurve(0.5f, 0.3f), 0.3f, 1e-6f);
    EXPECT_NEAR(GainCurve(0.5f, 0.8f), 0.8f, 1e-6f);
    EXPECT_EQ(BumpCurve(0.5f, 3.0f, 2.0f), 3.0f);
    EXPECT_EQ(BumpCurve(0.0f, 3.0f, 2.0f), 0.0f);
    EXPECT_NEAR(LogF(std::exp(2.0f)), 2.0f, 1e-6f);
}

TEST(MathScalars, FiniteAndPowers) {
    EXPECT_TRUE(IsFiniteFloat(1.0e38f));
    EXPECT_FALSE(IsFiniteFloat(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(IsFiniteFloat(-std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(IsFiniteFloat(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(IntPowF(2.0f, -2), 0.25f);
    EXPECT_EQ(IntPowF(7.5f, 0), 1.0f);
    EXPECT_EQ(IntPowF(3.0f, 5), 243.0f);
    EXPECT_EQ(IntPowF(-2.0f, 3), -8.0f);
    EXPECT_EQ(IntPowF(1.0f, std::numeric_limits<std::int32_t>::min()), 1.0f);
}

TEST(MathScalars, WrapAngle) {
    EXPECT_NEAR(WrapAngle(-NI_PI / 2.0f), 3.0f * NI_PI / 2.0f, 1e-5f);
    EXPECT_EQ(WrapAngle(NI_TWO_PI), 0.0f);
    EXPECT_EQ(WrapAngle(0.0f), 0.0f);
    EXPECT_NEAR(WrapAngle(5.0f * NI_PI), NI_PI, 1e-4f);
    const float tiny = WrapAngle(-1e-9f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, NI_TWO_PI);
}

TEST(MathRotations, QuaternionAxesAreTheRotationMatrixColumns) {
    const NiQuaternion q = AngleAxis(0.7f, [] {
        NiPoint3 axis(1.0f, 2.0f, -0.5f);
        axis.Unitize();
        return axis;
    }());
    NiMatrix3 rotation;
    q.ToRotation(rotation);
    ExpectNear(QuaternionAxisX(q), rotation.GetCol(0));
    ExpectNear(QuaternionAxisY(q), rotation.GetCol(1));
    ExpectNear(QuaternionAxisZ(q), rotation.GetCol(2));
    ExpectNear(QuaternionAxisXNegated(q), -rotation.GetCol(0));
    ExpectNear(RotationForward(q), QuaternionAxisZ(q));
    // q (0, v) q* rotates v as the matrix does.
    const NiPoint3 v(0.3f, -1.0f, 2.0f);
    ExpectNear(SandwichVector(v, q, NiQuaternion::UnitInverse(q)), rotation * v);
}

TEST(MathRotations, HamiltonConventions) {
    // A quarter turn about +Y (right-handed) takes forward (+Z) to +X.
    const NiQuaternion yaw = QuaternionFromAngleY(kPi / 2.0f);
    ExpectNear(QuaternionAxisZ(yaw), NiPoint3(1.0f, 0.0f, 0.0f));
    const NiQuaternion pitch = QuaternionFromAngleX(kPi / 2.0f);
    const NiQuaternion roll = QuaternionFromAngleZ(kPi / 2.0f);
    ExpectNear(QuaternionAxisY(pitch), NiPoint3(0.0f, 0.0f, 1.0f));
    ExpectNear(QuaternionAxisX(roll), NiPoint3(0.0f, 1.0f, 0.0f));
    // i j = k.
    const NiQuaternion k = HamiltonProduct(NiQuaternion(0, 1, 0, 0), NiQuaternion(0, 0, 1, 0));
    EXPECT_EQ(k, NiQuaternion(0, 0, 0, 1));
    // Rotating by the product is rotating by the right factor first.
    const NiQuaternion both = HamiltonProduct(yaw, pitch);
    ExpectNear(QuaternionAxisZ(both),
               SandwichVector(QuaternionAxisZ(pitch), yaw, NiQuaternion::UnitInverse(yaw)));
    EXPECT_TRUE(IsValidRotation(both));
    EXPECT_FALSE(IsValidRotation(NiQuaternion(1.0f, 0.1f, 0.0f, 0.0f)));
    EXPECT_FALSE(IsValidRotation(NiQuaternion(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0)));
    ExpectNear(OffsetAlongUp(NiQuaternion::IDENTITY, NiPoint3(1, 1, 1), 4.0f), NiPoint3(1, 3, 1));
}

TEST(MathRotations, DirectionsToRotations) {
    EXPECT_EQ(RotationFromDirection(NiPoint3(0.0f, 0.0f, 0.0f)), NiMatrix3::IDENTITY);
    EXPECT_EQ(QuaternionFromDirection(NiPoint3(0.0f, 0.0f, 0.0f)), NiQuaternion::IDENTITY);
    // Parallel to world up: the X and Y columns are zero.
    const NiMatrix3 up = RotationFromDirection(NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(up.GetCol(0), NiPoint3::ZERO);
    EXPECT_EQ(up.GetCol(1), NiPoint3::ZERO);
    EXPECT_EQ(up.GetCol(2), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(RotationFromDirectionUp(NiPoint3(1, 0, 0), NiPoint3::ZERO), NiMatrix3::IDENTITY);

    const NiMatrix3 east = RotationFromDirection(NiPoint3(2.0f, 0.0f, 0.0f));
    ExpectNear(east.GetCol(2), NiPoint3(1, 0, 0));
    ExpectNear(east.GetCol(1), NiPoint3(0, 1, 0));
    ExpectNear(east.GetCol(0), NiPoint3(0, 0, -1));
    const NiQuaternion q = QuaternionFromDirection(NiPoint3(2.0f, 0.0f, 0.0f));
    ExpectNear(QuaternionAxisZ(q), NiPoint3(1, 0, 0));
}

TEST(MathRotations, SignedAngles) {
    const NiPoint3 x(1, 0, 0), z(0, 0, 1), y(0, 1, 0);
    // A right-handed quarter turn about +Y takes z to x: from z to x is positive.
    EXPECT_NEAR(SignedAngleAroundAxis(z, x, y), kPi / 2.0f, 1e-6f);
    EXPECT_NEAR(SignedAngleAroundAxis(x, z, y), -kPi / 2.0f, 1e-6f);
    EXPECT_NEAR(SignedAngle(x, z, NiPoint3(-1, 0, 0)), -kPi / 2.0f, 1e-6f);
    EXPECT_NEAR(SignedAngleBetween(NiPoint3(5, 0, 0), NiPoint3(0, 0, 3), NiPoint3(2, 0, 0)), kPi / 2.0f,
                1e-6f);
    // The arc cosine is clamped: slightly more than 1 gives 0.
    EXPECT_EQ(SignedAngle(NiPoint3(1.0000001f, 0, 0), x, x), 0.0f);
}

TEST(MathRotations, CompareAngleAxis) {
    const NiPoint3 e(0, 1, 0);
    EXPECT_EQ(CompareAngleAxis(0.5f, e, NI_TWO_PI - 0.5f, -e, 1e-4f), 0);  // the same rotation
    EXPECT_EQ(CompareAngleAxis(0.5f, e, 0.6f, e, 1e-4f), -1);
    EXPECT_EQ(CompareAngleAxis(0.6f, e, 0.5f, e, 1e-4f), 1);
    EXPECT_EQ(CompareAngleAxis(0.5f, NiPoint3(0, 1, 0), 0.5f, NiPoint3(0.6f, 0.8f, 0), 1e-4f), -1);
    EXPECT_EQ(CompareAngleAxis(0.0f, e, NI_TWO_PI, NiPoint3(1, 0, 0), 1e-4f), 0);  // both no turn
    EXPECT_EQ(CompareRotations(AngleAxis(0.5f, e), AngleAxis(-0.5f, -e), 1e-4f), 0);
    EXPECT_EQ(CompareRotations(AngleAxis(0.5f, e), AngleAxis(0.7f, e), 1e-4f), -1);
}

TEST(MathRotations, IntegrateRotation) {
    const NiQuaternion start = NiQuaternion::IDENTITY;
    const NiQuaternion turned = IntegrateRotation(start, NiPoint3(0.0f, 1.0f, 0.0f), 0.1f);
    EXPECT_TRUE(IsValidRotation(turned));
    float angle = 0.0f;
    NiPoint3 axis{0, 0, 0};
    turned.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0.1f, 1e-3f);
    ExpectNear(axis, NiPoint3(0, 1, 0), 1e-4f);
    EXPECT_EQ(IntegrateRotation(start, NiPoint3::ZERO, 1.0f), start);
}

TEST(MathVectors, AveragesAndProjections) {
    EXPECT_EQ(AveragePoint({}), NiPoint3::ZERO);
    const std::vector<NiPoint3> points = {NiPoint3(0, 0, 0), NiPoint3(2, 4, 6)};
    EXPECT_EQ(AveragePoint(points), NiPoint3(1, 2, 3));
    EXPECT_EQ(ProjectOntoAxis(NiPoint3(3, 4, 5), NiPoint3(0, 2, 0)), NiPoint3(0, 4, 0));
    EXPECT_EQ(ProjectedSqrLength(NiPoint3(3, 4, 5), NiPoint3(0, 0, 0)), 0.0f);
    EXPECT_EQ(DistanceSquared3(NiPoint3(1, 2, 3), NiPoint3(1, 0, 0)), 13.0f);
    EXPECT_EQ(DistanceSquared2(0, 0, 3, 4), 25.0f);
    EXPECT_TRUE(Vector3NearlyEqual(NiPoint3(1, 2, 3), NiPoint3(1.01f, 2, 3), 0.1f));
    EXPECT_FALSE(Vector3NearlyEqual(NiPoint3(1, 2, 3), NiPoint3(1, 2, 3.5f), 0.1f));
    EXPECT_EQ(LerpVector3(NiPoint3(0, 0, 0), NiPoint3(2, 4, 8), 0.5f), NiPoint3(1, 2, 4));
    const Float4 four = Point4FromPoint3(NiPoint3(1, 2, 3));
    EXPECT_EQ(four.w, 0.0f);
    EXPECT_EQ(four.z, 3.0f);
    EXPECT_EQ(CopyPoint3(NiPoint3(1, 2, 3)), NiPoint3(1, 2, 3));
}

TEST(MathGeometry, ClosestPointOnSegment) {
    NiPoint3 closest{0, 0, 0};
    float t = -1.0f;
    EXPECT_EQ(ClosestPointOnSegment(NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(15, 1, 0), closest, t),
              1.0f);
    EXPECT_EQ(t, 1.0f);
    EXPECT_EQ(closest, NiPoint3(10, 0, 0));
    ClosestPointOnSegment(NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(4, 3, 7), closest, t);
    EXPECT_EQ(t, 0.4f);
    EXPECT_EQ(closest, NiPoint3(4, 0, 0));  // z plays no part in t
    ClosestPointOnSegment(NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(-2, 0, 0), closest, t);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(closest, NiPoint3(0, 0, 0));
    // No extent in x and y: the nearer end, never a NaN.
    ClosestPointOnSegment(NiPoint3(0, 0, 0), NiPoint3(0, 0, 10), NiPoint3(0, 0, 9), closest, t);
    EXPECT_EQ(closest, NiPoint3(0, 0, 10));
    EXPECT_FALSE(std::isnan(t));
}

TEST(MathGeometry, PlanesAndRectangles) {
    std::int32_t side = 0;
    const NiPoint3 n(0, 0, 1);
    EXPECT_EQ(ProjectPointOntoPlane(n, NiPoint3(0, 0, 2), NiPoint3(1, 1, 5)), NiPoint3(1, 1, 2));
    ProjectPointOntoPlaneSide(n, NiPoint3(0, 0, 2), NiPoint3(1, 1, 5), side);
    EXPECT_EQ(side, 1);
    ProjectPointOntoPlaneSide(n, NiPoint3(0, 0, 2), NiPoint3(1, 1, -5), side);
    EXPECT_EQ(side, 2);
    ProjectPointOntoPlaneSide(n, NiPoint3(0, 0, 2), NiPoint3(1, 1, 2), side);
    EXPECT_EQ(side, 3);

    const NiQuaternion q = NiQuaternion::IDENTITY;
    EXPECT_TRUE(IsPointInRect(q, NiPoint3(0, 0, 0), 2.0f, 4.0f, NiPoint3(2, 1, 0)));  // on the corner
    EXPECT_FALSE(IsPointInRect(q, NiPoint3(0, 0, 0), 2.0f, 4.0f, NiPoint3(2.1f, 0, 0)));
    EXPECT_FALSE(IsPointInRect(q, NiPoint3(0, 0, 0), 2.0f, 4.0f, NiPoint3(0, -1.1f, 0)));

    // A door 2 wide and 3 high standing at the origin, facing +Z.
    std::int32_t result = -1;
    ClassifyPointAgainstRect(q, NiPoint3(0, 0, 0), 2.0f, 3.0f, NiPoint3(0.5f, 2.5f, 4.0f), side, result);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(result, 1);
    ClassifyPointAgainstRect(q, NiPoint3(0, 0, 0), 2.0f, 3.0f, NiPoint3(0.5f, 3.5f, -4.0f), side, result);
    EXPECT_EQ(side, 2);
    EXPECT_EQ(result, 0);  // above the door
}

TEST(MathGeometry, ReflectAcrossPlane) {
    NiPoint3 position(1, 3, 0);
    EXPECT_TRUE(ReflectAcrossPlane(1.0f, position, NiPoint3(1, 1, 0), NiPoint3(0, 5, 0), 1.0f, 1.0f, false));
    ExpectNear(position, NiPoint3(1, -1, 0));
    position = NiPoint3(1, 3, 0);
    EXPECT_FALSE(ReflectAcrossPlane(1.0f, position, NiPoint3(1, 1, 0), NiPoint3(0, 1, 0), 0.5f, 1.0f, false));
    EXPECT_EQ(position, NiPoint3(1, 3, 0));
    position = NiPoint3(1, 1, 0);
    EXPECT_FALSE(ReflectAcrossPlane(1.0f, position, NiPoint3(1, 1, 0), NiPoint3(0, 1, 0), 1.0f, 1.0f, false));
    EXPECT_TRUE(ReflectAcrossPlane(1.0f, position, NiPoint3(1, 1, 0), NiPoint3(0, 1, 0), 1.0f, 1.0f, true));
    // Clamped cosine: only half the way across.
    position = NiPoint3(0, 2, 0);
    EXPECT_TRUE(ReflectAcrossPlane(1.0f, position, NiPoint3(0, 0, 0), NiPoint3(0, 1, 0), 1.0f, 0.5f, false));
    ExpectNear(position, NiPoint3(0, 0, 0));
}

TEST(MathKinematics, Acceleration) {
    EXPECT_EQ(RequiredAcceleration(0.0f, 10.0f, 5.0f), 10.0f);
    EXPECT_EQ(RequiredAcceleration(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(TimeToTravel(0.0f, 10.0f, 5.0f), 1.0f);
    EXPECT_EQ(TimeToTravel(4.0f, 0.0f, 8.0f), 2.0f);
    EXPECT_EQ(TimeToTravel(0.0f, 0.0f, 8.0f), 0.0f);
    EXPECT_EQ(TimeToTravel(4.0f, 2.0f, 0.0f), 0.0f);
    EXPECT_EQ(TimeToTravel(1.0f, -1.0f, 10.0f), 0.0f);  // stops before it gets there
    EXPECT_EQ(TravelTimeBetween(NiPoint3(0, 0, 0), NiPoint3(0, 0, 5), 0.0f, 10.0f), 1.0f);
    EXPECT_EQ(TravelTimeBetween(NiPoint3(0, 0, 0), NiPoint3(0, 0, 8), 4.0f, 4.0f), 2.0f);
}

TEST(MathKinematics, Intercept) {
    NiPoint3 direction{0, 0, 0};
    float time = -1.0f;
    EXPECT_TRUE(SolveIntercept(NiPoint3(0, 0, 0), 5.0f, NiPoint3(0, 0, 10), NiPoint3::ZERO, direction, time));
    ExpectNear(direction, NiPoint3(0, 0, 1));
    EXPECT_NEAR(time, 2.0f, 1e-5f);
    // Moving away faster than the projectile.
    EXPECT_FALSE(
        SolveIntercept(NiPoint3(0, 0, 0), 5.0f, NiPoint3(0, 0, 10), NiPoint3(0, 0, 8), direction, time));
    // A crossing target: the aim leads it.
    EXPECT_TRUE(
        SolveIntercept(NiPoint3(0, 0, 0), 10.0f, NiPoint3(0, 0, 10), NiPoint3(5, 0, 0), direction, time));
    EXPECT_GT(direction.x, 0.0f);
    ExpectNear(direction * (10.0f * time), NiPoint3(0, 0, 10) + NiPoint3(5, 0, 0) * time, 1e-3f);
}

TEST(MathKinematics, LaunchAngle) {
    NiPoint3 velocity(9, 9, 9);
    float angle = 42.0f;
    EXPECT_FALSE(
        SolveLaunchAngle(NiPoint3(0, 0, 0), NiPoint3(100000, 0, 0), 10.0f, 9.8f, false, velocity, angle));
    EXPECT_EQ(velocity, NiPoint3(9, 9, 9));
    EXPECT_EQ(angle, 42.0f);
    // Straight above: no horizontal direction, no angle.
    EXPECT_TRUE(
        SolveLaunchAngle(NiPoint3(0, 0, 0), NiPoint3(0, 50, 0), 1000.0f, 9.8f, true, velocity, angle));
    EXPECT_EQ(velocity, NiPoint3::ZERO);
    EXPECT_EQ(angle, 42.0f);

    float low = 0.0f, high = 0.0f;
    NiPoint3 lowVelocity{0, 0, 0}, highVelocity{0, 0, 0};
    ASSERT_TRUE(
        SolveLaunchAngle(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1000), 2000.0f, 980.0f, false, lowVelocity, low));
    ASSERT_TRUE(
        SolveLaunchAngle(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1000), 2000.0f, 980.0f, true, highVelocity, high));
    EXPECT_GT(low, 0.0f);
    EXPECT_GT(high, low);
    EXPECT_NEAR(low + high, kPi / 2.0f, 1e-4f);  // level ground: complementary angles
    EXPECT_NEAR(lowVelocity.Length(), 2000.0f, 0.1f);
    EXPECT_GT(lowVelocity.y, 0.0f);  // pitched up
    EXPECT_EQ(lowVelocity.x, 0.0f);
    EXPECT_NEAR(lowVelocity.y / lowVelocity.z, std::tan(low), 1e-4f);
}

TEST(MathFrames, BetweenTwoFrames) {
    NiTransform a;
    a.m_Translate = NiPoint3(10, 0, 0);
    NiTransform b;
    b.m_Translate = NiPoint3(0, 5, 0);
    b.m_fScale = 2.0f;
    b.m_Rotate.MakeYRotation(kPi / 2.0f);
    const NiPoint3 local(1, 2, 3);
    // The point of b's frame, seen from a's frame, is where it is in the world minus a.
    ExpectNear(TransformPointBetween(local, &a, &b), (b * local) - NiPoint3(10, 0, 0), 1e-4f);
    ExpectNear(TransformPointBetween(local, nullptr, &b), b * local, 1e-4f);
    ExpectNear(TransformPointBetween(b * local, &b, nullptr), local, 1e-4f);
    EXPECT_EQ(TransformPointBetween(local, nullptr, nullptr), local);
    ExpectNear(TransformDirectionBetween(NiPoint3(0, 0, 1), &a, &b), b.m_Rotate * NiPoint3(0, 0, 1), 1e-5f);
    EXPECT_EQ(TransformDirectionBetween(NiPoint3(0, 0, 1), nullptr, nullptr), NiPoint3(0, 0, 1));

    NiPoint3 p = local, v(0, 0, 1);
    TransformPointAndDirection(p, v, &a, &b);
    ExpectNear(p, TransformPointBetween(local, &a, &b));
    ExpectNear(v, TransformDirectionBetween(NiPoint3(0, 0, 1), &a, &b));
    p = local;
    TransformPointAndDirection(p, v, nullptr, nullptr);
    EXPECT_EQ(p, local);
}

TEST(TcbSpline, TangentsAndInterpolation) {
    EXPECT_EQ(TcbOutgoingTangent(1.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(TcbIncomingTangent(1.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f), 1.5f);
    EXPECT_EQ(TcbOutgoingTangent(1.0f, 0.0f, 3.0f, 1.0f, 0.0f, 0.0f), 0.0f);  // full tension
    EXPECT_EQ(TcbOutgoingTangent(1.0f, 0.0f, 3.0f, 0.0f, 0.0f, 1.0f), 1.0f);  // bias to the incoming side
    EXPECT_EQ(TcbIncomingTangent(1.0f, 0.0f, 3.0f, 0.0f, 1.0f, 0.0f), 2.0f);  // continuity

    const Float4 a{0, 0, 0, 5}, b{1, 10, -1, 5}, c{2, 20, -2, 5}, d{3, 30, -3, 5};
    const TcbParameters plain;
    const Float4 start = TcbInterpolate4(a, b, c, d, -1.0f, plain, plain);  // clamped to 0
    EXPECT_EQ(start.x, 1.0f);
    EXPECT_EQ(start.y, 10.0f);
    const Float4 end = TcbInterpolate4(a, b, c, d, 2.0f, plain, plain);
    EXPECT_EQ(end.x, 2.0f);
    EXPECT_EQ(end.w, 5.0f);
    const Float4 middle = TcbInterpolate4(a, b, c, d, 0.5f, plain, plain);  // evenly spaced: a straight line
    EXPECT_FLOAT_EQ(middle.x, 1.5f);
    EXPECT_FLOAT_EQ(middle.y, 15.0f);
    EXPECT_FLOAT_EQ(middle.z, -1.5f);
    EXPECT_FLOAT_EQ(middle.w, 5.0f);
    const Float4 tangent = TcbTangent4(b, a, c, plain, true);
    EXPECT_EQ(tangent.y, 10.0f);
}

}  // namespace
