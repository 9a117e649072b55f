#pragma once
// The collision filter of one world and what it is told about the objects and
// leaf shapes it judges. A world without a filter lets everything collide.
// Filters belong to their world: several worlds in one process each have
// their own.
#include <cstdint>

namespace physics {

// An object in or near a world. Objects of the game (bodies made without this
// layer's collidables) have filter info 0 and no user data.
struct KitObjectInfo {
    std::uint32_t filterInfo = 0;
    void* userData = nullptr;
    bool isEntity = false;  // a rigid body (not a phantom or a bare collidable)
};

// A leaf shape: its user data (null when it has none of ours) and whether it
// is a child of a compound (false: the object's own shape).
struct KitShapeInfo {
    void* userData = nullptr;
    bool hasParent = false;
};

class KitCollisionFilter {
public:
    virtual ~KitCollisionFilter() = default;
    // Two objects.
    virtual bool IsCollisionEnabled(const KitObjectInfo& a, const KitObjectInfo& b) const = 0;
    // Two leaf shapes of two objects that may collide; at least one is a
    // child of a compound.
    virtual bool IsShapeCollisionEnabled(const KitShapeInfo& a, const KitShapeInfo& b) const = 0;
    // A ray against an object.
    virtual bool IsRayEnabled(const KitObjectInfo& object) const = 0;
};

}  // namespace physics
