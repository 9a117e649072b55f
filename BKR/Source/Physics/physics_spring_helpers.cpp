#include "BKR/Source/Physics/physics_spring_helpers.h"

#include <algorithm>
#include <cmath>

#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_scene.h"
#include "BKR/Source/Physics/physics_support.h"

namespace Orvo {

namespace {

// Forces of the spring motors by strength level (0 move-together, 1 simulation hinge).
struct SpringStrengthRow {
    float hingeFull, hingeFloor, hingeFinal, ballFull, ballFloor, ballFinalAligned, ballFinalOtherwise;
};
const SpringStrengthRow kSpringStrengths[2] = {
    {2000.0f, 200.0f, 1200.0f, 1200.0f, 120.0f, 2000.0f, 500.0f},
    {4000.0f, 4000.0f, 4000.0f, 4000.0f, 4000.0f, 4000.0f, 4000.0f},
};

const SpringStrengthRow& SpringRow(std::uint32_t level) { return kSpringStrengths[level > 0 ? 1 : 0]; }

physics::KitBody* SpringKitBody(BaseBrickPhysicsSceneElement* element) {
    if (!element) return nullptr;
    HavokPhysicsSceneElement* kit = GetHavokSceneElement(element->GetSceneElement());
    return kit ? kit->GetBody() : nullptr;
}

Matrix3D SpringBodyTransform(BaseBrickPhysicsSceneElement* element) {
    Matrix3D t;
    if (element) element->GetBodyTransform(t);
    return t;
}

}  // namespace

HavokPhysicsConstraintSpringHelper::HavokPhysicsConstraintSpringHelper(
    std::uint32_t level, BaseBrickPhysicsConnectionHelper& source, bool motorEnabled)
    : BaseBrickPhysicsConnectionHelper(source.m_first, source.m_axisA, source.m_referenceA, source.m_pivotA,
                                       source.m_second, source.m_axisB, source.m_referenceB, source.m_pivotB),
      m_level(level > 0 ? 1 : 0),
      m_motorEnabled(motorEnabled) {}

HavokPhysicsConstraintSpringHelper::~HavokPhysicsConstraintSpringHelper() { m_constraint.reset(); }

BaseBrickPhysicsConnectionHelper* HavokPhysicsConstraintSpringHelper::GetConstraintOwner() {
    return m_constraint ? static_cast<BaseBrickPhysicsConnectionHelper*>(m_constraint->userData) : nullptr;
}

float HavokPhysicsConstraintSpringHelper::GetSpringStrength() const {
    if (!m_constraint) return 0.0f;
    const physics::KitConstraintDesc& d = m_constraint->GetDesc();
    if (d.kind == physics::KitConstraintKind::kLimitedHinge) return d.motorOn ? d.motor.maxForce : 0.0f;
    return d.motorsOn ? d.coneMotor.maxForce : 0.0f;
}

void HavokPhysicsConstraintSpringHelper::IncreaseSpringStrength() {
    if (!m_constraint) return;
    const physics::KitConstraintDesc d = m_constraint->GetDesc();
    const float tau = d.kind == physics::KitConstraintKind::kLimitedHinge ? d.motor.tau : d.coneMotor.tau;
    m_constraint->SetMotorForce(std::min(1.5f * GetSpringStrength(), FullStrength()), tau);
}

void HavokPhysicsConstraintSpringHelper::DecreaseSpringStrength() {
    if (!m_constraint) return;
    const physics::KitConstraintDesc d = m_constraint->GetDesc();
    const float tau = d.kind == physics::KitConstraintKind::kLimitedHinge ? d.motor.tau : d.coneMotor.tau;
    m_constraint->SetMotorForce(std::max(0.5f * GetSpringStrength(), FloorStrength()), tau);
}

void HavokPhysicsConstraintSpringHelper::ResetSpringStrength() {
    if (m_constraint) m_constraint->SetMotorForce(FullStrength(), 0.5f);
}

void HavokPhysicsConstraintSpringHelper::SetFinalSpringStrength() {
    if (m_constraint) m_constraint->SetMotorForce(FinalStrength(), 0.5f);
}

physics::KitConstraintDesc HavokPhysicsConstraintSpringHelper::FrameDesc(
    physics::KitConstraintKind kind) const {
    physics::KitConstraintDesc desc;
    desc.kind = kind;
    desc.pivotA = ToKit(m_pivotA);
    desc.pivotB = ToKit(m_pivotB);
    desc.axisA = ToKit(m_axisA);
    desc.axisB = ToKit(m_axisB);
    desc.referenceA = ToKit(m_referenceA);
    desc.referenceB = ToKit(m_referenceB);
    return desc;
}

void HavokPhysicsConstraintSpringHelper::Build(const physics::KitConstraintDesc& desc) {
    m_constraint.reset();
    physics::KitBody* a = SpringKitBody(m_first);
    physics::KitBody* b = SpringKitBody(m_second);
    if (!a || !b || !a->GetWorld() || a->GetWorld() != b->GetWorld()) return;
    m_constraint = physics::KitConstraint::Create(desc, a, b);
    if (!m_constraint) return;
    m_constraint->priority = 3;
    m_constraint->userData = static_cast<BaseBrickPhysicsConnectionHelper*>(this);
    a->GetWorld()->AddConstraint(*m_constraint);
}

// --- hinge spring -----------------------------------------------------------

HavokPhysicsConstraintHingeSpringHelper::HavokPhysicsConstraintHingeSpringHelper(
    std::uint32_t level, BaseBrickPhysicsConnectionHelper& source, bool motorEnabled)
    : HavokPhysicsConstraintSpringHelper(level, source, motorEnabled) {
    m_pivotA += m_axisA * 20.0f;
    m_pivotB += m_axisB * 20.0f;
    const Matrix3D ta = SpringBodyTransform(m_first);
    const Matrix3D tb = SpringBodyTransform(m_second);
    Vector3 ra;
    Vector3 rb;
    Vector3 axis;
    TransformVector(ra, m_referenceA, ta);
    TransformVector(rb, m_referenceB, tb);
    TransformVector(axis, m_axisA, ta);
    m_targetAngle = -std::atan2(ra.Cross(rb).Dot(axis), ra.Dot(rb));
}

float HavokPhysicsConstraintHingeSpringHelper::FullStrength() const { return SpringRow(m_level).hingeFull; }
float HavokPhysicsConstraintHingeSpringHelper::FloorStrength() const { return SpringRow(m_level).hingeFloor; }
float HavokPhysicsConstraintHingeSpringHelper::FinalStrength() { return SpringRow(m_level).hingeFinal; }

bool HavokPhysicsConstraintHingeSpringHelper::Rebuild() {
    physics::KitConstraintDesc desc = FrameDesc(physics::KitConstraintKind::kLimitedHinge);
    desc.minAngle = -1e14f;
    desc.maxAngle = 1e14f;
    if (m_motorEnabled) {
        desc.motor.kind = physics::KitMotorKind::kPosition;
        desc.motor.tau = 0.5f;
        desc.motor.damping = 0.5f;
        desc.motor.minForce = -FullStrength();
        desc.motor.maxForce = FullStrength();
        desc.motor.target = m_targetAngle;
        desc.motorOn = true;
    }
    Build(desc);
    return true;
}

// --- ball spring ------------------------------------------------------------

HavokPhysicsConstraintBallSpringHelper::HavokPhysicsConstraintBallSpringHelper(
    std::uint32_t level, BaseBrickPhysicsConnectionHelper& source, bool motorEnabled)
    : HavokPhysicsConstraintSpringHelper(level, source, motorEnabled) {
    const Matrix3D ta = SpringBodyTransform(m_first);
    const Matrix3D tb = SpringBodyTransform(m_second);
    Matrix3D inverseB;
    if (!inverseB.Invert(tb)) return;
    Vector3 axis;
    Vector3 reference;
    TransformVector(axis, m_axisA, ta);
    TransformVector(reference, m_referenceA, ta);
    TransformVector(m_axisB, axis, inverseB);
    TransformVector(m_referenceB, reference, inverseB);
}

float HavokPhysicsConstraintBallSpringHelper::FullStrength() const { return SpringRow(m_level).ballFull; }
float HavokPhysicsConstraintBallSpringHelper::FloorStrength() const { return SpringRow(m_level).ballFloor; }

float HavokPhysicsConstraintBallSpringHelper::GetAlignment() const {
    const Matrix3D ta = SpringBodyTransform(m_first);
    const Matrix3D tb = SpringBodyTransform(m_second);
    Vector3 aa;
    Vector3 ab;
    Vector3 ra;
    Vector3 rb;
    TransformVector(aa, m_axisA, ta);
    TransformVector(ab, m_axisB, tb);
    TransformVector(ra, m_referenceA, ta);
    TransformVector(rb, m_referenceB, tb);
    return (aa.Dot(ab) + ra.Dot(rb) + aa.Cross(ra).Dot(ab.Cross(rb))) / 3.0f;
}

float HavokPhysicsConstraintBallSpringHelper::FinalStrength() {
    return GetAlignment() > 0.996f ? SpringRow(m_level).ballFinalAligned
                                   : SpringRow(m_level).ballFinalOtherwise;
}

bool HavokPhysicsConstraintBallSpringHelper::Rebuild() {
    physics::KitConstraintDesc desc = FrameDesc(physics::KitConstraintKind::kRagdoll);
    desc.twistStrength = desc.coneStrength = desc.planeStrength = 0.0f;
    desc.coneStabilization = false;
    if (m_motorEnabled) {
        physics::KitMotor motor;
        motor.kind = physics::KitMotorKind::kPosition;
        motor.tau = 0.5f;
        motor.damping = 0.8f;
        motor.minForce = -FullStrength();
        motor.maxForce = FullStrength();
        desc.twistMotor = desc.coneMotor = desc.planeMotor = motor;
        desc.motorsOn = true;
    }
    Build(desc);
    return true;
}

}  // namespace Orvo
