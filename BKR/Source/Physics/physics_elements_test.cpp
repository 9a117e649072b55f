#include "BKR/Source/Physics/physics_elements.h"

#include <gtest/gtest.h>

#include "BKR/Source/Physics/brick_physics.h"
#include "BKR/Source/Physics/physics_scene.h"
#include "BKR/Source/Physics/physics_testutil.h"

namespace Orvo {
namespace {

using physics_test::At;
using physics_test::Held;

class PhysicsElementsTest : public ::testing::Test {
protected:
    Held<BrickPhysics> root{CreateBrickPhysics()};
    Held<PhysicsScene> scene{root->CreateScene(nullptr)};

    physics::KitBody* BodyOf(PhysicsSceneElement* element) {
        return GetHavokSceneElement(element)->GetBody();
    }
};

TEST_F(PhysicsElementsTest, RemovingMovesTheLastPrimitiveIntoTheGap) {
    Held<PhysicsRigidElement> element(root->CreateRigidElement());
    scene->BeginUpdate();
    scene->AddRigidElement(element.get(), Matrix3D());
    PhysicsPrimitiveElement* primitives[3];
    for (auto*& p : primitives) {
        p = physics_test::MakeBoxPrimitive(root.get(), Vector3(0.4f, 0.4f, 0.4f));
        element->AddPrimitiveElement(p, Matrix3D());
    }
    element->RemovePrimitiveElement(primitives[0]);
    scene->EndUpdate();
    ASSERT_EQ(element->GetPrimitiveElementCount(), 2);
    Held<PhysicsPrimitiveElement> first(element->GetPrimitiveElement(0));
    Held<PhysicsPrimitiveElement> second(element->GetPrimitiveElement(1));
    EXPECT_EQ(first.get(), primitives[2]);
    EXPECT_EQ(second.get(), primitives[1]);
    EXPECT_EQ(primitives[0]->GetRigidElement(), nullptr);
    EXPECT_EQ(primitives[1]->GetRigidElement(), element.get());
    for (auto* p : primitives) p->Release();
    // Indices outside the list answer null.
    EXPECT_EQ(element->GetPrimitiveElement(2), nullptr);
    EXPECT_EQ(element->GetPrimitiveElement(-1), nullptr);
}

TEST_F(PhysicsElementsTest, FlagsQueueTheRigidElementOnlyWhenTheyChange) {
    PhysicsPrimitiveElement* primitive = nullptr;
    PhysicsRigidElement* element =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(0.4f, 0.4f, 0.4f), Matrix3D(), &primitive);
    auto* base = dynamic_cast<BaseBrickPhysicsRigidElement*>(element);
    scene->BeginUpdate();
    primitive->SetGeometryFlags(0, 1);
    EXPECT_FALSE(base->m_dirty);
    primitive->SetGeometryFlags(0, 3);
    primitive->SetGeometryFlags(0, 0);
    EXPECT_TRUE(base->m_dirty);
    primitive->SetGeometryFlags(5, 2);  // no such geometry: ignored
    scene->EndUpdate();
    EXPECT_FALSE(base->m_dirty);
    PhysicsPlacedGeometry record;
    ASSERT_TRUE(primitive->GetGeometry(0, record));
    EXPECT_EQ(record.flags, 0u);
    record.geometry->Release();
    EXPECT_FALSE(primitive->GetGeometry(1, record));
}

TEST_F(PhysicsElementsTest, ExclusionsAreMutualGrowAndLeaveWithTheirPrimitive) {
    auto* a = static_cast<HavokPhysicsPrimitiveElement*>(
        physics_test::MakeBoxPrimitive(root.get(), Vector3(1, 1, 1)));
    auto* b = static_cast<HavokPhysicsPrimitiveElement*>(
        physics_test::MakeBoxPrimitive(root.get(), Vector3(1, 1, 1)));
    a->AddCollisionExclusion(b);
    EXPECT_TRUE(a->Excludes(b));
    EXPECT_TRUE(b->Excludes(a));
    b->RemoveCollisionExclusion(a);
    EXPECT_EQ(a->GetExclusionCount(), 0u);
    EXPECT_EQ(b->GetExclusionCount(), 0u);

    // More than seven entries fit.
    HavokPhysicsPrimitiveElement* others[9];
    for (auto*& other : others) {
        other = static_cast<HavokPhysicsPrimitiveElement*>(
            physics_test::MakeBoxPrimitive(root.get(), Vector3(1, 1, 1)));
        a->AddCollisionExclusion(other);
    }
    EXPECT_EQ(a->GetExclusionCount(), 9u);
    EXPECT_TRUE(a->Excludes(others[8]));
    // A destroyed primitive leaves the groups that listed it.
    a->AddCollisionExclusion(b);
    a->Release();
    EXPECT_EQ(b->GetExclusionCount(), 0u);
    for (auto* other : others) {
        EXPECT_EQ(other->GetExclusionCount(), 0u);
        other->Release();
    }
    b->Release();
}

TEST_F(PhysicsElementsTest, BodiesAreBuiltWhenTheOutermostUpdateCloses) {
    Held<PhysicsRigidElement> element(root->CreateRigidElement());
    Held<PhysicsPrimitiveElement> primitive(physics_test::MakeBoxPrimitive(root.get(), Vector3(1, 1, 1)));
    scene->BeginUpdate();
    scene->BeginUpdate();
    scene->AddRigidElement(element.get(), At(1, 2, 3));
    element->AddPrimitiveElement(primitive.get(), At(0, 1, 0));
    scene->EndUpdate();
    EXPECT_EQ(BodyOf(element.get()), nullptr);
    scene->EndUpdate();
    physics::KitBody* body = BodyOf(element.get());
    ASSERT_NE(body, nullptr);
    // Every new body starts fixed, with mass 1.
    EXPECT_EQ(body->GetMotionType(), physics::MotionType::kFixed);
    EXPECT_FALSE(element->IsDynamic());
    EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    EXPECT_NEAR(body->GetCenterOfMassLocal().y, 1.0f, 1e-5f);
    Matrix3D placed;
    GetHavokSceneElement(element.get())->GetBodyTransform(placed);
    EXPECT_NEAR(placed.m[13], 2.0f, 1e-5f);
    EXPECT_EQ(scene->GetNativeWorld()->GetBodyCount(), 1);

    // The last primitive gone, the body goes at the next rebuild.
    scene->BeginUpdate();
    element->RemovePrimitiveElement(primitive.get());
    scene->EndUpdate();
    EXPECT_EQ(BodyOf(element.get()), nullptr);
    EXPECT_EQ(scene->GetNativeWorld()->GetBodyCount(), 0);
}

TEST_F(PhysicsElementsTest, ARemovedPrimitiveOutlivesTheShapesOfTheOldBody) {
    PhysicsPrimitiveElement* primitive = nullptr;
    PhysicsRigidElement* element =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(1, 1, 1), Matrix3D(), &primitive);
    Held<PhysicsPrimitiveElement> extra(physics_test::MakeBoxPrimitive(root.get(), Vector3(1, 1, 1)));
    scene->BeginUpdate();
    element->AddPrimitiveElement(extra.get(), At(5, 0, 0));
    scene->EndUpdate();
    scene->BeginUpdate();
    element->RemovePrimitiveElement(primitive);  // the element held the last reference
    // Queries inside the batch still meet the old body's shapes.
    Held<PhysicsPrimitiveElement> probe(physics_test::MakeBoxPrimitive(root.get(), Vector3(1, 1, 1)));
    PhysicsPrimitiveElement* tested = probe.get();
    const Matrix3D inside = At(0.5f, 0, 0);
    const Matrix3D* transforms[1] = {&inside};
    EXPECT_FALSE(scene->TestInsertPrimitiveElements(1, &tested, transforms, nullptr, nullptr));
    EXPECT_EQ(extra->AddRef(), 3);
    extra->Release();
    scene->EndUpdate();
    EXPECT_TRUE(scene->TestInsertPrimitiveElements(1, &tested, transforms, nullptr, nullptr));
    EXPECT_EQ(element->GetPrimitiveElementCount(), 1);
}

