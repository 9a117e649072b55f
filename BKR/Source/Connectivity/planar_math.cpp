#include "BKR/Source/Connectivity/planar_math.h"

#include <cmath>

#include "BKR/Source/Connectivity/connection_field_planar.h"

namespace Orvo {

namespace {

constexpr float kPlanarNormalTolerance = 0.0176f;
constexpr float kPlanarPlaneDistance = 0.04f;
constexpr float kPlanarQuarterTolerance = 1e-6f;
constexpr float kTwoPi = 6.28318548f;

}  // namespace

float PlanarTurnAngle(const Matrix3D& first, const Matrix3D& second) {
    const Vector3 x2 = AxisX(second);
    const float angle = SafeAcos(x2.Dot(AxisX(first)));
    return x2.Dot(AxisZ(first)) <= 0.0f ? kTwoPi - angle : angle;
}

bool AlignPlanes(const Matrix3D& first, const Matrix3D& second, PlanarAlignment& out) {
    const Vector3 y1 = AxisY(first);
    if (!AxisY(second).IsEqual(y1, kPlanarNormalTolerance)) return false;
    const Vector3 o1 = Origin(first), o2 = Origin(second);
    if (!(std::fabs(y1.Dot(o1) - y1.Dot(o2)) <= kPlanarPlaneDistance)) return false;
    const Vector3 x1 = AxisX(first), z1 = AxisZ(first), x2 = AxisX(second);
    if (x2.IsEqual(x1, kPlanarQuarterTolerance)) {
        out.quarter = 0;
        out.angle = 0.0f;
    } else if (x2.IsEqual(z1, kPlanarQuarterTolerance)) {
        out.quarter = 1;
        out.angle = Pi * 0.5f;
    } else if (x2.IsEqual(-x1, kPlanarQuarterTolerance)) {
        out.quarter = 2;
        out.angle = Pi;
    } else if (x2.IsEqual(-z1, kPlanarQuarterTolerance)) {
        out.quarter = 3;
        out.angle = Pi * 1.5f;
    } else {
        out.quarter = 4;
        out.angle = PlanarTurnAngle(first, second);
    }
    const Vector3 offset = o2 - o1;
    out.dx = x1.Dot(offset);
    out.dz = z1.Dot(offset);
    return std::isfinite(out.dx) && std::isfinite(out.dz);
}

std::int64_t RoundToGrid(float x) {
    const double r = std::floor(static_cast<double>(x) + 0.5);
    if (!(r > -1e12)) return -1000000000000LL;
    if (r > 1e12) return 1000000000000LL;
    return static_cast<std::int64_t>(r);
}

bool IsOnGrid(float offset) {
    const float f = std::fmod(std::fabs(offset), kPlanarPitch);
    return f <= 0.08f || f >= 0.32f;
}

bool IsNearNode(float offset) {
    const float f = std::fabs(std::fmod(offset, kPlanarPitch));
    return f <= 0.1f || f >= 0.3f;
}

bool SameRigidAndSquare(const ConnectionFieldPlanar& a, const ConnectionFieldPlanar& b) {
    ConnectionFieldContext* ca = a.GetContext();
    ConnectionFieldContext* cb = b.GetContext();
    if (ca == nullptr || cb == nullptr || !ca->IsInSameRigid(cb)) return false;
    Matrix3D wa, wb;
    ca->GetWorldTransformation(wa);
    cb->GetWorldTransformation(wb);
    const Matrix3D fa = ThenApply(a.GetTransformation(), wa);
    const Matrix3D fb = ThenApply(b.GetTransformation(), wb);
    const float d = std::fabs(AxisX(fa).Dot(AxisX(fb)));
    return !(d > 0.0175f && d < 0.99985f);
}

}  // namespace Orvo
