#include "BKR/Source/Physics/physics_geometry.h"

#include <gtest/gtest.h>

#include <limits>

#include "BKR/Source/Physics/brick_physics.h"
#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_testutil.h"

namespace Orvo {
namespace {

using physics_test::Held;

class PhysicsGeometryTest : public ::testing::Test {
protected:
    Held<BrickPhysics> root{CreateBrickPhysics()};
};

TEST_F(PhysicsGeometryTest, SphereShellsAndRadius) {
    Held<PhysicsGeometrySphere> sphere(root->CreateGeometrySphere(0.4f));
    EXPECT_EQ(sphere->GetType(), 0);
    EXPECT_FLOAT_EQ(sphere->GetRadius(), 0.4f);
    auto* kit = static_cast<HavokPhysicsGeometrySphere*>(sphere.get());
    EXPECT_FLOAT_EQ(kit->GetShape(false).GetRadius(), 0.4099f);
    EXPECT_FLOAT_EQ(kit->GetShape(true).GetRadius(), 0.4f);
}

TEST_F(PhysicsGeometryTest, CapsuleRunsAlongZ) {
    Held<PhysicsGeometryCapsule> capsule(root->CreateGeometryCapsule(0.2f, 0.5f));
    EXPECT_EQ(capsule->GetType(), 2);
    EXPECT_FLOAT_EQ(capsule->GetHalfLength(), 0.5f);
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 0.2f);
    physics::Vec3 min;
    physics::Vec3 max;
    static_cast<HavokPhysicsGeometryCapsule*>(capsule.get())->GetShape(true).GetBounds(min, max);
    EXPECT_NEAR(max.z, 0.7f, 1e-4f);
    EXPECT_NEAR(max.x, 0.2f, 1e-4f);
}

TEST_F(PhysicsGeometryTest, BoxAndCylinderKeepTheirSizes) {
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(0.4f, 0.48f, 0.4f)));
    Vector3 half;
    box->GetHalfExtents(half);
    EXPECT_FLOAT_EQ(half.y, 0.48f);
    EXPECT_EQ(box->GetType(), 1);
    auto* kit = static_cast<HavokPhysicsGeometryBox*>(box.get());
    EXPECT_FLOAT_EQ(kit->GetShape(false).GetConvexRadius(), 0.0099f);
    EXPECT_FLOAT_EQ(kit->GetShape(true).GetConvexRadius(), 0.00001f);

    Held<PhysicsGeometryCylinder> cylinder(root->CreateGeometryCylinder(0.24f, 0.8f));
    EXPECT_EQ(cylinder->GetType(), 3);
    EXPECT_FLOAT_EQ(cylinder->GetRadius(), 0.24f);
    EXPECT_FLOAT_EQ(cylinder->GetHalfLength(), 0.8f);
}

TEST_F(PhysicsGeometryTest, EachPlacementIsOneShapeWithItsUserData) {
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(1, 1, 1)));
    HavokShapeUserData data(0, nullptr);
    PhysicsShapeList list;
    auto* kit = static_cast<HavokPhysicsGeometryBox*>(box.get());
    kit->AppendShapes(physics_test::At(5, 0, 0), 0, list, &data, false);
    kit->AppendShapes(physics_test::At(-5, 0, 0), 0, list, &data, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetUserData(), &data);
    EXPECT_FLOAT_EQ(list[0]->GetPlacement().origin.x, 5.0f);
    EXPECT_FLOAT_EQ(list[1]->GetPlacedShape()->GetConvexRadius(), 0.00001f);
}

