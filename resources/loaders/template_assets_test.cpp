// The asset look-ups of object templates, against a client database written
// with the database writer and served by a stand-in game-object interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/interface/test_interface_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "resources/creators/component_factory.h"
#include "resources/fdb/data_cache.h"
#include "resources/fdb/fdb_writer.h"
#include "resources/loaders/template_assets.h"

namespace {

using Field = FdbWriteField;

FdbWriteTable MakeTable(const std::string& name,
                        const std::vector<std::pair<std::uint32_t, std::string>>& columns,
                        const std::vector<FdbWriteTable::Row>& rows) {
    FdbWriteTable table;
    table.name = name;
    for (const auto& [type, column] : columns) table.columns.push_back({type, column});
    table.SetBucketCount(8);
    for (const FdbWriteTable::Row& row : rows) table.AddRow(row);
    return table;
}

std::vector<FdbWriteTable> FixtureTables() {
    std::vector<FdbWriteTable> tables;
    tables.push_back(MakeTable("ComponentsRegistry", {{1, "id"}, {1, "component_type"}, {1, "component_id"}},
                               {
                                   {Field::Int(100), Field::Int(2), Field::Int(1)},
                                   {Field::Int(100), Field::Int(3), Field::Int(1)},
                                   {Field::Int(100), Field::Int(17), Field::Int(1)},
                                   {Field::Int(100), Field::Int(73), Field::Int(1)},
                                   {Field::Int(100), Field::Int(7), Field::Int(4)},
                                   {Field::Int(200), Field::Int(2), Field::Int(2)},
                                   {Field::Int(300), Field::Int(2), Field::Int(3)},
                                   {Field::Int(400), Field::Int(17), Field::Int(4)},
                               }));
    tables.push_back(MakeTable(
        "RenderComponent", {{1, "id"}, {4, "render_asset"}, {4, "icon_asset"}},
        {
            {Field::Int(1), Field::Text("mesh\\hero.nif"), Field::Text("..\\..\\textures\\ui\\icon.dds")},
            {Field::Int(2), Field::Text("none"), Field::Text("textures/ui/item.dds")},
            {Field::Int(3), Field::Text("None"), Field::Text("none")},
            {Field::Int(5), Field::Null(), Field::Null()},
        }));
    tables.push_back(MakeTable("PhysicsComponent", {{1, "id"}, {4, "physics_asset"}},
                               {
                                   {Field::Int(1), Field::Text("env\\rock.hkx")},
                                   {Field::Int(2), Field::Text("physics/env/rock.hkx")},
                                   {Field::Int(3), Field::Text("none")},
                               }));
    tables.push_back(MakeTable("InventoryComponent", {{1, "id"}, {1, "itemid"}},
                               {
                                   {Field::Int(1), Field::Int(-1)},
                                   {Field::Int(1), Field::Int(200)},
                                   {Field::Int(4), Field::Int(400)},
                               }));
    tables.push_back(MakeTable("MissionNPCComponent", {{1, "id"}, {1, "missionID"}},
                               {
                                   {Field::Int(1), Field::Int(10)},
                                   {Field::Int(1), Field::Int(11)},
                                   {Field::Int(1), Field::Int(12)},
                               }));
    std::vector<std::pair<std::uint32_t, std::string>> missionColumns{{1, "id"}};
    for (int n = 1; n <= 4; ++n) missionColumns.emplace_back(1, "reward_item" + std::to_string(n));
    for (int n = 1; n <= 4; ++n)
        missionColumns.emplace_back(1, "reward_item" + std::to_string(n) + "_repeatable");
    missionColumns.emplace_back(5, "isMission");
    missionColumns.emplace_back(1, "missionIconID");
    const auto missionRow = [](std::int32_t id, std::int32_t reward, std::int32_t repeatable, bool isMission,
                               std::int32_t icon) {
        FdbWriteTable::Row row{Field::Int(id), Field::Int(reward)};
        for (int n = 2; n <= 4; ++n) row.push_back(Field::Int(-1));
        row.push_back(Field::Int(repeatable));
        for (int n = 2; n <= 4; ++n) row.push_back(Field::Int(-1));
        row.push_back(Field::Bool(isMission));
        row.push_back(Field::Int(icon));
        return row;
    };
    tables.push_back(MakeTable("Missions", missionColumns,
                               {
                                   missionRow(10, 300, 200, true, 77),
                                   missionRow(11, 300, -1, false, 0),
                                   missionRow(12, -1, -1, false, 31),
                               }));
    tables.push_back(MakeTable("MissionTasks", {{1, "id"}, {1, "largeTaskIconID"}},
                               {
                                   {Field::Int(10), Field::Int(32)},
                                   {Field::Int(10), Field::Int(0)},
                                   {Field::Int(10), Field::Int(31)},
                               }));
    tables.push_back(MakeTable("Icons", {{1, "IconID"}, {4, "IconPath"}},
                               {
                                   {Field::Int(31), Field::Text("..\\..\\textures\\ui\\a\\b.dds")},
                                   {Field::Int(32), Field::Text("textures/ui/task.dds")},
                                   {Field::Int(77), Field::Text("textures\\ui\\mission.dds")},
                               }));
    tables.push_back(MakeTable("ProximityMonitorComponent", {{1, "id"}, {5, "LoadOnClient"}},
                               {
                                   {Field::Int(1), Field::Bool(true)},
                                   {Field::Int(2), Field::Bool(false)},
                               }));
    return tables;
}

// Answers 5001 and 5030 from the fixture database, as the game-object
// interface does.
class FixtureGameObjects : public RecordingInterface {
public:
    explicit FixtureGameObjects(std::vector<std::string>& log) : RecordingInterface(4, log) {
        loaded = m_cache.LoadImage(MakeFileBuffer(Flatten(FixtureTables()))) == 0;
    }
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id == DBTableQueryRequest::kId) {
            auto* request = static_cast<DBTableQueryRequest*>(message);
            request->m_result = DBResult{};
            const DBTable* table = m_cache.LookupTable(request->m_tableName.c_str());
            if (!table) return true;
            request->m_result.m_table = table;
            DBRowCursor cursor;
            request->m_result.m_row = m_cache.FirstRow(table, request->m_key, cursor);
            return true;
        }
        if (message->m_id == DBRowByIdRequest::kId) {
            auto* request = static_cast<DBRowByIdRequest*>(message);
            const DBTable* table = m_cache.LookupTable(request->m_tableName.c_str());
            if (!table) return true;
            request->m_result.m_table = table;
            request->m_result.m_database = &m_cache;
            request->m_result.m_key = request->m_key;
            request->m_result.m_row = m_cache.FindRow(table, request->m_key);
            return true;
        }
        return false;
    }
    bool loaded = false;