TEST_F(PhysicsElementsTest, ARigidElementWithoutEnabledGeometryGetsAnEmptyBody) {
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(1, 1, 1)));
    PhysicsPlacedGeometry record;
    record.geometry = box.get();
    record.flags = 0;
    Held<PhysicsPrimitiveElement> primitive(root->CreatePrimitiveElement(&record, 1, nullptr));
    Held<PhysicsRigidElement> element(root->CreateRigidElement());
    scene->BeginUpdate();
    scene->AddRigidElement(element.get(), Matrix3D());
    element->AddPrimitiveElement(primitive.get(), Matrix3D());
    scene->EndUpdate();
    physics::KitBody* body = BodyOf(element.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetShape()->GetChildCount(), 0u);
    // Without volume the inertia is the identity; the body can move.
    GetHavokSceneElement(element.get())->MakeDynamic();
    EXPECT_TRUE(element->IsDynamic());
    scene->StepWorld(0.01f);
}

TEST_F(PhysicsElementsTest, ElementsWithoutABodyAnswerZero) {
    Held<PhysicsRigidElement> element(root->CreateRigidElement());
    element->SetLinearVelocity(Vector3(1, 2, 3));
    element->ApplyLinearImpulse(Vector3(1, 0, 0));
    element->ApplyPointImpulse(Vector3(1, 0, 0), Vector3(0, 1, 0));
    Vector3 v(9, 9, 9);
    element->GetLinearVelocity(v);
    EXPECT_TRUE(v.IsZero());
    v = Vector3(9, 9, 9);
    element->GetPointVelocity(v, Vector3(1, 1, 1));
    EXPECT_TRUE(v.IsZero());
    EXPECT_FALSE(element->IsDynamic());
    HavokPhysicsSceneElement* inner = GetHavokSceneElement(element.get());
    inner->MakeDynamic();
    inner->MakeFixed();
    inner->DisableCollisions();
    EXPECT_FALSE(inner->IsActive());
    EXPECT_EQ(inner->PrepareNativeBody(), nullptr);
    element->SetUserData(static_cast<PhysicsUserData>(0x1234567890ULL));
    EXPECT_EQ(element->GetUserData(), static_cast<PhysicsUserData>(0x1234567890ULL));
}

