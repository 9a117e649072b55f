#include "BKR/Source/Bricks/model_loader_storage_scene.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

using S1 = StorageScene;
using S2 = StorageScene2;

// A loader whose parse hands over a prepared version-1 scene, or fails.
class ScriptedStorageSceneLoader : public ModelLoaderStorageScene {
public:
    bool Parse(const AString&, StorageScene& source, std::uint32_t) override {
        if (!prepared) return false;
        source.name = prepared->name;
        source.cameras = prepared->cameras;
        source.camera = prepared->camera;
        source.models = prepared->models;
        source.buildingInstructions = prepared->buildingInstructions;
        source.meta = prepared->meta;
        return true;
    }
    RefPointer<StorageScene> prepared;
};

Matrix3D StorageSceneTranslation(float x, float y, float z) {
    Matrix3D m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

RefPointer<S1::Part> StorageScenePart(S1::Rigid& group, std::uint32_t designID,
                                      const char16_t* itemNos = u"") {
    RefPointer<S1::Part> part(new S1::Part);
    part->designID = designID;
    part->itemNos = itemNos;
    group.parts.PushBack(part);
    return part;
}

RefPointer<S1::Rigid> StorageSceneGroup(S1::Model& model) {
    RefPointer<S1::Rigid> group(new S1::Rigid);
    model.rigids.PushBack(group);
    return group;
}

TEST(ModelLoaderStorageScene, AssemblyPartsShareOneBrick) {
    S1 source;
    source.models.Resize(1);
    RefPointer<S1::Rigid> group = StorageSceneGroup(source.models[0]);
    RefPointer<S1::Assembly> assembly(new S1::Assembly(900));
    RefPointer<S1::Part> a = StorageScenePart(*group, 10, u"first");
    RefPointer<S1::Part> b = StorageScenePart(*group, 11, u"second");
    a->assembly = assembly;
    b->assembly = assembly;
    StorageScenePart(*group, 12);
    RefPointer<ScriptedStorageSceneLoader> loader(new ScriptedStorageSceneLoader);
    S2 target;
    loader->Convert(source, target);
    ASSERT_EQ(target.bricks.Size(), 2u);
    EXPECT_EQ(target.bricks[0]->designID, 900u);
    EXPECT_EQ(std::u16string(target.bricks[0]->itemNos.CStr()), u"first");
    ASSERT_EQ(target.bricks[0]->parts.Size(), 2u);
    EXPECT_EQ(target.bricks[0]->parts[0]->designID, 10u);
    EXPECT_EQ(target.bricks[0]->parts[1]->designID, 11u);
    EXPECT_EQ(target.bricks[0]->parts[1]->bones.Size(), 1u);
    EXPECT_EQ(target.bricks[1]->designID, 12u);
    ASSERT_EQ(target.rigidSystems.Size(), 1u);
    EXPECT_EQ(target.rigidSystems[0].rigids[0]->bones.Size(), 3u);
}

TEST(ModelLoaderStorageScene, FlexBecomesOnePartWithABonePerControlPoint) {
    S1 source;
    source.models.Resize(1);
    RefPointer<S1::Rigid> g1 = StorageSceneGroup(source.models[0]);
    RefPointer<S1::Rigid> g2 = StorageSceneGroup(source.models[0]);
    g2->transformation = StorageSceneTranslation(100, 0, 0);
    RefPointer<S1::Flex> flex(new S1::Flex(500));
    RefPointer<S1::Assembly> assembly(new S1::Assembly(900));
    RefPointer<S1::Part> p2 = StorageScenePart(*g1, 1);
    RefPointer<S1::Part> p0 = StorageScenePart(*g2, 1);
    RefPointer<S1::Part> p1 = StorageScenePart(*g2, 1);
    p0->transformation = StorageSceneTranslation(0, 5, 0);
    for (S1::Part* p : {p2.Get(), p0.Get(), p1.Get()}) {
        p->flex = flex;
        p->assembly = assembly;
    }
    flex->parts.PushBack(p0.Get());
    flex->parts.PushBack(p1.Get());
    flex->parts.PushBack(p2.Get());
    RefPointer<ScriptedStorageSceneLoader> loader(new ScriptedStorageSceneLoader);
    S2 target;
    loader->Convert(source, target);
    // The element's part goes into the assembly's brick.
    ASSERT_EQ(target.bricks.Size(), 1u);
    EXPECT_EQ(target.bricks[0]->designID, 900u);
    ASSERT_EQ(target.bricks[0]->parts.Size(), 1u);
    S2::Part* part = target.bricks[0]->parts[0];
    EXPECT_EQ(part->designID, 500u);
    ASSERT_EQ(part->bones.Size(), 3u);
    const S2::RigidSystem& system = target.rigidSystems[0];
    ASSERT_EQ(system.rigids[0]->bones.Size(), 1u);
    ASSERT_EQ(system.rigids[1]->bones.Size(), 2u);
    EXPECT_EQ(system.rigids[0]->bones[0].Get(), part->bones[2].Get());
    EXPECT_EQ(system.rigids[1]->bones[0].Get(), part->bones[0].Get());
    EXPECT_EQ(system.rigids[1]->bones[1].Get(), part->bones[1].Get());
    // The part's placement first, then its group's.
    EXPECT_FLOAT_EQ(part->bones[0]->transformation[12], 100.0f);
    EXPECT_FLOAT_EQ(part->bones[0]->transformation[13], 5.0f);
    EXPECT_EQ(part->bones[1]->part, part);
}

TEST(ModelLoaderStorageScene, ControlPointClaimedTwiceSkipsTheEarlierBone) {
    S1 source;
    source.models.Resize(1);
    RefPointer<S1::Rigid> group = StorageSceneGroup(source.models[0]);
    RefPointer<S1::Flex> flex(new S1::Flex(500));
    RefPointer<S1::Part> earlier = StorageScenePart(*group, 1);
    RefPointer<S1::Part> later = StorageScenePart(*group, 1);
    earlier->flex = flex;
    later->flex = flex;
    flex->parts.PushBack(later.Get());
    RefPointer<ScriptedStorageSceneLoader> loader(new ScriptedStorageSceneLoader);
    S2 target;
    loader->Convert(source, target);
    ASSERT_EQ(target.bricks.Size(), 1u);
    S2::Part* part = target.bricks[0]->parts[0];
    ASSERT_EQ(part->bones.Size(), 1u);
    ASSERT_EQ(target.rigidSystems[0].rigids[0]->bones.Size(), 1u);
    EXPECT_EQ(target.rigidSystems[0].rigids[0]->bones[0].Get(), part->bones[0].Get());
}

TEST(ModelLoaderStorageScene, DecorationsBySurface) {
    S1 source;
    source.models.Resize(1);
    RefPointer<S1::Rigid> group = StorageSceneGroup(source.models[0]);
    RefPointer<S1::Part> decorated = StorageScenePart(*group, 1);
    decorated->decorations.PushBack({2, 7});
    decorated->decorations.PushBack({1, 5});
    decorated->materials.PushBack(21);
    StorageScenePart(*group, 2);
    RefPointer<ScriptedStorageSceneLoader> loader(new ScriptedStorageSceneLoader);
    S2 target;
    loader->Convert(source, target);
    const BasicArray<std::uint32_t>& decoration = target.bricks[0]->parts[0]->decoration;
    ASSERT_EQ(decoration.Size(), 3u);
    EXPECT_EQ(decoration[0], 0u);
    EXPECT_EQ(decoration[1], 5u);
    EXPECT_EQ(decoration[2], 7u);
    EXPECT_EQ(target.bricks[0]->parts[0]->materials.Size(), 1u);
    EXPECT_TRUE(target.bricks[1]->parts[0]->decoration.IsEmpty());
}

TEST(ModelLoaderStorageScene, StepsAndPartEvents) {
    S1 source;
    source.models.Resize(1);
    RefPointer<S1::Rigid> group = StorageSceneGroup(source.models[0]);
    RefPointer<S1::Flex> flex(new S1::Flex(500));
    RefPointer<S1::Part> f0 = StorageScenePart(*group, 1);
    RefPointer<S1::Part> f1 = StorageScenePart(*group, 1);
    f0->flex = flex;
    f1->flex = flex;
    flex->parts.PushBack(f0.Get());
    flex->parts.PushBack(f1.Get());
    RefPointer<S1::Part> plain = StorageScenePart(*group, 2);
    RefPointer<S1::Part> unplaced(new S1::Part);

    RefPointer<S2::Camera> camera(new S2::Camera);
    RefPointer<S1::BIStep> step(new S1::BIStep);
    step->camera = camera;
    step->exploded = true;
    step->steps.PushBack(RefPointer<S1::BIStep>(new S1::BIStep));
    step->steps.PushBack(RefPointer<S1::BIStep>(new S1::BIStep));
    for (S1::Part* p : {f0.Get(), plain.Get(), f1.Get(), unplaced.Get()})
        step->parts.PushBack({p, false, Matrix3D()});
    source.buildingInstructions.Resize(1);
    source.buildingInstructions[0].name = u"bi";
    source.buildingInstructions[0].camera = camera;
    source.buildingInstructions[0].steps.PushBack(step);

    RefPointer<ScriptedStorageSceneLoader> loader(new ScriptedStorageSceneLoader);
    S2 target;
    loader->Convert(source, target);
    ASSERT_EQ(target.buildingInstructions.Size(), 1u);
    const BasicArray<RefPointer<S2::BIEvent>>& events = target.buildingInstructions[0].events;
    ASSERT_EQ(events.Size(), 2u);
    EXPECT_EQ(events[0]->kind, 1u);
    ASSERT_EQ(events[1]->kind, 0u);
    const auto* converted = dynamic_cast<const S2::BIStep*>(events[1].Get());
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->exploded);
    // Sub-steps first, then one event for the flexible element and one for the plain part.
    ASSERT_EQ(converted->events.Size(), 4u);
    EXPECT_EQ(converted->events[0]->kind, 0u);
    EXPECT_EQ(converted->events[1]->kind, 0u);
    EXPECT_EQ(converted->events[2]->kind, 2u);
    EXPECT_EQ(converted->events[3]->kind, 2u);
    EXPECT_EQ(dynamic_cast<const S2::BIPart*>(converted->events[3].Get())->part->designID, 2u);
}

