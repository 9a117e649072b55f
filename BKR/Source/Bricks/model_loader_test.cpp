#include "BKR/Source/Bricks/model_loader.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orvo {
namespace {

std::u16string ModelLoaderErrorText(const ModelLoader::Error& error) {
    String text;
    error.GetText(text);
    return std::u16string(text.CStr(), text.Length());
}

TEST(ModelLoaderError, Texts) {
    RefPointer<StorageScene2::Part> part(new StorageScene2::Part(100));
    const struct {
        std::function<ModelLoader::Error*()> make;
        std::uint32_t kind;
        const char16_t* text;
    } cases[] = {
        {[] { return new ModelLoader::VersionError(Version(5, 0, 0, 0), Version(4, 0, 0, 0)); }, 2,
         u"versionError expected Version 5 actual Version 4"},
        {[] { return new ModelLoader::VersionError(Version(5, 0, 0, 0), Version(5, 1, 0, 0)); }, 2,
         u"versionError expected Version 5 actual Version 5.1"},
        {[] { return new ModelLoader::JointError(3); }, 4, u"jointError"},
        {[] { return new ModelLoader::CameraError(0); }, 8, u"cameraError error detail nonExistingCamera"},
        {[] { return new ModelLoader::CameraError(3); }, 8, u"cameraError error detail unknown"},
        {[] { return new ModelLoader::BrickError(2); }, 16, u"brickError error detail missingDesignID"},
        {[&] { return new ModelLoader::PartError(part, 4); }, 32,
         u"partError error detail wrongMaterial design id 100"},
        {[] { return new ModelLoader::PartError(nullptr, 4); }, 32, u"partError error detail wrongMaterial"},
        {[] { return new ModelLoader::PartError(nullptr, 9); }, 32, u"partError error detail misc"},
        {[] { return new ModelLoader::PartError(nullptr, 10); }, 32, u"partError error detail unknown"},
        {[] { return new ModelLoader::BoneError(1); }, 64, u"boneError error detail reusedRefID"},
        {[] { return new ModelLoader::RigidError(0); }, 128, u"rigidError error detail missingRefID"},
        {[] { return new ModelLoader::RigidError(2); }, 128, u"rigidError error detail unknown"},
        {[] { return new ModelLoader::BIError(1); }, 256, u"biError error detail nonExistingPart"},
        {[] { return new ModelLoader::ParserError; }, 512, u"parserError"},
        {[] { return new ModelLoader::ContentError(1); }, 1024, u"unknown error detail missingKBMLTag"},
        {[] { return new ModelLoader::ContentError(0); }, 1024, u"unknown error detail empty"},
    };
    for (const auto& c : cases) {
        RefPointer<ModelLoader::Error> error(c.make());
        EXPECT_EQ(error->kind, c.kind);
        EXPECT_EQ(ModelLoaderErrorText(*error), std::u16string(c.text));
    }
}

TEST(ModelLoaderError, DescriptionFollowsTheKindWord) {
    RefPointer<ModelLoader::Error> brick(new ModelLoader::BrickError(0));
    brick->description = u"x";
    EXPECT_EQ(ModelLoaderErrorText(*brick), u"brickError Description: x error detail missingRefID");
    RefPointer<ModelLoader::Error> version(
        new ModelLoader::VersionError(Version(5, 0, 0, 0), Version(4, 0, 0, 0)));
    version->description = u"x";
    EXPECT_EQ(ModelLoaderErrorText(*version),
              u"versionError Description: x expected Version 5 actual Version 4");
    RefPointer<ModelLoader::Error> parser(new ModelLoader::ParserError);
    parser->description = u"x";
    EXPECT_EQ(ModelLoaderErrorText(*parser), u"parserError Description: x");
}

TEST(ModelLoaderError, GetTextAppends) {
    RefPointer<ModelLoader::Error> error(new ModelLoader::ParserError);
    String text(u"before ");
    error->GetText(text);
    EXPECT_EQ(std::u16string(text.CStr(), text.Length()), u"before parserError");
}

TEST(ModelLoaderError, PartErrorKeepsItsPartAlive) {
    StorageScene2::Part* raw = new StorageScene2::Part(7);
    RefPointer<StorageScene2::Part> part(raw);
    RefPointer<ModelLoader::Error> error(new ModelLoader::PartError(raw, 0));
    part = nullptr;
    EXPECT_EQ(raw->RefCount(), 1);
    EXPECT_EQ(ModelLoaderErrorText(*error), u"partError error detail missingRefID design id 7");
}

class ModelLoaderForTest : public ModelLoader {
public:
    bool Load(const AString&, StorageScene2&, std::uint32_t) override { return false; }
};

TEST(ModelLoader, RecordKeepsOrderAndOrsTheMask) {
    RefPointer<ModelLoaderForTest> loader(new ModelLoaderForTest);
    EXPECT_TRUE(loader->errors.IsEmpty());
    EXPECT_EQ(loader->errorMask, 0u);
    loader->Record(new ModelLoader::BrickError(0));
    loader->Record(new ModelLoader::ParserError);
    loader->Record(new ModelLoader::BrickError(1));
    ASSERT_EQ(loader->errors.Size(), 3u);
    EXPECT_EQ(loader->errors[1]->kind, 512u);
    EXPECT_EQ(loader->errorMask, 16u | 512u);
    loader->ClearErrors();
    EXPECT_TRUE(loader->errors.IsEmpty());
    EXPECT_EQ(loader->errorMask, 0u);
}

}  // namespace
}  // namespace Orvo
