#include "platform/physics/kit_body.h"

#include <cmath>

#include "platform/physics/kit_native.h"
#include "platform/physics/kit_world.h"

namespace physics {

namespace {

bool IsMoving(MotionType motion) {
    return motion == MotionType::kSphereInertia || motion == MotionType::kBoxInertia ||
           motion == MotionType::kThinBoxInertia;
}

Vec3 RotateRow(const Vec3& v, const Transform& t) {
    return Vec3{v.x * t.rows[0].x + v.y * t.rows[1].x + v.z * t.rows[2].x,
                v.x * t.rows[0].y + v.y * t.rows[1].y + v.z * t.rows[2].y,
                v.x * t.rows[0].z + v.y * t.rows[1].z + v.z * t.rows[2].z};
}

}  // namespace

KitCollidable::~KitCollidable() = default;

void KitCollidable::Attach(btCollisionObject* object) {
    m_object = object;
    object->setUserPointer(this);
    object->setUserIndex3(kCollidableTag);
}

KitCollidable* KitCollidable::FromNative(const btCollisionObject* object) {
    if (!object || object->getUserIndex3() != kCollidableTag) return nullptr;
    return static_cast<KitCollidable*>(object->getUserPointer());
}

KitObjectInfo KitCollidable::GetInfo() const { return KitObjectInfo{m_filterInfo, m_userData, IsEntity()}; }

KitObjectInfo KitCollidable::InfoOf(const btCollisionObject* object) {
    if (const KitCollidable* collidable = FromNative(object)) return collidable->GetInfo();
    KitObjectInfo info;
    info.isEntity = object && btRigidBody::upcast(object) != nullptr;
    return info;
}

Transform KitCollidable::GetTransform() const {
    Transform t = physics::FromNative(m_object->getWorldTransform());
    const Vec3 shift = RotateRow(m_centerOfMass, t);
    t.origin = Vec3{t.origin.x - shift.x, t.origin.y - shift.y, t.origin.z - shift.z};
    return t;
}

void KitCollidable::SetTransform(const Transform& transform) {
    if (!IsFinite(transform)) return;
    Transform t = transform;
    t.origin = TransformPoint(m_centerOfMass, transform);
    m_object->setWorldTransform(ToNative(t));
    if (m_world) m_world->ObjectMoved(*this);
}

btCollisionShape* KitCollidable::MakeNativeShape() {
    m_offsetShape.reset();
    btCollisionShape* native = m_shape->GetNative();
    if (m_centerOfMass.x == 0.0f && m_centerOfMass.y == 0.0f && m_centerOfMass.z == 0.0f) return native;
    // The native body's origin is the centre of mass: shift the shape the
    // other way. A compound's children are shifted in a copy of it, so that
    // leaf shapes stay one level deep.
    m_offsetShape = std::make_unique<btCompoundShape>();
    btTransform shift;
    shift.setIdentity();
    shift.setOrigin(-ToNative(m_centerOfMass));
    if (native->isCompound()) {
        auto* compound = static_cast<btCompoundShape*>(native);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            m_offsetShape->addChildShape(shift * compound->getChildTransform(i), compound->getChildShape(i));
    } else {
        m_offsetShape->addChildShape(shift, native);
    }
    return m_offsetShape.get();
}

std::unique_ptr<KitBody> KitBody::Create(const KitBodyDesc& desc) {
    if (!desc.shape || !IsFinite(desc.transform) || !IsFinite(desc.centerOfMass) || !std::isfinite(desc.mass))
        return nullptr;
    for (float v : desc.inertia)
        if (!std::isfinite(v)) return nullptr;
    std::unique_ptr<KitBody> body(new KitBody());
    body->m_shape = desc.shape;
    body->m_centerOfMass = desc.centerOfMass;
    body->m_mass = std::fabs(desc.mass);
    body->m_inertia = Vec3{desc.inertia[0], desc.inertia[4], desc.inertia[8]};
    body->m_motion = desc.motion;
    body->m_quality = desc.quality;
    body->m_filterInfo = desc.filterInfo;
    btCollisionShape* native = body->MakeNativeShape();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, native, btVector3(0, 0, 0));
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    body->m_body = std::make_unique<btRigidBody>(info);
    body->Attach(body->m_body.get());
    body->ApplyMotion();
    body->SetTransform(desc.transform);
    return body;
}

