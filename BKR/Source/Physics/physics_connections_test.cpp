#include "BKR/Source/Physics/physics_connections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_scene.h"
#include "BKR/Source/Physics/physics_testutil.h"
#include "platform/physics/kit_world.h"

namespace Orvo {
namespace {

using physics_test::AddBoxBrick;
using physics_test::At;
using physics_test::Held;

bool MovingGroupHas(const BasicArray<BaseBrickPhysicsConnectionHelper*>& group,
                    const BaseBrickPhysicsConnectionHelper* c) {
    for (std::size_t i = 0; i < group.Size(); ++i)
        if (group[i] == c) return true;
    return false;
}

class PhysicsConnectionTest : public ::testing::Test {
protected:
    PhysicsConnectionTest() {
        a = AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), At(0, 0, 0));
        b = AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), At(0, 1, 0));
    }
    int KitConstraints() { return scene->GetNativeWorld()->GetConstraintCount(); }
    HavokPhysicsHingeConnection* Hinge(PhysicsHingeConnection* c) {
        return static_cast<HavokPhysicsHingeConnection*>(c);
    }
    PhysicsHingeConnection* MakeHinge() {
        // Axis y through the point between the two boxes.
        return root->CreateHingeConnection(a, Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0.5f, 0), b,
                                           Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, -0.5f, 0));
    }

    Held<BrickPhysics> root{CreateBrickPhysics()};
    Held<PhysicsScene> scene{root->CreateScene(nullptr)};
    PhysicsRigidElement* a = nullptr;
    PhysicsRigidElement* b = nullptr;
};

TEST_F(PhysicsConnectionTest, KindsAnswerTheirTypeAndInterfaces) {
    Held<PhysicsFreeConnection> free(root->CreateFreeConnection(a, b));
    Held<PhysicsHingeConnection> hinge(MakeHinge());
    Held<PhysicsBallConnection> ball(root->CreateBallConnection(a, Vector3(0, 1, 0), Vector3(1, 0, 0),
                                                                Vector3(0, 0.5f, 0), b, Vector3(0, 1, 0),
                                                                Vector3(1, 0, 0), Vector3(0, -0.5f, 0)));
    ASSERT_TRUE(free && hinge && ball);
    EXPECT_EQ(free->GetType(), 1);
    EXPECT_EQ(hinge->GetType(), 2);
    EXPECT_EQ(ball->GetType(), 3);
    EXPECT_EQ(hinge->GetElement(true), a);
    EXPECT_EQ(hinge->GetElement(false), b);
    void* out = nullptr;
    EXPECT_EQ(hinge->QueryInterface(IID_PhysicsConnection, &out), 0);
    static_cast<PhysicsConnection*>(out)->Release();
    EXPECT_EQ(hinge->QueryInterface(IID_PhysicsBallConnection, &out), kPhysicsFailure);
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(ball->SetLimits(1, 2, 3, 4));
    // One main kit constraint each for the hinge and the ball; none for the free one.
    EXPECT_EQ(KitConstraints(), 2);
    EXPECT_EQ(
        root->CreateHingeConnection(a, Vector3(), Vector3(), Vector3(), a, Vector3(), Vector3(), Vector3()),
        nullptr);
}

