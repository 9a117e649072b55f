#pragma once
// Geometric queries over the math value types: closest points, intersections
// of rays, lines, planes and triangles, and the picking volumes. Functions
// that report a degenerate case return false and leave the outputs they do
// not reach as they were.
#include "BKR/Source/Foundation/math.h"

namespace Orvo {

// Points and lines (directions named "unit" are used as given).
void ClosestPointOnLine(Vector3& q, const Vector3& origin, const Vector3& direction, const Vector3& p);
float DistanceToLine(const Vector3& origin, const Vector3& direction, const Vector3& p);
float DistanceSquaredToRay(const Vector3& origin, const Vector3& direction, const Vector3& p);
// The squared distance to the line is below the tolerance.
bool IsPointOnLine(const Vector3& origin, const Vector3& direction, const Vector3& p, float tolerance);
bool IsSameLine(const Vector3& originA, const Vector3& directionA, const Vector3& originB,
                const Vector3& directionB, float tolerance);
// `length` = |b - a|; `t` a distance along the segment.
void ClosestPointOnSegment(Vector3& q, const Vector3& a, const Vector3& b, const Vector3& p, float& length,
                           float& t);
Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);

// Lines and segments.
bool LineLineParameters(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, float& s,
                        float& t, Vector3& d1, Vector3& d2, Vector3& w);
bool LineLineClosestPoints(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1,
                           Vector3& pa, Vector3& pb, float& s, float& t);
bool SegmentSegmentParameters(const Vector3& p0, const Vector3& u, const Vector3& q0, const Vector3& v,
                              float& s, float& t, Vector3& w);
// The two below are false for parallel segments, which still get s and t
// from the fall-back (the nearest point of the second segment to the first
// one's clamped projection).
bool SegmentSegmentParametersByEnds(const Vector3& a0, const Vector3& a1, const Vector3& b0,
                                    const Vector3& b1, float& s, float& t, Vector3& u, Vector3& v,
                                    Vector3& w);
bool SegmentSegmentDistances(const Vector3& p0, const Vector3& direction1, float length1, const Vector3& q0,
                             const Vector3& direction2, float length2, float& s, float& t);
float RaySegmentDistanceSquared(const Vector3& origin, const Vector3& direction, const Vector3& a,
                                const Vector3& b);

// Planes and triangles.
bool RayPlaneParameter(const Vector3& origin, const Vector3& direction, const Plane& plane, float& t);
bool IntersectRayPlane(const Vector3& origin, const Vector3& direction, const Plane& plane, Vector3& point);
bool IntersectRayPlaneThrough(const Vector3& from, const Vector3& through, const Plane& plane,
                              Vector3& point);
bool IntersectLinePlane(const Vector3& origin, const Vector3& direction, const Plane& plane, Vector3& point);
bool IntersectLinePlaneThrough(const Vector3& from, const Vector3& through, const Plane& plane,
                               Vector3& point);
bool IntersectPlanes(const Plane& plane1, const Plane& plane2, Vector3& point, Vector3& direction);
// One-sided: corners counter-clockwise as seen from the origin.
bool IntersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& p0,
                          const Vector3& p1, const Vector3& p2, float& t, float& u, float& v);
float SignedAngle(const Vector3& axis, const Vector3& a, const Vector3& b);

// A picking cone.
struct Cone {
    Vector3 apex;
    Vector3 axis;  // unit length
    float angle = 0.0f;
    float cosAngle = 1.0f;
    float sinAngle = 0.0f;
    float cosSquared = 1.0f;
    float sinSquared = 0.0f;
    float inverseSin = 0.0f;

    Cone() = default;
    Cone(const Vector3& apexPoint, const Vector3& unitAxis, float halfAngle);
    bool IntersectsSphere(const Sphere& sphere) const;
};

// A four-sided picking pyramid; inside is the positive side of all planes.
struct Frustum {
    Plane planes[4];
    Vector3 apex;

    Frustum() = default;
    // Plane i through the apex, p_i and p_i+1: p1..p4 clockwise seen from the apex.
    void Set(const Vector3& apexPoint, const Vector3& p1, const Vector3& p2, const Vector3& p3,
             const Vector3& p4);
    // 0 outside, 1 wholly inside, 2 partly inside.
    int Classify(const Sphere& sphere) const;
};

}  // namespace Orvo
