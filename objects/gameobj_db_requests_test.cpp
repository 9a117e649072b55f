// The client-database requests of the game-object interface (5001, 5030,
// 5028, 5029) over a fake database.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "objects/component_table_names.h"
#include "objects/zat_gameobj_interface.h"
#include "resources/fdb/data_cache.h"
#include "resources/fdb/fdb_writer.h"

namespace {

constexpr std::int32_t kTemplate = 7000;
constexpr std::int32_t kNoRenderTemplate = 7001;

class GameObjDbRequests : public ::testing::Test {
protected:
    void SetUp() override {
        auto database = std::make_unique<FakeClientDatabase>();
        FakeDBTable& registry =
            database->AddTable("ComponentsRegistry", {"id", "component_type", "component_id"});
        AddComponent(registry, kTemplate, 1, 10);   // physics
        AddComponent(registry, kTemplate, 2, 20);   // render
        AddComponent(registry, kTemplate, 1, 11);   // a second physics row: dropped
        AddComponent(registry, kTemplate, 4, 40);   // a type without a table
        AddComponent(registry, kTemplate, 200, 5);  // a type beyond the table
        FakeDBTable::SetInteger(registry.AddRow(kTemplate), "component_type", 5);  // no component id: dropped
        AddComponent(registry, kNoRenderTemplate, 1, 12);

        FakeDBTable& render =
            database->AddTable("RenderComponent", {"id", "renderComponentLOD1", "renderComponentLOD2"});
        DBRow& renderRow = render.AddRow(20);
        FakeDBTable::SetInteger(renderRow, "renderComponentLOD1", 21);
        FakeDBTable::SetInteger(renderRow, "renderComponentLOD2", 22);

        FakeDBTable& physics = database->AddTable("PhysicsComponent", {"id", "name"});
        FakeDBTable::SetText(physics.AddRow(10), "name", "first");
        FakeDBTable::SetText(physics.AddRow(11), "name", "second");
        FakeDBTable::SetText(physics.AddRow(10), "name", "first again");
        FakeDBTable::SetText(physics.AddRow(12), "name", "other");

        FakeDBTable& objects = database->AddTable("Objects", {"id", "name"});
        FakeDBTable::SetText(objects.AddRow(kTemplate), "name", "statue");
        FakeDBTable::SetText(objects.AddRow(kNoRenderTemplate), "name", "ghost");

        m_database = database.get();
        gameObjects.SetClientDatabase(std::move(database));
    }

    static void AddComponent(FakeDBTable& registry, std::int32_t kot, std::int32_t type, std::int32_t id) {
        DBRow& row = registry.AddRow(kot);
        FakeDBTable::SetInteger(row, "component_type", type);
        FakeDBTable::SetInteger(row, "component_id", id);
    }

    static std::u16string Name(const DBResult& result) {
        std::u16string name;
        result.GetField("", "name", &name);
        return name;
    }

    std::map<std::uint32_t, std::uint32_t> Components(std::int32_t kot, bool* answered = nullptr) {
        GameObjLookupRequest request;
        request.m_template = kot;
        const bool result = gameObjects.HandleMessage(&request);
        if (answered) *answered = result;
        return request.m_components;
    }

    const DBTable* Table(const char* name) const { return m_database->LookupTable(name); }

