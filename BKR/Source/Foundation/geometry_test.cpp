#include "BKR/Source/Foundation/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Orvo {
namespace {

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) { return a.IsEqual(b, tolerance); }
bool Near(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }

struct QueryCase {
    const char* name;
    std::function<bool()> holds;
};

// The edge cases of the queries, one row each.
const QueryCase kQueryCases[] = {
    {"closest point on a zero-length segment is its start, t 0",
     [] {
         Vector3 q;
         float length = -1, t = -1;
         ClosestPointOnSegment(q, Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(5, 5, 5), length, t);
         return Near(q, Vector3(1, 1, 1)) && t == 0.0f && length == 0.0f;
     }},
    {"closest point beyond the end is the end, t = length",
     [] {
         Vector3 q;
         float length, t;
         ClosestPointOnSegment(q, Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(5, 1, 0), length, t);
         return Near(q, Vector3(2, 0, 0)) && t == 2.0f && length == 2.0f;
     }},
    {"closest point before the start is the start",
     [] {
         return Near(ClosestPointOnSegment(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(-3, 1, 0)), Vector3());
     }},
    {"parallel lines have no parameters",
     [] {
         float s = 7, t = 7;
         Vector3 d1, d2, w;
         const bool ok = LineLineParameters(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                            Vector3(2, 1, 0), s, t, d1, d2, w);
         return !ok && s == 7 && t == 7;
     }},
    {"crossing perpendicular lines meet at their parameters",
     [] {
         Vector3 pa, pb;
         float s, t;
         const bool ok = LineLineClosestPoints(Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(0, -1, 1),
                                               Vector3(0, 1, 1), pa, pb, s, t);
         return ok && Near(s, 0.5f) && Near(t, 0.5f) && Near(pa, Vector3(0, 0, 0)) &&
                Near(pb, Vector3(0, 0, 1));
     }},
    {"degenerate second line projects onto the first",
     [] {
         float s, t;
         Vector3 d1, d2, w;
         LineLineParameters(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 5, 0), Vector3(1, 5, 0), s, t, d1,
                            d2, w);
         return Near(s, 0.5f) && t == 0.0f;
     }},
    {"segments whose closest points lie outside both give end parameters",
     [] {
         float s, t;
         Vector3 w;
         const bool ok = SegmentSegmentParameters(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(3, 1, 0),
                                                  Vector3(0, 1, 0), s, t, w);
         return ok && s == 1.0f && t == 0.0f;
     }},
    {"parallel segments fall back by ends and still give parameters",
     [] {
         float s = -1, t = -1;
         Vector3 u, v, w;
         const bool ok = SegmentSegmentParametersByEnds(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 1, 0),
                                                        Vector3(5, 1, 0), s, t, u, v, w);
         return !ok && Near(s, 0.5f) && Near(t, 0.0f);
     }},
    {"segment distances scale to lengths",
     [] {
         float s, t;
         const bool ok = SegmentSegmentDistances(Vector3(0, 0, 0), Vector3(1, 0, 0), 4.0f, Vector3(2, -1, 1),
                                                 Vector3(0, 1, 0), 2.0f, s, t);
         return ok && Near(s, 2.0f) && Near(t, 1.0f);
     }},
    {"parallel segment distances fall back",
     [] {
         float s, t;
         const bool ok = SegmentSegmentDistances(Vector3(0, 0, 0), Vector3(1, 0, 0), 4.0f, Vector3(1, 1, 0),
                                                 Vector3(1, 0, 0), 2.0f, s, t);
         return !ok && Near(s, 1.0f) && Near(t, 0.0f);
     }},
    {"ray to segment behind the origin measures from the origin",
     [] {
         return Near(RaySegmentDistanceSquared(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-2, 1, 0),
                                               Vector3(-2, -1, 0)),
                     4.0f);
     }},
    {"ray to a parallel segment ahead",
     [] {
         return Near(RaySegmentDistanceSquared(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 2, 0),
                                               Vector3(3, 2, 0)),
                     4.0f);
     }},
    {"ray to a parallel segment behind",
     [] {
         return Near(RaySegmentDistanceSquared(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-1, 1, 0),
                                               Vector3(-3, 1, 0)),
                     2.0f);
     }},
    {"plane behind the ray misses but leaves the negative t",
     [] {
         float t = 0;
         const bool hit = RayPlaneParameter(Vector3(0, 1, 0), Vector3(0, 1, 0), Plane(0, 1, 0, 0), t);
         Vector3 point(9, 9, 9);
         const bool hit2 = IntersectRayPlane(Vector3(0, 1, 0), Vector3(0, 1, 0), Plane(0, 1, 0, 0), point);
         return !hit && t == -1.0f && !hit2 && Near(point, Vector3(9, 9, 9));
     }},
    {"ray parallel to a plane keeps the denominator in t",
     [] {
         float t = 5;
         return !RayPlaneParameter(Vector3(0, 1, 0), Vector3(1, 0, 0), Plane(0, 1, 0, 0), t) && t == 0.0f;
     }},
    {"line meets a plane behind it; ray through two points may pass the second",
     [] {
         Vector3 a, b;
         const bool line = IntersectLinePlane(Vector3(0, 1, 0), Vector3(0, 1, 0), Plane(0, 1, 0, 0), a);
         const bool ray = IntersectRayPlaneThrough(Vector3(0, 3, 0), Vector3(0, 2, 0), Plane(0, 1, 0, 0), b);
         Vector3 c;
         const bool through =
             IntersectLinePlaneThrough(Vector3(0, 3, 0), Vector3(0, 4, 0), Plane(0, 1, 0, 0), c);
         return line && Near(a, Vector3()) && ray && Near(b, Vector3()) && through && Near(c, Vector3());
     }},
    {"triangle counter-clockwise from the origin is hit",
     [] {
         float t, u, v;
         const bool hit = IntersectRayTriangle(Vector3(0.2f, 0.2f, 5), Vector3(0, 0, -1), Vector3(0, 0, 0),
                                               Vector3(1, 0, 0), Vector3(0, 1, 0), t, u, v);
         return hit && Near(t, 5.0f) && Near(u, 0.2f) && Near(v, 0.2f);
     }},
    {"the same triangle seen from behind is missed",
     [] {
         float t, u, v;
         return !IntersectRayTriangle(Vector3(0.2f, 0.2f, -5), Vector3(0, 0, 1), Vector3(0, 0, 0),
                                      Vector3(1, 0, 0), Vector3(0, 1, 0), t, u, v);
     }},
    {"a triangle behind the origin reports a negative t",
     [] {
         float t, u, v;
         const bool hit = IntersectRayTriangle(Vector3(0.2f, 0.2f, -5), Vector3(0, 0, -1), Vector3(0, 0, 0),
                                               Vector3(1, 0, 0), Vector3(0, 1, 0), t, u, v);
         return hit && Near(t, -5.0f);
     }},
    {"signed angle of equal vectors is 0, of opposite ones -pi",
     [] {
         return SignedAngle(Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(1, 0, 0)) == 0.0f &&
                SignedAngle(Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-1, 0, 0)) == -Pi;
     }},
    {"signed angle takes its sign from the axis",
     [] {
         return Near(SignedAngle(Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)), Pi / 2) &&
                Near(SignedAngle(Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)), -Pi / 2);
     }},
    {"two planes meet in a line; parallel planes do not",
     [] {
         Vector3 point(9, 9, 9), direction;
         const bool ok = IntersectPlanes(Plane(1, 0, 0, -1), Plane(0, 1, 0, -2), point, direction);
         Vector3 untouched(7, 7, 7), d2;
         const bool parallel = IntersectPlanes(Plane(0, 1, 0, 0), Plane(0, 1, 0, -3), untouched, d2);
         return ok && Near(point, Vector3(1, 2, 0)) && Near(direction, Vector3(0, 0, 1)) && !parallel &&
                Near(untouched, Vector3(7, 7, 7));
     }},
    {"points on lines and same lines",
     [] {
         return IsPointOnLine(Vector3(), Vector3(1, 0, 0), Vector3(5, 0.001f, 0), 1e-5f) &&
                !IsPointOnLine(Vector3(), Vector3(1, 0, 0), Vector3(5, 0.01f, 0), 1e-5f) &&
                IsSameLine(Vector3(), Vector3(1, 0, 0), Vector3(3, 0, 0), Vector3(-1, 0, 0), 1e-5f) &&
                Near(DistanceToLine(Vector3(), Vector3(0, 1, 0), Vector3(3, 7, 4)), 5.0f) &&
                Near(DistanceSquaredToRay(Vector3(), Vector3(1, 0, 0), Vector3(-3, 4, 0)), 25.0f);
     }},
    {"frustum: a sphere touching a side from inside is partly inside",
     [] {
         Frustum f;
         f.Set(Vector3(0, 0, 0), Vector3(-1, 1, -1), Vector3(1, 1, -1), Vector3(1, -1, -1),
               Vector3(-1, -1, -1));
         const Plane& side = f.planes[0];
         // A point inside, then the radius equal to its distance from side 0.
         const Vector3 c(0, 0, -10);
         const float r = Plane::Distance(side, c);
         return r > 0 && f.Classify(Sphere(c, r)) == 2 && f.Classify(Sphere(c, 0.1f)) == 1 &&
                f.Classify(Sphere(Vector3(0, 0, 10), 1)) == 0;
     }},
    {"cone: a sphere centred on the apex intersects",
     [] {
         const Cone cone(Vector3(1, 2, 3), Vector3(0, 0, -1), 0.1f);
         return cone.IntersectsSphere(Sphere(Vector3(1, 2, 3), 0.5f)) &&
                cone.IntersectsSphere(Sphere(Vector3(1, 2, -10), 0.1f)) &&
                !cone.IntersectsSphere(Sphere(Vector3(1, 2, 10), 0.1f)) &&
                !cone.IntersectsSphere(Sphere(Vector3(10, 2, -5), 0.1f));
     }},
};

TEST(GeometryTest, EdgeCases) {
    for (const QueryCase& c : kQueryCases) EXPECT_TRUE(c.holds()) << c.name;
}

TEST(GeometryTest, DefaultFrustumAndConeFields) {
    const Frustum f;
    EXPECT_EQ(f.planes[3].normal.y, 1.0f);
    EXPECT_EQ(f.planes[3].d, 0.0f);
    const Cone cone(Vector3(), Vector3(0, 0, 1), Pi / 6);
    EXPECT_NEAR(cone.sinAngle, 0.5f, 1e-6f);
    EXPECT_NEAR(cone.inverseSin, 2.0f, 1e-5f);
    EXPECT_NEAR(cone.cosSquared, 0.75f, 1e-6f);
}

}  // namespace
}  // namespace Orvo
