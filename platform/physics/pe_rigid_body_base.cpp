#include "platform/physics/pe_rigid_body_base.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/pe_world.h"

namespace {
// Bodies that the simulation moves get unit mass until their makers give
// them properties of their own.
constexpr float kMovableMass = 1.0f;
}  // namespace

PeRigidBodyBase::PeRigidBodyBase() = default;

PeRigidBodyBase::~PeRigidBodyBase() { DeleteBody(); }

void PeRigidBodyBase::SetOwner(PeWorld* world, std::uint64_t ownerId) {
    m_world = world;
    m_ownerId = ownerId;
}

void PeRigidBodyBase::DeleteBody() {
    // A world must never keep a deleted body.
    RemoveFromWorld();
    m_body.reset();
    m_shape.reset();
}

bool PeRigidBodyBase::CreateFromShape(std::shared_ptr<physics::KitShape> shape, const physics::Vec3& position,
                                      std::uint32_t collisionLayer, bool fixed, bool addToWorld,
                                      const physics::Quat& rotation) {
    DeleteBody();
    if (!shape) return false;
    btTransform transform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                          btVector3(position.x, position.y, position.z));
    const float mass = fixed ? 0.0f : kMovableMass;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!fixed) shape->GetNative()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape->GetNative(), inertia);
    info.m_startWorldTransform = transform;
    m_body = std::make_unique<btRigidBody>(info);
    if (fixed) m_body->setCollisionFlags(m_body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    m_shape = std::move(shape);
    m_layer = collisionLayer;
    m_fixed = fixed;
    if (addToWorld) AddToWorld();
    return true;
}

void PeRigidBodyBase::AddToWorld() {
    if (!m_body || m_inWorld || !m_world) return;
    m_world->GetKitWorld().AddBody(m_body.get(), m_layer);
    m_inWorld = m_world;
}

void PeRigidBodyBase::RemoveFromWorld() {
    if (!m_body || !m_inWorld) return;
    m_inWorld->GetKitWorld().RemoveBody(m_body.get());
    m_inWorld = nullptr;
}

void PeRigidBodyBase::SetPosition(const physics::Vec3& position) {
    if (!m_body) return;
    m_body->getWorldTransform().setOrigin(btVector3(position.x, position.y, position.z));
    if (m_inWorld) m_inWorld->GetKitWorld().BodyMoved(m_body.get());
}

void PeRigidBodyBase::SetRotation(const physics::Quat& rotation) {
    if (!m_body) return;
    m_body->getWorldTransform().setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    if (m_inWorld) m_inWorld->GetKitWorld().BodyMoved(m_body.get());
}

physics::Vec3 PeRigidBodyBase::GetPosition() const {
    if (!m_body) return physics::Vec3{};
    const btVector3& origin = m_body->getWorldTransform().getOrigin();
    return physics::Vec3{origin.x(), origin.y(), origin.z()};
}

physics::Quat PeRigidBodyBase::GetRotation() const {
    if (!m_body) return physics::Quat{};
    const btQuaternion q = m_body->getWorldTransform().getRotation();
    return physics::Quat{q.w(), q.x(), q.y(), q.z()};
}