    ZatGameObjInterface gameObjects;
    FakeClientDatabase* m_database = nullptr;
};

TEST_F(GameObjDbRequests, TableQueryWithoutDatabaseIsFalseAndCleared) {
    ZatGameObjInterface empty;
    DBTableQueryRequest request;
    request.m_tableName = "Objects";
    request.m_key = kTemplate;
    request.m_result = DBResult{Table("Objects"), m_database->FindRows(Table("Objects"), kTemplate).front()};
    EXPECT_FALSE(empty.HandleMessage(&request));
    EXPECT_EQ(request.m_result.m_table, nullptr);
    EXPECT_EQ(request.m_result.m_row, nullptr);
}

TEST_F(GameObjDbRequests, TableQueryByKeyFirstRowAndNoKey) {
    DBTableQueryRequest keyed;
    keyed.m_tableName = "PhysicsComponent";
    keyed.m_key = 11;
    ASSERT_TRUE(gameObjects.HandleMessage(&keyed));
    EXPECT_EQ(keyed.m_result.m_table, Table("PhysicsComponent"));
    EXPECT_EQ(Name(keyed.m_result), u"second");

    DBTableQueryRequest first;
    first.m_tableName = "PhysicsComponent";
    first.m_key = 12;  // ignored with the first-row flag
    first.m_firstRow = true;
    ASSERT_TRUE(gameObjects.HandleMessage(&first));
    EXPECT_EQ(Name(first.m_result), u"first");

    // Key -1 without the flag: true, nothing looked up, no row.
    DBTableQueryRequest none;
    none.m_tableName = "PhysicsComponent";
    EXPECT_TRUE(gameObjects.HandleMessage(&none));
    EXPECT_EQ(none.m_result.m_table, nullptr);
    EXPECT_EQ(none.m_result.m_row, nullptr);

    DBTableQueryRequest missingKey;
    missingKey.m_tableName = "PhysicsComponent";
    missingKey.m_key = 99;
    EXPECT_TRUE(gameObjects.HandleMessage(&missingKey));
    EXPECT_EQ(missingKey.m_result.m_table, Table("PhysicsComponent"));
    EXPECT_EQ(missingKey.m_result.m_row, nullptr);

    DBTableQueryRequest missingTable = keyed;
    missingTable.m_tableName = "NoSuchTable";
    EXPECT_TRUE(gameObjects.HandleMessage(&missingTable));
    EXPECT_EQ(missingTable.m_result.m_table, nullptr);
    EXPECT_EQ(missingTable.m_result.m_row, nullptr);
}

TEST_F(GameObjDbRequests, RowByIdWithoutDatabaseLogsAndIsFalse) {
    LoggerCapture log;
    ZatGameObjInterface empty;
    DBRowByIdRequest request;
    request.m_tableName = "Objects";
    request.m_key = 7;
    request.m_result.m_table = Table("Objects");
    EXPECT_FALSE(empty.HandleMessage(&request));
    EXPECT_EQ(request.m_result.m_table, nullptr);
    EXPECT_TRUE(request.m_result.Rows().empty());
    EXPECT_TRUE(log.Contains(
        "Something Requested The Data Cache Before It Was Loaded!  Table=Objects Column=id ID=7"));
}

TEST_F(GameObjDbRequests, RowByIdGivesTheTableTheFirstRowAndEveryRowOfTheKey) {
    DBRowByIdRequest keyed;
    keyed.m_tableName = "PhysicsComponent";
    keyed.m_key = 10;
    ASSERT_TRUE(gameObjects.HandleMessage(&keyed));
    EXPECT_EQ(keyed.m_result.m_table, Table("PhysicsComponent"));
    EXPECT_EQ(Name(keyed.m_result.Row(keyed.m_result.m_row)), u"first");
    std::vector<std::u16string> names;
    for (const DBRow* row : keyed.m_result.Rows()) names.push_back(Name(keyed.m_result.Row(row)));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"first", u"first again"}));

    DBRowByIdRequest whole;
    whole.m_tableName = "PhysicsComponent";
    ASSERT_TRUE(gameObjects.HandleMessage(&whole));
    EXPECT_EQ(whole.m_result.m_table, Table("PhysicsComponent"));
    EXPECT_EQ(whole.m_result.m_row, nullptr);
    EXPECT_EQ(whole.m_result.Rows().size(), 4u);

    // An unknown table leaves the result as it was.
    DBRowByIdRequest missing = keyed;
    missing.m_tableName = "NoSuchTable";
    EXPECT_TRUE(gameObjects.HandleMessage(&missing));
    EXPECT_EQ(missing.m_result.m_table, Table("PhysicsComponent"));
    EXPECT_EQ(missing.m_result.m_row, keyed.m_result.m_row);
}

TEST_F(GameObjDbRequests, TemplateComponentsKeepTheFirstRowOfAType) {
    bool answered = false;
    const auto components = Components(kTemplate, &answered);
    EXPECT_TRUE(answered);
    const std::map<std::uint32_t, std::uint32_t> expected = {{1, 10}, {2, 20}, {4, 40}, {200, 5}};
    EXPECT_EQ(components, expected);

    EXPECT_TRUE(Components(-1, &answered).empty());
    EXPECT_FALSE(answered);
    EXPECT_TRUE(Components(12345, &answered).empty());  // no registry rows
    EXPECT_FALSE(answered);

    ZatGameObjInterface empty;
    GameObjLookupRequest request;
    request.m_template = kTemplate;
    EXPECT_FALSE(empty.HandleMessage(&request));
}

