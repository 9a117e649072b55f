#include "BKR/Source/Physics/physics_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BKR/Source/Physics/brick_physics.h"
#include "BKR/Source/Physics/physics_testutil.h"

namespace Orvo {
namespace {

using physics_test::At;
using physics_test::Held;

class RecordingCallback : public PhysicsSolverCallback {
public:
    std::int32_t QueryInterface(const Uuid&, void** out) override { return RefuseInterface(out); }
    std::int32_t AddRef() override { return ++count; }
    std::int32_t Release() override { return --count; }
    void OnSolverStarted(PhysicsSolver*) override { ++started; }
    void OnSolverEnding(bool& accept) override {
        if (clearOnEnding) accept = false;
    }
    void OnSolverEnded(bool& accept) override { ended.push_back(accept); }
    void OnSolverStep(float) override { ++steps; }

    std::int32_t count = 1;
    int started = 0;
    int steps = 0;
    bool clearOnEnding = false;
    std::vector<bool> ended;
};

class ScriptedSolver : public BaseBrickPhysicsSimulationSolver {
public:
    ScriptedSolver(BaseBrickPhysicsScene* scene, PhysicsSolverCallback* callback, std::int32_t answer)
        : BaseBrickPhysicsSimulationSolver(scene, callback), m_answer(answer) {}
    std::int32_t Step(float) override { return m_answer; }
    void End(bool&) override { rigidCountAtEnd = m_scene->GetRigidElementCount(); }
    void OnBeginUpdate() override { ++beginUpdates; }

    int beginUpdates = 0;
    static inline int rigidCountAtEnd = -1;

private:
    std::int32_t m_answer;
};

class PhysicsSceneTest : public ::testing::Test {
protected:
    Held<BrickPhysics> root{CreateBrickPhysics()};
    Held<PhysicsScene> scene{root->CreateScene(nullptr)};
    HavokPhysicsScene& Kit() { return *static_cast<HavokPhysicsScene*>(scene.get()); }
};

TEST_F(PhysicsSceneTest, AnswersOnlyTheSceneId) {
    void* out = nullptr;
    ASSERT_EQ(scene->QueryInterface(IID_PhysicsScene, &out), 0);
    scene->Release();
    EXPECT_EQ(scene->QueryInterface(IID_PhysicsSceneElement, &out), kPhysicsFailure);
    EXPECT_EQ(out, nullptr);
}

TEST_F(PhysicsSceneTest, StepSolverFollowsTheProtocol) {
    EXPECT_EQ(scene->StepSolver(0.1f), 3);
    EXPECT_TRUE(scene->EndSolver(false));  // no solver: true

    RecordingCallback callback;
    Kit().InstallSolver(new ScriptedSolver(&Kit(), &callback, 0));
    EXPECT_EQ(callback.started, 1);
    EXPECT_EQ(callback.count, 2);
    EXPECT_EQ(scene->StepSolver(0.1f), 0);
    EXPECT_EQ(callback.steps, 1);
    ASSERT_NE(scene->GetActiveSolver(), nullptr);

    // A new solver ends the running one first (rejected).
    EXPECT_FALSE(scene->EndSolver(false));
    Kit().InstallSolver(new ScriptedSolver(&Kit(), &callback, 1));
    callback.clearOnEnding = true;
    EXPECT_EQ(scene->StepSolver(0.1f), 2);
    EXPECT_EQ(scene->GetActiveSolver(), nullptr);
    ASSERT_EQ(callback.ended.size(), 2u);
    EXPECT_FALSE(callback.ended[1]);

    callback.clearOnEnding = false;
    Kit().InstallSolver(new ScriptedSolver(&Kit(), &callback, 1));
    EXPECT_EQ(scene->StepSolver(0.1f), 1);
    Kit().InstallSolver(new ScriptedSolver(&Kit(), &callback, 2));
    EXPECT_EQ(scene->StepSolver(0.1f), 2);
    EXPECT_EQ(callback.count, 1);  // every solver let its callback go
}

TEST_F(PhysicsSceneTest, SolversAnswerMinusOneForTheirCounts) {
    RecordingCallback callback;
    RefPointer<ScriptedSolver> solver(new ScriptedSolver(&Kit(), &callback, 0));
    EXPECT_EQ(static_cast<PhysicsSolver*>(solver.Get())->AddRef(), -1);
    EXPECT_EQ(solver->RefCount(), 2);
    EXPECT_EQ(static_cast<PhysicsSolver*>(solver.Get())->Release(), -1);
    void* out = nullptr;
    ASSERT_EQ(solver->QueryInterface(IID_PhysicsSolver, &out), 0);
    EXPECT_EQ(solver->RefCount(), 2);
    static_cast<PhysicsSolver*>(out)->Release();
    EXPECT_EQ(solver->QueryInterface(IID_PhysicsScene, &out), kPhysicsFailure);
}

TEST_F(PhysicsSceneTest, OnlyTheOutermostBeginUpdateTellsTheSolver) {
    RecordingCallback callback;
    auto* solver = new ScriptedSolver(&Kit(), &callback, 0);
    Kit().InstallSolver(solver);
    scene->BeginUpdate();
    scene->BeginUpdate();
    scene->EndUpdate();
    scene->EndUpdate();
    EXPECT_EQ(solver->beginUpdates, 1);
    scene->EndSolver(true);
}

TEST_F(PhysicsSceneTest, ReleasingTheSceneEndsTheSolverBeforeElementsLeave) {
    RecordingCallback callback;
    {
        Held<PhysicsScene> other(root->CreateScene(nullptr));
        auto& kit = *static_cast<HavokPhysicsScene*>(other.get());
        physics_test::AddBoxBrick(root.get(), other.get(), Vector3(1, 1, 1), Matrix3D());
        ScriptedSolver::rigidCountAtEnd = -1;
        kit.InstallSolver(new ScriptedSolver(&kit, &callback, 0));
    }
    EXPECT_EQ(ScriptedSolver::rigidCountAtEnd, 1);
    ASSERT_EQ(callback.ended.size(), 1u);
    EXPECT_FALSE(callback.ended[0]);
}

TEST_F(PhysicsSceneTest, StepWorldTakesAtLeastTheMinimumStep) {
    PhysicsRigidElement* element =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(1, 1, 1), Matrix3D());
    HavokPhysicsSceneElement* inner = GetHavokSceneElement(element);
    inner->MakeDynamic();
    inner->PrepareNativeBody();  // no damping
    for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        element->SetLinearVelocity(Vector3(1, 0, 0));
        Matrix3D before;
        inner->GetBodyTransform(before);
        scene->StepWorld(step);
        Matrix3D after;
        inner->GetBodyTransform(after);
        EXPECT_NEAR(after.m[12] - before.m[12], 0.0001f, 2e-6f) << step;
    }
    EXPECT_EQ(Kit().GetSolverStepCount(), 3u);
}

