#include "BKR/Source/Physics/physics_connections.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Foundation/trace.h"
#include "BKR/Source/Physics/physics_scene.h"

namespace Orvo {

namespace {

std::atomic<std::uint32_t> g_connectionAttributeHandles{0};

physics::KitBody* ConnectionKitBody(BaseBrickPhysicsSceneElement* element) {
    if (!element) return nullptr;
    HavokPhysicsSceneElement* kit = GetHavokSceneElement(element->GetSceneElement());
    return kit ? kit->GetBody() : nullptr;
}

void ConnectionFrame(BaseBrickPhysicsConnectionHelper& h, bool firstSide, bool inWorld, Vector3* axis,
                     Vector3* reference, Vector3* pivot) {
    BaseBrickPhysicsSceneElement* element = firstSide ? h.m_first : h.m_second;
    Vector3 a = firstSide ? h.m_axisA : h.m_axisB;
    Vector3 r = firstSide ? h.m_referenceA : h.m_referenceB;
    Vector3 p = firstSide ? h.m_pivotA : h.m_pivotB;
    if (inWorld && element) {
        TransformVector(a, element->m_transform);
        TransformVector(r, element->m_transform);
        TransformPoint(p, element->m_transform);
    }
    if (axis) *axis = a;
    if (reference) *reference = r;
    if (pivot) *pivot = p;
}

PhysicsRigidElement* ConnectionElement(BaseBrickPhysicsConnectionHelper& h, bool firstSide) {
    BaseBrickPhysicsSceneElement* element = firstSide ? h.m_first : h.m_second;
    return element ? element->GetRigidElement() : nullptr;
}

void ConnectionSetFrames(BaseBrickPhysicsConnectionHelper& h, PhysicsRigidElement* a, const Vector3& axisA,
                         const Vector3& referenceA, const Vector3& pivotA, PhysicsRigidElement* b,
                         const Vector3& axisB, const Vector3& referenceB, const Vector3& pivotB) {
    h.RemoveConstraint();
    h.Rebind(GetConnectionSceneElement(a), GetConnectionSceneElement(b));
    h.m_axisA = axisA;
    h.m_referenceA = referenceA;
    h.m_pivotA = pivotA;
    h.m_axisB = axisB;
    h.m_referenceB = referenceB;
    h.m_pivotB = pivotB;
    h.RebuildOrFlag();
}

std::int32_t ConnectionQuery(IUnknown* self, const Uuid& own, void* ownPointer, const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (id == own) return AnswerInterface(out, ownPointer, self);
    if (id == IID_PhysicsConnection) return AnswerInterface(out, static_cast<PhysicsConnection*>(self), self);
    return RefuseInterface(out);
}

// Signed angle from a to b about the axis.
float ConnectionSignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    return std::atan2(a.Cross(b).Dot(axis), a.Dot(b));
}

// The offset of a limit record's reference from the connection's, about the axis.
float ConnectionReferenceOffset(const Vector3& own, const Vector3& record, const Vector3& axis) {
    const float c = own.Dot(record);
    float angle = 0.0f;
    if (c > 0.99999f) {
        angle = 0.0f;
    } else if (c < -0.99999f) {
        angle = Pi;
    } else {
        angle = std::acos(c);
    }
    return own.Cross(record).Dot(axis) < 0.0f ? -angle : angle;
}

const float kConnectionTwoPi = 2.0f * Pi;
const float kConnectionHalfPi = Pi / 2.0f;
// The largest motor force handed to the kit.
constexpr float kConnectionMaximumForce = 1.0e9f;

bool ConnectionLimitsUsable(const ConnectionField::Attributes& a) {
    return std::isfinite(a.angularMinimum.x) && std::isfinite(a.angularMaximum.x) &&
           std::isfinite(a.angularLimit);
}

}  // namespace

std::uint32_t NextConnectionAttributeHandle() { return g_connectionAttributeHandles.fetch_add(1) + 1; }

BaseBrickPhysicsSceneElement* GetConnectionSceneElement(PhysicsRigidElement* element) {
    auto* base = dynamic_cast<BaseBrickPhysicsRigidElement*>(element);
    return base ? base->GetBaseSceneElement() : nullptr;
}

// --- kit part ---------------------------------------------------------------

void HavokConnectionKit::RemoveConstraints() {
    m_main.reset();
    for (auto& record : m_records) record.constraint.reset();
}

bool HavokConnectionKit::HasSprings() const {
    for (const auto& record : m_records)
        if (record.attributes.angularSpringValid || record.attributes.linearSpringValid) return true;
    return false;
}

