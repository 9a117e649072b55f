#pragma once
// Spring helpers: while a solver moves part of a model, each hinge or ball
// connection of the moving group is doubled by a kit constraint whose
// position motors pull the two elements back to the pose they had when the
// move began. The solver strengthens, weakens and finalises the springs and
// asks each whether it still holds.
#include <cstdint>
#include <memory>

#include "BKR/Source/Physics/physics_solver_base.h"
#include "platform/physics/kit_constraint.h"

namespace Orvo {

class HavokPhysicsConstraintSpringHelper : public BaseBrickPhysicsConnectionHelper {
public:
    // Copies the source's elements and frames (and registers like it).
    HavokPhysicsConstraintSpringHelper(std::uint32_t level, BaseBrickPhysicsConnectionHelper& source,
                                       bool motorEnabled);
    ~HavokPhysicsConstraintSpringHelper() override;

    BaseBrickPhysicsConnectionHelper* GetConstraintOwner() override;
    bool HasConstraint() override { return m_constraint != nullptr; }
    bool HasSprings() override { return false; }
    void RemoveConstraint() override { m_constraint.reset(); }

    virtual void IncreaseSpringStrength();
    virtual void DecreaseSpringStrength();
    virtual void ResetSpringStrength();
    virtual void SetFinalSpringStrength();

    // The present force limit of the motors (0 without a motor).
    float GetSpringStrength() const;

    std::uint32_t m_level = 0;
    std::unique_ptr<physics::KitConstraint> m_constraint;
    bool m_motorEnabled = true;

protected:
    virtual float FullStrength() const = 0;
    virtual float FloorStrength() const = 0;
    virtual float FinalStrength() = 0;
    // Builds and adds the constraint from the description.
    void Build(const physics::KitConstraintDesc& desc);
    physics::KitConstraintDesc FrameDesc(physics::KitConstraintKind kind) const;
};

class HavokPhysicsConstraintHingeSpringHelper : public HavokPhysicsConstraintSpringHelper {
public:
    HavokPhysicsConstraintHingeSpringHelper(std::uint32_t level, BaseBrickPhysicsConnectionHelper& source,
                                            bool motorEnabled);
    std::int32_t GetType() override { return 2; }
    std::int32_t CheckConstraint(const ConstraintTolerances& tolerances) override {
        return CheckPivotsAndAxes(tolerances);
    }
    bool Rebuild() override;

    float m_targetAngle = 0.0f;

protected:
    float FullStrength() const override;
    float FloorStrength() const override;
    float FinalStrength() override;
};

class HavokPhysicsConstraintBallSpringHelper : public HavokPhysicsConstraintSpringHelper {
public:
    HavokPhysicsConstraintBallSpringHelper(std::uint32_t level, BaseBrickPhysicsConnectionHelper& source,
                                           bool motorEnabled);
    std::int32_t GetType() override { return 3; }
    std::int32_t CheckConstraint(const ConstraintTolerances& tolerances) override {
        return CheckPivots(tolerances);
    }
    bool Rebuild() override;
    // The average cosine of the two sides' axes, references and third
    // directions in world space.
    float GetAlignment() const;

protected:
    float FullStrength() const override;
    float FloorStrength() const override;
    float FinalStrength() override;
};

}  // namespace Orvo
