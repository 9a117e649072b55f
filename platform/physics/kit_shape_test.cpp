#include "platform/physics/kit_shape.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/pe_rigid_body_base.h"
#include "platform/physics/pe_world.h"

using physics::KitShape;
using physics::Vec3;

TEST(PhysicsKitShape, BoxSurfaceLiesTheRadiusOutside) {
    auto box = KitShape::MakeBox(Vec3{1, 2, 3}, 0.05f);
    ASSERT_NE(box, nullptr);
    Vec3 min;
    Vec3 max;
    box->GetBounds(min, max);
    EXPECT_NEAR(max.x, 1.05f, 1e-4f);
    EXPECT_NEAR(min.y, -2.05f, 1e-4f);
    EXPECT_NEAR(max.z, 3.05f, 1e-4f);
    EXPECT_EQ(KitShape::MakeBox(Vec3{1, 1, 1}, -1.0f), nullptr);
}

TEST(PhysicsKitShape, ConvexVerticesRefuseNothingAndNonFinitePoints) {
    EXPECT_EQ(KitShape::MakeConvexVertices({}), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(KitShape::MakeConvexVertices({Vec3{0, 0, 0}, Vec3{nan, 0, 0}}), nullptr);
    auto hull = KitShape::MakeConvexVertices({Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}});
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetPoints().size(), 4u);
}

TEST(PhysicsKitShape, OnlyCompoundsTakeChildren) {
    auto compound = KitShape::MakeCompound();
    auto box = KitShape::MakeBox(Vec3{1, 1, 1}, 0.0f);
    EXPECT_FALSE(box->AddChild(compound, Vec3{}));
    EXPECT_FALSE(compound->AddChild(nullptr, Vec3{}));
    EXPECT_FALSE(compound->AddChild(compound, Vec3{}));
    EXPECT_TRUE(compound->AddChild(box, Vec3{0, 10, 0}));
    ASSERT_EQ(compound->GetChildCount(), 1u);
    EXPECT_EQ(compound->GetChildTranslation(0).y, 10.0f);
    Vec3 min;
    Vec3 max;
    compound->GetBounds(min, max);
    EXPECT_NEAR(min.y, 9.0f, 0.1f);
}

TEST(PhysicsRigidBody, FixedBodyComesAndGoesWithItsWorld) {
    PeWorld world;
    PeRigidBodyBase body;
    EXPECT_FALSE(body.CreateFromShape(nullptr, Vec3{}, 4, true, true, physics::Quat{}));
    body.AddToWorld();  // no body: nothing
    body.SetOwner(&world, 77);
    ASSERT_TRUE(body.CreateFromShape(KitShape::MakeBox(Vec3{1, 1, 1}, 0.0f), Vec3{0, 5, 0}, 4, true, false,
                                     physics::Quat{}));
    EXPECT_EQ(world.GetKitWorld().GetBodyCount(), 0);
    body.AddToWorld();
    body.AddToWorld();
    EXPECT_EQ(world.GetKitWorld().GetBodyCount(), 1);
    physics::Vec3 hit;
    ASSERT_TRUE(world.GetKitWorld().CastRay(Vec3{0, 20, 0}, Vec3{0, -20, 0}, &hit));
    EXPECT_NEAR(hit.y, 6.0f, 0.01f);
    body.SetPosition(Vec3{0, -5, 0});
    ASSERT_TRUE(world.GetKitWorld().CastRay(Vec3{0, 20, 0}, Vec3{0, -20, 0}, &hit));
    EXPECT_NEAR(hit.y, -4.0f, 0.01f);
    body.RemoveFromWorld();
    EXPECT_EQ(world.GetKitWorld().GetBodyCount(), 0);
    EXPECT_FALSE(world.GetKitWorld().CastRay(Vec3{0, 20, 0}, Vec3{0, -20, 0}, nullptr));
}