std::uint32_t HavokConnectionKit::AddAttributes(const ConnectionField::Attributes& attributes) {
    m_helper.RemoveConstraint();
    HavokConnectionAttributeDatas::AttributesData record;
    record.attributes = attributes;
    record.attributes.pairing = false;
    record.handle = NextConnectionAttributeHandle();
    const std::uint32_t handle = record.handle;
    m_records.push_back(std::move(record));
    m_helper.RebuildOrFlag();
    return handle;
}

void HavokConnectionKit::RemoveAttributes(std::uint32_t handle) {
    m_helper.RemoveConstraint();
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].handle != handle) continue;
        m_records[i].constraint.reset();
        if (i + 1 != m_records.size()) m_records[i] = std::move(m_records.back());
        m_records.pop_back();
        break;
    }
    m_helper.RebuildOrFlag();
}

std::unique_ptr<physics::KitConstraint> HavokConnectionKit::Make(const physics::KitConstraintDesc& desc) {
    physics::KitBody* a = ConnectionKitBody(m_helper.m_first);
    physics::KitBody* b = ConnectionKitBody(m_helper.m_second);
    if (!a || !b || !a->GetWorld() || a->GetWorld() != b->GetWorld()) return nullptr;
    auto constraint = physics::KitConstraint::Create(desc, a, b);
    if (!constraint) return nullptr;
    constraint->priority = 3;
    constraint->userData = &m_helper;
    a->GetWorld()->AddConstraint(*constraint);
    return constraint;
}

void HavokConnectionKit::ActivateBodies() {
    if (physics::KitBody* a = ConnectionKitBody(m_helper.m_first)) a->Activate();
    if (physics::KitBody* b = ConnectionKitBody(m_helper.m_second)) b->Activate();
}

// --- free -------------------------------------------------------------------

BaseBrickPhysicsConnectionFree::BaseBrickPhysicsConnectionFree(BaseBrickPhysicsSceneElement* a,
                                                               BaseBrickPhysicsSceneElement* b)
    : BaseBrickPhysicsConnectionHelper(a, Vector3(), Vector3(), Vector3(), b, Vector3(), Vector3(),
                                       Vector3()) {}

HavokPhysicsFreeConnection::~HavokPhysicsFreeConnection() { Detach(); }

std::int32_t HavokPhysicsFreeConnection::QueryInterface(const Uuid& id, void** out) {
    return ConnectionQuery(this, IID_PhysicsFreeConnection, static_cast<PhysicsFreeConnection*>(this), id,
                           out);
}

std::int32_t HavokPhysicsFreeConnection::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

PhysicsRigidElement* HavokPhysicsFreeConnection::GetElement(bool firstSide) {
    return ConnectionElement(*this, firstSide);
}

void HavokPhysicsFreeConnection::GetFrame(bool firstSide, bool inWorld, Vector3* axis, Vector3* reference,
                                          Vector3* pivot) {
    ConnectionFrame(*this, firstSide, inWorld, axis, reference, pivot);
}

void HavokPhysicsFreeConnection::SetFrames(PhysicsRigidElement* a, const Vector3& axisA,
                                           const Vector3& referenceA, const Vector3& pivotA,
                                           PhysicsRigidElement* b, const Vector3& axisB,
                                           const Vector3& referenceB, const Vector3& pivotB) {
    ConnectionSetFrames(*this, a, axisA, referenceA, pivotA, b, axisB, referenceB, pivotB);
}

std::uint32_t HavokPhysicsFreeConnection::AddAttributes(const ConnectionField::Attributes& attributes) {
    return m_kit.AddAttributes(attributes);
}

void HavokPhysicsFreeConnection::RemoveAttributes(std::uint32_t handle) { m_kit.RemoveAttributes(handle); }

// --- hinge ------------------------------------------------------------------

HavokPhysicsHingeConnection::~HavokPhysicsHingeConnection() { Detach(); }

std::int32_t HavokPhysicsHingeConnection::QueryInterface(const Uuid& id, void** out) {
    return ConnectionQuery(this, IID_PhysicsHingeConnection, static_cast<PhysicsHingeConnection*>(this), id,
                           out);
}

std::int32_t HavokPhysicsHingeConnection::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

PhysicsRigidElement* HavokPhysicsHingeConnection::GetElement(bool firstSide) {
    return ConnectionElement(*this, firstSide);
}

