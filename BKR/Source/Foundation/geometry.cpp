#include "BKR/Source/Foundation/geometry.h"

#include <algorithm>
#include <cmath>

namespace Orvo {
namespace {

float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

void ClosestPointOnLine(Vector3& q, const Vector3& origin, const Vector3& direction, const Vector3& p) {
    const float t = direction.Dot(p - origin);
    q = origin + direction * t;
}

float DistanceToLine(const Vector3& origin, const Vector3& direction, const Vector3& p) {
    Vector3 q;
    ClosestPointOnLine(q, origin, direction, p);
    return std::sqrt(Vector3::DistanceSquared(p, q));
}

float DistanceSquaredToRay(const Vector3& origin, const Vector3& direction, const Vector3& p) {
    const float t = direction.Dot(p - origin);
    if (t >= 0.0f) return Vector3::DistanceSquared(p, origin + direction * t);
    return Vector3::DistanceSquared(p, origin);
}

bool IsPointOnLine(const Vector3& origin, const Vector3& direction, const Vector3& p, float tolerance) {
    Vector3 q;
    ClosestPointOnLine(q, origin, direction, p);
    return Vector3::DistanceSquared(p, q) < tolerance;
}

bool IsSameLine(const Vector3& originA, const Vector3& directionA, const Vector3& originB,
                const Vector3& directionB, float tolerance) {
    return directionA.IsEqualUpToSign(directionB, tolerance) &&
           IsPointOnLine(originA, directionA, originB, tolerance);
}

void ClosestPointOnSegment(Vector3& q, const Vector3& a, const Vector3& b, const Vector3& p, float& length,
                           float& t) {
    const Vector3 d = b - a;
    length = d.Length();
    if (length < Epsilon) {
        t = 0.0f;
        q = a;
        return;
    }
    const Vector3 e = d / length;
    t = e.Dot(p - a);
    if (t < 0.0f) {
        t = 0.0f;
        q = a;
    } else if (t > length) {
        t = length;
        q = b;
    } else {
        q = a + e * t;
    }
}

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 q;
    float length, t;
    ClosestPointOnSegment(q, a, b, p, length, t);
    return q;
}

bool LineLineParameters(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, float& s,
                        float& t, Vector3& d1, Vector3& d2, Vector3& w) {
    d1 = a1 - a0;
    d2 = b1 - b0;
    w = a0 - b0;
    if (d2.IsNearlyZero()) {
        if (d1.IsNearlyZero()) {
            s = 0.0f;
        } else {
            s = (b0 - a0).Dot(d1) / d1.LengthSquared();
        }
        t = 0.0f;
        return true;
    }
    if (d1.IsNearlyZero()) {
        s = 0.0f;
        t = w.Dot(d2) / d2.LengthSquared();
        return true;
    }
    const float a = d1.Dot(d1), b = d1.Dot(d2), c = d2.Dot(d2);
    const float denominator = a * c - b * b;
    if (denominator < Epsilon) return false;
    const float e = d2.Dot(w), f = d1.Dot(w);
    s = (b * e - c * f) / denominator;
    t = (e + b * s) / c;
    return true;
}

bool LineLineClosestPoints(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1,
                           Vector3& pa, Vector3& pb, float& s, float& t) {
    Vector3 d1, d2, w;
    if (!LineLineParameters(a0, a1, b0, b1, s, t, d1, d2, w)) return false;
    pa = a0 + d1 * s;
    pb = b0 + d2 * t;
    return true;
}

bool SegmentSegmentParameters(const Vector3& p0, const Vector3& u, const Vector3& q0, const Vector3& v,
                              float& s, float& t, Vector3& w) {
    w = p0 - q0;
    if (v.IsNearlyZero()) {
        if (u.IsNearlyZero()) {
            s = 0.0f;
        } else {
            s = Clamp((q0 - p0).Dot(u) / u.LengthSquared(), 0.0f, 1.0f);
        }
        t = 0.0f;
        return true;
    }
    if (u.IsNearlyZero()) {
        s = 0.0f;
        t = Clamp(w.Dot(v) / v.LengthSquared(), 0.0f, 1.0f);
        return true;
    }
    const float a = u.Dot(u), b = u.Dot(v), c = v.Dot(v), d = u.Dot(w), e = v.Dot(w);
    const float denominator = a * c - b * b;
    if (denominator < Epsilon) return false;
    float sN = b * e - c * d, sD = denominator, tN = a * e - b * d, tD = denominator;
    if (sN < 0.0f) {
        sN = 0.0f;
        tN = e;
        tD = c;
    } else if (sN > sD) {
        sN = sD;
        tN = e + b;
        tD = c;
    }
    if (tN < 0.0f) {
        tN = 0.0f;
        if (-d < 0.0f) {
            sN = 0.0f;
        } else if (-d > a) {
            sN = sD;
        } else {
            sN = -d;
            sD = a;
        }
    } else if (tN > tD) {
        tN = tD;
        if (b - d < 0.0f) {
            sN = 0.0f;
        } else if (b - d > a) {
            sN = sD;
        } else {
            sN = b - d;
            sD = a;
        }
    }
    s = std::fabs(sN) < Epsilon ? 0.0f : sN / sD;
    t = std::fabs(tN) < Epsilon ? 0.0f : tN / tD;
    return true;
}

bool SegmentSegmentParametersByEnds(const Vector3& a0, const Vector3& a1, const Vector3& b0,
                                    const Vector3& b1, float& s, float& t, Vector3& u, Vector3& v,
                                    Vector3& w) {
    u = a1 - a0;
    v = b1 - b0;
    if (SegmentSegmentParameters(a0, u, b0, v, s, t, w)) return true;
    // Parallel: the nearest point to b0's line from a's side, then back.
    s = Clamp((b0 - a0).Dot(u) / u.LengthSquared(), 0.0f, 1.0f);
    const Vector3 p = a0 + u * s;
    t = Clamp((p - b0).Dot(v) / v.LengthSquared(), 0.0f, 1.0f);
    return false;
}

bool SegmentSegmentDistances(const Vector3& p0, const Vector3& direction1, float length1, const Vector3& q0,
                             const Vector3& direction2, float length2, float& s, float& t) {
    Vector3 w;
    if (SegmentSegmentParameters(p0, direction1 * length1, q0, direction2 * length2, s, t, w)) {
        s *= length1;
        t *= length2;
        return true;
    }
    s = Clamp(direction1.Dot(q0 - p0), 0.0f, length1);
    const Vector3 p = p0 + direction1 * s;
    t = Clamp(direction2.Dot(p - q0), 0.0f, length2);
    return false;
}

float RaySegmentDistanceSquared(const Vector3& origin, const Vector3& direction, const Vector3& a,
                                const Vector3& b) {
    Vector3 pa, pb;
    float s = 0.0f, t = 0.0f;
    if (LineLineClosestPoints(origin, origin + direction, a, b, pa, pb, s, t)) {
        if (s < 0.0f) pa = origin;
        if (t < 0.0f) {
            pb = a;
        } else if (t > 1.0f) {
            pb = b;
        }
        return Vector3::DistanceSquared(pa, pb);
    }
    const float e1 = direction.Dot(a - origin);
    if (e1 >= 0.0f) return Vector3::DistanceSquared(a, origin + direction * e1);
    const float e2 = direction.Dot(b - origin);
    if (e2 >= 0.0f) return Vector3::DistanceSquared(b, origin + direction * e2);
    return e1 >= e2 ? Vector3::DistanceSquared(origin, a) : Vector3::DistanceSquared(origin, b);
}

bool RayPlaneParameter(const Vector3& origin, const Vector3& direction, const Plane& plane, float& t) {
    const float denominator = direction.Dot(plane.normal);
    t = denominator;
    if (std::fabs(denominator) < 1e-5f) return false;
    t = -(plane.normal.Dot(origin) + plane.d) / denominator;
    return t >= 0.0f;
}

bool IntersectRayPlane(const Vector3& origin, const Vector3& direction, const Plane& plane, Vector3& point) {
    float t;
    if (!RayPlaneParameter(origin, direction, plane, t)) return false;
    point = origin + direction * t;
    return true;
}

bool IntersectRayPlaneThrough(const Vector3& from, const Vector3& through, const Plane& plane,
                              Vector3& point) {
    return IntersectRayPlane(from, through - from, plane, point);
}

bool IntersectLinePlane(const Vector3& origin, const Vector3& direction, const Plane& plane, Vector3& point) {
    const float denominator = direction.Dot(plane.normal);
    if (std::fabs(denominator) < 1e-5f) return false;
    const float t = -(plane.normal.Dot(origin) + plane.d) / denominator;
    point = origin + direction * t;
    return true;
}

bool IntersectLinePlaneThrough(const Vector3& from, const Vector3& through, const Plane& plane,
                               Vector3& point) {
    return IntersectLinePlane(from, through - from, plane, point);
}

bool IntersectPlanes(const Plane& plane1, const Plane& plane2, Vector3& point, Vector3& direction) {
    const Vector3 dir = plane1.normal.Cross(plane2.normal);
    const auto magnitude = [](float c) { return c + Epsilon > 0.0f ? c : -c; };
    const float mx = magnitude(dir.x), my = magnitude(dir.y), mz = magnitude(dir.z);
    if (mx + my + mz < Epsilon) return false;
    const Vector3& n1 = plane1.normal;
    const Vector3& n2 = plane2.normal;
    const float d1 = plane1.d, d2 = plane2.d;
    int zeroed;
    if (mx + Epsilon > my) {
        zeroed = mz < mx + Epsilon ? 0 : 2;
    } else {
        zeroed = my + Epsilon > mz ? 1 : 2;
    }
    switch (zeroed) {
        case 0:
            point = Vector3(0.0f, (n1.z * d2 - n2.z * d1) / dir.x, (n2.y * d1 - n1.y * d2) / dir.x);
            break;
        case 1:
            point = Vector3((n2.z * d1 - n1.z * d2) / dir.y, 0.0f, (n1.x * d2 - n2.x * d1) / dir.y);
            break;
        default:
            point = Vector3((n1.y * d2 - n2.y * d1) / dir.z, (n2.x * d1 - n1.x * d2) / dir.z, 0.0f);
            break;
    }
    direction = dir;
    direction.Normalize();
    return true;
}

bool IntersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& p0,
                          const Vector3& p1, const Vector3& p2, float& t, float& u, float& v) {
    const Vector3 e1 = p1 - p0;
    const Vector3 e2 = p2 - p0;
    const Vector3 p = direction.Cross(e2);
    const float det = e1.Dot(p);
    if (det < Epsilon) return false;
    const Vector3 tv = origin - p0;
    u = tv.Dot(p);
    if (u < 0.0f || u > det) return false;
    const Vector3 q = tv.Cross(e1);
    v = direction.Dot(q);
    if (v < 0.0f || u + v > det) return false;
    t = e2.Dot(q) / det;
    u /= det;
    v /= det;
    return true;
}

