#include "BKR/Source/Physics/brick_physics.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "BKR/Source/Physics/physics_debug_info.h"
#include "BKR/Source/Physics/physics_testutil.h"
#include "platform/physics/kit_world.h"

namespace Orvo {
namespace {

using physics_test::Held;

TEST(BrickPhysicsRoot, TwoStartsShareOneRootAndTheLastReleaseEndsIt) {
    BrickPhysics* first = CreateBrickPhysics();
    ASSERT_NE(first, nullptr);
    BrickPhysics* second = CreateBrickPhysics();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->AddRef(), 3);  // count 2 before this
    EXPECT_EQ(first->Release(), 2);
    EXPECT_TRUE(HavokBrickPhysics::IsThreadInitialized());
    EXPECT_EQ(second->Release(), 1);
    EXPECT_EQ(first->Release(), 0);
    EXPECT_EQ(HavokBrickPhysics::GetInstance(), nullptr);
    EXPECT_FALSE(HavokBrickPhysics::IsThreadInitialized());

    BrickPhysics* third = CreateBrickPhysics();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(HavokBrickPhysics::GetInstance(), third);
    EXPECT_EQ(third->Release(), 0);
}

TEST(BrickPhysicsRoot, OtherThreadsRegisterOnlyWhileStarted) {
    Held<BrickPhysics> root(CreateBrickPhysics());
    bool before = true;
    bool during = false;
    bool after = true;
    std::thread worker([&] {
        before = HavokBrickPhysics::IsThreadInitialized();
        root->InitializeThread();
        during = HavokBrickPhysics::IsThreadInitialized();
        root->ShutdownThread();
        after = HavokBrickPhysics::IsThreadInitialized();
    });
    worker.join();
    EXPECT_FALSE(before);
    EXPECT_TRUE(during);
    EXPECT_FALSE(after);
}

TEST(BrickPhysicsRoot, AnswersOnlyItsOwnId) {
    Held<BrickPhysics> root(CreateBrickPhysics());
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(root->QueryInterface(IID_PhysicsScene, &out), kPhysicsFailure);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(root->QueryInterface(IID_ComUnknown, &out), kPhysicsFailure);
    ASSERT_EQ(root->QueryInterface(IID_PhysicsBrickPhysics, &out), 0);
    EXPECT_EQ(out, root.get());
    root->Release();
}

TEST(BrickPhysicsRoot, FailureCodeIsTheComponentObjectOne) {
    EXPECT_EQ(static_cast<std::uint32_t>(kPhysicsFailure), 0x80004005u);
    const std::uint8_t unknown[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    EXPECT_TRUE(IID_ComUnknown == Uuid(unknown));
    const std::uint8_t solver[16] = {0xf5, 0x1e, 0x70, 0x70, 0x93, 0x07, 0x41, 0x91,
                                     0x9f, 0x4a, 0xe9, 0x30, 0x05, 0x7e, 0x64, 0xc4};
    EXPECT_TRUE(IID_PhysicsSolver == Uuid(solver));
}

TEST(BrickPhysicsRoot, ElementsAnswerTheirIdsAndTheKitElementIdByIdentity) {
    Held<BrickPhysics> root(CreateBrickPhysics());
    Held<PhysicsRigidElement> rigid(root->CreateRigidElement());
    void* out = nullptr;
    ASSERT_EQ(rigid->QueryInterface(IID_PhysicsSceneElement, &out), 0);
    EXPECT_EQ(out, static_cast<PhysicsSceneElement*>(rigid.get()));
    EXPECT_EQ(rigid->Release(), 1);  // the query added one

    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(rigid->QueryInterface(IID_PhysicsGeometry, &out), kPhysicsFailure);
    EXPECT_EQ(out, nullptr);

    ASSERT_EQ(rigid->QueryInterface(IID_HavokPhysicsSceneElement, &out), 0);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(rigid->AddRef(), 2);  // unchanged by the kit query
    rigid->Release();

    // A copy of the kit element id is not the id itself.
    const Uuid copy = IID_HavokPhysicsSceneElement;
    EXPECT_EQ(rigid->QueryInterface(copy, &out), kPhysicsFailure);
    EXPECT_EQ(out, nullptr);
}

TEST(BrickPhysicsRoot, GeometriesCountFromOneAndTheTubeIsNotMade) {
    Held<BrickPhysics> root(CreateBrickPhysics());
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(1, 1, 1)));
    EXPECT_EQ(box->AddRef(), 2);
    EXPECT_EQ(box->Release(), 1);
    EXPECT_EQ(root->CreateGeometryTube(1.0f, 0.5f, 2.0f), nullptr);
    EXPECT_EQ(root->CreateGeometryOther(1, 2, 3, 4), nullptr);
    const Vector3 v(0, 0, 1);
    EXPECT_EQ(root->CreateConnectionOther(nullptr, v, v, v, nullptr, v, v, v), nullptr);
    EXPECT_EQ(root->CreateConnectionOfType(4, nullptr, v, v, v, nullptr, v, v, v), nullptr);
}