void HavokPhysicsHingeConnection::GetFrame(bool firstSide, bool inWorld, Vector3* axis, Vector3* reference,
                                           Vector3* pivot) {
    ConnectionFrame(*this, firstSide, inWorld, axis, reference, pivot);
}

void HavokPhysicsHingeConnection::SetFrames(PhysicsRigidElement* a, const Vector3& axisA,
                                            const Vector3& referenceA, const Vector3& pivotA,
                                            PhysicsRigidElement* b, const Vector3& axisB,
                                            const Vector3& referenceB, const Vector3& pivotB) {
    ConnectionSetFrames(*this, a, axisA, referenceA, pivotA, b, axisB, referenceB, pivotB);
}

std::uint32_t HavokPhysicsHingeConnection::AddAttributes(const ConnectionField::Attributes& attributes) {
    return m_kit.AddAttributes(attributes);
}

void HavokPhysicsHingeConnection::RemoveAttributes(std::uint32_t handle) { m_kit.RemoveAttributes(handle); }

BaseBrickPhysicsConnectionHelper* HavokPhysicsHingeConnection::GetConstraintOwner() {
    return m_kit.m_main ? static_cast<BaseBrickPhysicsConnectionHelper*>(m_kit.m_main->userData) : nullptr;
}

bool HavokPhysicsHingeConnection::Rebuild() {
    physics::KitConstraintDesc desc;
    desc.kind = physics::KitConstraintKind::kLimitedHinge;
    desc.pivotA = ToKit(m_pivotA);
    desc.pivotB = ToKit(m_pivotB);
    desc.axisA = ToKit(m_axisA);
    desc.axisB = ToKit(m_axisB);
    desc.referenceA = ToKit(m_referenceA);
    desc.referenceB = ToKit(m_referenceB);
    desc.minAngle = -1e14f;
    desc.maxAngle = 1e14f;
    m_kit.m_main = m_kit.Make(desc);
    if (IsSolverControlled()) ApplyMotor();
    for (auto& record : m_kit.m_records) {
        if (!record.attributes.angularLimitsValid) continue;
        if (!ConnectionLimitsUsable(record.attributes)) {
            Trace(String("HavokPhysicsHingeConnection: hinge limits that are not numbers are left out"));
            continue;
        }
        physics::KitConstraintDesc limit = desc;
        limit.limitOn = true;
        limit.limitStrength = 0.5f;
        // The kit measures hinge angles in the opposite sense.
        limit.minAngle = -record.attributes.angularMaximum.x;
        limit.maxAngle = -record.attributes.angularMinimum.x;
        record.constraint = m_kit.Make(limit);
    }
    return true;
}

void HavokPhysicsHingeConnection::ApplyMotor() {
    if (!m_kit.m_main) return;
    physics::KitConstraintDesc desc = m_kit.m_main->GetDesc();
    desc.motor = physics::KitMotor();
    desc.motorOn = false;
    desc.frictionOn = false;
    switch (m_motorMode) {
        case 1:
            desc.motor.kind = physics::KitMotorKind::kPosition;
            desc.motor.tau = m_motorB;
            desc.motor.damping = 1.0f;
            desc.motor.minForce = 0.0f;
            desc.motor.maxForce = m_motorC;
            desc.motor.target = -m_motorA;
            desc.motorOn = true;
            break;
        case 2:
            desc.motor.kind = physics::KitMotorKind::kVelocity;
            desc.motor.tau = 0.8f;
            desc.motor.target = m_motorA;
            desc.motor.minForce = 0.0f;
            desc.motor.maxForce = m_motorB;
            desc.motorOn = true;
            break;
        case 3:
            desc.maxFrictionTorque = m_motorC;
            desc.frictionOn = true;
            break;
        default:
            desc.limitOn = false;
            desc.maxFrictionTorque = 0.0f;
            break;
    }
    m_kit.m_main->UpdateHinge(desc);
    m_kit.ActivateBodies();
}

void HavokPhysicsHingeConnection::ReleaseSolverControl() {
    if (m_kit.m_main) {
        physics::KitConstraintDesc desc = m_kit.m_main->GetDesc();
        desc.motor = physics::KitMotor();
        desc.motorOn = false;
        desc.maxFrictionTorque = 0.0f;
        desc.frictionOn = false;
        desc.limitOn = false;
        m_kit.m_main->UpdateHinge(desc);
    }
    m_solverControlled = false;
}

