#include "client/core/util/math_geometry.h"

#include <cmath>

#include "client/core/util/math_rotations.h"
#include "client/core/util/math_scalars.h"

namespace math_geometry_detail {

constexpr float kSideSlack = 1e-5f;
constexpr float kMinDistance = 1e-5f;

}  // namespace math_geometry_detail

NiPoint3 ProjectPointOntoPlane(const NiPoint3& n, const NiPoint3& p, const NiPoint3& q) {
    return q - n * n.Dot(q - p);
}

NiPoint3 ProjectPointOntoPlaneSide(const NiPoint3& n, const NiPoint3& p, const NiPoint3& q,
                                   std::int32_t& side) {
    using namespace math_geometry_detail;
    const float distance = n.Dot(q - p);
    side = distance > kSideSlack ? 1 : (distance < -kSideSlack ? 2 : 3);
    return q - n * distance;
}

float ClosestPointOnSegment(const NiPoint3& start, const NiPoint3& end, const NiPoint3& point,
                            NiPoint3& closest, float& t) {
    const NiPoint3 toPoint = point - start;
    const NiPoint3 segment = end - start;
    const float lengthXY = segment.x * segment.x + segment.y * segment.y;
    // A segment without extent in x and y has no parameter: it counts as
    // outside, so that the nearer end is taken.
    const float raw = lengthXY > 0.0f ? (toPoint.x * segment.x + toPoint.y * segment.y) / lengthXY : -1.0f;
    if (raw < 0.0f || raw > 1.0f || std::isnan(raw)) {
        t = raw > 1.0f ? 1.0f : 0.0f;
        closest = (point - end).SqrLength() >= (point - start).SqrLength() ? start : end;
    } else {
        t = raw;
        closest = start + segment * raw;
    }
    return t;
}

bool IsPointInRect(const NiQuaternion& q, const NiPoint3& centre, float height, float width,
                   const NiPoint3& point) {
    using namespace math_geometry_detail;
    const NiPoint3 offset = centre - point;
    const NiPoint3 xAxis = QuaternionAxisX(q) * (width / 2.0f);
    const NiPoint3 yAxis = QuaternionAxisY(q) * (height / 2.0f);
    if (ProjectedSqrLength(offset, xAxis) > xAxis.SqrLength() + kSideSlack) return false;
    if (ProjectedSqrLength(offset, yAxis) > yAxis.SqrLength() + kSideSlack) return false;
    return true;
}

void ClassifyPointAgainstRect(const NiQuaternion& q, const NiPoint3& base, float width, float height,
                              const NiPoint3& point, std::int32_t& side, std::int32_t& result) {
    const NiPoint3 centre = OffsetAlongUp(q, base, height);
    const NiPoint3 projected = ProjectPointOntoPlaneSide(QuaternionAxisZ(q), centre, point, side);
    result = IsPointInRect(q, centre, height, width, projected) ? side : 0;
}

bool ReflectAcrossPlane(float strength, NiPoint3& position, const NiPoint3& planePoint, NiPoint3 normal,
                        float maxCosine, float clampCosine, bool allowOnPlane) {
    normal.Unitize();
    NiPoint3 offset = position - planePoint;
    const float length = offset.Length();
    offset.Unitize();
    if (length < math_geometry_detail::kMinDistance) {
        if (!allowOnPlane) return false;
        offset = -normal;
    }
    float cosine = normal.Dot(offset);
    if (cosine > maxCosine) return false;
    if (cosine > clampCosine) cosine = clampCosine;
    position = position + normal * (-2.0f * strength * cosine * length);
    return true;
}

float RequiredAcceleration(float startSpeed, float endSpeed, float distance) {
    if (distance < math_geometry_detail::kMinDistance) return 0.0f;
    return (endSpeed * endSpeed - startSpeed * startSpeed) / (2.0f * distance);
}

float TimeToTravel(float startSpeed, float acceleration, float distance) {
    if (distance < math_geometry_detail::kMinDistance) return 0.0f;
    if (acceleration != 0.0f) {
        const float radicand = startSpeed * startSpeed + 2.0f * acceleration * distance;
        if (radicand < 0.0f) return 0.0f;
        return (std::sqrt(radicand) - startSpeed) / acceleration;
    }
    if (startSpeed != 0.0f) return distance / startSpeed;
    return 0.0f;
}

float TravelTimeBetween(const NiPoint3& p, const NiPoint3& q, float startSpeed, float endSpeed) {
    const float distance = (q - p).Length();
    const float acceleration = (startSpeed != endSpeed && distance != 0.0f)
                                   ? RequiredAcceleration(startSpeed, endSpeed, distance)
                                   : 0.0f;
    return TimeToTravel(startSpeed, acceleration, distance);
}

bool SolveIntercept(const NiPoint3& shooter, float speed, const NiPoint3& target,
                    const NiPoint3& targetVelocity, NiPoint3& direction, float& time) {
    constexpr float kSmall = 1e-4f;
    const NiPoint3 d = target - shooter;
    const float a = targetVelocity.SqrLength() - speed * speed;
    const float b = 2.0f * d.Dot(targetVelocity);
    const float c = d.SqrLength();
    float t = 0.0f;
    if (std::fabs(a) < kSmall) {
        if (std::fabs(b) >= kSmall) t = -c / b;
    } else {
        const float discriminant = b * b - 4.0f * a * c;
        if (discriminant < 0.0f) return false;
        const float root = std::sqrt(discriminant);
        t = (-b - root) / (2.0f * a);
        if (t < 0.0f) t = (-b + root) / (2.0f * a);
    }
    if (t < 0.0f) return false;
    NiPoint3 aim = d + targetVelocity * t;
    if (aim.SqrLength() < kSmall) {
        direction = aim;
        return true;
    }
    aim.Unitize();
    direction = aim;
    time = t;
    return true;
}

bool SolveLaunchAngle(const NiPoint3& from, const NiPoint3& to, float speed, float gravity, bool highArc,
                      NiPoint3& velocity, float& angle) {
    // Distances and speeds in hundreds of units.
    const NiPoint3 d = to - from;
    NiPoint3 horizontal(d.x, 0.0f, d.z);
    const float x = horizontal.Length() / 100.0f;
    horizontal.Unitize();
    const float y = d.y / 100.0f;
    const float v = speed / 100.0f;
    const float g = gravity / 100.0f;
    const float v2 = IntPowF(v, 2);
    const float discriminant = IntPowF(v, 4) - g * (g * IntPowF(x, 2) + 2.0f * y * v2);
    if (discriminant < 0.0f) return false;

    NiPoint3 dir = horizontal;
    if (g * x != 0.0f) {
        const float root = std::sqrt(discriminant);
        const float launch = std::atan((highArc ? v2 + root : v2 - root) / (g * x));
        angle = launch;
        // Pitched up by the angle: turned about the horizontal axis (horizontal x up).
        dir = horizontal * std::cos(launch) + NiPoint3::UNIT_Y * std::sin(launch);
    }
    velocity = dir * speed;
    return true;
}