private:
    DataCache m_cache;
};

class TemplateAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_gameObjects.loaded);
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&m_gameObjects));
    }
    void TearDown() override {
        ZatInterfaceManager::Get()->RemoveInterface(4);
        SetComponentAssetHook(nullptr);
    }

    std::vector<std::string> m_log;
    FixtureGameObjects m_gameObjects{m_log};
};

using Paths = std::vector<std::string>;
Paths AsVector(const AssetList& list) { return Paths(list.begin(), list.end()); }

TEST_F(TemplateAssetsTest, RenderAssetsSkipNoneAndCutTheIconPath) {
    struct Case {
        std::uint32_t id;
        std::uint32_t count;
        Paths paths;
    };
    const Case cases[] = {
        {1, 2, {"mesh\\hero.nif", "textures\\ui\\icon.dds"}},
        {2, 1, {"textures\\ui\\item.dds"}},
        {3, 1, {"None"}},
        {5, 0, {}},
        {99, 0, {}},
    };
    for (const Case& entry : cases) {
        AssetList list;
        EXPECT_EQ(GatherRenderAssets(entry.id, list), entry.count) << entry.id;
        EXPECT_EQ(AsVector(list), entry.paths) << entry.id;
    }
}

TEST_F(TemplateAssetsTest, PhysicsAssetsGoUnderThePhysicsFolder) {
    AssetList list;
    EXPECT_EQ(GatherPhysicsAssets(1, list), 1u);
    EXPECT_EQ(GatherPhysicsAssets(2, list), 1u);
    EXPECT_EQ(GatherPhysicsAssets(3, list), 0u);
    EXPECT_EQ(GatherPhysicsAssets(9, list), 0u);
    EXPECT_EQ(AsVector(list), (Paths{"physics/env\\rock.hkx", "physics/env/rock.hkx"}));
}

TEST_F(TemplateAssetsTest, InventorySkipsEmptyItemsAndGathersTheItemTemplates) {
    AssetList list;
    GatherInventoryAssets(1, list);
    EXPECT_EQ(AsVector(list), (Paths{"textures\\ui\\item.dds"}));
}

TEST_F(TemplateAssetsTest, MissionsGiveIconsInOrderAndEachRewardOnce) {
    AssetList list;
    GatherMissionAssets(1, list);
    EXPECT_EQ(AsVector(list), (Paths{
                                  // mission 10: task icons 31 and 32 in ascending order
                                  "textures\\ui\\a\\b.dds",
                                  "textures\\ui\\task.dds",
                                  // mission 11: not a mission, icon 0: none
                                  // mission 12: its own icon 31
                                  "textures\\ui\\a\\b.dds",
                                  // rewards 200 and 300, once each
                                  "textures\\ui\\item.dds",
                                  "None",
                              }));
}

TEST_F(TemplateAssetsTest, TemplateWalkDispatchesByComponentType) {
    std::vector<std::string> others;
    SetComponentAssetHook([&](std::uint32_t type, std::uint32_t id, AssetList&) {
        others.push_back(std::to_string(type) + ":" + std::to_string(id));
    });
    AssetList list;
    GatherTemplateAssets(100, list);
    const Paths paths = AsVector(list);
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], "mesh\\hero.nif");
    EXPECT_EQ(paths[1], "textures\\ui\\icon.dds");
    EXPECT_EQ(paths[2], "physics/env\\rock.hkx");
    EXPECT_EQ(others, (std::vector<std::string>{"7:4"}));
}

TEST_F(TemplateAssetsTest, InventoriesThatHoldThemselvesEndAtTheDepthLimit) {
    AssetList list;
    GatherTemplateAssets(400, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(TemplateAssetsTest, ProximityMonitorOnlyForRowsThatLoadOnTheClient) {
    ComponentFactory factory;
    ResMgrRequest11005 request;
    ObjectCreationContext context;
    std::unique_ptr<BuildableComponent> monitor(factory.CreateComponent(request, 78, 1, context));
    EXPECT_NE(monitor, nullptr);
    EXPECT_EQ(factory.CreateComponent(request, 78, 2, context), nullptr);
    EXPECT_EQ(factory.CreateComponent(request, 78, 3, context), nullptr);
}

}  // namespace
