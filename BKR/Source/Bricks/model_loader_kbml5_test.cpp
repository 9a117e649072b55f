#include "BKR/Source/Bricks/model_loader_kbml5.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Bricks/model_saver_kbml5.h"
#include "BKR/Source/Foundation/encodings.h"

namespace Orvo {
namespace {

using S2 = StorageScene2;

struct KBML5Read {
    RefPointer<ModelLoaderKBML5> loader{new ModelLoaderKBML5};
    RefPointer<S2> scene{new S2};
    bool ok = false;
    std::u16string Texts() const {
        String all;
        for (const RefPointer<ModelLoader::Error>& error : loader->errors) {
            error->GetText(all);
            all.Append(u'\n');
        }
        return std::u16string(all.CStr(), all.Length());
    }
};

KBML5Read KBML5ReadText(const std::string& body, const char* root = "<KBML versionMajor=\"5\">") {
    KBML5Read read;
    std::string text = std::string(root) + body + "</KBML>";
    if (std::string(root).rfind("<KBML", 0) != 0) text = std::string(root) + body;
    read.ok = read.loader->Load(AString(text.c_str()), *read.scene, 0);
    return read;
}

TEST(ModelLoaderKBML5, RootChecks) {
    const KBML5Read wrongRoot = KBML5ReadText("<Bricks/></Other>", "<Other>");
    EXPECT_FALSE(wrongRoot.ok);
    EXPECT_EQ(wrongRoot.loader->errorMask, ModelLoader::kContentError);
    EXPECT_EQ(wrongRoot.Texts(), u"unknown error detail missingKBMLTag\n");

    const KBML5Read minor = KBML5ReadText("<Bricks/>", "<KBML versionMajor=\"5\" versionMinor=\"1\">");
    EXPECT_FALSE(minor.ok);
    EXPECT_EQ(minor.Texts(), u"versionError expected Version 5 actual Version 5.1\n");

    const KBML5Read noMajor = KBML5ReadText("<Bricks/>", "<KBML>");
    EXPECT_EQ(noMajor.Texts(), u"versionError expected Version 5 actual Version 0\n");

    const KBML5Read notXml = KBML5ReadText("", "<<<not xml");
    EXPECT_FALSE(notXml.ok);
    EXPECT_EQ(notXml.loader->errorMask, ModelLoader::kParserError);

    const KBML5Read noBricks = KBML5ReadText("<Cameras/>");
    EXPECT_FALSE(noBricks.ok);
    EXPECT_TRUE(noBricks.loader->errors.IsEmpty());

    EXPECT_TRUE(KBML5ReadText("<Bricks/>").ok);
}

TEST(ModelLoaderKBML5, PartValues) {
    const KBML5Read read = KBML5ReadText(
        "<Bricks><Brick refID=\"0\" designID=\"1\">"
        "<Part refID=\"0\" designID=\"2\" materials=\"21,,26\" decoration=\"5,7\">"
        "<Bone refID=\"0\" transformation=\"1,0,0,0,1,0,0,0,1\"/>"
        "<Bone refID=\"1\" angle=\"90\" a=\"0,1,0\" t=\"1,2,3\"/></Part>"
        "<Part refID=\"1\" designID=\"3\" materials=\"4\"/></Brick></Bricks>");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.Texts(), u"partError error detail wrongMaterial design id 2\n");
    ASSERT_EQ(read.scene->bricks.Size(), 1u);
    const S2::Part& part = *read.scene->bricks[0]->parts[0];
    ASSERT_EQ(part.materials.Size(), 3u);
    EXPECT_EQ(part.materials[1], 0u);
    EXPECT_EQ(part.materials[2], 26u);
    ASSERT_EQ(part.decoration.Size(), 3u);
    EXPECT_EQ(part.decoration[0], 0u);
    EXPECT_EQ(part.decoration[2], 7u);
    EXPECT_TRUE(read.scene->bricks[0]->parts[1]->decoration.IsEmpty());
    const Matrix3D& nine = part.bones[0]->transformation;
    EXPECT_EQ(nine[12], 0.0f);
    EXPECT_EQ(nine[15], 1.0f);
    const Matrix3D& turned = part.bones[1]->transformation;
    EXPECT_NEAR(turned[0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::abs(turned[2]), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(turned[13], 2.0f);
    EXPECT_FLOAT_EQ(turned[14], 3.0f);
}

TEST(ModelLoaderKBML5, BadRecordsRecordTheirErrors) {
    const KBML5Read read = KBML5ReadText(
        "<Cameras><Camera/><Camera refID=\"1\"/><Camera refID=\"1\"/></Cameras>"
        "<Bricks cameraRef=\"9\"><Brick refID=\"0\"/><Brick refID=\"1\" designID=\"2\"><Part refID=\"0\" "
        "designID=\"2\"/>"
        "</Brick></Bricks>");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.Texts(),
              u"cameraError error detail missingRefID\n"
              u"cameraError error detail reusedRefID\n"
              u"cameraError error detail nonExistingCamera\n"
              u"brickError error detail missingDesignID\n"
              u"partError error detail missingMaterial design id 2\n");
}

TEST(ModelLoaderKBML5, JointsAndFlags) {
    const std::string body =
        "<Bricks/><RigidSystems><RigidSystem><Rigid refID=\"0\"/><Rigid refID=\"1\"/>"
        "<Joint type=\"ball\"><RigidRef a=\"1,0,0\"/><RigidRef rigidRef=\"1\" t=\"1,2,3\"/><RigidRef "
        "rigidRef=\"0\"/></Joint>"
        "<Joint type=\"slider\"/></RigidSystem></RigidSystems>";
    const KBML5Read read = KBML5ReadText(body);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.Texts(), u"jointError\n");
    ASSERT_EQ(read.scene->rigidSystems[0].joints.Size(), 1u);
    const S2::Joint& joint = read.scene->rigidSystems[0].joints[0];
    EXPECT_TRUE(joint.rigid1.IsNull());
    EXPECT_EQ(joint.a1.x, 1.0f);
    EXPECT_EQ(joint.rigid2.Get(), read.scene->rigidSystems[0].rigids[1].Get());
    EXPECT_EQ(joint.t2.z, 3.0f);

