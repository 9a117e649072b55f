#pragma once
// The physics layer's world, over a Bullet dynamics world: bodies come and go
// and rays can be cast against them. Main thread only for now.
#include <cstdint>
#include <memory>

#include "platform/physics/kit_types.h"

class btRigidBody;

namespace physics {

class KitWorld {
public:
    KitWorld();
    ~KitWorld();
    KitWorld(const KitWorld&) = delete;
    KitWorld& operator=(const KitWorld&) = delete;

    // Collision layer n (0 to 31) is filter group bit n; every layer meets every other.
    void AddBody(btRigidBody* body, std::uint32_t layer);
    void RemoveBody(btRigidBody* body);
    // After a body in the world has moved.
    void BodyMoved(btRigidBody* body);
    int GetBodyCount() const;

    // The nearest hit on the segment from → to; false when nothing is hit.
    bool CastRay(const Vec3& from, const Vec3& to, Vec3* hitPoint) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace physics