KitBody::~KitBody() {
    if (m_world) m_world->RemoveObject(*this);
}

void KitBody::ApplyMotion() {
    btRigidBody& body = *m_body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (IsMoving(m_motion)) {
        body.setCollisionFlags(flags);
        body.setMassProps(m_mass > 0.0f ? m_mass : 1.0f, ToNative(m_inertia));
        body.setActivationState(ACTIVE_TAG);
    } else {
        flags |= m_motion == MotionType::kKeyframed ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                    : btCollisionObject::CF_STATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        if (m_motion == MotionType::kKeyframed) body.setActivationState(DISABLE_DEACTIVATION);
    }
    body.updateInertiaTensor();
}

void KitBody::SetMotionType(MotionType motion) {
    if (motion == m_motion) return;
    KitWorld* world = m_world;
    // The broadphase sorts fixed bodies apart: move the body through it again.
    if (world) world->RemoveObject(*this);
    m_motion = motion;
    ApplyMotion();
    if (world) world->AddObject(*this);
}

void KitBody::SetTransform(const Transform& transform) {
    KitCollidable::SetTransform(transform);
    m_body->setInterpolationWorldTransform(m_body->getWorldTransform());
}

Vec3 KitBody::GetCenterOfMassWorld() const {
    return physics::FromNative(m_body->getWorldTransform().getOrigin());
}

void KitBody::SetShape(std::shared_ptr<KitShape> shape) {
    if (!shape) return;
    KitWorld* world = m_world;
    if (world) world->RemoveObject(*this);
    m_shape = std::move(shape);
    m_body->setCollisionShape(MakeNativeShape());
    if (world) world->AddObject(*this);
}

void KitBody::Activate() { m_body->activate(true); }
bool KitBody::IsActive() const { return m_body->isActive(); }
Vec3 KitBody::GetLinearVelocity() const { return physics::FromNative(m_body->getLinearVelocity()); }
Vec3 KitBody::GetAngularVelocity() const { return physics::FromNative(m_body->getAngularVelocity()); }

void KitBody::SetLinearVelocity(const Vec3& v) {
    if (IsFinite(v)) m_body->setLinearVelocity(ToNative(v));
}

void KitBody::SetAngularVelocity(const Vec3& v) {
    if (IsFinite(v)) m_body->setAngularVelocity(ToNative(v));
}

void KitBody::ApplyLinearImpulse(const Vec3& impulse) {
    if (IsFinite(impulse)) m_body->applyCentralImpulse(ToNative(impulse));
}

void KitBody::ApplyPointImpulse(const Vec3& impulse, const Vec3& worldPoint) {
    if (!IsFinite(impulse) || !IsFinite(worldPoint)) return;
    m_body->applyImpulse(ToNative(impulse), ToNative(worldPoint) - m_body->getCenterOfMassPosition());
}

void KitBody::SetDamping(float linear, float angular) { m_body->setDamping(linear, angular); }

std::unique_ptr<KitPhantom> KitPhantom::Create(std::shared_ptr<KitShape> shape, const Transform& transform) {
    if (!shape || !IsFinite(transform)) return nullptr;
    std::unique_ptr<KitPhantom> phantom(new KitPhantom());
    phantom->m_shape = std::move(shape);
    phantom->m_native = std::make_unique<btCollisionObject>();
    phantom->m_native->setCollisionShape(phantom->m_shape->GetNative());
    phantom->m_native->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    phantom->Attach(phantom->m_native.get());
    phantom->SetTransform(transform);
    return phantom;
}

KitPhantom::~KitPhantom() {
    if (m_world) m_world->RemoveObject(*this);
}

}  // namespace physics
