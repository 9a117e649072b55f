#pragma once
// Physics connections between two rigid elements: free (no constraint),
// hinge (one axis) and ball (one point). Each is a public connection
// interface and a connection helper at once; the kit part keeps the main
// kit constraint and one record per attribute set added.
#include <cstdint>
#include <memory>
#include <vector>

#include "BKR/Source/Connectivity/connection_field.h"
#include "BKR/Source/Physics/physics_interfaces.h"
#include "BKR/Source/Physics/physics_solver_base.h"
#include "BKR/Source/Physics/physics_support.h"
#include "platform/physics/kit_constraint.h"

namespace Orvo {

class HavokConnectionAttributeDatas {
public:
    struct AttributesData {
        ConnectionField::Attributes attributes;
        std::unique_ptr<physics::KitConstraint> constraint;
        std::uint32_t handle = 0;
    };
};

// The next attribute handle of the process (the first is 1). Atomic:
// scenes may live on different threads, and handles must stay unique.
std::uint32_t NextConnectionAttributeHandle();

// The kit part every connection kind shares.
class HavokConnectionKit {
public:
    explicit HavokConnectionKit(BaseBrickPhysicsConnectionHelper& helper) : m_helper(helper) {}
    // Takes the main and every record's constraint out of the world and drops them.
    void RemoveConstraints();
    bool HasSprings() const;
    std::uint32_t AddAttributes(const ConnectionField::Attributes& attributes);
    void RemoveAttributes(std::uint32_t handle);
    // A constraint between the two elements' bodies (priority 3, the helper
    // as user data), added to the world; null when a body is missing or the
    // description is refused.
    std::unique_ptr<physics::KitConstraint> Make(const physics::KitConstraintDesc& desc);
    void ActivateBodies();

    std::unique_ptr<physics::KitConstraint> m_main;
    std::vector<HavokConnectionAttributeDatas::AttributesData> m_records;

private:
    BaseBrickPhysicsConnectionHelper& m_helper;
};

class BaseBrickPhysicsConnectionFree : public PhysicsFreeConnection, public BaseBrickPhysicsConnectionHelper {
public:
    BaseBrickPhysicsConnectionFree(BaseBrickPhysicsSceneElement* a, BaseBrickPhysicsSceneElement* b);
    std::int32_t GetType() override { return 1; }

protected:
    PhysicsCount m_count;
};

class BaseBrickPhysicsConnectionHinge : public PhysicsHingeConnection,
                                        public BaseBrickPhysicsConnectionHelper {
public:
    using BaseBrickPhysicsConnectionHelper::BaseBrickPhysicsConnectionHelper;
    std::int32_t GetType() override { return 2; }

    // 0 off, 1 position motor, 2 velocity motor, 3 friction.
    std::uint32_t m_motorMode = 0;
    float m_motorA = 0.0f;
    float m_motorB = 0.0f;
    float m_motorC = 0.0f;

protected:
    PhysicsCount m_count;
};

class BaseBrickPhysicsConnectionBall : public PhysicsBallConnection, public BaseBrickPhysicsConnectionHelper {
public:
    using BaseBrickPhysicsConnectionHelper::BaseBrickPhysicsConnectionHelper;
    std::int32_t GetType() override { return 3; }

protected:
    PhysicsCount m_count;
};

class HavokPhysicsFreeConnection : public BaseBrickPhysicsConnectionFree {
public:
    using BaseBrickPhysicsConnectionFree::BaseBrickPhysicsConnectionFree;
    ~HavokPhysicsFreeConnection() override;
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    PhysicsRigidElement* GetElement(bool firstSide) override;
    void GetFrame(bool firstSide, bool inWorld, Vector3* axis, Vector3* reference, Vector3* pivot) override;
    void SetFrames(PhysicsRigidElement* a, const Vector3& axisA, const Vector3& referenceA,
                   const Vector3& pivotA, PhysicsRigidElement* b, const Vector3& axisB,
                   const Vector3& referenceB, const Vector3& pivotB) override;
    std::uint32_t AddAttributes(const ConnectionField::Attributes& attributes) override;
    void RemoveAttributes(std::uint32_t handle) override;
    bool HasSprings() override { return m_kit.HasSprings(); }
    void RemoveConstraint() override { m_kit.RemoveConstraints(); }