TEST_F(PhysicsConnectionTest, HingeLimitsAreNegatedForTheKit) {
    Held<PhysicsHingeConnection> hinge(MakeHinge());
    ConnectionField::Attributes limits;
    limits.angularLimitsValid = true;
    limits.angularMinimum = Vector3(-0.5f, 0, 0);
    limits.angularMaximum = Vector3(1.0f, 0, 0);
    limits.reference1 = Vector3(1, 0, 0);
    limits.reference2 = Vector3(1, 0, 0);
    hinge->AddAttributes(limits);
    auto* kit = Hinge(hinge.get());
    ASSERT_EQ(kit->m_kit.m_records.size(), 1u);
    ASSERT_TRUE(kit->m_kit.m_records[0].constraint);
    const physics::KitConstraintDesc& desc = kit->m_kit.m_records[0].constraint->GetDesc();
    EXPECT_TRUE(desc.limitOn);
    EXPECT_FLOAT_EQ(desc.minAngle, -1.0f);
    EXPECT_FLOAT_EQ(desc.maxAngle, 0.5f);
    EXPECT_FLOAT_EQ(desc.limitStrength, 0.5f);
    EXPECT_EQ(kit->m_kit.m_records[0].constraint->priority, 3);
    EXPECT_EQ(kit->m_kit.m_records[0].constraint->userData,
              static_cast<BaseBrickPhysicsConnectionHelper*>(kit));
    EXPECT_FALSE(kit->m_kit.m_main->GetDesc().limitOn);
    EXPECT_EQ(KitConstraints(), 2);
}

TEST_F(PhysicsConnectionTest, BallStiffnessMakesOneMotorPerPositiveComponent) {
    Held<PhysicsBallConnection> ball(root->CreateBallConnection(a, Vector3(0, 1, 0), Vector3(1, 0, 0),
                                                                Vector3(0, 0.5f, 0), b, Vector3(0, 1, 0),
                                                                Vector3(1, 0, 0), Vector3(0, -0.5f, 0)));
    ConnectionField::Attributes spring;
    spring.angularSpringValid = true;
    spring.angularStiffness = Vector3(0, 2, 0);
    ball->AddAttributes(spring);
    auto* kit = static_cast<HavokPhysicsBallConnection*>(ball.get());
    EXPECT_TRUE(kit->HasSprings());
    ASSERT_TRUE(kit->m_kit.m_records[0].constraint);
    const physics::KitConstraintDesc& desc = kit->m_kit.m_records[0].constraint->GetDesc();
    EXPECT_EQ(desc.kind, physics::KitConstraintKind::kRagdoll);
    EXPECT_EQ(desc.twistMotor.kind, physics::KitMotorKind::kNone);
    EXPECT_EQ(desc.planeMotor.kind, physics::KitMotorKind::kNone);
    EXPECT_EQ(desc.coneMotor.kind, physics::KitMotorKind::kPosition);
    EXPECT_FLOAT_EQ(desc.coneMotor.minForce, -200.0f);
    EXPECT_FLOAT_EQ(desc.coneMotor.maxForce, 200.0f);
    EXPECT_FLOAT_EQ(desc.coneMotor.tau, 0.001f);
    EXPECT_TRUE(desc.motorsOn);
    // Without limits: free twist, the widest cone, no stabilisation.
    EXPECT_FLOAT_EQ(desc.twistMin, -Pi);
    EXPECT_FLOAT_EQ(desc.coneAngle, Pi - 0.00001f);
    EXPECT_FALSE(desc.coneStabilization);

    // Stiffness that is not a number makes no motor; a huge one is clamped.
    ConnectionField::Attributes bad;
    bad.angularSpringValid = true;
    bad.angularStiffness = Vector3(std::nanf(""), 1e30f, 0);
    ball->AddAttributes(bad);
    const physics::KitConstraintDesc& clamped = kit->m_kit.m_records[1].constraint->GetDesc();
    EXPECT_EQ(clamped.twistMotor.kind, physics::KitMotorKind::kNone);
    EXPECT_LE(clamped.coneMotor.maxForce, 1e9f);
}

