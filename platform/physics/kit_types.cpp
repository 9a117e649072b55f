#include "platform/physics/kit_types.h"

#include <cmath>

namespace physics {

namespace {

Vec3 RowTimes(const Vec3& v, const Transform& t) {
    return Vec3{v.x * t.rows[0].x + v.y * t.rows[1].x + v.z * t.rows[2].x,
                v.x * t.rows[0].y + v.y * t.rows[1].y + v.z * t.rows[2].y,
                v.x * t.rows[0].z + v.y * t.rows[1].z + v.z * t.rows[2].z};
}

}  // namespace

Transform Compose(const Transform& a, const Transform& b) {
    Transform out;
    for (int i = 0; i < 3; ++i) out.rows[i] = RowTimes(a.rows[i], b);
    out.origin = TransformPoint(a.origin, b);
    return out;
}

Vec3 TransformPoint(const Vec3& p, const Transform& t) {
    const Vec3 r = RowTimes(p, t);
    return Vec3{r.x + t.origin.x, r.y + t.origin.y, r.z + t.origin.z};
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Transform& t) {
    return IsFinite(t.rows[0]) && IsFinite(t.rows[1]) && IsFinite(t.rows[2]) && IsFinite(t.origin);
}

}  // namespace physics