    HavokConnectionKit m_kit{*this};
};

class HavokPhysicsHingeConnection : public BaseBrickPhysicsConnectionHinge {
public:
    using BaseBrickPhysicsConnectionHinge::BaseBrickPhysicsConnectionHinge;
    ~HavokPhysicsHingeConnection() override;
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    PhysicsRigidElement* GetElement(bool firstSide) override;
    void GetFrame(bool firstSide, bool inWorld, Vector3* axis, Vector3* reference, Vector3* pivot) override;
    void SetFrames(PhysicsRigidElement* a, const Vector3& axisA, const Vector3& referenceA,
                   const Vector3& pivotA, PhysicsRigidElement* b, const Vector3& axisB,
                   const Vector3& referenceB, const Vector3& pivotB) override;
    std::uint32_t AddAttributes(const ConnectionField::Attributes& attributes) override;
    void RemoveAttributes(std::uint32_t handle) override;

    bool SetAngle(bool firstSide, float angle) override;
    bool Rotate(bool firstSide, float delta) override;
    float GetAngle() override;
    bool SetPositionMotor(float target, float tau, float maximumForce) override;
    bool SetVelocityMotor(float velocity, float maximumForce) override;
    bool SetFriction(float a, float b, float maximumTorque) override;

    BaseBrickPhysicsConnectionHelper* GetConstraintOwner() override;
    bool HasConstraint() override { return m_kit.m_main != nullptr; }
    bool HasSprings() override { return m_kit.HasSprings(); }
    std::int32_t CheckConstraint(const ConstraintTolerances& tolerances) override {
        return CheckPivotsAndAxes(tolerances);
    }
    bool Rebuild() override;
    void RemoveConstraint() override { m_kit.RemoveConstraints(); }
    void ApplyMotor() override;
    void ReleaseSolverControl() override;

    // The target of a turn from the present angle by delta: wrapped into
    // [-pi, pi], then clamped by every limit record.
    float ClampedTarget(float current, float delta) const;

    HavokConnectionKit m_kit{*this};

private:
    bool SetMotor(std::uint32_t mode, float a, float b, float c, float limit);
};

class HavokPhysicsBallConnection : public BaseBrickPhysicsConnectionBall {
public:
    using BaseBrickPhysicsConnectionBall::BaseBrickPhysicsConnectionBall;
    ~HavokPhysicsBallConnection() override;
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;
    PhysicsRigidElement* GetElement(bool firstSide) override;
    void GetFrame(bool firstSide, bool inWorld, Vector3* axis, Vector3* reference, Vector3* pivot) override;
    void SetFrames(PhysicsRigidElement* a, const Vector3& axisA, const Vector3& referenceA,
                   const Vector3& pivotA, PhysicsRigidElement* b, const Vector3& axisB,
                   const Vector3& referenceB, const Vector3& pivotB) override;
    std::uint32_t AddAttributes(const ConnectionField::Attributes& attributes) override;
    void RemoveAttributes(std::uint32_t handle) override;

    // Has no effect with this kit.
    bool SetLimits(float, float, float, float) override { return false; }
    bool Rotate(bool firstSide, float angle, const Vector3& axis) override;
    void GetAngles(float& a, float& b, float& c) override;

    BaseBrickPhysicsConnectionHelper* GetConstraintOwner() override;
    bool HasConstraint() override { return m_kit.m_main != nullptr; }
    bool HasSprings() override { return m_kit.HasSprings(); }
    std::int32_t CheckConstraint(const ConstraintTolerances& tolerances) override {
        return CheckPivots(tolerances);
    }
    bool Rebuild() override;
    void RemoveConstraint() override { m_kit.RemoveConstraints(); }

    HavokConnectionKit m_kit{*this};
};

// The inner scene element of a rigid element of this layer; null otherwise.
BaseBrickPhysicsSceneElement* GetConnectionSceneElement(PhysicsRigidElement* element);

}  // namespace Orvo
