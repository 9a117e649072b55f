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

}  // namespace physics
