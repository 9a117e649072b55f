#pragma once
// Constraints between two bodies, over Bullet. A constraint is described by
// a KitConstraintDesc (frames in each body's own coordinates, as the body's
// placement sees them, not around its centre of mass) and keeps that
// description, so that what was asked stays readable. Mapping onto Bullet:
// - ball-and-socket: btPoint2PointConstraint on the two pivots;
// - limited hinge: btHingeConstraint; a limit off leaves the hinge free
//   (Bullet's low above high); a position motor drives towards its target
//   with a maximum impulse of maxForce per 1/60 s step; a velocity motor
//   runs at its target velocity; friction is a motor at velocity 0 whose
//   impulse is the maximum friction torque per step;
// - ragdoll: btConeTwistConstraint, swing spans both the cone angle, twist
//   span the larger magnitude of the twist range; motors switched on drive
//   the relative rotation towards rest with the largest motor force per step.
#include <cstdint>
#include <memory>

#include "platform/physics/kit_types.h"

class btTypedConstraint;

namespace physics {

class KitBody;
class KitWorld;

enum class KitConstraintKind : std::uint8_t { kBallSocket, kLimitedHinge, kRagdoll };
enum class KitMotorKind : std::uint8_t { kNone, kPosition, kVelocity };

struct KitMotor {
    KitMotorKind kind = KitMotorKind::kNone;
    float tau = 0.0f;
    float damping = 0.0f;
    float minForce = 0.0f;
    float maxForce = 0.0f;
    float target = 0.0f;  // position (angle) or velocity, by kind
};

struct KitConstraintDesc {
    KitConstraintKind kind = KitConstraintKind::kBallSocket;
    Vec3 pivotA, pivotB;
    Vec3 axisA{1.0f, 0.0f, 0.0f}, axisB{1.0f, 0.0f, 0.0f};
    Vec3 referenceA{0.0f, 1.0f, 0.0f}, referenceB{0.0f, 1.0f, 0.0f};
    // Limited hinge.
    float minAngle = -1e14f;
    float maxAngle = 1e14f;
    bool limitOn = false;
    float limitStrength = 0.0f;
    KitMotor motor;
    bool motorOn = false;
    float maxFrictionTorque = 0.0f;
    bool frictionOn = false;
    // Ragdoll.
    float twistMin = -3.14159265f, twistMax = 3.14159265f;
    float coneAngle = 3.14158f;
    float planeMin = -1.5707964f, planeMax = 1.5707964f;
    float twistStrength = 0.0f, coneStrength = 0.0f, planeStrength = 0.0f;
    bool coneStabilization = false;
    KitMotor twistMotor, coneMotor, planeMotor;
    bool motorsOn = false;
};

class KitConstraint {
public:
    // Null when a body is missing or a value is not finite.
    static std::unique_ptr<KitConstraint> Create(const KitConstraintDesc& desc, KitBody* a, KitBody* b);
    // Leaves its world first.
    ~KitConstraint();
    KitConstraint(const KitConstraint&) = delete;
    KitConstraint& operator=(const KitConstraint&) = delete;

    const KitConstraintDesc& GetDesc() const { return m_desc; }
    // Replaces the motor, limit and friction settings of a limited hinge
    // (frames stay); false for other kinds or non-finite values.
    bool UpdateHinge(const KitConstraintDesc& desc);

    // Sets the force limits (-maxForce, +maxForce) and tau of every position
    // motor in use; false when there is none.
    bool SetMotorForce(float maxForce, float tau);

    int priority = 3;
    void* userData = nullptr;
    btTypedConstraint* GetNative() const { return m_native.get(); }
    bool IsInWorld() const { return m_inWorld; }

private:
    KitConstraint() = default;
    void ApplyHingeSettings();
    KitConstraintDesc m_desc;
    std::unique_ptr<btTypedConstraint> m_native;
    bool m_inWorld = false;
    KitWorld* m_world = nullptr;  // while in a world
    friend class KitWorld;
};

}  // namespace physics
