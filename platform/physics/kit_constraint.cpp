#include "platform/physics/kit_constraint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/kit_body.h"
#include "platform/physics/kit_native.h"
#include "platform/physics/kit_world.h"

namespace physics {

namespace {

constexpr float kKitConstraintStep = 1.0f / 60.0f;

bool MotorIsFinite(const KitMotor& m) {
    return std::isfinite(m.tau) && std::isfinite(m.damping) && std::isfinite(m.minForce) &&
           std::isfinite(m.maxForce) && std::isfinite(m.target);
}

bool DescIsFinite(const KitConstraintDesc& d) {
    const float values[] = {d.minAngle, d.maxAngle,      d.limitStrength, d.maxFrictionTorque,
                            d.twistMin, d.twistMax,      d.coneAngle,     d.planeMin,
                            d.planeMax, d.twistStrength, d.coneStrength,  d.planeStrength};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return IsFinite(d.pivotA) && IsFinite(d.pivotB) && IsFinite(d.axisA) && IsFinite(d.axisB) &&
           IsFinite(d.referenceA) && IsFinite(d.referenceB) && MotorIsFinite(d.motor) &&
           MotorIsFinite(d.twistMotor) && MotorIsFinite(d.coneMotor) && MotorIsFinite(d.planeMotor);
}

// A point of the body's placement frame in Bullet's body frame (around the
// centre of mass).
btVector3 KitBodyPoint(const KitBody& body, const Vec3& p) {
    const Vec3 c = body.GetCenterOfMassLocal();
    return btVector3(p.x - c.x, p.y - c.y, p.z - c.z);
}

// A frame whose column `axisColumn` is the axis and the next one the reference.
btTransform KitFrame(const KitBody& body, const Vec3& axis, const Vec3& reference, const Vec3& pivot,
                     int axisColumn) {
    btVector3 a = ToNative(axis);
    btVector3 r = ToNative(reference);
    if (a.fuzzyZero()) a = btVector3(1, 0, 0);
    a.normalize();
    r -= a * a.dot(r);
    if (r.fuzzyZero()) {
        btVector3 q;
        btPlaneSpace1(a, r, q);
    }
    r.normalize();
    const btVector3 t = a.cross(r);
    btVector3 cols[3];
    cols[axisColumn] = a;
    cols[(axisColumn + 1) % 3] = r;
    cols[(axisColumn + 2) % 3] = t;
    btMatrix3x3 basis(cols[0].x(), cols[1].x(), cols[2].x(), cols[0].y(), cols[1].y(), cols[2].y(),
                      cols[0].z(), cols[1].z(), cols[2].z());
    return btTransform(basis, KitBodyPoint(body, pivot));
}

float LargestMotorForce(const KitConstraintDesc& d) {
    float f = 0.0f;
    for (const KitMotor* m : {&d.twistMotor, &d.coneMotor, &d.planeMotor})
        if (m->kind != KitMotorKind::kNone) f = std::max(f, std::fabs(m->maxForce));
    return f;
}

}  // namespace

std::unique_ptr<KitConstraint> KitConstraint::Create(const KitConstraintDesc& desc, KitBody* a, KitBody* b) {
    if (!a || !b || a == b || !a->GetNativeBody() || !b->GetNativeBody() || !DescIsFinite(desc))
        return nullptr;
    std::unique_ptr<KitConstraint> out(new KitConstraint());
    out->m_desc = desc;
    btRigidBody& ra = *a->GetNativeBody();
    btRigidBody& rb = *b->GetNativeBody();
    switch (desc.kind) {
        case KitConstraintKind::kBallSocket:
            out->m_native = std::make_unique<btPoint2PointConstraint>(ra, rb, KitBodyPoint(*a, desc.pivotA),
                                                                      KitBodyPoint(*b, desc.pivotB));
            break;
        case KitConstraintKind::kLimitedHinge:
            out->m_native = std::make_unique<btHingeConstraint>(
                ra, rb, KitFrame(*a, desc.axisA, desc.referenceA, desc.pivotA, 2),
                KitFrame(*b, desc.axisB, desc.referenceB, desc.pivotB, 2));
            out->ApplyHingeSettings();
            break;
        case KitConstraintKind::kRagdoll: {
            auto cone = std::make_unique<btConeTwistConstraint>(
                ra, rb, KitFrame(*a, desc.axisA, desc.referenceA, desc.pivotA, 0),
                KitFrame(*b, desc.axisB, desc.referenceB, desc.pivotB, 0));
            const float twist = std::max(std::fabs(desc.twistMin), std::fabs(desc.twistMax));
            cone->setLimit(desc.coneAngle, desc.coneAngle, twist);
            if (desc.motorsOn && LargestMotorForce(desc) > 0.0f) {
                cone->setMotorTarget(btQuaternion::getIdentity());
                cone->setMaxMotorImpulse(LargestMotorForce(desc) * kKitConstraintStep);
                cone->enableMotor(true);
            }
            out->m_native = std::move(cone);
            break;
        }
    }
    return out;
}

KitConstraint::~KitConstraint() {
    if (m_inWorld && m_world) m_world->RemoveConstraint(*this);
}

void KitConstraint::ApplyHingeSettings() {
    auto* hinge = static_cast<btHingeConstraint*>(m_native.get());
    if (m_desc.limitOn) {
        hinge->setLimit(m_desc.minAngle, m_desc.maxAngle);
    } else {
        hinge->setLimit(1.0f, -1.0f);  // low above high: free
    }
    if (m_desc.motorOn && m_desc.motor.kind == KitMotorKind::kPosition) {
        hinge->enableMotor(true);
        hinge->setMaxMotorImpulse(m_desc.motor.maxForce * kKitConstraintStep);
        hinge->setMotorTarget(m_desc.motor.target, kKitConstraintStep);
    } else if (m_desc.motorOn && m_desc.motor.kind == KitMotorKind::kVelocity) {
        hinge->enableAngularMotor(true, m_desc.motor.target, m_desc.motor.maxForce * kKitConstraintStep);
    } else if (m_desc.frictionOn && m_desc.maxFrictionTorque > 0.0f) {
        hinge->enableAngularMotor(true, 0.0f, m_desc.maxFrictionTorque * kKitConstraintStep);
    } else {
        hinge->enableMotor(false);
    }
}

bool KitConstraint::SetMotorForce(float maxForce, float tau) {
    if (!std::isfinite(maxForce) || !std::isfinite(tau)) return false;
    if (m_desc.kind == KitConstraintKind::kLimitedHinge) {
        if (!m_desc.motorOn || m_desc.motor.kind != KitMotorKind::kPosition) return false;
        m_desc.motor.maxForce = maxForce;
        m_desc.motor.minForce = -maxForce;
        m_desc.motor.tau = tau;
        ApplyHingeSettings();
        return true;
    }
    if (m_desc.kind != KitConstraintKind::kRagdoll || !m_desc.motorsOn) return false;
    bool any = false;
    for (KitMotor* m : {&m_desc.twistMotor, &m_desc.coneMotor, &m_desc.planeMotor}) {
        if (m->kind == KitMotorKind::kNone) continue;
        m->maxForce = maxForce;
        m->minForce = -maxForce;
        m->tau = tau;
        any = true;
    }
    if (any)
        static_cast<btConeTwistConstraint*>(m_native.get())
            ->setMaxMotorImpulse(maxForce * kKitConstraintStep);
    return any;
}

bool KitConstraint::UpdateHinge(const KitConstraintDesc& desc) {
    if (m_desc.kind != KitConstraintKind::kLimitedHinge || desc.kind != KitConstraintKind::kLimitedHinge ||
        !DescIsFinite(desc))
        return false;
    m_desc.minAngle = desc.minAngle;
    m_desc.maxAngle = desc.maxAngle;
    m_desc.limitOn = desc.limitOn;
    m_desc.limitStrength = desc.limitStrength;
    m_desc.motor = desc.motor;
    m_desc.motorOn = desc.motorOn;
    m_desc.maxFrictionTorque = desc.maxFrictionTorque;
    m_desc.frictionOn = desc.frictionOn;
    ApplyHingeSettings();
    return true;
}

}  // namespace physics