TEST_F(PhysicsElementsTest, VelocitiesOfAMovingBody) {
    PhysicsRigidElement* element =
        physics_test::AddBoxBrick(root.get(), scene.get(), Vector3(1, 1, 1), At(0, 0, 0));
    GetHavokSceneElement(element)->MakeDynamic();
    EXPECT_TRUE(element->IsDynamic());
    element->SetLinearVelocity(Vector3(1, 0, 0));
    element->SetAngularVelocity(Vector3(0, 0, 2));
    Vector3 v;
    element->GetPointVelocity(v, Vector3(0, 1, 0));
    // 1 + (0, 0, 2) x (0, 1, 0) = (1 - 2, 0, 0)
    EXPECT_NEAR(v.x, -1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
}

TEST_F(PhysicsElementsTest, EnvironmentMassesDecideTheDescription) {
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(1, 0.5f, 0.25f)));
    PhysicsPlacedGeometry record;
    record.geometry = box.get();
    record.flags = 0;  // environment geometries are used whatever their flags
    struct Case {
        float mass;
        int quality;
    };
    for (const Case& c : {Case{-2.0f, 4}, Case{0.0f, 0}, Case{0.00002f, 4}}) {
        PhysicsData data;
        data.mass = c.mass;
        Held<PhysicsEnvironmentElement> element(root->CreateEnvironmentElement(&record, 1, &data));
        EXPECT_EQ(element->GetCategoryFlags(), 1u);
        scene->AddEnvironmentElement(element.get(), At(0, 0, 0), 1);
        physics::KitBody* body = BodyOf(element.get());
        ASSERT_NE(body, nullptr) << c.mass;
        EXPECT_EQ(body->GetShape()->GetChildCount(), 1u);
        EXPECT_EQ(body->GetQuality(), c.quality) << c.mass;
        EXPECT_EQ(body->GetMotionType(), physics::MotionType::kFixed);  // every new body starts fixed
        if (c.mass < 0.0f) {
            EXPECT_FLOAT_EQ(element->GetPhysicsData()->mass, 2.0f);
            // The tensor of a box of mass 2 from its volume (shell included),
            // not the identity: about z, 2 / 3 x (1.0099^2 + 0.5099^2).
            EXPECT_NEAR(element->GetPhysicsData()->inertia.m[10], 0.8533f, 1e-3f);
            EXPECT_LT(element->GetPhysicsData()->inertia.m[0], element->GetPhysicsData()->inertia.m[10]);
        }
        EXPECT_EQ(scene->RemoveEnvironmentElement(element.get()), 1);
    }
}

TEST_F(PhysicsElementsTest, PrimitivesLeaveOutGeometriesWithoutFlags) {
    Held<PhysicsGeometryBox> box(root->CreateGeometryBox(Vector3(1, 1, 1)));
    PhysicsPlacedGeometry records[2];
    records[0].geometry = box.get();
    records[0].flags = 0;
    records[1].geometry = box.get();
    records[1].flags = 1;
    records[1].transform = At(3, 0, 0);
    Held<PhysicsPrimitiveElement> primitive(root->CreatePrimitiveElement(records, 2, nullptr));
    auto shape = BuildPrimitiveShape(GetHavokPrimitive(primitive.get()), false);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetChildCount(), 1u);
    auto* data = static_cast<HavokPhysicsBrickPlacedGeometry*>(
        static_cast<HavokShapeUserData*>(shape->GetChild(0).GetUserData()));
    EXPECT_EQ(data->m_id.primitive, primitive.get());
    EXPECT_EQ(data->m_id.index, 1u);
    EXPECT_EQ(primitive->GetGeometryCount(), 2u);
}

}  // namespace
}  // namespace Orvo