float SignedAngle(const Vector3& axis, const Vector3& a, const Vector3& b) {
    const Vector3 c = a.Cross(b);
    const float k = a.Dot(b);
    if (c.IsNearlyZero()) return k > 0.0f ? 0.0f : -Pi;
    const float angle = SafeAcos(k);
    return axis.Dot(c) < 0.0f ? -angle : angle;
}

Cone::Cone(const Vector3& apexPoint, const Vector3& unitAxis, float halfAngle)
    : apex(apexPoint), axis(unitAxis), angle(halfAngle) {
    cosAngle = std::cos(halfAngle);
    sinAngle = std::sin(halfAngle);
    cosSquared = cosAngle * cosAngle;
    sinSquared = sinAngle * sinAngle;
    inverseSin = 1.0f / sinAngle;
}

bool Cone::IntersectsSphere(const Sphere& sphere) const {
    const Vector3& c = sphere.centre;
    const float r = sphere.radius;
    const Vector3 d = c - apex + axis * (r * inverseSin);
    const float k = axis.Dot(d);
    if (k <= 0.0f) return false;
    if (d.LengthSquared() * cosSquared > k * k) return false;
    const Vector3 d2 = c - apex;
    const float k2 = -axis.Dot(d2);
    if (k2 <= 0.0f) return true;
    if (k2 * k2 < d2.LengthSquared() * sinSquared) return true;
    return d2.LengthSquared() <= r * r;
}

void Frustum::Set(const Vector3& apexPoint, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                  const Vector3& p4) {
    const Vector3* corners[5] = {&p1, &p2, &p3, &p4, &p1};
    for (int i = 0; i < 4; ++i) planes[i] = Plane::FromPoints(apexPoint, *corners[i], *corners[i + 1]);
    apex = apexPoint;
}

int Frustum::Classify(const Sphere& sphere) const {
    int inside = 0;
    for (const Plane& plane : planes) {
        const float distance = plane.normal.Dot(sphere.centre) + plane.d;
        if (distance >= 0.0f) {
            if (sphere.radius < distance) ++inside;
        } else if (sphere.radius < -distance) {
            return 0;
        }
    }
    return inside == 4 ? 1 : 2;
}

}  // namespace Orvo
