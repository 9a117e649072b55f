#include <gtest/gtest.h>

#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Scene/placed_elements.h"
#include "BKR/Source/Scene/scene.h"
#include "BKR/Source/Scene/scene_testutil.h"

namespace Orvo {
namespace {

Matrix3D ScenePlace(float x, float y, float z) {
    Matrix3D m;
    m.SetTranslationMatrix(x, y, z);
    return m;
}

TEST(ScenePart, MaterialsAndDecorations) {
    RefPointer<Part> part(new Part(3001, 3, 1));
    EXPECT_EQ(part->GetMaterialCount(), 3u);
    part->SetMaterial(0, 21);
    part->SetMaterial(2, 5);
    part->SetMaterial(7, 9);               // past the surfaces: ignored
    EXPECT_EQ(part->GetMaterial(1), 21u);  // 0 takes slot 0's material
    EXPECT_EQ(part->GetMaterial(2), 5u);
    EXPECT_EQ(part->GetDecoration(1), 0u);
    part->SetDecoration(1, 77);
    part->SetDecoration(3, 78);  // past the surfaces: ignored
    EXPECT_EQ(part->GetDecoration(1), 77u);
    EXPECT_EQ(part->GetDecoration(3), 0u);
    EXPECT_FALSE(part->IsFlexible());
    EXPECT_EQ(RefPointer<Part>(new Part(1, 0, 0))->GetMaterialCount(), 1u);
}

TEST(ScenePart, BrickAndElementLinks) {
    RefPointer<Primitive> primitive = test::MakePrimitive(3001);
    RefPointer<Brick> brick = test::MakeBrick(primitive, ScenePlace(1, 2, 3), {4});
    ASSERT_EQ(brick->GetPartCount(), 1u);
    PrimitiveElement* element = test::ElementOf(brick);
    EXPECT_EQ(element->GetBrick(), brick.Get());
    EXPECT_EQ(brick->GetPart(0)->GetMaterial(0), 4u);
    Matrix3D placement;
    element->GetTransformation(placement);
    EXPECT_TRUE(placement.IsEqual(ScenePlace(1, 2, 3)));

    RefPointer<PrimitiveElement> kept(element);
    RefPointer<Part> part = brick->parts[0];
    element->SetPart(nullptr);
    EXPECT_TRUE(part->primitiveElements[0].IsNull());
    part->SetBrick(nullptr);
    EXPECT_EQ(brick->GetPartCount(), 0u);
    EXPECT_EQ(part->brick, nullptr);
}

TEST(PrimitiveElement, ClonesFieldsAndMasksThemWhenHidden) {
    RefPointer<Primitive> primitive = test::MakePrimitive(7, 0, {new test::ScriptedVisibilityField(2)});
    RefPointer<PrimitiveElement> element(new PrimitiveElement(primitive, 0, Matrix3D()));
    ASSERT_EQ(element->connectionFields.Size(), 1u);
    EXPECT_NE(element->connectionFields[0].Get(), primitive->bones[0].connectionFields[0].Get());
    EXPECT_EQ(element->connectionFields[0]->GetContext(), element.Get());
    element->SetHidden(true);
    EXPECT_TRUE(element->IsHidden());
    RefPointer<PrimitiveElement> past(new PrimitiveElement(primitive, 5, Matrix3D()));
    EXPECT_TRUE(past->connectionFields.IsEmpty());
}

TEST(PrimitiveElement, FirstElementOfABoneBuildsItsFeatureLookup) {
    RefPointer<Primitive> primitive =
        test::MakePrimitive(7, 0,
                            {new test::ScriptedVisibilityField(2),
                             ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), 3, 4, 4)});
    primitive->bones[0].collisionVolumes.Resize(1);
    const auto& lookup = primitive->bones[0].featureLookup;
    ASSERT_EQ(lookup.volumeCount, Primitive::CollisionVolumeToAndFromFeatureLookup::kNotBuilt);
    RefPointer<PrimitiveElement> first(new PrimitiveElement(primitive, 0, Matrix3D()));
    EXPECT_EQ(lookup.volumeCount, 1u);
    ASSERT_EQ(lookup.features.Size(), 4u);  // the 4 x 4 knob field's four knob centres
    EXPECT_EQ(lookup.features[0].first, 1u);
    EXPECT_EQ(lookup.features[0].second, 6u);
    EXPECT_EQ(lookup.features[3].second, 18u);
    ASSERT_EQ(lookup.fieldFeatures.Size(), 2u);
    EXPECT_TRUE(lookup.fieldFeatures[0].IsEmpty());
    ASSERT_EQ(lookup.fieldFeatures[1].Size(), 25u);
    EXPECT_EQ(lookup.fieldFeatures[1][6], 1u);
    EXPECT_EQ(lookup.fieldFeatures[1][18], 4u);
    EXPECT_EQ(lookup.fieldFeatures[1][0], Primitive::CollisionVolumeToAndFromFeatureLookup::kNotBuilt);

