#pragma once
// Small math of the render code: the fast inverse square root, the
// quad-versus-frustum test, the local transform that gives an object a wanted
// world transform, and two planar vector helpers.
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_transform.h"

// 1 / sqrt(x) by the bit-pattern estimate and one Newton step (within about
// 0.2 %); x itself when its bits are all zero.
float FastInverseSqrt(float x);

// Whether a quad may lie in the frustum: true when a corner is inside (on the
// negative side of no plane); false when all four corners lie on the negative
// side of one and the same plane; true otherwise (the quad may cross).
bool QuadInFrustum(const NiPoint3 (&quad)[4], const NiPlane (&planes)[6]);

// The local transform that gives an object the world transform `world`:
// the inverse of the parent's world transform composed with `world`, or
// `world` itself without a parent; the scale is then made non-negative.
void SetWorldTransform(NiTransform& local, const NiTransform* parentWorld, const NiTransform& world);

// x * x + y * y.
float PlanarSqrLength(const NiPoint2& v);
// The component-wise sum.
NiPoint2 PlanarSum(const NiPoint2& a, const NiPoint2& b);
