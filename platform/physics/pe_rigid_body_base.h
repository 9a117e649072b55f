#pragma once
// The game's wrapper of one rigid body: its owner world and object, and the
// kit body made from a shape. Deleting the wrapper takes the body out of its
// world and deletes it.
#include <cstdint>
#include <memory>

#include "platform/physics/kit_shape.h"
#include "platform/physics/kit_types.h"

class btRigidBody;
class PeWorld;

class PeRigidBodyBase {
public:
    PeRigidBodyBase();
    virtual ~PeRigidBodyBase();
    PeRigidBodyBase(const PeRigidBodyBase&) = delete;
    PeRigidBodyBase& operator=(const PeRigidBodyBase&) = delete;

    void SetOwner(PeWorld* world, std::uint64_t ownerId);
    PeWorld* GetOwnerWorld() const { return m_world; }
    std::uint64_t GetOwnerId() const { return m_ownerId; }

    // Makes the kit body (replacing one made before): fixed bodies never move
    // under the simulation; addToWorld adds it to the owner world at once.
    // False without a shape.
    bool CreateFromShape(std::shared_ptr<physics::KitShape> shape, const physics::Vec3& position,
                         std::uint32_t collisionLayer, bool fixed, bool addToWorld,
                         const physics::Quat& rotation);
    bool HasBody() const { return m_body != nullptr; }
    bool IsInWorld() const { return m_inWorld != nullptr; }
    bool IsFixed() const { return m_fixed; }
    std::uint32_t GetCollisionLayer() const { return m_layer; }
    const physics::KitShape* GetShape() const { return m_shape.get(); }

    // Into the owner world, when there is a body and it is in no world yet.
    void AddToWorld();
    // Out of the world it is in, if any.
    void RemoveFromWorld();

    void SetPosition(const physics::Vec3& position);
    void SetRotation(const physics::Quat& rotation);
    physics::Vec3 GetPosition() const;
    physics::Quat GetRotation() const;

private:
    void DeleteBody();

    PeWorld* m_world = nullptr;
    std::uint64_t m_ownerId = 0;
    std::shared_ptr<physics::KitShape> m_shape;
    std::unique_ptr<btRigidBody> m_body;
    PeWorld* m_inWorld = nullptr;
    std::uint32_t m_layer = 0;
    bool m_fixed = false;
};
