#pragma once
// Plain vector and rotation values of the physics layer (the layer sits below
// the engine and has math types of its own).
namespace physics {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Unit quaternion, stored w, x, y, z; the default is the identity.
struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A rigid placement in row-vector form: p' = p.x * rows[0] + p.y * rows[1] +
// p.z * rows[2] + origin. The default is the identity.
struct Transform {
    Vec3 rows[3] = {Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}, Vec3{0.0f, 0.0f, 1.0f}};
    Vec3 origin;
};

// a applied first, then b.
Transform Compose(const Transform& a, const Transform& b);
Vec3 TransformPoint(const Vec3& p, const Transform& t);
bool IsFinite(const Vec3& v);
bool IsFinite(const Transform& t);

}  // namespace physics
