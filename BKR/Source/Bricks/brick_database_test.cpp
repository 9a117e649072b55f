#include "BKR/Source/Bricks/brick_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BKR/Source/Bricks/bricks_testutil.h"
#include "BKR/Source/Bricks/model_loader_kbml5.h"
#include "BKR/Source/Foundation/foundation_testutil.h"
#include "BKR/Source/Foundation/operations.h"
#include "BKR/Source/Foundation/trace.h"

namespace Orvo {
namespace {

using test::ArchiveEntry;
using test::PrimitiveText;

// A database over a fresh archive, loaded by a manager of its own with
// workers; the trace collects in memory.
class BrickDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceHook::Instance()->SetFlags(kTraceMemory);
        TraceHook::Instance()->ClearMemoryText();
        manager_ = new OperationManager;
        manager_->Initialize();
    }
    void TearDown() override {
        database_ = nullptr;
        manager_->Shutdown();
        manager_ = nullptr;
        TraceHook::Instance()->SetFlags(1);
        TraceHook::Instance()->ClearMemoryText();
    }
    bool Load(const std::vector<ArchiveEntry>& entries) {
        RefPointer<Directory> root = test::BuildBrickArchive(entries);
        EXPECT_FALSE(root.IsNull());
        database_ = new BrickDatabase(root);
        return database_->Load(true, true, manager_);
    }
    std::string TraceText() {
        const std::u16string units = test::Units(TraceHook::Instance()->MemoryText());
        return std::string(units.begin(), units.end());
    }

    RefPointer<OperationManager> manager_;
    RefPointer<BrickDatabase> database_;
};

std::vector<ArchiveEntry> SampleDatabase() {
    return {
        {"info.xml", "<Info><Other version=\"9\"/><Bricks version=\"1.2.3.4.5\"/></Info>"},
        {"Primitives/101.xml",
         PrimitiveText("<Annotations><Annotation aliases=\"102 103\" name=\"Brick\"/></Annotations>"
                       "<DefaultCamera lat=\"0.5\" lon=\"0.25\"/>")},
        {"Primitives/200.xml",
         PrimitiveText(
             "<Flex><Bone boneId=\"0\"/><Bone boneId=\"1\" tx=\"1\"/><Bone boneId=\"2\" tx=\"2\"/></Flex>")},
        {"Primitives/300.xml", PrimitiveText("<AABB/>")},
        {"Primitives/400.xml", PrimitiveText("<Decoration faces=\"2\"/>")},
        {"Primitives/readme.xml", PrimitiveText("")},
        {"Primitives/500.txt", PrimitiveText("")},
    };
}

TEST_F(BrickDatabaseTest, WithoutPrimitivesLoadFails) {
    EXPECT_FALSE(Load({{"info.xml", "<Info/>"}}));
    EXPECT_NE(TraceText().find("BrickDatabase: Could not open Primitives directory."), std::string::npos);
    EXPECT_EQ(database_->version, Version());
}

TEST_F(BrickDatabaseTest, ParallelLoadFillsPrimitivesBricksAndAliases) {
    ASSERT_TRUE(Load(SampleDatabase()));
    EXPECT_EQ(database_->version, Version(1, 2, 3, 4));
    EXPECT_EQ(database_->ResolveAlias(103), 101u);
    EXPECT_EQ(database_->ResolveAlias(102), 101u);
    EXPECT_EQ(database_->ResolveAlias(101), 101u);
    EXPECT_EQ(database_->ResolveAlias(999), 0u);
    EXPECT_EQ(database_->GetBrick(103), nullptr);
    const BrickDatabase::Brick* brick = database_->GetBrick(101);
    ASSERT_NE(brick, nullptr);
    ASSERT_EQ(brick->parts.Size(), 1u);
    ASSERT_EQ(brick->parts[0].boneTransforms.Size(), 1u);
    EXPECT_TRUE(brick->parts[0].boneTransforms[0].IsIdentity());
    EXPECT_EQ(brick->defaultCamera.x, 0.5f);
    EXPECT_EQ(brick->annotations.size(), 2u);
    const BrickDatabase::Brick* flexible = database_->GetBrick(200);
    ASSERT_NE(flexible, nullptr);
    ASSERT_EQ(flexible->parts[0].boneTransforms.Size(), 3u);
    EXPECT_EQ(flexible->parts[0].boneTransforms[2].m[12], 2.0f);
    EXPECT_EQ(database_->GetPrimitive(300), nullptr);
    EXPECT_EQ(database_->GetPrimitive(0), nullptr);
    EXPECT_EQ(database_->primitives.size(), 3u);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("BrickDatabase: Could not parse Primitive 300"), std::string::npos) << trace;
    EXPECT_NE(trace.find("readme.xml"), std::string::npos) << trace;
    EXPECT_TRUE(database_->rootFolder.IsNull());
    MaterialRecord record;
    EXPECT_TRUE(database_->GetMaterial(21, record));
}

