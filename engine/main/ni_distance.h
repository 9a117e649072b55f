// Exact distance queries between points, triangles, parallelograms and
// segments (with the parameters of the closest points), the unit normal of a
// triangle, and a fast two-argument arctangent. Degenerate shapes (a
// triangle or parallelogram without area, a segment without length) are
// measured as the edges or points they collapse to, so every answer is
// finite.
#pragma once

#include "engine/main/ni_point3.h"

// Points B + s E0 + t E1 with s, t >= 0 and s + t <= 1.
struct NiTriangle3 {
    NiPoint3 m_kOrigin;
    NiPoint3 m_kEdge0;
    NiPoint3 m_kEdge1;
};

// Points B + s E0 + t E1 with s and t in [0, 1].
struct NiParallelogram3 {
    NiPoint3 m_kOrigin;
    NiPoint3 m_kEdge0;
    NiPoint3 m_kEdge1;
};

// Points P + s D with s in [0, 1] (D is the whole segment, not a unit).
struct NiSegment3 {
    NiPoint3 m_kOrigin;
    NiPoint3 m_kDirection;

    // All six components equal (a NaN component makes segments unequal,
    // even a segment and itself).
    bool operator==(const NiSegment3& kOther) const {
        return m_kOrigin.x == kOther.m_kOrigin.x && m_kOrigin.y == kOther.m_kOrigin.y &&
               m_kOrigin.z == kOther.m_kOrigin.z && m_kDirection.x == kOther.m_kDirection.x &&
               m_kDirection.y == kOther.m_kDirection.y && m_kDirection.z == kOther.m_kDirection.z;
    }
    bool operator!=(const NiSegment3& kOther) const { return !(*this == kOther); }
};

// The squared distances; the closest point is B + s E0 + t E1.
float SqrDistancePointTriangle(const NiPoint3& kPoint, const NiTriangle3& kTriangle, float& fS, float& fT);
float SqrDistancePointParallelogram(const NiPoint3& kPoint, const NiParallelogram3& kParallelogram, float& fS,
                                    float& fT);
// E0 x E1 made unit length; the zero vector when it is at most 1e-6 long.
NiPoint3& TriangleUnitNormal(const NiTriangle3& kTriangle, NiPoint3& kNormal);
// The closest points are P0 + s D0 and P1 + t D1.
float SqrDistanceSegmentSegment(const NiSegment3& kSegment0, const NiSegment3& kSegment1, float& fS,
                                float& fT);
// The squared distance from a point to a segment and the parameter of the
// closest point, written on every path: 0 before the origin (and for a
// segment without length), 1 past the end.
float NiSqrDistPointSegment(const NiPoint3& kPoint, const NiSegment3& kSegment, float& fT);

// The angle of (x, y) in radians within [-pi, pi], within about 0.000012 of
// the exact one; 0 for (0, 0). A negative zero y counts as positive.
float NiFastArcTan2(float fY, float fX);