TEST_F(GameObjDbRequests, RenderLodSettingPicksTheRenderComponent) {
    struct Case {
        std::uint32_t setting;
        std::int32_t registryId;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, 20, 20}, {1, 20, 21}, {2, 20, 22},
        {3, 20, 20}, {2, 23, 23},  // no render row: the registry id stays
        {1, 24, 24},               // a render row without the column's value
    };
    FakeDBTable& render = *m_database->m_tables["RenderComponent"];
    FakeDBTable::SetInteger(render.AddRow(24), "renderComponentLOD2", 99);
    FakeDBTable& registry = *m_database->m_tables["ComponentsRegistry"];
    for (const Case& c : cases) {
        const std::int32_t kot = 8000 + c.registryId;
        AddComponent(registry, kot, 2, c.registryId);
        gameObjects.m_renderLodSetting = c.setting;
        const auto components = Components(kot);
        ASSERT_EQ(components.count(2), 1u) << c.setting << " " << c.registryId;
        EXPECT_EQ(components.at(2), c.expected) << c.setting << " " << c.registryId;
    }
    // Only type 2 is a render component.
    gameObjects.m_renderLodSetting = 2;
    EXPECT_EQ(Components(kTemplate).at(1), 10u);
}

TEST_F(GameObjDbRequests, TemplateRowsOfANamedTable) {
    GameObjMessage5029 physics;
    physics.m_template = kTemplate;
    physics.m_tableName = "PhysicsComponent";
    ASSERT_TRUE(gameObjects.HandleMessage(&physics));
    ASSERT_EQ(physics.m_rows.size(), 1u);
    EXPECT_EQ(physics.m_rows[0].m_table, Table("PhysicsComponent"));
    EXPECT_EQ(Name(physics.m_rows[0]), u"first");

    GameObjMessage5029 render;
    render.m_template = kNoRenderTemplate;
    render.m_tableName = "RenderComponent";
    EXPECT_FALSE(gameObjects.HandleMessage(&render));
    EXPECT_TRUE(render.m_rows.empty());

    GameObjMessage5029 unknownTemplate;
    unknownTemplate.m_template = 12345;
    EXPECT_FALSE(gameObjects.HandleMessage(&unknownTemplate));
}

TEST_F(GameObjDbRequests, TemplateRowsOfEveryTableThenObjects) {
    GameObjMessage5029 all;
    all.m_template = kTemplate;
    ASSERT_TRUE(gameObjects.HandleMessage(&all));
    // Physics (type 1), render (type 2), then the template's own row; type 4
    // has no table and type 200 is beyond the table.
    ASSERT_EQ(all.m_rows.size(), 3u);
    EXPECT_EQ(all.m_rows[0].m_table, Table("PhysicsComponent"));
    EXPECT_EQ(all.m_rows[1].m_table, Table("RenderComponent"));
    EXPECT_EQ(all.m_rows[2].m_table, Table("Objects"));
    EXPECT_EQ(Name(all.m_rows[2]), u"statue");
}

TEST(ComponentTableNames, TypesAndTheirTables) {
    int named = 0;
    for (std::int32_t type = 0; type < kComponentTypeCount; ++type)
        named += *ComponentTableName(type) != '\0';
    EXPECT_EQ(named, 31);
    EXPECT_STREQ(ComponentTableName(47), "PhysicsComponent");
    EXPECT_STREQ(ComponentTableName(15), "RenderComponent");
    EXPECT_STREQ(ComponentTableName(108), "PossessableComponent");
    EXPECT_STREQ(ComponentTableName(0), "");
    EXPECT_STREQ(ComponentTableName(-1), "");
    EXPECT_STREQ(ComponentTableName(117), "");
}

