#include "client/core/util/math_rotations.h"

#include <cmath>

#include "client/core/util/math_scalars.h"
#include "engine/main/ni_math.h"

namespace math_rotations_detail {

constexpr float kZeroLength = 1e-6f;

NiPoint3 Unit(NiPoint3 v) {
    v.Unitize();
    return v;
}

bool HasZeroLength(const NiPoint3& v) { return !(v.Length() > kZeroLength); }

}  // namespace math_rotations_detail

NiQuaternion HamiltonProduct(const NiQuaternion& a, const NiQuaternion& b) {
    return NiQuaternion(a.m_fW * b.m_fW - a.m_fX * b.m_fX - a.m_fY * b.m_fY - a.m_fZ * b.m_fZ,
                        a.m_fW * b.m_fX + a.m_fX * b.m_fW + a.m_fY * b.m_fZ - a.m_fZ * b.m_fY,
                        a.m_fW * b.m_fY - a.m_fX * b.m_fZ + a.m_fY * b.m_fW + a.m_fZ * b.m_fX,
                        a.m_fW * b.m_fZ + a.m_fX * b.m_fY - a.m_fY * b.m_fX + a.m_fZ * b.m_fW);
}

float DistanceSquared3(const NiPoint3& a, const NiPoint3& b) { return (a - b).SqrLength(); }

float DistanceSquared2(float x1, float y1, float x2, float y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

bool Vector3NearlyEqual(const NiPoint3& a, const NiPoint3& b, float eps) {
    return NearlyEqual(a.x, b.x, eps) && NearlyEqual(a.y, b.y, eps) && NearlyEqual(a.z, b.z, eps);
}

NiPoint3 LerpVector3(const NiPoint3& a, const NiPoint3& b, float t) { return a + (b - a) * t; }

NiPoint3 AveragePoint(std::span<const NiPoint3> points) {
    if (points.empty()) return NiPoint3::ZERO;
    NiPoint3 sum = NiPoint3::ZERO;
    for (const NiPoint3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

Float4 Point4FromPoint3(const NiPoint3& p) { return Float4{p.x, p.y, p.z, 0.0f}; }

NiPoint3 CopyPoint3(const NiPoint3& p) { return p; }

NiPoint3 ProjectOntoAxis(const NiPoint3& v, const NiPoint3& axis) {
    const NiPoint3 unit = math_rotations_detail::Unit(axis);
    return unit * v.Dot(unit);
}

float ProjectedSqrLength(const NiPoint3& v, const NiPoint3& axis) {
    return ProjectOntoAxis(v, axis).SqrLength();
}

NiPoint3 QuaternionAxisX(const NiQuaternion& q) {
    const float w = q.m_fW, x = q.m_fX, y = q.m_fY, z = q.m_fZ;
    return NiPoint3(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y));
}

NiPoint3 QuaternionAxisY(const NiQuaternion& q) {
    const float w = q.m_fW, x = q.m_fX, y = q.m_fY, z = q.m_fZ;
    return NiPoint3(2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x));
}

NiPoint3 QuaternionAxisZ(const NiQuaternion& q) {
    const float w = q.m_fW, x = q.m_fX, y = q.m_fY, z = q.m_fZ;
    return NiPoint3(2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y));
}

NiPoint3 QuaternionAxisXNegated(const NiQuaternion& q) { return -QuaternionAxisX(q); }

NiPoint3 RotationForward(const NiQuaternion& q) {
    NiMatrix3 rotation;
    q.ToRotation(rotation);
    return rotation * NiPoint3::UNIT_Z;
}

NiPoint3 OffsetAlongUp(const NiQuaternion& q, const NiPoint3& base, float h) {
    return base + QuaternionAxisY(q) * (h / 2.0f);
}

NiQuaternion QuaternionFromAngleX(float angle) {
    return NiQuaternion(std::cos(angle / 2.0f), std::sin(angle / 2.0f), 0.0f, 0.0f);
}

NiQuaternion QuaternionFromAngleY(float angle) {
    return NiQuaternion(std::cos(angle / 2.0f), 0.0f, std::sin(angle / 2.0f), 0.0f);
}

NiQuaternion QuaternionFromAngleZ(float angle) {
    return NiQuaternion(std::cos(angle / 2.0f), 0.0f, 0.0f, std::sin(angle / 2.0f));
}