TEST_F(PhysicsSceneTest, AddingTwiceAndRemovingStrangersAreRefused) {
    Held<PhysicsRigidElement> element(root->CreateRigidElement());
    scene->AddRigidElement(element.get(), Matrix3D());
    scene->AddRigidElement(element.get(), Matrix3D());
    EXPECT_EQ(scene->GetRigidElementCount(), 1);
    Held<PhysicsScene> other(root->CreateScene(nullptr));
    other->AddRigidElement(element.get(), Matrix3D());
    EXPECT_EQ(other->GetRigidElementCount(), 0);
    EXPECT_EQ(other->RemoveRigidElement(element.get()), 0);
    EXPECT_EQ(element->AddRef(), 3);  // ours, the scene's, this one
    element->Release();
    EXPECT_EQ(scene->GetRigidElement(1), nullptr);
    EXPECT_EQ(scene->GetRigidElement(-1), nullptr);
    EXPECT_EQ(scene->RemoveRigidElement(element.get()), 1);
    EXPECT_EQ(element->GetScene(), nullptr);
}

TEST_F(PhysicsSceneTest, EnvironmentElementsByCategory) {
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(1, 1, 1)));
    PhysicsPlacedGeometry record;
    record.geometry = box.get();
    Held<PhysicsEnvironmentElement> ground(root->CreateEnvironmentElement(&record, 1, nullptr));
    Held<PhysicsEnvironmentElement> wall(root->CreateEnvironmentElement(&record, 1, nullptr));
    scene->AddEnvironmentElement(ground.get(), At(0, -5, 0), 2);
    scene->AddEnvironmentElement(wall.get(), At(5, 0, 0), 1);
    EXPECT_EQ(scene->GetEnvironmentElementCount(0), 0u);
    EXPECT_EQ(scene->GetEnvironmentElementCount(3), 2u);
    EXPECT_EQ(scene->GetEnvironmentElementCount(2), 1u);
    EXPECT_EQ(scene->GetEnvironmentElement(0, 2), ground.get());
    EXPECT_EQ(scene->GetEnvironmentElement(1, 2), nullptr);
    EXPECT_EQ(scene->GetEnvironmentElement(1, 3), wall.get());
    EXPECT_EQ(ground->GetCategoryFlags(), 2u);
    EXPECT_EQ(static_cast<HavokPhysicsSceneElement*>(GetHavokSceneElement(ground.get()))->m_kind, 4u);
    EXPECT_EQ(GetHavokSceneElement(wall.get())->m_kind, 5u);
}

