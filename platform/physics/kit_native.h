#pragma once
// Conversions between the physics layer's values and Bullet's; only the
// layer's own sources include this header.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/kit_types.h"

namespace physics {

inline btVector3 ToNative(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromNative(const btVector3& v) { return Vec3{v.x(), v.y(), v.z()}; }

// Bullet's basis takes column vectors: its rows are our columns.
inline btTransform ToNative(const Transform& t) {
    const btMatrix3x3 basis(t.rows[0].x, t.rows[1].x, t.rows[2].x, t.rows[0].y, t.rows[1].y, t.rows[2].y,
                            t.rows[0].z, t.rows[1].z, t.rows[2].z);
    return btTransform(basis, ToNative(t.origin));
}

inline Transform FromNative(const btTransform& t) {
    Transform out;
    const btMatrix3x3& b = t.getBasis();
    for (int i = 0; i < 3; ++i) out.rows[i] = Vec3{b[0][i], b[1][i], b[2][i]};
    out.origin = FromNative(t.getOrigin());
    return out;
}

// Tags in the native objects' user indices that mark our user pointers.
inline constexpr int kShapeUserDataTag = 0x4B534844;  // shapes: user pointer is shape user data
inline constexpr int kCollidableTag = 0x4B434F4C;     // objects: user pointer is a KitCollidable

}  // namespace physics