NiPoint3 SandwichVector(const NiPoint3& v, const NiQuaternion& q1, const NiQuaternion& q2) {
    const NiQuaternion result = HamiltonProduct(HamiltonProduct(q1, NiQuaternion(0.0f, v.x, v.y, v.z)), q2);
    return NiPoint3(result.m_fX, result.m_fY, result.m_fZ);
}

bool IsValidRotation(const NiQuaternion& q) {
    if (!IsFiniteFloat(q.m_fX) || !IsFiniteFloat(q.m_fY) || !IsFiniteFloat(q.m_fZ) || !IsFiniteFloat(q.m_fW))
        return false;
    const float norm = q.m_fW * q.m_fW + q.m_fX * q.m_fX + q.m_fY * q.m_fY + q.m_fZ * q.m_fZ;
    return std::fabs(norm - 1.0f) < 0.001f;
}

float SignedAngleAroundAxis(const NiPoint3& a, const NiPoint3& b, const NiPoint3& axis) {
    const float angle = NiACos(a.Dot(b));
    return a.Dot(b.Cross(axis)) < 0.0f ? -angle : angle;
}

float SignedAngle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) {
    const float angle = NiACos(a.Dot(b));
    return a.Dot(c) < 0.0f ? -angle : angle;
}

float SignedAngleBetween(NiPoint3 a, NiPoint3 b, NiPoint3 c) {
    a.Unitize();
    b.Unitize();
    c.Unitize();
    return SignedAngle(a, b, c);
}

NiMatrix3 RotationFromDirectionUp(const NiPoint3& dir, const NiPoint3& up) {
    using namespace math_rotations_detail;
    if (HasZeroLength(dir) || HasZeroLength(up)) return NiMatrix3::IDENTITY;
    const NiPoint3 forward = Unit(dir);
    const NiPoint3 right = Unit(up.Cross(dir));
    const NiPoint3 trueUp = Unit(dir.Cross(right));
    NiMatrix3 rotation;
    rotation.SetCols(right, trueUp, forward);
    return rotation;
}

NiMatrix3 RotationFromDirection(const NiPoint3& dir) {
    return RotationFromDirectionUp(dir, NiPoint3::UNIT_Y);
}

NiQuaternion QuaternionFromDirection(const NiPoint3& dir) {
    if (math_rotations_detail::HasZeroLength(dir)) return NiQuaternion::IDENTITY;
    NiQuaternion q;
    q.FromRotation(RotationFromDirection(dir));
    return q;
}

NiQuaternion IntegrateRotation(const NiQuaternion& q, const NiPoint3& omega, float dt) {
    const NiPoint3 h = omega * (dt / 2.0f);
    const float s = 0.4052847f * h.SqrLength();
    const float w = 1.0f - 0.822948f * s - 0.130529f * s * s - 0.044408f * s * s * s;
    NiQuaternion result = HamiltonProduct(NiQuaternion(w, h.x, h.y, h.z), q);
    const float length = std::sqrt(NiQuaternion::Dot(result, result));
    // A turn that came out as no rotation at all has no direction to keep.
    if (!(length > 0.0f)) return q;
    return result * (1.0f / length);
}

// 1. Both angles are brought into [0, 2 pi); both within eps of 0 are equal.
// 2. Axes pointing apart: the second rotation is described the other way round.
// 3. The angles, then the axes' x, y and z, are compared in order: at the first
//    pair that is not within eps, -1 when the second value is the greater, else 1.
int CompareAngleAxis(float alpha, const NiPoint3& e, float beta, const NiPoint3& f, float eps) {
    alpha = WrapAngle(alpha);
    beta = WrapAngle(beta);
    if (NearlyEqual(alpha, 0.0f, eps) && NearlyEqual(beta, 0.0f, eps)) return 0;
    NiPoint3 axis = f;
    if (e.Dot(f) < 0.0f) {
        axis = -f;
        beta = WrapAngle(-beta);
    }
    const float first[4] = {alpha, e.x, e.y, e.z};
    const float second[4] = {beta, axis.x, axis.y, axis.z};
    for (int i = 0; i < 4; ++i) {
        if (!NearlyEqual(first[i], second[i], eps)) return second[i] > first[i] ? -1 : 1;
    }
    return 0;
}

int CompareRotations(const NiQuaternion& q1, const NiQuaternion& q2, float eps) {
    float alpha = 0.0f, beta = 0.0f;
    NiPoint3 e{0.0f, 0.0f, 0.0f}, f{0.0f, 0.0f, 0.0f};
    q1.ToAngleAxis(alpha, e);
    q2.ToAngleAxis(beta, f);
    return CompareAngleAxis(alpha, e, beta, f, eps);
}