TEST_F(PhysicsConnectionTest, MotorsNeedSolverControl) {
    Held<PhysicsHingeConnection> hinge(MakeHinge());
    auto* kit = Hinge(hinge.get());
    EXPECT_FALSE(hinge->SetVelocityMotor(3.0f, 10.0f));
    kit->m_solverControlled = true;
    EXPECT_TRUE(hinge->SetVelocityMotor(3.0f, 0.0005f));
    EXPECT_EQ(kit->m_motorMode, 0u);
    EXPECT_FALSE(kit->m_kit.m_main->GetDesc().motorOn);
    EXPECT_TRUE(hinge->SetPositionMotor(0.3f, 0.6f, 50.0f));
    EXPECT_EQ(kit->m_motorMode, 1u);
    const physics::KitConstraintDesc& desc = kit->m_kit.m_main->GetDesc();
    EXPECT_TRUE(desc.motorOn);
    EXPECT_FLOAT_EQ(desc.motor.target, -0.3f);
    EXPECT_FLOAT_EQ(desc.motor.tau, 0.6f);
    EXPECT_FLOAT_EQ(desc.motor.maxForce, 50.0f);
    EXPECT_TRUE(hinge->SetFriction(0, 0, 7.0f));
    EXPECT_EQ(kit->m_motorMode, 3u);
    EXPECT_FLOAT_EQ(kit->m_kit.m_main->GetDesc().maxFrictionTorque, 7.0f);
    EXPECT_FALSE(hinge->SetPositionMotor(std::nanf(""), 0.6f, 50.0f));
    EXPECT_EQ(kit->m_motorMode, 3u);
    kit->ReleaseSolverControl();
    EXPECT_FALSE(kit->m_kit.m_main->GetDesc().motorOn);
    EXPECT_FLOAT_EQ(kit->m_kit.m_main->GetDesc().maxFrictionTorque, 0.0f);
}

TEST_F(PhysicsConnectionTest, HandlesNeverRepeatAcrossConnectionsAndThreads) {
    Held<PhysicsHingeConnection> first(MakeHinge());
    Held<PhysicsHingeConnection> second(MakeHinge());
    ConnectionField::Attributes plain;
    const std::uint32_t h1 = first->AddAttributes(plain);
    const std::uint32_t h2 = second->AddAttributes(plain);
    const std::uint32_t h3 = first->AddAttributes(plain);
    EXPECT_LT(h1, h2);
    EXPECT_LT(h2, h3);
    std::vector<std::uint32_t> handles[2];
    std::thread t1([&] {
        for (int i = 0; i < 2000; ++i) handles[0].push_back(NextConnectionAttributeHandle());
    });
    std::thread t2([&] {
        for (int i = 0; i < 2000; ++i) handles[1].push_back(NextConnectionAttributeHandle());
    });
    t1.join();
    t2.join();
    std::set<std::uint32_t> all(handles[0].begin(), handles[0].end());
    all.insert(handles[1].begin(), handles[1].end());
    EXPECT_EQ(all.size(), 4000u);

    // An unknown handle still rebuilds; a known one takes its record away.
    first->RemoveAttributes(999999999u);
    EXPECT_EQ(Hinge(first.get())->m_kit.m_records.size(), 2u);
    EXPECT_TRUE(Hinge(first.get())->HasConstraint());
    first->RemoveAttributes(h1);
    ASSERT_EQ(Hinge(first.get())->m_kit.m_records.size(), 1u);
    EXPECT_EQ(Hinge(first.get())->m_kit.m_records[0].handle, h3);
}

TEST_F(PhysicsConnectionTest, ChangesInsideABatchWaitForItsEnd) {
    Held<PhysicsHingeConnection> hinge(MakeHinge());
    ConnectionField::Attributes limits;
    limits.angularLimitsValid = true;
    scene->BeginUpdate();
    hinge->AddAttributes(limits);
    EXPECT_FALSE(Hinge(hinge.get())->HasConstraint());
    EXPECT_EQ(KitConstraints(), 0);
    scene->EndUpdate();
    EXPECT_TRUE(Hinge(hinge.get())->HasConstraint());
    EXPECT_EQ(KitConstraints(), 2);
}

