#include "platform/physics/kit_constraint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/kit_body.h"
#include "platform/physics/kit_world.h"

namespace {

std::unique_ptr<physics::KitBody> MakeConstraintTestBody(float y, physics::MotionType motion) {
    physics::KitBodyDesc desc;
    desc.shape = physics::KitShape::MakeBox(physics::Vec3{0.4f, 0.4f, 0.4f}, 0.0f);
    desc.transform.origin = physics::Vec3{0.0f, y, 0.0f};
    desc.motion = motion;
    return physics::KitBody::Create(desc);
}

TEST(KitConstraint, RefusesMissingBodiesAndValuesThatAreNotNumbers) {
    auto a = MakeConstraintTestBody(0.0f, physics::MotionType::kFixed);
    auto b = MakeConstraintTestBody(1.0f, physics::MotionType::kBoxInertia);
    physics::KitConstraintDesc desc;
    EXPECT_EQ(physics::KitConstraint::Create(desc, a.get(), nullptr), nullptr);
    EXPECT_EQ(physics::KitConstraint::Create(desc, a.get(), a.get()), nullptr);
    desc.kind = physics::KitConstraintKind::kLimitedHinge;
    desc.maxAngle = std::nanf("");
    EXPECT_EQ(physics::KitConstraint::Create(desc, a.get(), b.get()), nullptr);
    desc.maxAngle = 1.0f;
    auto hinge = physics::KitConstraint::Create(desc, a.get(), b.get());
    ASSERT_NE(hinge, nullptr);
    physics::KitConstraintDesc motor = desc;
    motor.motor.kind = physics::KitMotorKind::kVelocity;
    motor.motor.maxForce = std::nanf("");
    motor.motorOn = true;
    EXPECT_FALSE(hinge->UpdateHinge(motor));
    EXPECT_FALSE(hinge->GetDesc().motorOn);
}

TEST(KitConstraint, JoinsOnlyWithBothBodiesAndLeavesWithEither) {
    physics::KitWorld world;
    auto a = MakeConstraintTestBody(0.0f, physics::MotionType::kFixed);
    auto b = MakeConstraintTestBody(1.0f, physics::MotionType::kBoxInertia);
    physics::KitConstraintDesc desc;
    desc.pivotA = physics::Vec3{0.0f, 0.5f, 0.0f};
    desc.pivotB = physics::Vec3{0.0f, -0.5f, 0.0f};
    auto ball = physics::KitConstraint::Create(desc, a.get(), b.get());
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(world.AddObject(*a));
    EXPECT_FALSE(world.AddConstraint(*ball));
    ASSERT_TRUE(world.AddObject(*b));
    EXPECT_TRUE(world.AddConstraint(*ball));
    EXPECT_FALSE(world.AddConstraint(*ball));
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    // The ball holds the dynamic box under the fixed one.
    EXPECT_NEAR(b->GetTransform().origin.y, 1.0f, 0.05f);
    world.RemoveObject(*b);
    EXPECT_FALSE(ball->IsInWorld());
    EXPECT_EQ(world.GetConstraintCount(), 0);
    ASSERT_TRUE(world.AddObject(*b));
    EXPECT_TRUE(world.AddConstraint(*ball));
    ball.reset();  // leaves the world on its own
    EXPECT_EQ(world.GetConstraintCount(), 0);
    world.RemoveObject(*a);
    world.RemoveObject(*b);
}

}  // namespace
