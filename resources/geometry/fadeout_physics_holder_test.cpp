#include "resources/geometry/fadeout_physics_holder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/pe_rigid_body_base.h"
#include "resources/geometry/fadeout_volume_gen.h"
#include "resources/geometry/geometry_testutil.h"
#include "engine/engine_testutil.h"

class FadeoutPhysicsWall : public NiEngineTest {};

namespace {

const std::vector<NiPoint3> kWallSquare{NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(10, 0, 10),
                                        NiPoint3(0, 0, 10)};

}  // namespace

TEST_F(FadeoutPhysicsWall, SquareHullShapes) {
    PhysicsWorldAnswer physics;
    FadeoutPhysicsHolder holder;
    ASSERT_TRUE(holder.Build(kWallSquare, 200.0f, 4));
    PeRigidBodyBase* body = holder.GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetOwnerWorld(), &physics.world);
    EXPECT_EQ(body->GetOwnerId(), 0u);
    EXPECT_TRUE(body->IsFixed());
    EXPECT_EQ(body->GetCollisionLayer(), 4u);
    EXPECT_FALSE(body->IsInWorld());

    const physics::KitShape* wall = body->GetShape();
    ASSERT_EQ(wall->GetType(), physics::ShapeType::kCompound);
    ASSERT_EQ(wall->GetChildCount(), 6u);
    const float t = std::sqrt(200.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(wall->GetChild(i).GetType(), physics::ShapeType::kConvexVertices);
        EXPECT_EQ(wall->GetChild(i).GetPoints().size(), 8u);
        EXPECT_EQ(wall->GetChildTranslation(i).y, 0.0f);
    }
    for (std::size_t i = 4; i < 6; ++i) {
        const physics::KitShape& box = wall->GetChild(i);
        ASSERT_EQ(box.GetType(), physics::ShapeType::kBox);
        EXPECT_NEAR(box.GetHalfExtents().x, 19.142136f, 1e-4f);
        EXPECT_NEAR(box.GetHalfExtents().y, 7.0710678f, 1e-4f);
        EXPECT_NEAR(box.GetHalfExtents().z, 19.142136f, 1e-4f);
        EXPECT_EQ(box.GetConvexRadius(), 0.05f);
        EXPECT_NEAR(wall->GetChildTranslation(i).x, 5.0f, 1e-5f);
        EXPECT_NEAR(wall->GetChildTranslation(i).z, 5.0f, 1e-5f);
    }
    EXPECT_NEAR(wall->GetChildTranslation(4).y, -207.07107f, 1e-3f);
    EXPECT_NEAR(wall->GetChildTranslation(5).y, 207.07107f, 1e-3f);

    // First edge (0,0,0) → (10,0,0): inner face on the edge, outer face t + l beyond.
    const std::vector<physics::Vec3>& slab = wall->GetChild(0).GetPoints();
    const float l = std::sqrt(50.0f);
    const float k = t / l + 1.0f;
    EXPECT_NEAR(slab[0].y, 200.0f, 1e-4f);
    EXPECT_NEAR(slab[1].x, -5.0f * k, 1e-4f);
    EXPECT_NEAR(slab[1].z, -5.0f * k, 1e-4f);
    EXPECT_NEAR(slab[3].x, 10.0f + 5.0f * k, 1e-4f);
    EXPECT_NEAR(slab[6].y, -200.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(slab[1].x - 5.0f, slab[1].z - 5.0f), t + l + l, 1e-3f);
}

TEST_F(FadeoutPhysicsWall, RaysFromInsideHitTheWall) {
    PhysicsWorldAnswer physics;
    FadeoutPhysicsHolder holder;
    ASSERT_TRUE(holder.Build(kWallSquare, 200.0f, 4));
    holder.Enable();
    EXPECT_EQ(physics.world.GetKitWorld().GetBodyCount(), 1);
    physics::Vec3 hit;
    ASSERT_TRUE(physics.world.GetKitWorld().CastRay({5, 0, 5}, {50, 0, 5}, &hit));
    EXPECT_NEAR(hit.x, 10.0f, 0.1f);
    ASSERT_TRUE(physics.world.GetKitWorld().CastRay({5, 0, 5}, {5, -300, 5}, &hit));
    EXPECT_NEAR(hit.y, -200.0f, 0.1f);
    ASSERT_TRUE(physics.world.GetKitWorld().CastRay({5, 0, 5}, {5, 300, 5}, &hit));
    EXPECT_NEAR(hit.y, 200.0f, 0.1f);

    // Moving the wall moves what rays meet.
    NiMatrix3 identity(1, 0, 0, 0, 1, 0, 0, 0, 1);
    holder.SetTransform(NiPoint3(100, 0, 0), identity);
    EXPECT_FALSE(physics.world.GetKitWorld().CastRay({5, 0, 5}, {50, 0, 5}, nullptr));
    ASSERT_TRUE(physics.world.GetKitWorld().CastRay({105, 0, 5}, {150, 0, 5}, &hit));
    EXPECT_NEAR(hit.x, 110.0f, 0.1f);

    holder.Disable();
    EXPECT_EQ(physics.world.GetKitWorld().GetBodyCount(), 0);
    holder.Disable();
}

TEST_F(FadeoutPhysicsWall, DeletingAnEnabledWallLeavesTheWorld) {
    PhysicsWorldAnswer physics;
    {
        FadeoutVolumeGen volume(kWallSquare, 200.0f, true);
        volume.Start();
        EXPECT_EQ(physics.world.GetKitWorld().GetBodyCount(), 1);
    }
    EXPECT_EQ(physics.world.GetKitWorld().GetBodyCount(), 0);
}

TEST_F(FadeoutPhysicsWall, BadInputKeepsTheBodyItHad) {
    PhysicsWorldAnswer physics;
    FadeoutPhysicsHolder holder;
    EXPECT_FALSE(holder.Build({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0)}, 200.0f, 4));
    EXPECT_EQ(holder.GetBody(), nullptr);
    holder.Enable();
    holder.SetTransform(NiPoint3(1, 1, 1), NiMatrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    ASSERT_TRUE(holder.Build(kWallSquare, -5.0f, 4));
    PeRigidBodyBase* body = holder.GetBody();
    EXPECT_FALSE(holder.Build(kWallSquare, 0.0f, 4));
    EXPECT_EQ(holder.GetBody(), body);
}

TEST_F(FadeoutPhysicsWall, HullPointAtTheCentreGivesFiniteSlabs) {
    // Straight from a caller, not through the hull: (5, 0, 5) is the centre of the bounds.
    const std::vector<NiPoint3> hull{NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(5, 0, 5),
                                     NiPoint3(10, 0, 10), NiPoint3(0, 0, 10)};
    FadeoutPhysicsHolder holder;
    ASSERT_TRUE(holder.Build(hull, 10.0f, 4));
    const physics::KitShape* wall = holder.GetBody()->GetShape();
    ASSERT_EQ(wall->GetChildCount(), 7u);
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(wall->GetChild(i).GetPoints().size(), 8u) << i;
        for (const physics::Vec3& p : wall->GetChild(i).GetPoints()) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << i;
        }
    }
    EXPECT_EQ(holder.GetBody()->GetOwnerWorld(), nullptr);  // no physics interface here
}
