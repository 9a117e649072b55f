#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BKR/Source/Physics/brick_physics.h"
#include "BKR/Source/Physics/physics_scene.h"
#include "BKR/Source/Physics/physics_testutil.h"
#include "platform/physics/pe_rigid_body_base.h"
#include "platform/physics/pe_world.h"

namespace Orvo {
namespace {

using physics_test::At;
using physics_test::FixedVerdict;
using physics_test::Held;

const Vector3 kBrickHalf(0.4f, 0.4f, 0.4f);

class StopAfterFirst : public PhysicsProgressCallback {
public:
    bool OnProgress(std::uint32_t, std::uint32_t) override {
        ++calls;
        return false;
    }
    int calls = 0;
};

class PhysicsQueriesTest : public ::testing::Test {
protected:
    Held<BrickPhysics> root{CreateBrickPhysics()};
    Held<PhysicsScene> scene{root->CreateScene(nullptr)};
    HavokPhysicsScene& Kit() { return *static_cast<HavokPhysicsScene*>(scene.get()); }

    // Tests one box brick at the placement.
    bool TestBrickAt(const Matrix3D& placement, PhysicsCollisionCallback* callback,
                     PhysicsPrimitiveElement* primitive = nullptr) {
        Held<PhysicsPrimitiveElement> own(primitive ? nullptr
                                                    : physics_test::MakeBoxPrimitive(root.get(), kBrickHalf));
        PhysicsPrimitiveElement* tested = primitive ? primitive : own.get();
        const Matrix3D* transforms[1] = {&placement};
        return scene->TestInsertPrimitiveElements(1, &tested, transforms, callback, nullptr);
    }

    PhysicsEnvironmentElement* AddEnvironmentBox(const Vector3& half, const Matrix3D& at,
                                                 std::uint32_t category) {
        Held<PhysicsGeometryBox> box(root->CreateGeometryBox(half));
        PhysicsPlacedGeometry record;
        record.geometry = box.get();
        PhysicsData data;
        data.mass = 0.0f;
        PhysicsEnvironmentElement* element = root->CreateEnvironmentElement(&record, 1, &data);
        scene->AddEnvironmentElement(element, at, category);
        element->Release();
        return element;
    }
};

TEST_F(PhysicsQueriesTest, ContactDepthsAgainstTheThreshold) {
    PhysicsPrimitiveElement* placed = nullptr;
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, Matrix3D(), &placed);
    struct Case {
        float x;  // the tested brick's centre; 0.8 is touching
        std::int32_t verdict;
        bool passes;
    };
    // Shells of 0.0099 on each side: touching bricks meet 0.0198 deep.
    const Case cases[] = {
        {0.8008f, 0, true},                                      // 0.019 deep
        {0.8f, 0, false},                                        // 0.0198 deep
        {0.8f, 1, true},                                         // excused by the callback
        {0.7f, 2, true},    {0.7f, 0, false}, {0.85f, 0, true},  // apart
    };
    for (const Case& c : cases) {
        FixedVerdict callback(c.verdict);
        EXPECT_EQ(TestBrickAt(At(c.x, 0, 0), &callback), c.passes) << c.x << " verdict " << c.verdict;
    }
    FixedVerdict judge(1);
    Held<PhysicsPrimitiveElement> tested(physics_test::MakeBoxPrimitive(root.get(), kBrickHalf));
    EXPECT_TRUE(TestBrickAt(At(0.5f, 0, 0), &judge, tested.get()));
    ASSERT_GT(judge.calls, 0);
    // The tested body's shape first, then the scene's.
    EXPECT_EQ(judge.lastA.primitive, tested.get());
    EXPECT_EQ(judge.lastB.primitive, placed);
    EXPECT_EQ(judge.lastB.index, 0u);
    // Without a callback every deep contact blocks.
    EXPECT_FALSE(TestBrickAt(At(0.8f, 0, 0), nullptr));
}

TEST_F(PhysicsQueriesTest, DisabledShapesNeverBlock) {
    PhysicsPrimitiveElement* placed = nullptr;
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, Matrix3D(), &placed);
    GetHavokPrimitive(placed)->GetPlacedGeometries()[0]->m_enabled = false;
    EXPECT_TRUE(TestBrickAt(At(0.1f, 0, 0), nullptr));
}

