// Plane, segment and rectangle tests and the kinematics of uniform
// acceleration, for the game code. Conventions as in math_rotations.h.
#pragma once

#include <cstdint>

#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

// q - n (n . (q - p)): the point q projected onto the plane through p with
// unit normal n.
NiPoint3 ProjectPointOntoPlane(const NiPoint3& n, const NiPoint3& p, const NiPoint3& q);
// The same, with side = 1 when n . (q - p) > 1e-5, 2 when it is below -1e-5,
// else 3.
NiPoint3 ProjectPointOntoPlaneSide(const NiPoint3& n, const NiPoint3& p, const NiPoint3& q,
                                   std::int32_t& side);

// The point of the segment nearest the point, measured in x and y: t is found
// from the first two components only. Outside [0, 1] t is clamped and the
// result is whichever end is nearer in 3D. Returns t (also written to `t`).
float ClosestPointOnSegment(const NiPoint3& start, const NiPoint3& end, const NiPoint3& point,
                            NiPoint3& closest, float& t);

// Whether the point lies within the rectangle centred on centre, with
// half-extent width/2 along QuaternionAxisX(q) and height/2 along
// QuaternionAxisY(q) (1e-5 of slack on the squared extents).
bool IsPointInRect(const NiQuaternion& q, const NiPoint3& centre, float height, float width,
                   const NiPoint3& point);
// An upright rectangle standing on base, rising height along the rotation's Y
// axis and spanning width along its X axis, facing its Z axis: the point is
// projected onto its plane (side as ProjectPointOntoPlaneSide); result = side
// when the projection lies in the rectangle, else 0.
void ClassifyPointAgainstRect(const NiQuaternion& q, const NiPoint3& base, float width, float height,
                              const NiPoint3& point, std::int32_t& side, std::int32_t& result);

// Moves position across the plane through planePoint with normal by strength
// (1 mirrors it). False, and nothing moved, when the cosine between the normal
// and the position's direction from the plane point is above maxCosine, or when
// the position lies on the plane point and allowOnPlane is not set; a cosine
// above clampCosine is taken as clampCosine.
bool ReflectAcrossPlane(float strength, NiPoint3& position, const NiPoint3& planePoint, NiPoint3 normal,
                        float maxCosine, float clampCosine, bool allowOnPlane);

// (w^2 - u^2) / (2d); 0 when d < 1e-5.
float RequiredAcceleration(float startSpeed, float endSpeed, float distance);
// 0 when d < 1e-5; (sqrt(u^2 + 2ad) - u) / a when a != 0; d / u when a = 0 and
// u != 0; else 0. A distance that is never reached (u^2 + 2ad < 0) gives 0.
float TimeToTravel(float startSpeed, float acceleration, float distance);
// TimeToTravel over |q - p| with the acceleration that turns u into w there.
float TravelTimeBetween(const NiPoint3& p, const NiPoint3& q, float startSpeed, float endSpeed);

// The unit direction to shoot at `speed` from shooter to meet a target moving
// at targetVelocity, and the time until they meet. False when they never meet.
// When the aim vector is shorter than 0.01 it is written as it is and the time
// is left alone.
bool SolveIntercept(const NiPoint3& shooter, float speed, const NiPoint3& target,
                    const NiPoint3& targetVelocity, NiPoint3& direction, float& time);

// The launch velocity (direction x speed) that reaches `to` from `from` under
// gravity, on the high or the low arc, and its angle above the horizontal.
// False (outputs untouched) when the target is out of range. With no
// horizontal distance the direction is the zero vector and the angle is left
// alone.
bool SolveLaunchAngle(const NiPoint3& from, const NiPoint3& to, float speed, float gravity, bool highArc,
                      NiPoint3& velocity, float& angle);
