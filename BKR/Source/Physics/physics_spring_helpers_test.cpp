#include "BKR/Source/Physics/physics_spring_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BKR/Source/Physics/physics_connections.h"
#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_scene.h"
#include "BKR/Source/Physics/physics_testutil.h"

namespace Orvo {
namespace {

using physics_test::AddBoxBrick;
using physics_test::At;
using physics_test::Held;

class SpringHelperTest : public ::testing::Test {
protected:
    BaseBrickPhysicsConnectionHelper& HingeHelper() {
        return *static_cast<HavokPhysicsHingeConnection*>(hinge.get());
    }
    BaseBrickPhysicsConnectionHelper& BallHelper() {
        return *static_cast<HavokPhysicsBallConnection*>(ball.get());
    }

    Held<BrickPhysics> root{CreateBrickPhysics()};
    Held<PhysicsScene> scene{root->CreateScene(nullptr)};
    PhysicsRigidElement* a = AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), At(0, 0, 0));
    PhysicsRigidElement* b = AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), At(0, 1, 0));
    Held<PhysicsHingeConnection> hinge{root->CreateHingeConnection(a, Vector3(0, 1, 0), Vector3(1, 0, 0),
                                                                   Vector3(0, 0.5f, 0), b, Vector3(0, 1, 0),
                                                                   Vector3(1, 0, 0), Vector3(0, -0.5f, 0))};
    Held<PhysicsBallConnection> ball{root->CreateBallConnection(a, Vector3(0, 1, 0), Vector3(1, 0, 0),
                                                                Vector3(0, 0.5f, 0), b, Vector3(0, 1, 0),
                                                                Vector3(1, 0, 0), Vector3(0, -0.5f, 0))};
};

TEST_F(SpringHelperTest, HingeSpringStrengthSteps) {
    HavokPhysicsConstraintHingeSpringHelper spring(0, HingeHelper(), true);
    spring.Rebuild();
    ASSERT_TRUE(spring.HasConstraint());
    EXPECT_EQ(spring.GetConstraintOwner(), &spring);
    EXPECT_FLOAT_EQ(spring.GetSpringStrength(), 2000.0f);
    spring.IncreaseSpringStrength();
    EXPECT_FLOAT_EQ(spring.GetSpringStrength(), 2000.0f);
    const float expected[] = {1000.0f, 500.0f, 250.0f, 200.0f};
    for (float value : expected) {
        spring.DecreaseSpringStrength();
        EXPECT_FLOAT_EQ(spring.GetSpringStrength(), value);
    }
    EXPECT_FLOAT_EQ(spring.m_constraint->GetDesc().motor.minForce, -200.0f);
    spring.SetFinalSpringStrength();
    EXPECT_FLOAT_EQ(spring.GetSpringStrength(), 1200.0f);
    // Pivots moved 20 along the axes.
    EXPECT_TRUE(spring.m_pivotA.IsEqual(Vector3(0, 20.5f, 0)));
    spring.RemoveConstraint();
    spring.Detach();
}

TEST_F(SpringHelperTest, LevelOneKeepsItsStrengthAndDisabledMotorsStayOff) {
    HavokPhysicsConstraintHingeSpringHelper strong(1, HingeHelper(), true);
    strong.Rebuild();
    strong.DecreaseSpringStrength();
    strong.IncreaseSpringStrength();
    strong.SetFinalSpringStrength();
    EXPECT_FLOAT_EQ(strong.GetSpringStrength(), 4000.0f);
    HavokPhysicsConstraintBallSpringHelper idle(0, BallHelper(), false);
    idle.Rebuild();
    ASSERT_TRUE(idle.HasConstraint());
    EXPECT_FALSE(idle.m_constraint->GetDesc().motorsOn);
    idle.ResetSpringStrength();
    EXPECT_FLOAT_EQ(idle.GetSpringStrength(), 0.0f);
    strong.Detach();
    idle.Detach();
}

TEST_F(SpringHelperTest, BallSpringFinalStrengthFollowsAlignment) {
    HavokPhysicsConstraintBallSpringHelper spring(0, BallHelper(), true);
    spring.Rebuild();
    EXPECT_FLOAT_EQ(spring.GetSpringStrength(), 1200.0f);
    spring.SetFinalSpringStrength();
    EXPECT_FLOAT_EQ(spring.GetSpringStrength(), 2000.0f);
    Matrix3D turned;
    turned.SetRotation(Vector3(0, 0, 1), 10.0f * Pi / 180.0f);
    GetConnectionSceneElement(b)->SetBodyTransform(Then(turned, At(0, 1, 0)));
    EXPECT_NEAR(spring.GetAlignment(), (1.0f + 2.0f * std::cos(10.0f * Pi / 180.0f)) / 3.0f, 1e-5f);
    spring.SetFinalSpringStrength();
    EXPECT_FLOAT_EQ(spring.GetSpringStrength(), 500.0f);
    spring.Detach();
}

TEST_F(SpringHelperTest, CheckWithPatienceThree) {
    HavokPhysicsConstraintBallSpringHelper spring(0, BallHelper(), true);
    ConstraintTolerances tolerances;
    tolerances.patience = 3;
    GetConnectionSceneElement(b)->SetBodyTransform(At(0, 1.4f, 0));
    EXPECT_EQ(spring.CheckConstraint(tolerances), 1);
    EXPECT_EQ(spring.CheckConstraint(tolerances), 1);
    EXPECT_EQ(spring.CheckConstraint(tolerances), 2);
    GetConnectionSceneElement(b)->SetBodyTransform(At(0, 1, 0));
    EXPECT_EQ(spring.CheckConstraint(tolerances), 0);
    EXPECT_EQ(spring.m_tornCount, 0u);
    // Patience 0: the first miss breaks.
    GetConnectionSceneElement(b)->SetBodyTransform(At(0, 1.4f, 0));
    EXPECT_EQ(spring.CheckConstraint(ConstraintTolerances()), 2);
    spring.Detach();
}

}  // namespace
}  // namespace Orvo