RefPointer<StorageScene2::Brick> StoredBrick(std::uint32_t id, std::vector<std::uint32_t> parts,
                                             std::size_t bones = 1, std::size_t materials = 1) {
    RefPointer<StorageScene2::Brick> brick(new StorageScene2::Brick(id));
    for (std::uint32_t partId : parts) {
        RefPointer<StorageScene2::Part> part(new StorageScene2::Part(partId));
        part->brick = brick.Get();
        for (std::size_t i = 0; i < bones; ++i)
            part->bones.PushBack(RefPointer<StorageScene2::Bone>(new StorageScene2::Bone));
        part->materials.Resize(materials, 21);
        brick->parts.PushBack(part);
    }
    return brick;
}

// A two-part design made of 101 and 400, as an assembly would give it.
void AddTwoPartBrick(BrickDatabase& database) {
    BrickDatabase::Brick brick;
    brick.designId = 900;
    BrickDatabase::Part a;
    a.designId = 101;
    BrickDatabase::Part b;
    b.designId = 400;
    brick.parts.PushBack(a);
    brick.parts.PushBack(b);
    database.bricks[900] = brick;
    database.aliases[900] = 900;
}

TEST_F(BrickDatabaseTest, ValidateBrick) {
    ASSERT_TRUE(Load(SampleDatabase()));
    AddTwoPartBrick(*database_);
    auto swapped = StoredBrick(900, {400, 101});
    swapped->parts[0]->materials.Resize(2, 21);
    EXPECT_TRUE(database_->ValidateBrick(*swapped));
    swapped->parts[0]->materials.Resize(1);
    EXPECT_FALSE(database_->ValidateBrick(*swapped));
    EXPECT_TRUE(database_->ValidateBrick(*StoredBrick(101, {101})));
    EXPECT_FALSE(database_->ValidateBrick(*StoredBrick(103, {101})));       // aliases are not followed
    EXPECT_FALSE(database_->ValidateBrick(*StoredBrick(101, {101}, 2)));    // bone count
    EXPECT_FALSE(database_->ValidateBrick(*StoredBrick(101, {101, 101})));  // part count
    EXPECT_FALSE(database_->ValidateBrick(*StoredBrick(200, {200}, 1)));
    EXPECT_TRUE(database_->ValidateBrick(*StoredBrick(200, {200}, 3)));
}

TEST_F(BrickDatabaseTest, ConformBrickRewritesAliasesAndPadsMaterials) {
    ASSERT_TRUE(Load(SampleDatabase()));
    auto brick = StoredBrick(103, {102}, 1, 0);
    ASSERT_TRUE(database_->ConformBrick(*brick));
    EXPECT_EQ(brick->designID, 101u);
    EXPECT_EQ(brick->parts[0]->designID, 101u);
    ASSERT_EQ(brick->parts[0]->materials.Size(), 1u);
    EXPECT_EQ(brick->parts[0]->materials[0], 0u);
    auto decorated = StoredBrick(400, {400}, 1, 5);
    decorated->parts[0]->decoration.Resize(4, 7);
    ASSERT_TRUE(database_->ConformBrick(*decorated));
    EXPECT_EQ(decorated->parts[0]->materials.Size(), 2u);
    EXPECT_EQ(decorated->parts[0]->decoration.Size(), 2u);
}