TEST_F(PhysicsSceneTest, TerrainSystemsComeAndGo) {
    auto set = std::make_shared<physics::KitBodySet>();
    physics::KitBodyDesc desc;
    desc.shape = physics::KitShape::MakeBox(physics::Vec3{10, 1, 10}, 0.0f);
    desc.motion = physics::MotionType::kFixed;
    set->Add(physics::KitBody::Create(desc));
    scene->SetTerrainSystem(set);
    EXPECT_EQ(scene->GetNativeWorld()->GetBodyCount(), 1);
    const auto* data = static_cast<const HavokRigidBodyUserData*>(set->GetBodies()[0]->GetUserData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_kind, 4u);
    scene->SetTerrainSystem(set);  // the same: nothing
    EXPECT_EQ(scene->GetNativeWorld()->GetBodyCount(), 1);
    EXPECT_EQ(scene->GetTerrainSystem(), set);
    scene->SetTerrainSystem(nullptr);
    EXPECT_EQ(scene->GetNativeWorld()->GetBodyCount(), 0);
    EXPECT_EQ(scene->GetTerrainSystem(), nullptr);
}

TEST_F(PhysicsSceneTest, TrackedContactsGiveTheDeepestPenetration) {
    scene->SetExactShapes(true);
    const Vector3 half(0.5f, 0.5f, 0.5f);
    // Two pairs of boxes, overlapping by 0.002 and by 0.007.
    PhysicsRigidElement* elements[4] = {
        physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0, 0, 0)),
        physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0.998f, 0, 0)),
        physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0, 10, 0)),
        physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0.993f, 10, 0)),
    };
    for (PhysicsRigidElement* element : elements) GetHavokSceneElement(element)->MakeDynamic();
    Kit().SetListening(true);
    scene->StepWorld(0.0001f);
    EXPECT_NEAR(Kit().GetMaximumPenetration(), 0.007f, 1e-4f);
    EXPECT_FALSE(Kit().GetTrackedContacts().empty());
    Kit().SetListening(false);
    EXPECT_TRUE(Kit().GetTrackedContacts().empty());
    EXPECT_EQ(Kit().GetMaximumPenetration(), 0.0f);
}

TEST_F(PhysicsSceneTest, DebugInfoShowsPenetrationsAndLeavesTheSceneAsItWas) {
    scene->SetExactShapes(true);
    const Vector3 half(0.5f, 0.5f, 0.5f);
    PhysicsRigidElement* a = physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0, 0, 0));
    PhysicsRigidElement* b = physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0.99f, 0, 0));
    Held<PhysicsSceneDebugInfo> info(scene->CreateDebugInfo());
    ASSERT_GT(info->GetLineCount(), 0u);
    const PhysicsSceneDebugInfo::Line& line = info->GetLines()[0];
    EXPECT_EQ(line.color.r, 1.0f);
    EXPECT_EQ(line.color.g, 0.0f);
    EXPECT_NEAR(Vector3::Distance(line.start, line.end), 1.0f, 1e-4f);
    EXPECT_FALSE(a->IsDynamic());
    EXPECT_FALSE(b->IsDynamic());
    EXPECT_FALSE(Kit().IsListening());
    EXPECT_TRUE(Kit().GetTrackedContacts().empty());
}