TEST(ModelLoaderStorageScene, JointSidesLookUpTheirOwnModel) {
    S1 source;
    source.models.Resize(2);
    RefPointer<S1::Rigid> a = StorageSceneGroup(source.models[0]);
    RefPointer<S1::Rigid> b = StorageSceneGroup(source.models[0]);
    RefPointer<S1::Rigid> other = StorageSceneGroup(source.models[1]);
    S1::Joint inside;
    inside.rigid1 = a;
    inside.rigid2 = b;
    inside.type = 7;
    inside.t2 = Vector3(1, 2, 3);
    S1::Joint across;
    across.rigid1 = a;
    across.rigid2 = other;
    across.type = 0;
    source.models[0].joints.PushBack(inside);
    source.models[0].joints.PushBack(across);
    RefPointer<ScriptedStorageSceneLoader> loader(new ScriptedStorageSceneLoader);
    S2 target;
    loader->Convert(source, target);
    ASSERT_EQ(target.rigidSystems.Size(), 2u);
    const BasicArray<S2::Joint>& joints = target.rigidSystems[0].joints;
    ASSERT_EQ(joints.Size(), 2u);
    EXPECT_EQ(joints[0].rigid1.Get(), target.rigidSystems[0].rigids[0].Get());
    EXPECT_EQ(joints[0].rigid2.Get(), target.rigidSystems[0].rigids[1].Get());
    EXPECT_EQ(joints[0].type, 1u);
    EXPECT_FLOAT_EQ(joints[0].t2.z, 3.0f);
    EXPECT_TRUE(joints[1].rigid2.IsNull());
    EXPECT_EQ(joints[1].type, 0u);
}

TEST(ModelLoaderStorageScene, LoadReplacesTheTargetAndAFailedParseKeepsIt) {
    RefPointer<ScriptedStorageSceneLoader> loader(new ScriptedStorageSceneLoader);
    RefPointer<S2> target(new S2);
    target->bricks.PushBack(RefPointer<S2::Brick>(new S2::Brick(77)));
    target->rigidSystems.Resize(1);
    EXPECT_FALSE(loader->Load(AString("x"), *target, 0));
    EXPECT_EQ(target->bricks.Size(), 1u);

    loader->prepared = new StorageScene;
    loader->prepared->models.Resize(1);
    RefPointer<S1::Rigid> group = StorageSceneGroup(loader->prepared->models[0]);
    StorageScenePart(*group, 3);
    EXPECT_TRUE(loader->Load(AString("x"), *target, 0));
    ASSERT_EQ(target->bricks.Size(), 1u);
    EXPECT_EQ(target->bricks[0]->designID, 3u);
    EXPECT_EQ(target->rigidSystems.Size(), 1u);
}

}  // namespace
}  // namespace Orvo