TEST_F(PhysicsQueriesTest, ExcludedPrimitivesDoNotMeet) {
    PhysicsPrimitiveElement* placed = nullptr;
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, Matrix3D(), &placed);
    Held<PhysicsPrimitiveElement> tested(physics_test::MakeBoxPrimitive(root.get(), kBrickHalf));
    tested->AddCollisionExclusion(placed);
    EXPECT_TRUE(TestBrickAt(At(0.1f, 0, 0), nullptr, tested.get()));
    tested->RemoveCollisionExclusion(placed);
    EXPECT_FALSE(TestBrickAt(At(0.1f, 0, 0), nullptr, tested.get()));
}

TEST_F(PhysicsQueriesTest, TerrainAndEnvironmentContactsAlwaysBlock) {
    AddEnvironmentBox(Vector3(5, 0.5f, 5), At(0, -0.9f, 0), 2);  // top at -0.4, terrain
    FixedVerdict excuse(1);
    EXPECT_FALSE(TestBrickAt(At(0, 0, 0), &excuse));  // touching: 0.0099 + 0.0099 deep
    EXPECT_EQ(excuse.calls, 0);
    EXPECT_TRUE(TestBrickAt(At(0, 0.05f, 0), &excuse));
}

TEST_F(PhysicsQueriesTest, TheGamesBodiesInAGivenWorldBlockAsNonBricks) {
    PeWorld gameWorld;
    PeRigidBodyBase body;
    body.SetOwner(&gameWorld, 7);
    ASSERT_TRUE(body.CreateFromShape(physics::KitShape::MakeBox(physics::Vec3{1, 1, 1}, 0.0f),
                                     physics::Vec3{}, 0, true, true, physics::Quat{}));
    Held<PhysicsScene> shared(root->CreateScene(&gameWorld.GetKitWorld()));
    Held<PhysicsPrimitiveElement> tested(physics_test::MakeBoxPrimitive(root.get(), kBrickHalf));
    PhysicsPrimitiveElement* primitive = tested.get();
    FixedVerdict excuse(1);
    const Matrix3D inside = At(0.5f, 0, 0);
    const Matrix3D* transforms[1] = {&inside};
    EXPECT_FALSE(shared->TestInsertPrimitiveElements(1, &primitive, transforms, &excuse, nullptr));
    const Matrix3D apart = At(5, 0, 0);
    transforms[0] = &apart;
    EXPECT_TRUE(shared->TestInsertPrimitiveElements(1, &primitive, transforms, &excuse, nullptr));
    float distance = -1.0f;
    EXPECT_FALSE(shared->CastToTerrain(At(0, 5, 0), Vector3(0, -5, 0), distance, true));
}