TEST(GameObjRenderLodSetting, ReadFromTheConfiguration) {
    ZatGameObjInterface gameObjects;
    gameObjects.ReadRenderLodSetting();  // no configuration interface: the default
    EXPECT_EQ(gameObjects.m_renderLodSetting, 0u);

    ScopedAnsweringInterface configuration(ZAT_MAIN_INTERFACE_CFG, [](InterfaceMessage* message) {
        if (message->m_id != CFGGetValueRequest::kId) return false;
        static_cast<CFGGetValueRequest*>(message)->m_values.SetUInt32(u"R_RENDER_COMPONENT_LOD", 2);
        return true;
    });
    gameObjects.ReadRenderLodSetting();
    EXPECT_EQ(gameObjects.m_renderLodSetting, 2u);
}

}  // namespace

namespace {

// The database loaded from a real file image answers the requests.
TEST(GameObjDatabaseFile, TheLoadedFileAnswersTheRowRequest) {
    FdbWriteTable objects;
    objects.name = "Objects";
    objects.columns = {{1, "id"}, {4, "name"}};
    objects.SetBucketCount(2);
    objects.AddRow({FdbWriteField::Int(kTemplate), FdbWriteField::Text("statue")});
    objects.AddRow({FdbWriteField::Int(kTemplate), FdbWriteField::Text("statue two")});
    const std::vector<std::uint8_t> image = Flatten({objects});
    std::string asked;
    SetFileReadHook([&](const std::string& path, bool) {
        asked = path;
        return MakeFileBuffer(image);
    });
    ZatGameObjInterface gameObjects;
    ASSERT_TRUE(gameObjects.LoadClientDatabase());
    SetFileReadHook(nullptr);
    EXPECT_EQ(asked, "duzozedu.fdb");

    DBRowByIdRequest request;
    request.m_tableName = "Objects";
    request.m_key = kTemplate;
    ASSERT_TRUE(gameObjects.HandleMessage(&request));
    std::vector<std::u16string> names;
    for (FdbRowView view : request.m_result) {
        std::u16string name;
        view.Read("name", name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"statue", u"statue two"}));

    // The world validation carries the file's MD5 in 32 lower-case hexadecimal digits.
    GetClientDatabaseChecksumRequest checksum;
    gameObjects.HandleMessage(&checksum);
    ASSERT_EQ(checksum.m_checksum.size(), 32u);
    EXPECT_EQ(checksum.m_checksum.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(GameObjDatabaseFile, AMissingFileIsReported) {
    LoggerCapture log;
    SetFileReadHook([](const std::string&, bool) { return FileBufferRef(new FileBuffer); });
    ZatGameObjInterface gameObjects;
    EXPECT_FALSE(gameObjects.LoadClientDatabase());
    SetFileReadHook(nullptr);
    EXPECT_EQ(gameObjects.GetClientDatabase(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to open fdb duzozedu.fdb, exiting game"));
    GetClientDatabaseChecksumRequest checksum;
    gameObjects.HandleMessage(&checksum);
    EXPECT_EQ(checksum.m_checksum, "");
}

}  // namespace

namespace {

TEST(GameObjDatabaseFile, TheFileNameComesFromTheSettings) {
    std::u16string fdbFile = u"";
    std::u16string dbFile = u"data\\client.v2.xml";
    ScopedAnsweringInterface configuration(ZAT_MAIN_INTERFACE_CFG, [&](InterfaceMessage* message) {
        if (message->m_id != CFGGetValueRequest::kId) return false;
        auto& values = static_cast<CFGGetValueRequest*>(message)->m_values;
        values.SetWString(u"FDBFILE", fdbFile);
        values.SetWString(u"DBFILE", dbFile);
        return true;
    });
    ZatGameObjInterface gameObjects;
    EXPECT_EQ(gameObjects.ClientDatabaseFileName(), "data\\client.v2.fdb");
    dbFile = u"duzozedu.xml";
    EXPECT_EQ(gameObjects.ClientDatabaseFileName(), "duzozedu.fdb");
    dbFile = u"noextension";
    EXPECT_EQ(gameObjects.ClientDatabaseFileName(), "noextension.fdb");
    // Characters beyond one byte stay whole.
    fdbFile = u"d\u00e9j\u00e0.fdb";
    EXPECT_EQ(gameObjects.ClientDatabaseFileName(), "d\xc3\xa9j\xc3\xa0.fdb");
}

}  // namespace