TEST_F(PhysicsSceneTest, ExactShapesRebuildEveryBody) {
    PhysicsRigidElement* element =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(1, 1, 1), Matrix3D());
    physics::KitBody* body = GetHavokSceneElement(element)->GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetShape()->GetChild(0).GetPlacedShape()->GetConvexRadius(), 0.0099f);
    scene->SetExactShapes(true);
    EXPECT_FLOAT_EQ(body->GetShape()->GetChild(0).GetPlacedShape()->GetConvexRadius(), 0.00001f);
}

}  // namespace
}  // namespace Orvo

#include "BKR/Source/Physics/point_gravitation_action.h"

namespace Orvo {
namespace {

TEST_F(PhysicsSceneTest, PointGravitationPullsByDistanceUpToThree) {
    PhysicsRigidElement* element =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(1, 1, 1), Matrix3D());
    HavokPhysicsSceneElement* inner = GetHavokSceneElement(element);
    inner->MakeDynamic();
    inner->PrepareNativeBody();
    PointGravitationAction pull(inner, Vector3(0, 0, 0), Vector3(0, 0, 0));
    scene->GetNativeWorld()->AddAction(&pull);
    scene->StepWorld(0.01f);
    Vector3 v;
    element->GetLinearVelocity(v);
    EXPECT_NEAR(v.Length(), 0.0f, 1e-6f);  // already at the target

    pull.m_target = Vector3(10, 0, 0);
    pull.m_strength = 0.5f;
    scene->StepWorld(0.0001f);
    element->GetLinearVelocity(v);
    EXPECT_NEAR(v.x, 15.0f, 1e-3f);  // 30 x strength, mass 1
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    scene->GetNativeWorld()->RemoveAction(&pull);
}

}  // namespace
}  // namespace Orvo

namespace Orvo {
namespace {

TEST_F(PhysicsSceneTest, ExcludedAndDisabledShapesDoNotTouchInTheSimulation) {
    scene->SetExactShapes(true);
    const Vector3 half(0.5f, 0.5f, 0.5f);
    PhysicsPrimitiveElement* primitiveA = nullptr;
    PhysicsPrimitiveElement* primitiveB = nullptr;
    PhysicsRigidElement* a =
        physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0, 0, 0), &primitiveA);
    PhysicsRigidElement* b =
        physics_test::AddBoxBrick(root.get(), scene.get(), half, At(0.99f, 0, 0), &primitiveB);
    // A second scene in the same process keeps its own filter.
    Held<PhysicsScene> other(root->CreateScene(nullptr));
    physics_test::AddBoxBrick(root.get(), other.get(), half, At(0, 0, 0));
    primitiveA->AddCollisionExclusion(primitiveB);
    scene->BeginUpdate();  // the bodies are rebuilt with the exclusion in place
    GetHavokPrimitive(primitiveA)->SetGeometryFlags(0, 2);
    GetHavokPrimitive(primitiveB)->SetGeometryFlags(0, 2);
    scene->EndUpdate();
    GetHavokSceneElement(a)->MakeDynamic();
    GetHavokSceneElement(b)->MakeDynamic();
    Kit().SetListening(true);
    scene->StepWorld(0.0001f);
    EXPECT_EQ(Kit().GetMaximumPenetration(), 0.0f);

    primitiveA->RemoveCollisionExclusion(primitiveB);
    GetHavokPrimitive(primitiveA)->GetPlacedGeometries()[0]->m_enabled = false;
    scene->BeginUpdate();
    GetHavokPrimitive(primitiveA)->SetGeometryFlags(0, 1);
    scene->EndUpdate();
    GetHavokSceneElement(a)->MakeDynamic();
    scene->StepWorld(0.0001f);
    EXPECT_EQ(Kit().GetMaximumPenetration(), 0.0f);

    GetHavokPrimitive(primitiveA)->GetPlacedGeometries()[0]->m_enabled = true;
    scene->BeginUpdate();
    GetHavokPrimitive(primitiveA)->SetGeometryFlags(0, 2);
    scene->EndUpdate();
    GetHavokSceneElement(a)->MakeDynamic();
    scene->StepWorld(0.0001f);
    EXPECT_NEAR(Kit().GetMaximumPenetration(), 0.01f, 1e-3f);
}

}  // namespace
}  // namespace Orvo
