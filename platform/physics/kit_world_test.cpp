#include "platform/physics/kit_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/kit_body.h"

using physics::KitBody;
using physics::KitBodyDesc;
using physics::KitShape;
using physics::MotionType;
using physics::Transform;
using physics::Vec3;

namespace {

Transform At(float x, float y, float z) {
    Transform t;
    t.origin = Vec3{x, y, z};
    return t;
}

std::shared_ptr<KitShape> PlacedBoxList(const Vec3& half, void* userData) {
    return KitShape::MakeList({KitShape::MakePlaced(KitShape::MakeBox(half, 0.0f), Transform{}, userData)});
}

std::unique_ptr<KitBody> MakeBody(std::shared_ptr<KitShape> shape, const Transform& at, MotionType motion) {
    KitBodyDesc desc;
    desc.shape = std::move(shape);
    desc.transform = at;
    desc.motion = motion;
    return KitBody::Create(desc);
}

struct CollectAll : physics::KitPointCollector {
    void AddPoint(const physics::KitContactPoint& point) override { points.push_back(point); }
    std::vector<physics::KitContactPoint> points;
};

// Refuses leaf pairs whose user data are the same word.
struct SameDataApart : physics::KitCollisionFilter {
    bool IsCollisionEnabled(const physics::KitObjectInfo& a, const physics::KitObjectInfo& b) const override {
        return a.filterInfo != 1 && b.filterInfo != 1;
    }
    bool IsShapeCollisionEnabled(const physics::KitShapeInfo& a,
                                 const physics::KitShapeInfo& b) const override {
        return a.userData != b.userData;
    }
    bool IsRayEnabled(const physics::KitObjectInfo& object) const override { return object.filterInfo != 1; }
};

TEST(PhysicsKitWorld, SettingsDriveGravityAndIterations) {
    physics::KitWorldSettings settings;
    settings.gravity = Vec3{0, 0, 0};
    settings.solverIterations = 96;
    physics::KitWorld world(settings);
    EXPECT_EQ(world.GetSettings().solverIterations, 96);
    EXPECT_EQ(world.GetGravity().y, 0.0f);
    world.SetGravity(Vec3{std::numeric_limits<float>::quiet_NaN(), 0, 0});  // refused
    EXPECT_EQ(world.GetGravity().x, 0.0f);
}

TEST(PhysicsKitWorld, BodiesSwitchBetweenFixedAndMoving) {
    physics::KitWorld world;
    auto body = MakeBody(PlacedBoxList(Vec3{1, 1, 1}, nullptr), At(0, 10, 0), MotionType::kFixed);
    ASSERT_TRUE(world.AddObject(*body));
    EXPECT_FALSE(world.AddObject(*body));
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(body->GetTransform().origin.y, 10.0f);
    body->SetMotionType(MotionType::kBoxInertia);
    body->Activate();
    world.Step(0.1f);
    EXPECT_LT(body->GetTransform().origin.y, 10.0f);
    world.Step(std::numeric_limits<float>::quiet_NaN());  // refused
    body->SetMotionType(MotionType::kFixed);
    EXPECT_EQ(body->GetMotionType(), MotionType::kFixed);
    EXPECT_TRUE(world.Contains(*body));
}

TEST(PhysicsKitWorld, CentreOfMassKeepsTheBodyTransform) {
    auto list = KitShape::MakeList(
        {KitShape::MakePlaced(KitShape::MakeBox(Vec3{1, 1, 1}, 0.0f), At(2, 0, 0), nullptr)});
    const physics::MassProperties mass = list->ComputeVolumeMassProperties(3.0f);
    EXPECT_NEAR(mass.centerOfMass.x, 2.0f, 1e-5f);
    EXPECT_NEAR(mass.inertia[0], 2.0f, 1e-4f);  // 3 / 3 x (1 + 1)
    KitBodyDesc desc;
    desc.shape = list;
    desc.centerOfMass = mass.centerOfMass;
    desc.transform = At(0, 5, 0);
    auto body = KitBody::Create(desc);
    EXPECT_NEAR(body->GetTransform().origin.y, 5.0f, 1e-5f);
    EXPECT_NEAR(body->GetTransform().origin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(body->GetCenterOfMassWorld().x, 2.0f, 1e-5f);
    // A shape without volume has no mass properties.
    EXPECT_EQ(KitShape::MakeList({})->ComputeVolumeMassProperties(1.0f).volume, 0.0f);
}

TEST(PhysicsKitWorld, ClosestPointsFollowTheWorldsFilter) {
    physics::KitWorld world;
    int groupA = 0;
    int groupB = 0;
    auto fixed = MakeBody(PlacedBoxList(Vec3{1, 1, 1}, &groupA), At(0, 0, 0), MotionType::kFixed);
    world.AddObject(*fixed);
    auto probe = physics::KitPhantom::Create(PlacedBoxList(Vec3{1, 1, 1}, &groupA), At(1.5f, 0, 0));
    CollectAll all;
    world.GetClosestPoints(*probe, all);
    ASSERT_FALSE(all.points.empty());
    EXPECT_NEAR(all.points[0].distance, -0.5f, 1e-4f);
    EXPECT_EQ(all.points[0].shapeA, &groupA);
    EXPECT_EQ(all.points[0].collidableB, fixed.get());

    SameDataApart filter;
    world.SetCollisionFilter(&filter);
    CollectAll none;
    world.GetClosestPoints(*probe, none);
    EXPECT_TRUE(none.points.empty());
    auto other = physics::KitPhantom::Create(PlacedBoxList(Vec3{1, 1, 1}, &groupB), At(1.5f, 0, 0));
    CollectAll some;
    world.GetClosestPoints(*other, some);
    EXPECT_FALSE(some.points.empty());
    fixed->SetFilterInfo(1);
    CollectAll off;
    world.GetClosestPoints(*other, off);
    EXPECT_TRUE(off.points.empty());
    world.SetCollisionFilter(nullptr);
}

TEST(PhysicsKitWorld, ContactsOfTheLastStepAreWalked) {
    physics::KitWorld world;
    world.SetGravity(Vec3{0, 0, 0});
    auto a = MakeBody(PlacedBoxList(Vec3{1, 1, 1}, nullptr), At(0, 0, 0), MotionType::kBoxInertia);
    auto b = MakeBody(PlacedBoxList(Vec3{1, 1, 1}, nullptr), At(1.9f, 0, 0), MotionType::kBoxInertia);
    world.AddObject(*a);
    world.AddObject(*b);
    world.Step(0.0001f);
    float deepest = 0.0f;
    world.ForEachContact(
        [&](const physics::KitContactPoint& point) { deepest = std::min(deepest, point.distance); });
    EXPECT_NEAR(deepest, -0.1f, 1e-3f);
}

TEST(PhysicsKitWorld, LinearCastsAndRays) {
    physics::KitWorld world;
    int wallData = 0;
    auto wall = MakeBody(PlacedBoxList(Vec3{1, 1, 1}, &wallData), At(10, 0, 0), MotionType::kFixed);
    world.AddObject(*wall);
    auto mover = physics::KitPhantom::Create(PlacedBoxList(Vec3{1, 1, 1}, nullptr), At(0, 0, 0));
    CollectAll hits;
    world.LinearCast(*mover, Vec3{20, 0, 0}, 0.0f, hits);
    ASSERT_FALSE(hits.points.empty());
    EXPECT_NEAR(hits.points[0].distance, 0.4f, 1e-3f);  // 8 of 20
    EXPECT_EQ(hits.points[0].shapeB, &wallData);
    physics::KitRayHit ray;
    ASSERT_TRUE(world.CastRay(Vec3{0, 0, 0}, Vec3{20, 0, 0}, ray));
    EXPECT_NEAR(ray.fraction, 0.45f, 1e-4f);
    EXPECT_EQ(ray.collidable, wall.get());
    EXPECT_EQ(ray.shape, &wallData);
}

TEST(PhysicsKitWorld, HeightFieldsStandAtTheirSamples) {
    // 3 x 2 samples, sample (x, z) at heights[x * 2 + z].
    const float heights[6] = {0, 0, 1, 1, 2, 2};
    auto field = KitShape::MakeHeightField(3, 2, Vec3{1, 1, 1}, false, heights, 6);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(KitShape::MakeHeightField(3, 2, Vec3{1, 1, 1}, false, heights, 5), nullptr);
    EXPECT_EQ(KitShape::MakeHeightField(1, 2, Vec3{1, 1, 1}, false, heights, 6), nullptr);
    auto body = MakeBody(KitShape::MakeList({KitShape::MakePlaced(field, Transform{}, nullptr)}), Transform{},
                         MotionType::kFixed);
    physics::KitWorld world;
    world.AddObject(*body);
    Vec3 hit;
    // The field rises by 1 per unit of x and stays level along z.
    ASSERT_TRUE(world.CastRay(Vec3{1.5f, 10, 0.25f}, Vec3{1.5f, -10, 0.25f}, &hit));
    EXPECT_NEAR(hit.y, 1.5f, 1e-4f);
    ASSERT_TRUE(world.CastRay(Vec3{0.5f, 10, 0.75f}, Vec3{0.5f, -10, 0.75f}, &hit));
    EXPECT_NEAR(hit.y, 0.5f, 1e-4f);
    EXPECT_FALSE(world.CastRay(Vec3{-0.5f, 10, 0.5f}, Vec3{-0.5f, -10, 0.5f}, &hit));
}

struct CountSteps : physics::KitAction {
    void Apply(float timeStep) override {
        ++steps;
        last = timeStep;
    }
    int steps = 0;
    float last = 0.0f;
};

TEST(PhysicsKitWorld, ActionsRunOnEveryStep) {
    physics::KitWorld world;
    CountSteps action;
    world.AddAction(&action);
    world.AddAction(&action);  // once only
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(action.steps, 2);
    EXPECT_FLOAT_EQ(action.last, 0.25f);
    world.RemoveAction(&action);
    world.Step(0.25f);
    EXPECT_EQ(action.steps, 2);
}

}  // namespace