TEST_F(PhysicsConnectionTest, RebuiltBodiesGetTheirConstraintsBackAndTheWorldSteps) {
    Held<PhysicsHingeConnection> hinge(MakeHinge());
    Held<PhysicsPrimitiveElement> extra(
        physics_test::MakeBoxPrimitive(root.get(), Vector3(0.2f, 0.2f, 0.2f)));
    scene->BeginUpdate();
    b->AddPrimitiveElement(extra.get(), At(0, 0.5f, 0));
    scene->EndUpdate();
    EXPECT_TRUE(Hinge(hinge.get())->HasConstraint());
    EXPECT_EQ(KitConstraints(), 1);
    GetHavokSceneElement(b)->MakeDynamic();
    for (int i = 0; i < 30; ++i) scene->StepWorld(1.0f / 60.0f);
    // The hinge holds the dynamic box under the fixed one.
    EXPECT_EQ(Hinge(hinge.get())->CheckConstraint(ConstraintTolerances()), 0);
    b->RemovePrimitiveElement(extra.get());
}

TEST_F(PhysicsConnectionTest, TheLastReleaseDetaches) {
    BaseBrickPhysicsSceneElement* inner = GetConnectionSceneElement(a);
    {
        Held<PhysicsHingeConnection> hinge(MakeHinge());
        EXPECT_EQ(inner->m_connections.Size(), 1u);
        EXPECT_EQ(static_cast<BaseBrickPhysicsScene*>(scene.get())->GetConnectionHelpers().Size(), 1u);
    }
    EXPECT_EQ(inner->m_connections.Size(), 0u);
    EXPECT_EQ(static_cast<BaseBrickPhysicsScene*>(scene.get())->GetConnectionHelpers().Size(), 0u);
    EXPECT_EQ(KitConstraints(), 0);
}

TEST_F(PhysicsConnectionTest, CheckConstraintCountsTornAnswersAgainstPatience) {
    Held<PhysicsBallConnection> ball(root->CreateBallConnection(a, Vector3(0, 1, 0), Vector3(1, 0, 0),
                                                                Vector3(0, 0.5f, 0), b, Vector3(0, 1, 0),
                                                                Vector3(1, 0, 0), Vector3(0, -0.5f, 0)));
    auto* kit = static_cast<HavokPhysicsBallConnection*>(ball.get());
    ConstraintTolerances tolerances;
    tolerances.patience = 3;
    EXPECT_EQ(kit->CheckConstraint(tolerances), 0);
    GetConnectionSceneElement(b)->SetBodyTransform(At(0, 1.3f, 0));  // pivots 0.3 apart
    EXPECT_EQ(kit->CheckConstraint(tolerances), 1);
    EXPECT_EQ(kit->CheckConstraint(tolerances), 1);
    EXPECT_EQ(kit->CheckConstraint(tolerances), 2);
    GetConnectionSceneElement(b)->SetBodyTransform(At(0, 1.1f, 0));  // between near and far
    EXPECT_EQ(kit->CheckConstraint(tolerances), 1);
    EXPECT_EQ(kit->m_tornCount, 0u);
    GetConnectionSceneElement(b)->SetBodyTransform(At(0, 1, 0));
    EXPECT_EQ(kit->CheckConstraint(tolerances), 0);

    // A hinge whose axes part by more than about 10 degrees is torn.
    Held<PhysicsHingeConnection> hinge(MakeHinge());
    Matrix3D tilted;
    tilted.SetRotation(Vector3(1, 0, 0), 0.2f);
    GetConnectionSceneElement(b)->SetBodyTransform(Then(tilted, At(0, 1, 0)));
    EXPECT_EQ(Hinge(hinge.get())->CheckConstraint(ConstraintTolerances()), 2);
}