TEST_F(PhysicsQueriesTest, InsertionTestsEndTheSolverExceptWithNothingToTest) {
    struct IdleSolver : BaseBrickPhysicsSimulationSolver {
        using BaseBrickPhysicsSimulationSolver::BaseBrickPhysicsSimulationSolver;
        std::int32_t Step(float) override { return 0; }
    };
    Kit().InstallSolver(new IdleSolver(&Kit(), nullptr));
    EXPECT_TRUE(scene->TestInsertPrimitiveElements(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_NE(scene->GetActiveSolver(), nullptr);
    // A primitive without enabled geometry gives no body: true, and the solver ended.
    Held<PhysicsPrimitiveElement> empty(root->CreatePrimitiveElement(nullptr, 0, nullptr));
    EXPECT_TRUE(TestBrickAt(Matrix3D(), nullptr, empty.get()));
    EXPECT_EQ(scene->GetActiveSolver(), nullptr);
}

TEST_F(PhysicsQueriesTest, ProgressCanEndTheTestEarly) {
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, Matrix3D());
    Held<PhysicsPrimitiveElement> clear(physics_test::MakeBoxPrimitive(root.get(), kBrickHalf));
    Held<PhysicsPrimitiveElement> blocked(physics_test::MakeBoxPrimitive(root.get(), kBrickHalf));
    PhysicsPrimitiveElement* primitives[2] = {clear.get(), blocked.get()};
    const Matrix3D apart = At(5, 0, 0);
    const Matrix3D inside = At(0, 0, 0);
    const Matrix3D* transforms[2] = {&apart, &inside};
    StopAfterFirst progress;
    EXPECT_TRUE(scene->TestInsertPrimitiveElements(2, primitives, transforms, nullptr, &progress));
    EXPECT_EQ(progress.calls, 1);
    EXPECT_FALSE(scene->TestInsertPrimitiveElements(2, primitives, transforms, nullptr, nullptr));
    // The test bodies are gone again.
    EXPECT_EQ(scene->GetNativeWorld()->GetBodyCount(), 1);
}

TEST_F(PhysicsQueriesTest, WholeScenesAndHitTests) {
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, Matrix3D());
    Held<PhysicsScene> model(root->CreateScene(nullptr));
    Held<PhysicsScene> empty(root->CreateScene(nullptr));
    physics_test::AddBoxBrick(root.get(), model.get(), kBrickHalf, At(0, 0, 0));
    physics_test::AddBoxBrick(root.get(), model.get(), kBrickHalf, At(0, 0.96f, 0));

    EXPECT_FALSE(scene->TestInsertScene(empty.get(), Matrix3D(), nullptr));
    EXPECT_TRUE(scene->TestInsertScene(model.get(), At(3, 0, 0), nullptr));
    EXPECT_FALSE(scene->TestInsertScene(model.get(), At(0, -0.9f, 0), nullptr));

    EXPECT_FALSE(scene->BeginHitTest(empty.get()));
    ASSERT_TRUE(scene->BeginHitTest(model.get()));
    EXPECT_TRUE(scene->HitTest(At(3, 0, 0), nullptr));
    EXPECT_FALSE(scene->HitTest(At(0, -0.9f, 0), nullptr));
    FixedVerdict excuse(1);
    EXPECT_TRUE(scene->HitTest(At(0, -0.9f, 0), &excuse));
    EXPECT_TRUE(scene->EndHitTest());
    EXPECT_FALSE(Kit().HasHitTestPhantom());
}

TEST_F(PhysicsQueriesTest, TerrainRaysSeeTerrainOnly) {
    auto terrain = std::make_shared<physics::KitBodySet>();
    physics::KitBodyDesc desc;
    desc.shape = physics::KitShape::MakeBox(physics::Vec3{10, 1, 10}, 0.0f);
    desc.transform.origin = physics::Vec3{0, -1, 0};  // top at 0
    desc.motion = physics::MotionType::kFixed;
    terrain->Add(physics::KitBody::Create(desc));
    scene->SetTerrainSystem(terrain);
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, At(0, 5, 0));
    AddEnvironmentBox(Vector3(1, 0.1f, 1), At(0, 3, 0), 1);

    float distance = -1.0f;
    ASSERT_TRUE(scene->CastToTerrain(At(0, 10, 0), Vector3(0, -10, 0), distance, true));
    EXPECT_NEAR(distance, 10.0f, 1e-3f);
    // A ray that ends above the terrain hits nothing and leaves the distance.
    distance = -1.0f;
    EXPECT_FALSE(scene->CastToTerrain(At(0, 10, 0), Vector3(0, 1, 0), distance, true));
    EXPECT_EQ(distance, -1.0f);
    // Environment elements with the terrain category count as terrain.
    AddEnvironmentBox(Vector3(1, 0.1f, 1), At(0, 2, 0), 3);
    ASSERT_TRUE(scene->CastToTerrain(At(0, 10, 0), Vector3(0, -10, 0), distance, true));
    EXPECT_NEAR(distance, 10.0f - 2.1099f, 1e-3f);  // the top of its shell
    // Afterwards the world's filter is the scene's own again.
    EXPECT_NE(scene->GetNativeWorld()->GetCollisionFilter(), nullptr);
    EXPECT_FALSE(TestBrickAt(At(0, 5, 0), nullptr));
}