    // A later element reuses the lookup as it stands.
    primitive->bones[0].featureLookup.features[0].second = 99;
    RefPointer<PrimitiveElement> second(new PrimitiveElement(primitive, 0, Matrix3D()));
    EXPECT_EQ(lookup.features[0].second, 99u);
}

TEST(PrimitiveElement, ConnectionsAreMutualAndCutOnDestruction) {
    RefPointer<Primitive> primitive = test::MakePrimitive(7);
    RefPointer<PrimitiveElement> a(new PrimitiveElement(primitive, 0, Matrix3D()));
    RefPointer<PrimitiveElement> b(new PrimitiveElement(primitive, 0, Matrix3D()));
    a->AddConnection(a);
    EXPECT_FALSE(a->IsConnectedTo(a));
    a->AddConnection(b);
    EXPECT_TRUE(a->IsConnectedTo(b));
    EXPECT_TRUE(b->IsConnectedTo(a));
    b = nullptr;
    EXPECT_TRUE(a->GetConnectedElements().empty());
}

// Four elements: a - b - c, and d on its own.
class HangingTest : public ::testing::Test {
protected:
    void SetUp() override {
        primitive_ = test::MakePrimitive(7);
        for (int i = 0; i < 4; ++i)
            elements_.PushBack(new PrimitiveElement(primitive_, 0, ScenePlace(static_cast<float>(i), 0, 0)));
        elements_[0]->AddConnection(elements_[1]);
        elements_[1]->AddConnection(elements_[2]);
    }
    RefPointer<Primitive> primitive_;
    BasicArray<RefPointer<PrimitiveElement>> elements_;
};

TEST_F(HangingTest, CollectsThroughConnectionsRelativeToTheFigureElement) {
    PlacedElementArray out;
    ASSERT_TRUE(CollectHangingElements(elements_[0], elements_, {}, out, false));
    ASSERT_EQ(out.Size(), 2u);
    EXPECT_EQ(out[0].first, elements_[1].Get());
    EXPECT_TRUE(out[0].second.IsEqual(ScenePlace(1, 0, 0)));
    EXPECT_EQ(out[1].first, elements_[2].Get());
    EXPECT_TRUE(out[1].second.IsEqual(ScenePlace(2, 0, 0)));

    out = PlacedElementArray();
    ASSERT_TRUE(CollectHangingElements(elements_[0], elements_, {elements_[1].Get()}, out, true));
    ASSERT_EQ(out.Size(), 1u);  // the walk may not pass the left-out element
    EXPECT_EQ(out[0].first, elements_[0].Get());
    EXPECT_TRUE(out[0].second.IsEqual(Matrix3D()));
}

TEST_F(HangingTest, SingularFigurePlacementAppendsNothing) {
    Matrix3D flat;
    flat.m[0] = 0.0f;
    elements_[0]->SetTransformation(flat);
    PlacedElementArray out;
    EXPECT_FALSE(CollectHangingElements(elements_[0], elements_, {}, out, true));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(PlacedPairs, AppendsRelativeThenPlacement) {
    RefPointer<Primitive> primitive = test::MakePrimitive(7);
    RefPointer<PrimitiveElement> e(new PrimitiveElement(primitive, 0, Matrix3D()));
    Matrix3D turn;
    turn.SetRotationY(Pi / 2);
    PlacedElementArray relative;
    relative.PushBack({e.Get(), ScenePlace(1, 0, 0)});
    PlacedElementArray out;
    AppendPlacedPairs(relative, turn, out);
    ASSERT_EQ(out.Size(), 1u);
    Vector3 origin;
    TransformPoint(origin, Vector3(), out[0].second);
    Vector3 expected;
    TransformPoint(expected, Vector3(1, 0, 0), turn);
    EXPECT_TRUE(origin.IsEqual(expected));
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        primitive_ = test::MakePrimitive(3001);
        scene_.SetCollisionTest(&collisions_);
    }
    RefPointer<Orvo::Brick> NewBrick(float x) { return test::MakeBrick(primitive_, ScenePlace(x, 0, 0)); }

    RefPointer<Primitive> primitive_;
    test::RecordingCollisionTest collisions_;
    Scene scene_;
};

