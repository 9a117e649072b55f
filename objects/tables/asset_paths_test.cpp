// Brick mesh and brick-model paths, locale folders.
#include "objects/tables/asset_paths.h"

#include <gtest/gtest.h>

#include "objects/tables/table_rig_testutil.h"

namespace {

// Template 10 has a render component row 500 with the given fields.
void AddRenderTemplate(TableRig& rig, const char* asset, const char* folder) {
    FakeDBTable& registry = rig.AddTable("ComponentsRegistry", {"id", "component_type", "component_id"});
    DBRow& entry = registry.AddRow(10);
    FakeDBTable::SetInteger(entry, "component_type", 2);
    FakeDBTable::SetInteger(entry, "component_id", 500);
    FakeDBTable& render = rig.AddTable("RenderComponent", {"id", "render_asset", "KBMLFolder"});
    DBRow& row = render.AddRow(500);
    if (asset != nullptr) FakeDBTable::SetText(row, "render_asset", asset);
    if (folder != nullptr) FakeDBTable::SetText(row, "KBMLFolder", folder);
}

TEST(AssetPaths, BrickMeshPath) {
    std::string path;
    GetBrickMeshPath(1234, path);
    EXPECT_EQ(path, "mesh/bricks/200_system/single_mesh/m1234.nif");
}

TEST(AssetPaths, BrickModelPathFromTheRenderRow) {
    struct Case {
        const char* asset;
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "brickModels/default.kbml"},
        {nullptr, nullptr, "brickModels/default.kbml"},
        {"BrickModels\\TkMade\\house.lxf", "", "BrickModels\\TkMade\\house.kbml"},
        {"BrickModels\\TkMade\\house.lxf", "kits", "BrickModels\\TkMade\\house.kbml"},
        {"brickmodels\\TkMade\\house.lxf", "", "brickModels/house.kbml"},
        {"brickmodels\\TkMade\\house.lxf", "kits", "brickModels/kits/house.kbml"},
        {"a.b/c\\model", "", "brickModels/model.kbml"},
        {"plain.lxfml", "", "brickModels/plain.kbml"},
    };
    for (const Case& c : cases) {
        TableRig rig;
        AddRenderTemplate(rig, c.asset, c.folder);
        std::string path;
        GetBrickModelPath(10, path);
        EXPECT_EQ(path, c.expected) << (c.asset ? c.asset : "(none)");
    }
}

TEST(AssetPaths, NoRowKeepsTheCallersAsset) {
    TableRig rig;
    std::string path = "Some\\Dir\\given.lxf";
    GetBrickModelPath(77, path);
    EXPECT_EQ(path, "brickModels/given.kbml");
    path.clear();
    GetBrickModelPath(77, path);
    EXPECT_EQ(path, "brickModels/default.kbml");
}

TEST(AssetPaths, LocaleFolders) {
    std::string folder = "stale";
    GetLocaleFolder(folder, 11);
    EXPECT_EQ(folder, "_loc/pt_BR/");
    GetLocaleFolder(folder, 1);
    EXPECT_EQ(folder, "_loc/de_DE/");
    GetLocaleFolder(folder, 12);
    EXPECT_EQ(folder, "_loc/sv_SE/");
    for (const int locale : {0, 13, -1, 1000}) {
        folder = "stale";
        GetLocaleFolder(folder, locale);
        EXPECT_EQ(folder, "") << locale;
    }
}

}  // namespace