TEST_F(PhysicsGeometryTest, CompoundConfigurationsPickTheShapes) {
    Held<PhysicsGeometryConfigable> compound(root->CreateGeometryConfigable());
    EXPECT_EQ(compound->GetType(), 5);
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(0.4f, 0.4f, 0.4f)));
    PhysicsGeometryConfigable::CompoundRecord records[2];
    records[0].geometry = box.get();
    records[0].transform = physics_test::At(0.4f, 0, 0);
    records[1].geometry = box.get();
    records[1].transform = physics_test::At(-0.4f, 0, 0);
    EXPECT_FALSE(compound->SetConfiguration(0, records, 2));
    ASSERT_TRUE(compound->SetConfiguration(2, records, 2));
    EXPECT_FALSE(compound->SetConfiguration(2, records, 1));  // set once
    EXPECT_EQ(compound->GetConfigurationCount(), 3u);
    EXPECT_EQ(compound->GetGeometryCount(2), 2u);
    EXPECT_EQ(compound->GetGeometryCount(1), 0u);
    EXPECT_EQ(compound->GetGeometryCount(7), 0u);

    auto* kit = static_cast<HavokPhysicsGeometryConfigable*>(compound.get());
    HavokShapeUserData data(0, nullptr);
    PhysicsShapeList list;
    kit->AppendShapes(physics_test::At(0, 1, 0), 2, list, &data, false);
    ASSERT_EQ(list.size(), 2u);
    // The record's placement first, then the compound's.
    EXPECT_FLOAT_EQ(list[0]->GetPlacement().origin.x, 0.4f);
    EXPECT_FLOAT_EQ(list[0]->GetPlacement().origin.y, 1.0f);
    list.clear();
    kit->AppendShapes(Matrix3D(), 1, list, &data, false);
    EXPECT_TRUE(list.empty());
    kit->AppendShapes(Matrix3D(), 40, list, &data, false);
    EXPECT_TRUE(list.empty());

    PhysicsGeometryConfigable::CompoundRecord out;
    ASSERT_TRUE(compound->GetGeometry(2, 1, out));
    EXPECT_EQ(out.geometry, static_cast<PhysicsGeometry*>(box.get()));
    EXPECT_FLOAT_EQ(out.transform.m[12], -0.4f);
    out.geometry->Release();
    EXPECT_FALSE(compound->GetGeometry(2, 2, out));
    EXPECT_FALSE(compound->GetGeometry(9, 0, out));
}

TEST_F(PhysicsGeometryTest, CompoundRefusesNumbersPastItsBoundAndItself) {
    Held<PhysicsGeometryConfigable> compound(root->CreateGeometryConfigable());
    PhysicsGeometryConfigable::CompoundRecord self;
    self.geometry = compound.get();
    EXPECT_FALSE(compound->SetConfiguration(HavokPhysicsGeometryConfigable::kMaxConfigurations, &self, 1));
    EXPECT_FALSE(compound->SetConfiguration(0xFFFFFFFFu, &self, 1));
    EXPECT_EQ(compound->GetConfigurationCount(), 0u);
    ASSERT_TRUE(compound->SetConfiguration(1, &self, 1));
    EXPECT_EQ(compound->GetGeometryCount(1), 0u);  // a compound never holds itself
}

TEST_F(PhysicsGeometryTest, HeightFieldSamplesByXThenZ) {
    float heights[12];
    for (int i = 0; i < 12; ++i) heights[i] = static_cast<float>(i);
    const std::int32_t resolution[2] = {3, 4};
    Held<PhysicsGeometrySampledHeightField> field(
        root->CreateGeometrySampledHeightField(resolution, Vector3(1, 2, 1), true, heights));
    ASSERT_TRUE(field);
    heights[9] = -1.0f;  // the field keeps its own copy
    EXPECT_EQ(field->GetType(), 7);
    const std::int32_t x = 2;
    const std::int32_t z = 1;
    EXPECT_EQ(field->GetHeight(x, z), 9.0f);
    const std::int32_t outside = 4;
    EXPECT_EQ(field->GetHeight(x, outside), 0.0f);
    EXPECT_EQ(field->GetHeight(outside, z), 0.0f);
    std::int32_t rx = 0;
    std::int32_t rz = 0;
    field->GetResolution(rx, rz);
    EXPECT_EQ(rx, 3);
    EXPECT_EQ(rz, 4);
    EXPECT_TRUE(field->GetTriangleFlip());

    HavokShapeUserData data(2, nullptr);
    PhysicsShapeList list;
    static_cast<HavokPhysicsGeometrySampledHeightField*>(field.get())
        ->AppendShapes(Matrix3D(), 0, list, &data, false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetUserData(), &data);
}

TEST_F(PhysicsGeometryTest, HeightFieldsWithBadResolutionsOrValuesAreRefused) {
    float heights[4] = {0, 1, 2, 3};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::int32_t x, z;
    };
    for (const Case& c : {Case{0, 4}, Case{4, -1}, Case{65536, 65536}, Case{0x7FFFFFFF, 2}}) {
        const std::int32_t resolution[2] = {c.x, c.z};
        EXPECT_EQ(root->CreateGeometrySampledHeightField(resolution, Vector3(1, 1, 1), false, heights),
                  nullptr)
            << c.x << " x " << c.z;
    }
    const std::int32_t resolution[2] = {2, 2};
    EXPECT_EQ(root->CreateGeometrySampledHeightField(resolution, Vector3(nan, 1, 1), false, heights),
              nullptr);
    EXPECT_EQ(root->CreateGeometrySampledHeightField(resolution, Vector3(1, 1, 1), false, nullptr), nullptr);
    heights[3] = nan;
    EXPECT_EQ(root->CreateGeometrySampledHeightField(resolution, Vector3(1, 1, 1), false, heights), nullptr);
}

}  // namespace
}  // namespace Orvo