TEST_F(PhysicsQueriesTest, ShapeCastsToTheTerrain) {
    AddEnvironmentBox(Vector3(10, 1, 10), At(0, -1, 0), 2);  // top at 0
    Held<PhysicsScene> model(root->CreateScene(nullptr));
    physics_test::AddBoxBrick(root.get(), model.get(), kBrickHalf, Matrix3D());
    float distance = -1.0f;
    EXPECT_FALSE(scene->CastToTerrain(At(0, 5, 0), Vector3(0, 5, 0), distance, false));  // no phantom yet
    ASSERT_TRUE(scene->BeginHitTest(model.get()));
    EXPECT_FALSE(scene->CastToTerrain(At(0, 5, 0), Vector3(0, 5, 0), distance, false));
    EXPECT_TRUE(scene->CastToTerrain(At(0, 0.3f, 0), Vector3(0, 0.3f, 0), distance, false));
    EXPECT_EQ(distance, 0.0f);
    ASSERT_TRUE(scene->CastToTerrain(At(0, 5, 0), Vector3(0, -5, 0), distance, false));
    // The brick's bottom (0.4 + shell below its centre) meets the top at 0.
    EXPECT_NEAR(distance, 5.0f - 0.4099f, 0.02f);
    scene->EndHitTest();
}

TEST_F(PhysicsQueriesTest, CastingAPrimitive) {
    PhysicsPrimitiveElement* moving = nullptr;
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, At(0, 0, 0), &moving);
    PhysicsPrimitiveElement* wall = nullptr;
    physics_test::AddBoxBrick(root.get(), scene.get(), kBrickHalf, At(3, 0, 0), &wall);
    // Without a callback any hit blocks, its own body's included.
    EXPECT_FALSE(scene->CastPrimitiveElement(moving, Vector3(5, 0, 0), nullptr));
    FixedVerdict block(0);
    EXPECT_FALSE(scene->CastPrimitiveElement(moving, Vector3(5, 0, 0), &block));
    EXPECT_EQ(block.lastB.primitive, wall);
    FixedVerdict excuse(1);
    EXPECT_TRUE(scene->CastPrimitiveElement(moving, Vector3(5, 0, 0), &excuse));
    FixedVerdict unused(0);
    EXPECT_TRUE(scene->CastPrimitiveElement(moving, Vector3(0, 0, -2), &unused));
}

TEST_F(PhysicsQueriesTest, PenetrationsOfMovedElements) {
    scene->SetExactShapes(true);
    PhysicsRigidElement* a =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(0.5f, 0.5f, 0.5f), Matrix3D());
    PhysicsRigidElement* b =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(0.5f, 0.5f, 0.5f), At(0.996f, 0, 0));
    BasicArray<ActiveSceneElement> records;
    ActiveSceneElement record;
    record.element = GetHavokSceneElement(a);
    records.PushBack(record);
    EXPECT_FALSE(scene->HasPenetrations(records));  // 0.004 deep
    GetHavokSceneElement(b)->SetBodyTransform(At(0.994f, 0, 0));
    EXPECT_TRUE(scene->HasPenetrations(records));  // 0.006 deep
    records[0].element = nullptr;
    records[0].attached.PushBack(TransformedElement(GetHavokSceneElement(b), true));
    EXPECT_TRUE(scene->HasPenetrations(records));
}

}  // namespace
}  // namespace Orvo