TEST_F(SceneTest, InsertKeepsCollidingBricksOut) {
    RefPointer<Orvo::Brick> a = NewBrick(0), b = NewBrick(1), c = NewBrick(2);
    collisions_.rejected.PushBack(b);
    BasicArray<RefPointer<Orvo::Brick>> colliding;
    scene_.InsertBricks({}, colliding, nullptr, true, 0);
    EXPECT_EQ(scene_.updateCount, 0u);  // an empty list opens no bracket
    BasicArray<RefPointer<Orvo::Brick>> list;
    list.PushBack(a);
    list.PushBack(b);
    list.PushBack(c);
    scene_.InsertBricks(list, colliding, nullptr, true, 0);
    EXPECT_EQ(scene_.updateCount, 1u);
    ASSERT_EQ(colliding.Size(), 1u);
    EXPECT_EQ(colliding[0].Get(), b.Get());
    EXPECT_TRUE(scene_.Contains(a));
    EXPECT_FALSE(scene_.Contains(b));
    EXPECT_EQ(scene_.primitiveElements.Size(), 2u);
    EXPECT_EQ(test::ElementOf(a)->GetScene(), &scene_);
    EXPECT_EQ(a->GetScene(), &scene_);
    EXPECT_EQ(test::ElementOf(b)->GetScene(), nullptr);

    // Without the physics test nothing collides.
    colliding = BasicArray<RefPointer<Orvo::Brick>>();
    BasicArray<RefPointer<Orvo::Brick>> again;
    again.PushBack(b);
    scene_.InsertBricks(again, colliding, nullptr, false, 0);
    EXPECT_TRUE(colliding.IsEmpty());
    EXPECT_TRUE(scene_.Contains(b));
}

TEST_F(SceneTest, RemoveTakesBricksOutAndCutsConnections) {
    RefPointer<Orvo::Brick> a = NewBrick(0), b = NewBrick(1);
    BasicArray<RefPointer<Orvo::Brick>> list, colliding;
    list.PushBack(a);
    list.PushBack(b);
    scene_.InsertBricks(list, colliding, nullptr, true, 0);
    test::ElementOf(a)->AddConnection(test::ElementOf(b));
    scene_.RemoveBricks({});
    EXPECT_EQ(scene_.updateCount, 1u);
    BasicArray<RefPointer<Orvo::Brick>> out;
    out.PushBack(a);
    scene_.RemoveBricks(out);
    EXPECT_EQ(scene_.updateCount, 2u);
    EXPECT_FALSE(scene_.Contains(a));
    EXPECT_TRUE(scene_.Contains(b));
    EXPECT_EQ(scene_.primitiveElements.Size(), 1u);
    EXPECT_EQ(test::ElementOf(a)->GetScene(), nullptr);
    EXPECT_FALSE(test::ElementOf(b)->IsConnectedTo(test::ElementOf(a)));
}

TEST_F(SceneTest, MoveIsOneChangeAndRollsBackOnCollision) {
    RefPointer<Orvo::Brick> a = NewBrick(0), b = NewBrick(1);
    PrimitiveElement* ea = test::ElementOf(a);
    PrimitiveElement* eb = test::ElementOf(b);
    EXPECT_TRUE(scene_.MoveElements({}, true));
    PlacedElementArray moves;
    moves.PushBack({ea, ScenePlace(5, 0, 0)});
    moves.PushBack({eb, ScenePlace(6, 0, 0)});
    EXPECT_TRUE(scene_.MoveElements(moves, true));
    EXPECT_EQ(scene_.updateCount, 1u);
    EXPECT_TRUE(ea->transformation.IsEqual(ScenePlace(5, 0, 0)));

    collisions_.blockMoves = true;
    PlacedElementArray back;
    back.PushBack({ea, ScenePlace(9, 0, 0)});
    back.PushBack({eb, ScenePlace(9, 9, 0)});
    back.PushBack({ea, ScenePlace(8, 0, 0)});  // listed twice: still ends where it began
    EXPECT_FALSE(scene_.MoveElements(back, true));
    EXPECT_TRUE(ea->transformation.IsEqual(ScenePlace(5, 0, 0)));
    EXPECT_TRUE(eb->transformation.IsEqual(ScenePlace(6, 0, 0)));
    EXPECT_TRUE(scene_.MoveElements(back, false));  // no test asked for
    EXPECT_TRUE(ea->transformation.IsEqual(ScenePlace(8, 0, 0)));
}

}  // namespace
}  // namespace Orvo