TEST_F(BrickDatabaseTest, ConformBrickReordersPartsAndChangesNothingOnFailure) {
    ASSERT_TRUE(Load(SampleDatabase()));
    AddTwoPartBrick(*database_);
    auto brick = StoredBrick(900, {400, 102}, 1, 0);
    StorageScene2::Part* second = brick->parts[1].Get();
    ASSERT_TRUE(database_->ConformBrick(*brick));
    EXPECT_EQ(brick->parts[0].Get(), second);
    EXPECT_EQ(brick->parts[0]->designID, 101u);
    EXPECT_EQ(brick->parts[1]->designID, 400u);

    auto wrong = StoredBrick(900, {400, 400}, 1, 0);
    EXPECT_FALSE(database_->ConformBrick(*wrong));
    EXPECT_EQ(wrong->parts[0]->materials.Size(), 0u);
    auto unknownPart = StoredBrick(103, {102, 999}, 1, 0);
    EXPECT_FALSE(database_->ConformBrick(*unknownPart));
    EXPECT_EQ(unknownPart->designID, 103u);
    EXPECT_EQ(unknownPart->parts[0]->designID, 102u);
    EXPECT_FALSE(database_->ConformBrick(*StoredBrick(999, {101})));

    RefPointer<StorageScene2> scene(new StorageScene2);
    scene->bricks.PushBack(StoredBrick(102, {102}, 1, 0));
    scene->bricks.PushBack(StoredBrick(999, {999}));
    database_->ConformScene(*scene);
    EXPECT_EQ(scene->bricks[0]->designID, 101u);
    EXPECT_EQ(scene->bricks[1]->designID, 999u);
}

TEST_F(BrickDatabaseTest, InfoVersionForms) {
    EXPECT_FALSE(Load({{"info.xml", "<I><Bricks version=\"4.12\"/></I>"}}));
    EXPECT_EQ(database_->version, Version(4, 12, 0, 0));
    EXPECT_FALSE(Load({{"info.xml", "<I><Bricks version=\"4.12\">"}}));
    EXPECT_EQ(database_->version, Version());
}

TEST_F(BrickDatabaseTest, KBML5ReaderSplitsAOneBonePartByItsPrimitive) {
    ASSERT_TRUE(Load(SampleDatabase()));
    RefPointer<ModelLoaderKBML5> loader(new ModelLoaderKBML5(database_));
    RefPointer<StorageScene2> scene(new StorageScene2);
    ASSERT_TRUE(loader->Load(
        AString(
            "<KBML versionMajor=\"5\"><Meta><BrickSet version=\"300\"/></Meta><Bricks>"
            "<Brick refID=\"0\" designID=\"200\"><Part refID=\"0\" designID=\"200\" materials=\"1\">"
            "<Bone refID=\"0\" transformation=\"1,0,0,0,1,0,0,0,1,0,5,0\"/></Part>"
            "<Part refID=\"1\" designID=\"200\" materials=\"1\"><Bone refID=\"1\"/><Bone refID=\"2\"/></Part>"
            "</Brick></Bricks></KBML>"),
        *scene, 0));
    const StorageScene2::Part& grown = *scene->bricks[0]->parts[0];
    ASSERT_EQ(grown.bones.Size(), 3u);
    EXPECT_FLOAT_EQ(grown.bones[2]->transformation[12], 2.0f);
    EXPECT_FLOAT_EQ(grown.bones[2]->transformation[13], 5.0f);
    EXPECT_EQ(grown.bones[2]->part, &grown);
    EXPECT_EQ(scene->bricks[0]->parts[1]->bones.Size(), 2u);
}

}  // namespace
}  // namespace Orvo
