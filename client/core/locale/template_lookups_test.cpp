// Template lookups against a fake game-object interface and database.
#include "client/core/locale/template_lookups.h"

#include <gtest/gtest.h>

#include "client/core/interface/fake_game_objects_testutil.h"
#include "client/core/util/template_components.h"

namespace {

class TemplateLookupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        objects.m_templates[100] = {{53, 7}, {13, 2}};  // package component 7
        objects.m_templates[101] = {{53, 8}};           // package type 4: out of range
        objects.m_templates[102] = {{13, 3}};           // no package component
        objects.m_templates[103] = {{53, 9}};           // no row for component 9
        FakeDBTable& packages = objects.Database().AddTable("PackageComponent", {"id", "packageType"});
        FakeDBTable::SetInteger(packages.AddRow(7), "packageType", 2);
        FakeDBTable::SetInteger(packages.AddRow(8), "packageType", 4);

        FakeDBTable& names =
            objects.Database().AddTable("Objects", {"id", "name", "displayName", "description"});
        DBRow& named = names.AddRow(100);
        FakeDBTable::SetText(named, "name", "brick_2x4");
        FakeDBTable::SetText(named, "displayName", "Brick 2x4");
        FakeDBTable::SetText(named, "description", "A brick.");
        DBRow& undisplayed = names.AddRow(101);
        FakeDBTable::SetText(undisplayed, "name", "hidden");
        FakeDBTable::SetText(undisplayed, "displayName", "");
    }

    FakeGameObjects objects;
};

TEST_F(TemplateLookupsTest, PackageType) {
    EXPECT_EQ(GetPackageType(100), 2);
    EXPECT_EQ(GetPackageType(101), -1);  // 4 is out of range
    EXPECT_EQ(GetPackageType(102), -1);  // no package component
    EXPECT_EQ(GetPackageType(103), -1);  // no row
    EXPECT_EQ(GetPackageType(555), -1);  // unknown template
    objects.m_answerLookups = false;
    EXPECT_EQ(GetPackageType(100), -1);
}

TEST_F(TemplateLookupsTest, NamesAndDescriptions) {
    EXPECT_EQ(GetObjectName(100, true), u"Brick 2x4");
    EXPECT_EQ(GetObjectName(100, false), u"brick_2x4");
    EXPECT_EQ(GetObjectDescription(100), u"A brick.");
    // An empty display name stays empty: no fall-back to the name.
    EXPECT_EQ(GetObjectName(101, true), u"");
    EXPECT_EQ(GetObjectName(101, false), u"hidden");
    EXPECT_EQ(GetObjectDescription(101), u"");
    EXPECT_EQ(GetObjectName(999, false), u"");
    objects.Database().m_loaded = false;
    EXPECT_EQ(GetObjectName(100, false), u"");
}

TEST_F(TemplateLookupsTest, TemplateComponents) {
    std::uint32_t componentId = 77;
    EXPECT_FALSE(TemplateHasComponent(100, 32, &componentId));
    EXPECT_EQ(componentId, 77u);  // untouched when the type is missing
    EXPECT_TRUE(TemplateHasComponent(100, 53, &componentId));
    EXPECT_EQ(componentId, 7u);
    EXPECT_TRUE(TemplateHasComponent(100, 53, nullptr));
    EXPECT_TRUE(TemplateHasComponent13(102));
    EXPECT_FALSE(TemplateHasComponent13(103));

    objects.m_templates[200] = {{114, 1}};
    objects.m_lookups = 0;
    EXPECT_TRUE(TemplateHasComponent112To114(200));
    EXPECT_EQ(objects.m_lookups, 3);  // asked for 112, 113, then 114
    EXPECT_FALSE(TemplateHasComponent112To114(100));

    objects.m_answerLookups = false;
    EXPECT_FALSE(TemplateHasComponent(100, 53, &componentId));
}

TEST(TemplateComponents, ListedBuildTemplates) {
    int listed = 0;
    for (std::uint32_t kot = 6800; kot < 7800; ++kot) listed += IsListedBuildTemplate(kot) ? 1 : 0;
    EXPECT_EQ(listed, 15);
    EXPECT_TRUE(IsListedBuildTemplate(6904));
    EXPECT_FALSE(IsListedBuildTemplate(6903));
    EXPECT_TRUE(IsListedBuildTemplate(7722));
    EXPECT_FALSE(IsListedBuildTemplate(7723));
}

}  // namespace