    KBML5Read noJoints;
    const std::string text = "<KBML versionMajor=\"5\">" + body + "</KBML>";
    EXPECT_TRUE(noJoints.loader->Load(AString(text.c_str()), *noJoints.scene, 1));
    EXPECT_TRUE(noJoints.loader->errors.IsEmpty());
    EXPECT_TRUE(noJoints.scene->rigidSystems[0].joints.IsEmpty());
    EXPECT_EQ(noJoints.scene->rigidSystems[0].rigids.Size(), 2u);
}

TEST(ModelLoaderKBML5, WriteReadWriteKeepsTheBytes) {
    RefPointer<S2> scene(new S2);
    scene->name = u"tab\there & \"there\"\nline";
    RefPointer<S2::Camera> camera(new S2::Camera);
    camera->name = u"cam";
    camera->distance = 12.5f;
    scene->cameras.PushBack(camera);
    scene->camera = camera;
    RefPointer<S2::Brick> brick(new S2::Brick(100));
    brick->itemNos = u"\x00e9t\x00e9";
    brick->uuid.Create();
    RefPointer<S2::Part> part(new S2::Part(200));
    part->materials.PushBack(21);
    part->materials.PushBack(26);
    part->decoration.PushBack(0);
    part->decoration.PushBack(5);
    part->brick = brick.Get();
    part->behaviors.PushBack({u"glow", {}});
    part->behaviors[0].attributes.PushBack({u"k", u"v"});
    RefPointer<S2::Bone> bone(new S2::Bone);
    bone->part = part.Get();
    bone->transformation[12] = 0.1f;
    part->bones.PushBack(bone);
    brick->parts.PushBack(part);
    scene->bricks.PushBack(brick);
    RefPointer<S2::Rigid> rigid(new S2::Rigid);
    rigid->bones.PushBack(bone);
    scene->rigidSystems.Resize(1);
    scene->rigidSystems[0].rigids.PushBack(rigid);
    S2::Joint joint;
    joint.rigid1 = rigid;
    joint.type = 0;
    scene->rigidSystems[0].joints.PushBack(joint);
    RefPointer<S2::Group> group(new S2::Group);
    group->partRefs.PushBack(part);
    group->groups.PushBack(RefPointer<S2::Group>(new S2::Group));
    scene->groupSystems.Resize(1);
    scene->groupSystems[0].groups.PushBack(group);
    RefPointer<S2::BIStep> step(new S2::BIStep);
    step->exploded = true;
    step->events.PushBack(RefPointer<S2::BIEvent>(new S2::BIPart(part)));
    scene->buildingInstructions.Resize(1);
    scene->buildingInstructions[0].events.PushBack(RefPointer<S2::BIEvent>(new S2::BICamera(camera)));
    scene->buildingInstructions[0].events.PushBack(RefPointer<S2::BIEvent>(step.Get()));
    S2::Meta meta;
    meta.name = u"Application";
    meta.attributes.PushBack({u"name", u"\x00fc"});
    meta.text = u"note";
    scene->meta.PushBack(meta);

    RefPointer<ModelSaverKBML5> saver(new ModelSaverKBML5);
    saver->BuildText(*scene);
    const AString first = ToUTF8(saver->text);
    RefPointer<ModelLoaderKBML5> loader(new ModelLoaderKBML5);
    RefPointer<S2> again(new S2);
    ASSERT_TRUE(loader->Load(first, *again, 0));
    EXPECT_TRUE(loader->errors.IsEmpty());
    EXPECT_EQ(std::u16string(again->name.CStr()), std::u16string(scene->name.CStr()));
    EXPECT_TRUE(again->bricks[0]->uuid == brick->uuid);
    saver->BuildText(*again);
    const AString second = ToUTF8(saver->text);
    EXPECT_EQ(std::string(second.CStr(), second.Length()), std::string(first.CStr(), first.Length()));
}

TEST(ModelLoaderKBML5, ReusedReaderStartsClean) {
    RefPointer<ModelLoaderKBML5> loader(new ModelLoaderKBML5);
    RefPointer<S2> scene(new S2);
    EXPECT_TRUE(loader->Load(
        AString("<KBML versionMajor=\"5\"><Meta><BrickSet version=\"68\"/></Meta><Bricks/></KBML>"), *scene,
        0));
    EXPECT_EQ(loader->version.parts[0], 68u);
    EXPECT_TRUE(loader->Load(AString("<KBML versionMajor=\"5\"><Bricks/></KBML>"), *scene, 0));
    EXPECT_EQ(loader->version.parts[0], 0u);
    EXPECT_TRUE(scene->meta.IsEmpty());
}

TEST(ModelLoaderKBML5, RenamingsAndUpgradesByBrickSetVersion) {
    KBML5Upgrades table;
    table.renamings.PushBack({10, 11});
    table.lowered.PushBack(11);
    table.corrections.PushBack({11, 0.0f, 1.0f, 0.0f});
    const struct {
        const char* version;
        float y;
        float z;
    } cases[] = {
        {"", 0.0f, 0.0f}, {"0", 0.0f, 0.0f}, {"68", 1.0f, -0.4f}, {"100", 1.0f, 0.0f}, {"300", 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::string text = "<KBML versionMajor=\"5\"><Meta>";
        if (c.version[0] != 0) text += std::string("<BrickSet version=\"") + c.version + "\"/>";
        text +=
            "</Meta><Bricks><Brick refID=\"0\" designID=\"10\"><Part refID=\"0\" designID=\"10\" "
            "materials=\"1\">"
            "<Bone refID=\"0\"/></Part></Brick></Bricks></KBML>";
        RefPointer<ModelLoaderKBML5> loader(new ModelLoaderKBML5);
        loader->upgrades = &table;
        RefPointer<S2> scene(new S2);
        ASSERT_TRUE(loader->Load(AString(text.c_str()), *scene, 0));
        EXPECT_EQ(scene->bricks[0]->designID, 11u);
        const S2::Part& part = *scene->bricks[0]->parts[0];
        EXPECT_EQ(part.designID, 11u);
        EXPECT_FLOAT_EQ(part.bones[0]->transformation[13], c.y);
        EXPECT_FLOAT_EQ(part.bones[0]->transformation[14], c.z);
    }
}

}  // namespace
}  // namespace Orvo