TEST(BrickPhysicsRoot, NonFiniteOrNegativeSizesAreRefused) {
    Held<BrickPhysics> root(CreateBrickPhysics());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(root->CreateGeometryBox(Vector3(nan, 1, 1)), nullptr);
    EXPECT_EQ(root->CreateGeometryBox(Vector3(1, -1, 1)), nullptr);
    EXPECT_EQ(root->CreateGeometrySphere(inf), nullptr);
    EXPECT_EQ(root->CreateGeometryCapsule(0.2f, nan), nullptr);
    EXPECT_EQ(root->CreateGeometryCylinder(-0.1f, 1.0f), nullptr);
}

TEST(BrickPhysicsRoot, ANewSceneWorldHasNoGravityNinetySixIterationsAndBoundsOf2000) {
    Held<BrickPhysics> root(CreateBrickPhysics());
    Held<PhysicsScene> scene(root->CreateScene(nullptr));
    physics::KitWorld* world = scene->GetNativeWorld();
    ASSERT_NE(world, nullptr);
    const physics::Vec3 gravity = world->GetGravity();
    EXPECT_EQ(gravity.x, 0.0f);
    EXPECT_EQ(gravity.y, 0.0f);
    EXPECT_EQ(gravity.z, 0.0f);
    const physics::KitWorldSettings& settings = world->GetSettings();
    EXPECT_EQ(settings.solverIterations, 96);
    EXPECT_EQ(settings.boundsMin.x, -2000.0f);
    EXPECT_EQ(settings.boundsMax.z, 2000.0f);
    EXPECT_EQ(settings.broadPhaseQuerySize, 4096);
    EXPECT_FLOAT_EQ(settings.collisionTolerance, 0.2f);
}

TEST(BrickPhysicsRoot, AGivenWorldIsUsedAsItIs) {
    Held<BrickPhysics> root(CreateBrickPhysics());
    physics::KitWorld gameWorld;
    {
        Held<PhysicsScene> scene(root->CreateScene(&gameWorld));
        EXPECT_EQ(scene->GetNativeWorld(), &gameWorld);
        EXPECT_FLOAT_EQ(gameWorld.GetGravity().y, -9.81f);
    }
    // The scene let go of the world's filter.
    EXPECT_EQ(gameWorld.GetCollisionFilter(), nullptr);
}

TEST(PhysicsSceneDebugInfo, StartsEmptyAndAnswersTheComponentObjectId) {
    auto* info = new SimplePhysicsSceneDebugInfo();
    EXPECT_EQ(info->GetPointCount(), 0u);
    EXPECT_EQ(info->GetPoints(), nullptr);
    EXPECT_EQ(info->GetLines(), nullptr);
    EXPECT_EQ(info->GetTriangles(), nullptr);
    info->m_lines.PushBack(PhysicsSceneDebugInfo::Line{Vector3(0, 0, 0), Vector3(1, 0, 0), Color::Red});
    EXPECT_EQ(info->GetLineCount(), 1u);
    ASSERT_NE(info->GetLines(), nullptr);
    EXPECT_EQ(info->GetLines()->end.x, 1.0f);
    EXPECT_EQ(info->GetPointCount(), 0u);
    EXPECT_EQ(info->GetTriangleCount(), 0u);
    void* out = nullptr;
    ASSERT_EQ(info->QueryInterface(IID_ComUnknown, &out), 0);
    EXPECT_EQ(out, static_cast<PhysicsSceneDebugInfo*>(info));
    EXPECT_EQ(info->Release(), 1);
    EXPECT_EQ(info->QueryInterface(IID_PhysicsScene, &out), kPhysicsFailure);
    EXPECT_EQ(info->Release(), 0);
}

}  // namespace
}  // namespace Orvo
