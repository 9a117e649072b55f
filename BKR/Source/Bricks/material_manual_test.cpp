#include "BKR/Source/Bricks/material_manual.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Bricks/bricks_testutil.h"

namespace Orvo {
namespace {

RefPointer<MaterialManual> ManualOver(const std::vector<test::ArchiveEntry>& entries) {
    RefPointer<Directory> root = test::BuildBrickArchive(entries);
    EXPECT_FALSE(root.IsNull());
    return RefPointer<MaterialManual>(new MaterialManual(root));
}

std::string Materials(const std::string& body) { return "<Materials>" + body + "</Materials>"; }

TEST(MaterialManual, WithoutAFileTheBuiltInTableAnswers) {
    RefPointer<MaterialManual> manual = ManualOver({{"info.xml", "<Info/>"}});
    MaterialRecord record;
    ASSERT_TRUE(manual->GetMaterial(21, record));
    EXPECT_FLOAT_EQ(record.color.r, 180.0f / 255.0f);
    EXPECT_EQ(record.color.g, 0.0f);
    EXPECT_EQ(record.color.a, 1.0f);
    MaterialManual::MaterialType type = MaterialManual::kGlitter;
    ASSERT_TRUE(manual->GetMaterialType(21, type));
    EXPECT_EQ(type, MaterialManual::kShinyPlastic);
    MaterialRecord untouched;
    EXPECT_FALSE(manual->GetMaterial(30, untouched));
    EXPECT_EQ(untouched.color.r, 1.0f);
    EXPECT_EQ(untouched.shininess, 0.0f);
    EXPECT_EQ(manual->GetMaterials().size(), MaterialManual::kBuiltInCount);
}

TEST(MaterialManual, RecordOfMaterialOne) {
    RefPointer<MaterialManual> manual(new MaterialManual(nullptr));
    MaterialRecord record;
    ASSERT_TRUE(manual->GetMaterial(1, record));
    EXPECT_FLOAT_EQ(record.color.r, 244.0f / 255.0f);
    EXPECT_NEAR(record.ambient.r, 0.0957, 1e-4);
    EXPECT_EQ(record.ambient.a, 1.0f);
    EXPECT_EQ(record.specular.g, 1.0f);
    EXPECT_EQ(record.emission.a, 0.0f);
    EXPECT_EQ(record.shininess, 100.0f);
}

TEST(MaterialManual, ThirtyBuiltInMaterialsAreTransparent) {
    int transparent = 0;
    for (const auto& entry : MaterialManual::kBuiltInTable) {
        if (entry.alpha == 150)
            ++transparent;
        else
            EXPECT_EQ(entry.alpha, 255) << entry.id;
    }
    EXPECT_EQ(transparent, 30);
    EXPECT_EQ(MaterialManual::kBuiltInTable[MaterialManual::kBuiltInCount - 1].id, 100001u);
}

TEST(MaterialManual, FileValues) {
    RefPointer<MaterialManual> manual = ManualOver(
        {{"Materials.xml", Materials("<Material MatID=\"5\" Red=\"1\"/>"
                                     "<Material MatID=\"5\" Red=\"300\" MaterialType=\"glitter,shinySteel\"/>"
                                     "<Material MatID=\"6\" Red=\"x\" Alpha=\"-3\"/>"
                                     "<Material MatID=\"7\" MaterialType=\"SHINYSTEEL\"/>"
                                     "<Material MatID=\"8\" MaterialType=\"shinySteelx\"/>"
                                     "<Material MatID=\"12ab\" Green=\"51\"/>"
                                     "<Material Red=\"3\"/>"
                                     "<Material MatID=\"99999999999\"/>"
                                     "<Other MatID=\"9\"/>")},
         {"CurrentMaterials.xml", Materials("<Material MatID=\"5\"/><Material MatID=\"x\"/>")}});
    MaterialRecord record;
    ASSERT_TRUE(manual->GetMaterial(5, record));
    EXPECT_EQ(record.color.r, 1.0f);
    EXPECT_EQ(record.color.a, 1.0f);
    MaterialManual::MaterialType type{};
    ASSERT_TRUE(manual->GetMaterialType(5, type));
    EXPECT_EQ(type, MaterialManual::kGlitter);
    ASSERT_TRUE(manual->GetMaterial(6, record));
    EXPECT_EQ(record.color.r, 0.0f);
    EXPECT_EQ(record.color.a, 1.0f);
    ASSERT_TRUE(manual->GetMaterialType(7, type));
    EXPECT_EQ(type, MaterialManual::kShinySteel);
    ASSERT_TRUE(manual->GetMaterialType(8, type));
    EXPECT_EQ(type, MaterialManual::kShinyPlastic);
    ASSERT_TRUE(manual->GetMaterial(12, record));
    EXPECT_FLOAT_EQ(record.color.g, 0.2f);
    EXPECT_FALSE(manual->GetMaterial(9, record));
    EXPECT_FALSE(manual->GetMaterial(21, record));  // the file replaces the built-in table
    EXPECT_EQ(manual->GetMaterials().size(), 5u);
    EXPECT_EQ(manual->GetCurrentMaterials().size(), 1u);
}

TEST(MaterialManual, MalformedFileCountsAsMissing) {
    RefPointer<MaterialManual> manual = ManualOver({{"Materials.xml", "<Materials><Material MatID=\"30\">"}});
    MaterialRecord record;
    EXPECT_TRUE(manual->GetMaterial(21, record));
    EXPECT_FALSE(manual->GetMaterial(30, record));
}

}  // namespace
}  // namespace Orvo
