#include "BKR/Source/Physics/physics_support.h"

#include <cmath>

namespace Orvo {

physics::Transform ToKit(const Matrix3D& m) {
    physics::Transform t;
    for (int i = 0; i < 3; ++i) t.rows[i] = physics::Vec3{m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]};
    t.origin = physics::Vec3{m.m[12], m.m[13], m.m[14]};
    return t;
}

Matrix3D FromKit(const physics::Transform& t) {
    Matrix3D m;
    for (int i = 0; i < 3; ++i) {
        m.m[4 * i] = t.rows[i].x;
        m.m[4 * i + 1] = t.rows[i].y;
        m.m[4 * i + 2] = t.rows[i].z;
        m.m[4 * i + 3] = 0.0f;
    }
    m.m[12] = t.origin.x;
    m.m[13] = t.origin.y;
    m.m[14] = t.origin.z;
    m.m[15] = 1.0f;
    return m;
}

physics::Vec3 ToKit(const Vector3& v) { return physics::Vec3{v.x, v.y, v.z}; }

Vector3 FromKit(const physics::Vec3& v) { return Vector3(v.x, v.y, v.z); }

bool IsFiniteMatrix(const Matrix3D& m) {
    for (float v : m.m)
        if (!std::isfinite(v)) return false;
    return true;
}

bool IsFiniteVector(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace Orvo