TEST_F(PhysicsConnectionTest, AnglesAndTurnTargets) {
    Held<PhysicsHingeConnection> hinge(MakeHinge());
    auto* kit = Hinge(hinge.get());
    EXPECT_NEAR(hinge->GetAngle(), 0.0f, 1e-6f);
    Matrix3D turned;
    turned.SetRotation(Vector3(0, 1, 0), 0.4f);
    GetConnectionSceneElement(b)->SetBodyTransform(Then(turned, At(0, 1, 0)));
    EXPECT_NEAR(std::fabs(hinge->GetAngle()), 0.4f, 1e-5f);

    // Targets wrap into [-pi, pi].
    EXPECT_NEAR(kit->ClampedTarget(3.0f, 0.5f), 3.5f - 2.0f * Pi, 1e-5f);
    EXPECT_NEAR(kit->ClampedTarget(-3.0f, -0.5f), -3.5f + 2.0f * Pi, 1e-5f);

    // Limits that hold the hinge at its present angle: nothing to do, no solver.
    const float present = hinge->GetAngle();
    ConnectionField::Attributes limits;
    limits.angularLimitsValid = true;
    limits.reference1 = Vector3(1, 0, 0);
    limits.reference2 = Vector3(1, 0, 0);
    limits.angularMinimum = Vector3(present, 0, 0);
    limits.angularMaximum = Vector3(present, 0, 0);
    hinge->AddAttributes(limits);
    EXPECT_TRUE(hinge->Rotate(false, 1.0f));
    EXPECT_TRUE(hinge->SetAngle(true, 2.0f));
    EXPECT_EQ(scene->GetActiveSolver(), nullptr);
    EXPECT_FALSE(hinge->Rotate(false, std::nanf("")));
}

TEST_F(PhysicsConnectionTest, BallTurnsOutsideHalfATurnAreRefused) {
    Held<PhysicsBallConnection> ball(root->CreateBallConnection(a, Vector3(0, 1, 0), Vector3(1, 0, 0),
                                                                Vector3(0, 0.5f, 0), b, Vector3(0, 1, 0),
                                                                Vector3(1, 0, 0), Vector3(0, -0.5f, 0)));
    EXPECT_FALSE(ball->Rotate(true, 3.5f, Vector3(0, 1, 0)));
    EXPECT_FALSE(ball->Rotate(true, std::nanf(""), Vector3(0, 1, 0)));
    EXPECT_TRUE(ball->Rotate(true, 0.000001f, Vector3(0, 1, 0)));
    float x = 1;
    float y = 1;
    float z = 1;
    ball->GetAngles(x, y, z);
    EXPECT_NEAR(x, 0.0f, 1e-5f);
    EXPECT_NEAR(y, 0.0f, 1e-5f);
    EXPECT_NEAR(z, 0.0f, 1e-5f);
}

TEST_F(PhysicsConnectionTest, SetFramesRebindsAndWorldFramesFollowPlacements) {
    Held<PhysicsFreeConnection> free(root->CreateFreeConnection(a, b));
    PhysicsRigidElement* c = AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), At(5, 0, 0));
    free->SetFrames(b, Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, 0), c, Vector3(0, 0, 1),
                    Vector3(1, 0, 0), Vector3(0.5f, 0, 0));
    EXPECT_EQ(free->GetElement(true), b);
    EXPECT_EQ(free->GetElement(false), c);
    EXPECT_EQ(GetConnectionSceneElement(a)->m_connections.Size(), 0u);
    EXPECT_EQ(GetConnectionSceneElement(c)->m_connections.Size(), 1u);
    Vector3 pivot;
    free->GetFrame(false, true, nullptr, nullptr, &pivot);
    EXPECT_TRUE(pivot.IsEqual(Vector3(5.5f, 0, 0)));
    free->GetFrame(false, false, nullptr, nullptr, &pivot);
    EXPECT_TRUE(pivot.IsEqual(Vector3(0.5f, 0, 0)));
}

TEST_F(PhysicsConnectionTest, ActiveRecordsRefreshPlacementsAndReportRest) {
    BaseBrickPhysicsSceneElement* inner = GetConnectionSceneElement(b);
    BasicArray<ActiveSceneElement> records;
    ActiveSceneElement record;
    EXPECT_TRUE(record.transform.IsIdentity());
    record.element = GetConnectionSceneElement(a);
    record.attached.PushBack(TransformedElement(inner, true));
    EXPECT_TRUE(record.attached[0].transform.IsEqual(At(0, 1, 0)));
    records.PushBack(record);
    EXPECT_TRUE(AreActiveElementsAtRest(records));
    GetHavokSceneElement(b)->MakeDynamic();
    GetHavokSceneElement(b)->GetBody()->Activate();
    EXPECT_FALSE(AreActiveElementsAtRest(records));
    physics::Transform moved;
    moved.origin = physics::Vec3{0.0f, 2.0f, 0.0f};
    GetHavokSceneElement(b)->GetBody()->SetTransform(moved);  // the body alone moves
    EXPECT_TRUE(inner->m_transform.IsEqual(At(0, 1, 0)));
    RefreshActiveElementPlacements(records);
    EXPECT_TRUE(inner->m_transform.IsEqual(At(0, 2, 0)));
}

