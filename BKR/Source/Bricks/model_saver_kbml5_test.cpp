#include "BKR/Source/Bricks/model_saver_kbml5.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Storage/file.h"
#include "BKR/Source/Storage/storage_testutil.h"

namespace Orvo {
namespace {

using S2 = StorageScene2;

std::string KBML5SaverText(S2& scene) {
    RefPointer<ModelSaverKBML5> saver(new ModelSaverKBML5);
    saver->BuildText(scene);
    const AString bytes = ToUTF8(saver->text);
    return std::string(bytes.CStr(), bytes.Length());
}

const char kKBML5Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n";

TEST(ModelSaverKBML5, EmptySceneIsFiveLines) {
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    EXPECT_EQ(KBML5SaverText(scene), std::string(kKBML5Declaration) +
                                         "<KBML versionMajor=\"5\" versionMinor=\"0\">\r\n"
                                         "  <Bricks>\r\n"
                                         "  </Bricks>\r\n"
                                         "</KBML>\r\n");
}

RefPointer<S2::Part> KBML5SaverBrick(S2& scene, std::uint32_t brickID, std::uint32_t partID) {
    RefPointer<S2::Brick> brick(new S2::Brick(brickID));
    RefPointer<S2::Part> part(new S2::Part(partID));
    part->brick = brick.Get();
    brick->parts.PushBack(part);
    RefPointer<S2::Bone> bone(new S2::Bone);
    bone->part = part.Get();
    part->bones.PushBack(bone);
    scene.bricks.PushBack(brick);
    return part;
}

TEST(ModelSaverKBML5, BrickExampleIsSixLines) {
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    KBML5SaverBrick(scene, 100, 200)->materials.PushBack(21);
    EXPECT_EQ(KBML5SaverText(scene),
              std::string(kKBML5Declaration) +
                  "<KBML versionMajor=\"5\" versionMinor=\"0\">\r\n"
                  "  <Bricks>\r\n"
                  "    <Brick refID=\"0\" designID=\"100\">\r\n"
                  "      <Part refID=\"0\" designID=\"200\" materials=\"21\">\r\n"
                  "        <Bone refID=\"0\" transformation=\"1,0,0,0,1,0,0,0,1,0,0,0\">\r\n"
                  "        </Bone>\r\n"
                  "      </Part>\r\n"
                  "    </Brick>\r\n"
                  "  </Bricks>\r\n"
                  "</KBML>\r\n");
}

TEST(ModelSaverKBML5, FloatsAndDecorations) {
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    RefPointer<S2::Part> part = KBML5SaverBrick(scene, 1, 2);
    part->bones[0]->transformation[12] = 0.000001f;
    part->bones[0]->transformation[13] = 0.5f;
    part->bones[0]->transformation[14] = 100.0f;
    part->decoration.PushBack(0);
    part->decoration.PushBack(5);
    part->decoration.PushBack(7);
    RefPointer<S2::Part> placeholder = KBML5SaverBrick(scene, 3, 4);
    placeholder->decoration.PushBack(0);
    const std::string text = KBML5SaverText(scene);
    EXPECT_NE(text.find("transformation=\"1,0,0,0,1,0,0,0,1,0,0.5,100\""), std::string::npos);
    EXPECT_NE(text.find("materials=\"\" decoration=\"5,7\">"), std::string::npos);
    EXPECT_NE(text.find("<Part refID=\"1\" designID=\"4\" materials=\"\">"), std::string::npos);
}

TEST(ModelSaverKBML5, UnnamedInstructionsAreNumbered) {
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    RefPointer<S2::Part> part = KBML5SaverBrick(scene, 1, 2);
    for (const char16_t* name : {u"", u"named", u"", u""}) {
        S2::BI instruction;
        instruction.name = name;
        if (name[0] != 0 || scene.buildingInstructions.Size() != 3)
            instruction.events.PushBack(RefPointer<S2::BIEvent>(new S2::BIStep));
        scene.buildingInstructions.PushBack(instruction);
    }
    const std::string text = KBML5SaverText(scene);
    EXPECT_NE(text.find("<BuildingInstruction name=\"BuildingGuide1\">"), std::string::npos);
    EXPECT_NE(text.find("<BuildingInstruction name=\"named\">"), std::string::npos);
    EXPECT_NE(text.find("<BuildingInstruction name=\"BuildingGuide2\">"), std::string::npos);
    EXPECT_EQ(text.find("BuildingGuide3"), std::string::npos);
}

TEST(ModelSaverKBML5, ReferencesToUnwrittenRecordsAreLeftOut) {
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    RefPointer<S2::Part> written = KBML5SaverBrick(scene, 1, 2);
    RefPointer<S2::Part> loose(new S2::Part(9));
    RefPointer<S2::Bone> looseBone(new S2::Bone);
    RefPointer<S2::Rigid> looseRigid(new S2::Rigid);
    RefPointer<S2::Rigid> rigid(new S2::Rigid);
    rigid->bones.PushBack(looseBone);
    rigid->bones.PushBack(written->bones[0]);
    scene.rigidSystems.Resize(1);
    scene.rigidSystems[0].rigids.PushBack(rigid);
    S2::Joint joint;
    joint.rigid1 = looseRigid;
    joint.rigid2 = rigid;
    scene.rigidSystems[0].joints.PushBack(joint);
    scene.buildingInstructions.Resize(1);
    RefPointer<S2::BIStep> step(new S2::BIStep);
    step->events.PushBack(RefPointer<S2::BIEvent>(new S2::BIPart(loose)));
    step->events.PushBack(RefPointer<S2::BIEvent>(new S2::BIPart(written)));
    scene.buildingInstructions[0].events.PushBack(RefPointer<S2::BIEvent>(step.Get()));
    const std::string text = KBML5SaverText(scene);
    EXPECT_NE(text.find("boneRefs=\"0\"/>"), std::string::npos);
    EXPECT_NE(text.find("<RigidRef a=\"0,1,0\""), std::string::npos);
    EXPECT_NE(text.find("<RigidRef rigidRef=\"0\" a="), std::string::npos);
    EXPECT_NE(text.find("<PartRef partRef=\"0\"/>"), std::string::npos);
    EXPECT_EQ(text.find("<PartRef partRef=\"0\"/>", text.find("<PartRef") + 1), std::string::npos);
}

TEST(ModelSaverKBML5, EscapeKeepsEveryCharacterReadable) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"a&b<c>d'e\"f", u"a&amp;b&lt;c&gt;d&apos;e&quot;f"},
        {u"tab\tlf\ncr\r", u"tab&#9;lf&#10;cr&#13;"},
        {u"bell\x07"
         u"end\xFFFF",
         u"bellend"},
        {u"\xD83D\xDE00 lone \xD83D!", u"\xD83D\xDE00 lone !"},
    };
    for (const auto& c : cases) {
        const String escaped = KBML5Escape(String(c.in));
        EXPECT_EQ(std::u16string(escaped.CStr(), escaped.Length()), std::u16string(c.out));
    }
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    S2::Meta good;
    good.name = u"Application";
    good.attributes.PushBack({u"name", u"x\ty"});
    good.attributes.PushBack({u"1bad", u"z"});
    S2::Meta bad;
    bad.name = u"no name";
    scene.meta.PushBack(good);
    scene.meta.PushBack(bad);
    const std::string text = KBML5SaverText(scene);
    EXPECT_NE(text.find("    <Application name=\"x&#9;y\"/>\r\n  </Meta>"), std::string::npos);
}