bool HavokPhysicsHingeConnection::SetMotor(std::uint32_t mode, float a, float b, float c, float limit) {
    if (!IsSolverControlled()) return false;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
        Trace(String("HavokPhysicsHingeConnection: motor values that are not numbers are refused"));
        return false;
    }
    m_motorA = a;
    m_motorB = b;
    m_motorC = c;
    // Forces beyond what the kit can take are clamped.
    if (mode == 2) {
        m_motorB = std::min(m_motorB, kConnectionMaximumForce);
    } else {
        m_motorC = std::min(m_motorC, kConnectionMaximumForce);
    }
    m_motorMode = limit <= 0.001f ? 0 : mode;
    ApplyMotor();
    return true;
}

bool HavokPhysicsHingeConnection::SetPositionMotor(float target, float tau, float maximumForce) {
    return SetMotor(1, target, tau, maximumForce, maximumForce);
}

bool HavokPhysicsHingeConnection::SetVelocityMotor(float velocity, float maximumForce) {
    return SetMotor(2, velocity, maximumForce, 0.0f, maximumForce);
}

bool HavokPhysicsHingeConnection::SetFriction(float a, float b, float maximumTorque) {
    return SetMotor(3, a, b, maximumTorque, maximumTorque);
}

float HavokPhysicsHingeConnection::GetAngle() {
    if (!m_first || !m_second) return 0.0f;
    Vector3 ra;
    Vector3 rb;
    Vector3 axis;
    TransformVector(ra, m_referenceA, m_first->m_transform);
    TransformVector(rb, m_referenceB, m_second->m_transform);
    TransformVector(axis, m_axisA, m_first->m_transform);
    return ConnectionSignedAngle(ra, rb, axis);
}

float HavokPhysicsHingeConnection::ClampedTarget(float current, float delta) const {
    float target = std::fmod(current + delta, kConnectionTwoPi);
    if (target > Pi) target -= kConnectionTwoPi;
    if (target < -Pi) target += kConnectionTwoPi;
    for (const auto& record : m_kit.m_records) {
        if (!record.attributes.angularLimitsValid || !ConnectionLimitsUsable(record.attributes)) continue;
        const float a = ConnectionReferenceOffset(m_referenceA, record.attributes.reference1, m_axisA);
        const float b = ConnectionReferenceOffset(m_referenceB, record.attributes.reference2, m_axisB);
        target = std::max(target, record.attributes.angularMinimum.x - a - b);
        target = std::min(target, record.attributes.angularMaximum.x - a - b);
    }
    return target;
}

bool HavokPhysicsHingeConnection::Rotate(bool firstSide, float delta) {
    if (!std::isfinite(delta) || !m_scene) return false;
    const float current = GetAngle();
    const float target = ClampedTarget(current, delta);
    float step = target - current;
    if (firstSide) step = -step;
    if (std::fabs(step) < 0.00001f) return true;
    // Turns are carried out by a hinge solver; none can be started here.
    Trace(String("HavokPhysicsHingeConnection: no hinge solver can carry out the turn"));
    return false;
}

bool HavokPhysicsHingeConnection::SetAngle(bool firstSide, float angle) {
    if (!std::isfinite(angle)) return false;
    return Rotate(firstSide, angle - GetAngle());
}

// --- ball -------------------------------------------------------------------

HavokPhysicsBallConnection::~HavokPhysicsBallConnection() { Detach(); }

std::int32_t HavokPhysicsBallConnection::QueryInterface(const Uuid& id, void** out) {
    return ConnectionQuery(this, IID_PhysicsBallConnection, static_cast<PhysicsBallConnection*>(this), id,
                           out);
}

std::int32_t HavokPhysicsBallConnection::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

PhysicsRigidElement* HavokPhysicsBallConnection::GetElement(bool firstSide) {
    return ConnectionElement(*this, firstSide);
}

void HavokPhysicsBallConnection::GetFrame(bool firstSide, bool inWorld, Vector3* axis, Vector3* reference,
                                          Vector3* pivot) {
    ConnectionFrame(*this, firstSide, inWorld, axis, reference, pivot);
}

void HavokPhysicsBallConnection::SetFrames(PhysicsRigidElement* a, const Vector3& axisA,
                                           const Vector3& referenceA, const Vector3& pivotA,
                                           PhysicsRigidElement* b, const Vector3& axisB,
                                           const Vector3& referenceB, const Vector3& pivotB) {
    ConnectionSetFrames(*this, a, axisA, referenceA, pivotA, b, axisB, referenceB, pivotB);
}

std::uint32_t HavokPhysicsBallConnection::AddAttributes(const ConnectionField::Attributes& attributes) {
    return m_kit.AddAttributes(attributes);
}

