// Vector and rotation helpers of the game code.
//
// Conventions: world up is +Y, an orientation's forward axis is its +Z axis;
// rotation matrices hold the frame's axes as columns (column 0 = X); the
// quaternions are unit quaternions (w, x, y, z) and every product here is a
// Hamilton product, a vector v being rotated by q as q (0, v) q*. A unit
// vector is made by dividing by the length; a vector of length 1e-6 or less
// becomes the zero vector. Arc cosines are clamped (1 or more gives 0, -1 or
// less gives pi).
#pragma once

#include <span>

#include "client/core/float4.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

// The Hamilton product a b.
NiQuaternion HamiltonProduct(const NiQuaternion& a, const NiQuaternion& b);

float DistanceSquared3(const NiPoint3& a, const NiPoint3& b);
float DistanceSquared2(float x1, float y1, float x2, float y2);
// NearlyEqual on x, then y, then z.
bool Vector3NearlyEqual(const NiPoint3& a, const NiPoint3& b, float eps);
NiPoint3 LerpVector3(const NiPoint3& a, const NiPoint3& b, float t);
// The sum of the points divided by their count; the zero vector for none.
NiPoint3 AveragePoint(std::span<const NiPoint3> points);
// (x, y, z, 0).
Float4 Point4FromPoint3(const NiPoint3& p);
NiPoint3 CopyPoint3(const NiPoint3& p);
// The unit axis times (v . unit axis).
NiPoint3 ProjectOntoAxis(const NiPoint3& v, const NiPoint3& axis);
float ProjectedSqrLength(const NiPoint3& v, const NiPoint3& axis);

// The rotated X, Y (up) and Z axes of q, and the rotated X negated.
NiPoint3 QuaternionAxisX(const NiQuaternion& q);
NiPoint3 QuaternionAxisY(const NiQuaternion& q);
NiPoint3 QuaternionAxisZ(const NiQuaternion& q);
NiPoint3 QuaternionAxisXNegated(const NiQuaternion& q);
// The rotation matrix of q applied to (0, 0, 1).
NiPoint3 RotationForward(const NiQuaternion& q);
// base + QuaternionAxisY(q) (h / 2).
NiPoint3 OffsetAlongUp(const NiQuaternion& q, const NiPoint3& base, float h);
// (cos(angle/2), sin(angle/2) on the named axis, 0 on the others).
NiQuaternion QuaternionFromAngleX(float angle);
NiQuaternion QuaternionFromAngleY(float angle);
NiQuaternion QuaternionFromAngleZ(float angle);
// The vector part of q1 (0, v) q2.
NiPoint3 SandwichVector(const NiPoint3& v, const NiQuaternion& q1, const NiQuaternion& q2);
// All four components finite and |w^2 + x^2 + y^2 + z^2 - 1| < 0.001.
bool IsValidRotation(const NiQuaternion& q);

// arccos(a . b) of unit a and b, negated when a . (b x axis) < 0.
float SignedAngleAroundAxis(const NiPoint3& a, const NiPoint3& b, const NiPoint3& axis);
// arccos(a . b) of unit a and b, negated when a . c < 0.
float SignedAngle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c);
// The same of copies of a, b and c made unit first.
float SignedAngleBetween(NiPoint3 a, NiPoint3 b, NiPoint3 c);

// Columns right = unit(up x dir), up' = unit(dir x right), unit(dir); the
// identity when either vector has (nearly) zero length.
NiMatrix3 RotationFromDirectionUp(const NiPoint3& dir, const NiPoint3& up);
// RotationFromDirectionUp with world up.
NiMatrix3 RotationFromDirection(const NiPoint3& dir);
// The quaternion of RotationFromDirection; the identity for a zero direction.
NiQuaternion QuaternionFromDirection(const NiPoint3& dir);

// q turned by the angular velocity over dt: with h = omega dt / 2 and
// s = 0.4052847 |h|^2, the turn (1 - 0.822948 s - 0.130529 s^2 - 0.044408 s^3,
// h) times q, made unit.
NiQuaternion IntegrateRotation(const NiQuaternion& q, const NiPoint3& omega, float dt);

// Orders two rotations given as angle and axis: -1, 0 or 1 (see the source).
int CompareAngleAxis(float alpha, const NiPoint3& e, float beta, const NiPoint3& f, float eps);
// CompareAngleAxis of the engine's angle-and-axis forms of the quaternions.
int CompareRotations(const NiQuaternion& q1, const NiQuaternion& q2, float eps);
