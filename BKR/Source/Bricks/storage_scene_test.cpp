#include "BKR/Source/Bricks/storage_scene.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(StorageScene, ClearEmptiesEverythingBehavioursToo) {
    RefPointer<StorageScene2> scene(new StorageScene2);
    EXPECT_TRUE(scene->bricks.IsEmpty());
    scene->name = u"model";
    RefPointer<StorageScene2::Camera> camera(new StorageScene2::Camera);
    scene->cameras.PushBack(camera);
    scene->camera = camera;
    RefPointer<StorageScene2::Brick> brick(new StorageScene2::Brick(3001));
    RefPointer<StorageScene2::Part> part(new StorageScene2::Part(3001));
    part->brick = brick.Get();
    brick->parts.PushBack(part);
    scene->bricks.PushBack(brick);
    scene->rigidSystems.Resize(1);
    scene->groupSystems.Resize(1);
    scene->buildingInstructions.Resize(1);
    scene->meta.Resize(1);
    scene->behaviors.Resize(1);
    scene->Clear();
    EXPECT_EQ(scene->name.Length(), 0u);
    EXPECT_TRUE(scene->cameras.IsEmpty());
    EXPECT_TRUE(scene->bricks.IsEmpty());
    EXPECT_TRUE(scene->rigidSystems.IsEmpty());
    EXPECT_TRUE(scene->groupSystems.IsEmpty());
    EXPECT_TRUE(scene->buildingInstructions.IsEmpty());
    EXPECT_TRUE(scene->meta.IsEmpty());
    EXPECT_TRUE(scene->behaviors.IsEmpty());
    EXPECT_TRUE(scene->camera.IsNull());
}

TEST(Version, TextForms) {
    const struct {
        Version version;
        const char16_t* text;
    } cases[] = {{Version(5, 0, 0, 0), u"5"},
                 {Version(), u"0"},
                 {Version(1, 0, 2, 0), u"1.0.2"},
                 {Version(5, 1, 0, 0), u"5.1"},
                 {Version(2, 0, 0, 3), u"2.0.0.3"}};
    for (const auto& c : cases) {
        String text;
        ToString(c.version, text);
        EXPECT_EQ(text, String(c.text));
    }
}

TEST(Version, Reading) {
    const struct {
        const char16_t* text;
        bool ok;
        Version version;
    } cases[] = {{u"68", true, Version(68, 0, 0, 0)},
                 {u"1.2x", true, Version(1, 2, 0, 0)},
                 {u"1.2.3.4.5", true, Version(1, 2, 3, 4)},
                 {u"1..2", false, Version(1, 0, 0, 0)}};
    for (const auto& c : cases) {
        Version v;
        std::uint32_t position = 0;
        EXPECT_EQ(FromString(v, String(c.text), position), c.ok) << String(c.text).Length();
        EXPECT_EQ(v, c.version);
    }
}

TEST(Version, Order) {
    EXPECT_TRUE(Version(68, 0, 0, 0) <= Version(68, 0, 0, 0));
    EXPECT_TRUE(Version(68, 0, 0, 0) <= Version(279, 0, 0, 0));
    EXPECT_FALSE(Version(280, 0, 0, 0) <= Version(279, 0, 0, 0));
    EXPECT_TRUE(Version(1, 0, 0, 1) >= Version(1, 0, 0, 0));
    EXPECT_TRUE(Version(1, 0, 0, 1) != Version(1, 0, 0, 0));
}

TEST(Uuid, NilCreatedAndText) {
    Uuid nil;
    EXPECT_FALSE(nil.IsSet());
    String empty;
    ToString(nil, empty);
    EXPECT_EQ(empty.Length(), 0u);
    Uuid made;
    made.Create();
    ASSERT_TRUE(made.IsSet());
    String text(u"x");
    ToString(made, text);
    ASSERT_EQ(text.Length(), 37u);
    Uuid back;
    std::uint32_t position = 1;
    ASSERT_TRUE(FromString(back, text, position));
    EXPECT_EQ(position, 37u);
    EXPECT_EQ(back, made);
    Uuid shortText;
    position = 2;
    EXPECT_FALSE(FromString(shortText, text, position));
    EXPECT_FALSE(shortText.IsSet());
    position = 0;
    EXPECT_FALSE(FromString(shortText, String(u"zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz"), position));
}

}  // namespace
}  // namespace Orvo