TEST_F(PhysicsConnectionTest, MovingGroupTakesLoopsAndAttachesTheRest) {
    PhysicsRigidElement* c = AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), At(1, 0, 0));
    PhysicsRigidElement* d = AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), At(2, 0, 0));
    Held<PhysicsFreeConnection> ab(root->CreateFreeConnection(a, b));
    Held<PhysicsFreeConnection> bc(root->CreateFreeConnection(b, c));
    Held<PhysicsFreeConnection> ca(root->CreateFreeConnection(c, a));
    Held<PhysicsFreeConnection> cd(root->CreateFreeConnection(c, d));
    auto helper = [](PhysicsFreeConnection* x) { return static_cast<HavokPhysicsFreeConnection*>(x); };
    BasicArray<BaseBrickPhysicsConnectionHelper*> group;
    BasicArray<ActiveSceneElement> records;
    auto& kitScene = *static_cast<BaseBrickPhysicsScene*>(scene.get());
    kitScene.CollectMovingGroup(helper(ab.get()), GetConnectionSceneElement(b), group, records);
    ASSERT_EQ(group.Size(), 3u);
    EXPECT_EQ(group[0], helper(ab.get()));
    EXPECT_TRUE(MovingGroupHas(group, helper(bc.get())));
    EXPECT_TRUE(MovingGroupHas(group, helper(ca.get())));
    ASSERT_EQ(records.Size(), 3u);
    EXPECT_EQ(records[0].element, GetConnectionSceneElement(a));
    EXPECT_TRUE(records[0].transform.IsEqual(At(0, 0, 0)));
    std::size_t attached = 0;
    for (std::size_t i = 0; i < records.Size(); ++i) attached += records[i].attached.Size();
    EXPECT_EQ(attached, 1u);  // d hangs from c

    // Without the loop only the one connection moves.
    kitScene.CollectMovingGroup(helper(cd.get()), GetConnectionSceneElement(d), group, records);
    ASSERT_EQ(group.Size(), 1u);
    ASSERT_EQ(records.Size(), 2u);
    EXPECT_EQ(records[0].attached.Size() + records[1].attached.Size(), 2u);  // a and b
}

TEST_F(PhysicsConnectionTest, MovingGroupWalksLongChainsWithoutRecursion) {
    std::vector<Held<PhysicsFreeConnection>> links;
    PhysicsRigidElement* previous = b;
    for (int i = 0; i < 3000; ++i) {
        PhysicsRigidElement* next = root->CreateRigidElement();
        scene->AddRigidElement(next, At(0, 2.0f + i, 0));
        next->Release();
        links.emplace_back(root->CreateFreeConnection(previous, next));
        previous = next;
    }
    Held<PhysicsFreeConnection> ab(root->CreateFreeConnection(a, b));
    BasicArray<BaseBrickPhysicsConnectionHelper*> group;
    BasicArray<ActiveSceneElement> records;
    static_cast<BaseBrickPhysicsScene*>(scene.get())
        ->CollectMovingGroup(static_cast<HavokPhysicsFreeConnection*>(ab.get()), GetConnectionSceneElement(b),
                             group, records);
    EXPECT_EQ(group.Size(), 1u);
    ASSERT_EQ(records.Size(), 2u);
    EXPECT_EQ(records[1].attached.Size(), 3000u);
}

}  // namespace
}  // namespace Orvo