void HavokPhysicsBallConnection::RemoveAttributes(std::uint32_t handle) { m_kit.RemoveAttributes(handle); }

BaseBrickPhysicsConnectionHelper* HavokPhysicsBallConnection::GetConstraintOwner() {
    return m_kit.m_main ? static_cast<BaseBrickPhysicsConnectionHelper*>(m_kit.m_main->userData) : nullptr;
}

bool HavokPhysicsBallConnection::Rebuild() {
    physics::KitConstraintDesc ball;
    ball.kind = physics::KitConstraintKind::kBallSocket;
    ball.pivotA = ToKit(m_pivotA);
    ball.pivotB = ToKit(m_pivotB);
    m_kit.m_main = m_kit.Make(ball);
    for (auto& record : m_kit.m_records) {
        const ConnectionField::Attributes& at = record.attributes;
        if (!at.angularSpringValid && !at.angularLimitsValid) continue;
        physics::KitConstraintDesc rag;
        rag.kind = physics::KitConstraintKind::kRagdoll;
        rag.pivotA = ball.pivotA;
        rag.pivotB = ball.pivotB;
        rag.axisA = ToKit(m_axisA);
        rag.axisB = ToKit(m_axisB);
        rag.referenceA = ToKit(m_referenceA);
        rag.referenceB = ToKit(m_referenceB);
        if (at.angularLimitsValid && ConnectionLimitsUsable(at)) {
            rag.twistStrength = rag.coneStrength = rag.planeStrength = 0.5f;
            rag.twistMin = at.angularMinimum.x;
            rag.twistMax = at.angularMaximum.x;
            rag.coneAngle = std::max(0.0f, std::min(at.angularLimit, Pi - 0.00001f));
            rag.coneStabilization = true;
        } else {
            rag.twistMin = -Pi;
            rag.twistMax = Pi;
            rag.coneAngle = Pi - 0.00001f;
        }
        rag.planeMin = -kConnectionHalfPi;
        rag.planeMax = kConnectionHalfPi;
        if (at.angularSpringValid) {
            physics::KitMotor* motors[3] = {&rag.twistMotor, &rag.coneMotor, &rag.planeMotor};
            const float stiffness[3] = {at.angularStiffness.x, at.angularStiffness.y, at.angularStiffness.z};
            for (int i = 0; i < 3; ++i) {
                // Stiffness that is not a number makes no motor; huge ones are clamped.
                if (!(stiffness[i] > 0.0f)) continue;
                const float force = std::min(100.0f * stiffness[i], kConnectionMaximumForce);
                motors[i]->kind = physics::KitMotorKind::kPosition;
                motors[i]->tau = 0.001f;
                motors[i]->minForce = -force;
                motors[i]->maxForce = force;
            }
            rag.motorsOn = true;
        }
        record.constraint = m_kit.Make(rag);
    }
    return true;
}

bool HavokPhysicsBallConnection::Rotate(bool /*firstSide*/, float angle, const Vector3& axis) {
    if (!std::isfinite(angle) || angle < -Pi || angle > Pi || !IsFiniteVector(axis)) return false;
    if (std::fabs(angle) < 0.00001f) return true;
    // Turns are carried out by a hinge solver; none can be started here.
    Trace(String("HavokPhysicsBallConnection: no hinge solver can carry out the turn"));
    return false;
}

void HavokPhysicsBallConnection::GetAngles(float& a, float& b, float& c) {
    a = b = c = 0.0f;
    if (!m_first || !m_second) return;
    auto sideMatrix = [](const Vector3& axisLocal, const Vector3& referenceLocal, const Matrix3D& t) {
        Vector3 axis;
        Vector3 reference;
        TransformVector(axis, axisLocal, t);
        TransformVector(reference, referenceLocal, t);
        const Vector3 cols[3] = {reference.Cross(axis), axis, reference};
        Matrix3D m;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Vector3& v = cols[col];
                m[row * 4 + col] = row == 0 ? v.x : (row == 1 ? v.y : v.z);
            }
        }
        return m;
    };
    const Matrix3D first = sideMatrix(m_axisA, m_referenceA, m_first->m_transform);
    const Matrix3D second = sideMatrix(m_axisB, m_referenceB, m_second->m_transform);
    Matrix3D inverse;
    if (!inverse.Invert(first)) return;
    const Matrix3D relative = Matrix3D::Product(inverse, second);
    relative.GetEuler(a, b, c);
}

}  // namespace Orvo
