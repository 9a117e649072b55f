#include "BKR/Source/Foundation/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/win/crt_rand.h"

namespace Orvo {
namespace {

void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

bool SameBits(const Matrix3D& a, const Matrix3D& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

TEST(MathScalarTest, TolerancesAreStrictWhereSaid) {
    EXPECT_FALSE(IsEqual(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(Vector3(1, 0, 0).IsEqual(Vector3(1.5f, 0, 0), 0.5f));
    EXPECT_TRUE(IsLess(1.0f, 2.0f, 0.5f));
    EXPECT_FALSE(IsLess(1.0f, 1.4f, 0.5f));
    EXPECT_TRUE(IsGreater(2.0f, 1.0f, 0.5f));
    EXPECT_TRUE(IsGreaterOrEqual(1.0f, 1.4f, 0.5f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Max(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(Max(3.0f, 2.0f), 3.0f);
    EXPECT_TRUE(std::isnan(Max(1.0f, nan)));
    EXPECT_EQ(Min(nan, 1.0f), 1.0f);
    EXPECT_EQ(SafeAcos(1.0f), 0.0f);
    EXPECT_EQ(SafeAcos(-1.0f), Pi);
    EXPECT_EQ(SafeAcos(0.999f), std::acos(0.999f));
}

TEST(ColorTest, DefaultsBytesRandomAndClamp) {
    const Color white;
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
    const Color c = Color::FromBytes(255, 0, 51, 255);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.b, 0.2f);
    win::srand(1);
    const Color random = Color::Random();
    EXPECT_EQ(random.r, static_cast<float>(41 / 32767.0));
    EXPECT_EQ(random.g, static_cast<float>(18467 / 32767.0));
    EXPECT_EQ(random.a, 1.0f);
    Color wild(-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f);
    wild.Clamp();
    EXPECT_EQ(wild.r, 0.0f);
    EXPECT_EQ(wild.g, 1.0f);
    EXPECT_EQ(wild.b, 0.0f);
    EXPECT_EQ(wild.a, 0.5f);
    EXPECT_EQ(Color::Magenta.g, 0.0f);
}

TEST(VectorTest, LengthsAndNormalize) {
    Vector3 zero;
    zero.Normalize();
    EXPECT_TRUE(zero.IsZero());
    Vector3 v(3, 0, 4);
    v.Normalize();
    ExpectNear(v, Vector3(0.6f, 0, 0.8f));
    EXPECT_TRUE(Vector3(0, 9e-6f, -9e-6f).IsNearlyZero());
    EXPECT_FALSE(Vector3(0, 1e-5f, 0).IsNearlyZero());
    EXPECT_TRUE(Vector3(1, 2, 3).IsEqualUpToSign(Vector3(-1, -2, -3)));
    EXPECT_FALSE(Vector3(1, 2, 3) != Vector3(1, 2, 3));
    ExpectNear(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    ExpectNear(Vector3(1, 2, 3) + 1.0f, Vector3(2, 3, 4));
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_EQ(Vector2::DistanceSquared(Vector2(0, 0), Vector2(3, 4)), 25.0f);
}

TEST(VectorTest, OrderingSkipsComponentsWithinTheTolerance) {
    EXPECT_TRUE(Vector3(0.0005f, 0, 0).IsLess(Vector3(0, 1, 0), 0.001f));
    EXPECT_FALSE(Vector3(0, 1, 0).IsLess(Vector3(0.0005f, 0, 0), 0.001f));
    EXPECT_FALSE(Vector3(1, 1, 1).IsLess(Vector3(1.0005f, 1, 1), 0.001f));
}

TEST(VectorTest, PerpendicularPicksTheAxisOfTheSmallestComponent) {
    const float h = 1.0f / std::sqrt(2.0f);
    ExpectNear(Vector3(1, 1, 1).Perpendicular(), Vector3(-h, h, 0));
    ExpectNear(Vector3(0, 0, 1).Perpendicular(), Vector3(0, 1, 0).Cross(Vector3(0, 0, 1)));
    ExpectNear(Vector3(0, 5, 1).Perpendicular(), Vector3(0, -1, 5) * (1.0f / std::sqrt(26.0f)));  // x axis
}

TEST(IntTypesTest, RectsAndGridVectors) {
    IntRect r(0, 0, 10, 10);
    r.Intersect(IntRect(5, -5, 20, 8));
    EXPECT_EQ(r, IntRect(5, 0, 10, 8));
    EXPECT_TRUE(r.IsValid());
    r.Intersect(IntRect(11, 0, 12, 8));
    EXPECT_FALSE(r.IsValid());
    EXPECT_EQ(IntVector2(1, 2) + IntVector2(3, 4), IntVector2(4, 6));
    EXPECT_EQ(IntVector2(1, -2) * 3, IntVector2(3, -6));
    EXPECT_EQ((Rect{1, 2, 4, 7}).Height(), 5.0f);
}

TEST(BoxTest, ExtendAndEmptyBoxes) {
    Box3D box;
    box.ExtendPoint(Vector3(1, 2, 3));
    EXPECT_EQ(box.minX, 1.0f);
    EXPECT_EQ(box.maxZ, 3.0f);
    Box3D same(box);
    same.Extend(Box3D());
    EXPECT_EQ(std::memcmp(&same, &box, sizeof box), 0);
    const Box3D sized(Vector3(1, 1, 1), Vector3(2, 4, 6));
    ExpectNear(sized.GetCenter(), Vector3(2, 3, 4));
    EXPECT_EQ(sized.SizeZ(), 6.0f);
    EXPECT_TRUE(Box3D(0, 0, 0, 0, 0, 0).IsZero());
    ExpectNear(Box3D(Vector3(1, 2, 3)).Translated(Vector3(1, 1, 1)).Maximum(), Vector3(2, 3, 4));
    Sphere sphere;
    sphere.SetFromBox(Box3D(-1, -1, -1, 1, 1, 1));
    EXPECT_NEAR(sphere.radius, std::sqrt(3.0f), 1e-6f);
    EXPECT_TRUE(Sphere(Vector3(0, 0, 0), 1).Intersects(Sphere(Vector3(2, 0, 0), 1)));
    EXPECT_FALSE(Sphere(Vector3(0, 0, 0), 1).Intersects(Sphere(Vector3(2.01f, 0, 0), 1)));
}

TEST(BoxTest, TransformKeepsAnEmptyBoxEmpty) {
    Matrix3D turn;
    turn.SetRotation(Vector3(0, 0, 1), Pi / 2);
    turn.SetTranslation(Vector3(10, 0, 0));
    const Box3D empty;
    const Box3D moved = empty.Transform(turn);
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_TRUE(empty.TransformRotation(turn).IsEmpty());
    Box3D extended = moved;
    extended.ExtendPoint(Vector3(1, 1, 1));
    ExpectNear(extended.Minimum(), Vector3(1, 1, 1));
    const Box3D box = Box3D(0, 0, 0, 2, 1, 1).Transform(turn);
    ExpectNear(box.Minimum(), Vector3(9, 0, 0));
    ExpectNear(box.Maximum(), Vector3(10, 2, 1));
    const Box3D turned = Box3D(0, 0, 0, 2, 1, 1).TransformRotation(turn);
    ExpectNear(turned.Minimum(), Vector3(-1, 0, 0));
}

TEST(PlaneTest, DistanceScalesWithTheNormal) {
    const Plane plane(Vector3(0, 2, 0), Vector3(0, 1, 0));
    EXPECT_EQ(Plane::Distance(plane, Vector3(5, 4, 5)), 6.0f);  // twice the true 3
    const Plane unit = Plane::FromPoints(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    ExpectNear(unit.normal, Vector3(0, 1, 0));
    ExpectNear(Plane::Project(unit, Vector3(3, 7, 1)), Vector3(3, 0, 1));
    EXPECT_TRUE(Plane::FromPoints(Vector3(1, 1, 1), Vector3(2, 2, 2), Vector3(3, 3, 3)).normal.IsZero());
    Plane through;
    through.SetThroughPoint(Vector3(0, 5, 0));
    EXPECT_EQ(through.d, -5.0f);
}

TEST(MatrixTest, InvertIdentityGeneralAndSingular) {
    Matrix3D inverse;
    inverse.m[0] = 7.0f;
    ASSERT_TRUE(inverse.Invert(Matrix3D::Identity()));
    EXPECT_TRUE(inverse.IsEqual(Matrix3D::Identity(), 0.0f));
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(std::signbit(inverse.m[i])) << i;

    Matrix3D scaled;
    scaled.m[15] = 2.0f;  // not affine: the general case
    ASSERT_TRUE(inverse.Invert(scaled));
    EXPECT_EQ(inverse.m[15], 0.5f);
    EXPECT_EQ(inverse.m[0], 1.0f);

    Matrix3D flat;
    flat.m[0] = 1e-8f;  // 3x3 determinant 1e-8
    Matrix3D untouched(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const Matrix3D before(untouched);
    EXPECT_FALSE(untouched.Invert(flat));
    EXPECT_TRUE(SameBits(untouched, before));
    Matrix3D relative(before);
    EXPECT_FALSE(MakeRelative(flat, relative));
    EXPECT_TRUE(SameBits(relative, before));

    Matrix3D general(2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1);
    ASSERT_TRUE(inverse.Invert(general));
    EXPECT_TRUE(Matrix3D::Product(general, inverse).IsEqual(Matrix3D::Identity(), 1e-5f));
    Matrix3D affine;
    affine.SetRotationEuler(0.3f, 0.7f, 1.1f);
    affine.SetTranslation(Vector3(4, -2, 9));
    ASSERT_TRUE(inverse.Invert(affine));
    EXPECT_TRUE(Matrix3D::Product(affine, inverse).IsEqual(Matrix3D::Identity(), 1e-5f));
    Matrix3D self(affine);
    ASSERT_TRUE(self.Invert(self));
    EXPECT_TRUE(self.IsEqual(inverse, 0.0f));
}

TEST(MatrixTest, ProductAppliesTheSecondOperandFirst) {
    Matrix3D translate;
    translate.SetTranslationMatrix(1, 0, 0);
    Matrix3D rotate;
    rotate.SetRotation(Vector3(0, 0, 1), Pi / 2);
    Matrix3D product;
    product.SetProduct(translate, rotate);
    Vector3 p;
    TransformPoint(p, Vector3(1, 0, 0), product);
    ExpectNear(p, Vector3(1, 1, 0));
    // This matrix as an operand reads the operands before writing.
    Matrix3D inPlace(translate);
    inPlace.SetProduct(inPlace, rotate);
    EXPECT_TRUE(inPlace.IsEqual(product, 0.0f));
    Matrix3D other(rotate);
    other.SetProduct(translate, other);
    EXPECT_TRUE(other.IsEqual(product, 0.0f));
    Matrix3D pre(translate);
    pre.PreMultiply(rotate);
    EXPECT_TRUE(pre.IsEqual(product, 0.0f));
    Matrix3D relative(product);
    ASSERT_TRUE(MakeRelative(translate, relative));
    EXPECT_TRUE(relative.IsEqual(rotate, 1e-6f));
}

TEST(MatrixTest, IdentityIsBitForBit) {
    Matrix3D m;
    EXPECT_TRUE(m.IsIdentity());
    m.m[1] = -0.0f;
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_TRUE(m.IsEqual(Matrix3D::Identity()));
}

TEST(MatrixTest, RotationsAndEuler) {
    Matrix3D m;
    m.SetRotationEuler(0.3f, 0.7f, 1.1f);
    float x, y, z;
    m.GetEuler(x, y, z);
    EXPECT_NEAR(x, 0.3f, 1e-5f);
    EXPECT_NEAR(y, 0.7f, 1e-5f);
    EXPECT_NEAR(z, 1.1f, 1e-5f);
    Matrix3D about;
    about.SetRotationAbout(Vector3(0, 0, 1), Pi / 2, Vector3(0, 0, 5), Vector3(1, 0, 0));
    Vector3 p;
    TransformPoint(p, Vector3(2, 0, 0), about);
    ExpectNear(p, Vector3(1, 1, 5));
    Matrix3D y90;
    y90.SetRotationY(Pi / 2);
    TransformVector(p, Vector3(1, 0, 0), y90);
    ExpectNear(p, Vector3(0, 0, -1));
    Matrix3D turned;
    turned.SetTranslation(Vector3(7, 8, 9));
    turned.RotateZ(Pi / 2);
    TransformPoint(p, Vector3(1, 0, 0), turned);
    ExpectNear(p, Vector3(7, 9, 9));
    Matrix3D rx;
    rx.RotateX(Pi / 2);
    Matrix3D axis;
    axis.SetRotation(Vector3(2, 0, 0), Pi / 2);
    EXPECT_TRUE(rx.IsEqual(axis, 1e-6f));
}

TEST(MatrixTest, ProjectionAndView) {
    Matrix3D projection;
    projection.SetPerspective(Pi / 2, Pi / 2, 1.0f, 10.0f);
    const auto depth = [&](float z) {
        const float w = -z;
        return (z * projection.m[10] + projection.m[14]) / w;
    };
    EXPECT_NEAR(depth(-1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(depth(-10.0f), 1.0f, 1e-6f);
    Matrix3D view;
    view.SetLookAt(Vector3(0, 0, 5), Vector3(0, 0, 0), Vector3(0, 1, 0));
    Vector3 p;
    TransformPoint(p, Vector3(0, 0, 0), view);
    ExpectNear(p, Vector3(0, 0, -5));
}

TEST(MatrixTest, ComparisonsAndDeterminants) {
    Matrix3D a;
    Matrix3D b;
    b.m[5] = 1.0005f;
    b.m[6] = -1.0f;
    EXPECT_TRUE(b.IsLess(a, 0.001f));  // m5 within the tolerance, m6 decides
    EXPECT_FALSE(a.IsLess(b, 0.001f));
    EXPECT_FALSE(a.IsEqualRotation(b));
    b.m[6] = 0.0f;
    b.m[14] = 3.0f;
    EXPECT_TRUE(a.IsEqualRotation(b, 0.001f));
    EXPECT_TRUE(a != b);
    EXPECT_EQ(Determinant3(1, 2, 3, 4, 5, 6, 7, 8, 10), -3.0f);
    const Matrix3D d(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5);
    EXPECT_EQ(Determinant4(d.m), 120.0f);
    Matrix3D t;
    t.SetTranspose(Matrix3D(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    EXPECT_EQ(t.m[1], 4.0f);
    EXPECT_EQ(t.GetTranslation().x, 3.0f);
}

}  // namespace
}  // namespace Orvo