class ModelSaverKBML5Files : public test::MemoryTreeTest {};

TEST_F(ModelSaverKBML5Files, SaveReplacesTheFileWhole) {
    {
        RefPointer<File> old = memory_->OpenFile(u"model.kbml", OpenMode::kWrite, true, nullptr);
        ASSERT_FALSE(old.IsNull());
        std::string longer(4000, 'x');
        ASSERT_TRUE(old->LockedWrite(longer.size(), longer.data()));
    }
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    RefPointer<ModelSaverKBML5> saver(new ModelSaverKBML5);
    ASSERT_TRUE(saver->Save(Path(u"model.kbml", memory_.Get()), scene));
    EXPECT_FALSE(memory_->Exists(u"model.kbml.saving"));
    RefPointer<File> file = memory_->OpenFile(u"model.kbml", OpenMode::kRead, false, nullptr);
    ASSERT_FALSE(file.IsNull());
    std::string bytes(file->GetSize(), '\0');
    ASSERT_TRUE(file->LockedRead(bytes.size(), bytes.data()));
    EXPECT_EQ(bytes, KBML5SaverText(scene));
}

TEST_F(ModelSaverKBML5Files, OpenFailureNamesThePath) {
    RefPointer<S2> sceneHolder(new S2);
    S2& scene = *sceneHolder;
    RefPointer<ModelSaverKBML5> saver(new ModelSaverKBML5);
    EXPECT_FALSE(saver->Save(Path(u"", memory_.Get()), scene));
    EXPECT_EQ(std::u16string(saver->message.CStr()).rfind(u"Unable to open file: ", 0), 0u);
}

}  // namespace
}  // namespace Orvo
