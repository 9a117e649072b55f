#include "resources/front/resmgr_interface.h"
#include "resources/front/resource_ids.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/namevalue/namevalue_script.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/script/script_chunk_testutil.h"
#include "client/core/script_state.h"

namespace {

// The resource manager's body, as far as the tests need it: it records what
// reaches HandleMessage and answers file listings.
class FakeResMgr : public ZatResMgr2Interface {
public:
    explicit FakeResMgr(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~FakeResMgr() override {
        if (m_destroyed != nullptr) ++*m_destroyed;
    }

    bool HandleMessage(InterfaceMessage* message) override {
        handled.push_back(message->m_id);
        if (message->m_id == ResMgrMessage11003::kId)
            zones.push_back(static_cast<ResMgrMessage11003*>(message)->m_zone);
        if (message->m_id == ResMgrRequest11005::kId) {
            auto* load = static_cast<ResMgrRequest11005*>(message);
            loads.push_back(*load);
        }
        if (message->m_id == ResMgrMessage11060::kId) {
            auto* list = static_cast<ResMgrMessage11060*>(message);
            listings.push_back({list->m_folder, list->m_pattern, list->m_recursive});
            list->m_files = files;
        }
        return true;
    }
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    void ReloadData(std::uint64_t, std::int32_t) override {}

    struct Listing {
        std::string folder, pattern;
        std::uint8_t recursive;
    };
    std::vector<std::uint32_t> handled;
    std::vector<ZoneId> zones;
    std::vector<ResMgrRequest11005> loads;
    std::vector<Listing> listings;
    std::list<std::string> files;

private:
    int* m_destroyed;
};

// The game-object side: answers 5020 with a fixed new object id.
bool AnswerNewObjectId(InterfaceMessage* message) {
    if (message->m_id != GameObjMessage5020::kId) return false;
    auto* request = static_cast<GameObjMessage5020*>(message);
    request->m_objectId = 0x189ABCDEFull;
    return true;
}

std::uint64_t OwnerIdFromTable(lua_State* state, int index) {
    if (!lua_istable(state, index)) return 0;
    lua_getfield(state, index, "id");
    const std::uint64_t id = static_cast<std::uint64_t>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return id;
}

class ResMgrScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_state = luaL_newstate();
        luaL_openlibs(m_state);
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&m_resmgr));
        m_resmgr.RegisterScriptBindings(m_state);
        EXPECT_EQ(lua_gettop(m_state), 0);
        SetScriptObjectIdHooks(OwnerIdFromTable, nullptr);
    }
    void TearDown() override {
        SetScriptObjectIdHooks(nullptr, nullptr);
        lua_close(m_state);  // collects the RESMGR userdata
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_RESMGR);
    }

    // Runs the chunk; the error text, or "" when it ran.
    std::string Run(const std::string& chunk) { return RunScriptChunk(m_state, chunk); }

    std::string Global(const char* name) {
        lua_getglobal(m_state, name);
        std::string text = lua_tostring(m_state, -1) != nullptr ? lua_tostring(m_state, -1) : "<nil>";
        lua_pop(m_state, 1);
        return text;
    }

    lua_State* m_state = nullptr;
    FakeResMgr m_resmgr;
    ScopedAnsweringInterface m_gameObjects{ZAT_MAIN_INTERFACE_GAMEOBJ, AnswerNewObjectId};
};

TEST_F(ResMgrScriptTest, TheTypeIsRegisteredWithItsMethods) {
    EXPECT_EQ(Run("t = type(RESMGR)"), "");
    EXPECT_EQ(Global("t"), "userdata");
    EXPECT_EQ(Run("m = getmetatable(RESMGR)\n"
                  "ok = m.__index == m and type(m.__gc) == 'function' and type(m.LoadLevel) == 'function'\n"
                  "  and type(m.LoadObject) == 'function' and type(m.GetFilesInDir) == 'function'\n"
                  "  and m == debug.getregistry().ZatResMgr2Interface\n"
                  "ok = tostring(ok)"),
              "");
    EXPECT_EQ(Global("ok"), "true");
    // Registering again fetches the same metatable.
    RegisterResMgrInterfaceMetatable(m_state);
    luaL_getmetatable(m_state, kResMgrScriptTypeName);
    EXPECT_TRUE(lua_rawequal(m_state, -1, -2));
    lua_pop(m_state, 2);
    EXPECT_EQ(m_resmgr.m_ownedByScript, 0);
    EXPECT_EQ(m_resmgr.GetInterfaceIndex(), 1u);
}

TEST_F(ResMgrScriptTest, LoadLevelBuildsTheZoneFromTheInteger) {
    EXPECT_EQ(
        Run("RESMGR:LoadLevel(65537)\nRESMGR:LoadLevel(-1)\nRESMGR:LoadLevel(1200)\nRESMGR:LoadLevel(70000)"),
        "");
    ASSERT_EQ(m_resmgr.zones.size(), 4u);
    EXPECT_EQ(m_resmgr.zones[0], ZoneId(1, 1, 0));
    EXPECT_EQ(m_resmgr.zones[1], ZoneId(0xFFFF, 0xFFFF, 0xFFFFFFFF));
    EXPECT_EQ(m_resmgr.zones[2], ZoneId(1200, 0, 0));
    EXPECT_EQ(m_resmgr.zones[3], ZoneId(70000 - 65536, 1, 0));  // map 4464, instance 1
}

TEST_F(ResMgrScriptTest, DotInsteadOfColonRaisesTheMessages) {
    EXPECT_EQ(Run("RESMGR.LoadLevel(5)"),
              "l2cLoadLevel - nil was passed in for the Res Manager.  Did you use . instead of : ?");
    EXPECT_EQ(Run("RESMGR.LoadObject({objectTemplate = 1})"),
              "l2cLoadObject - nil was passed in for the Res Manager.  Did you use . instead of : ?");
    // Another userdata is no resource manager either.
    EXPECT_EQ(Run("RESMGR.LoadLevel(io.stdout, 5)"),
              "l2cLoadLevel - nil was passed in for the Res Manager.  Did you use . instead of : ?");
    EXPECT_TRUE(m_resmgr.handled.empty());
}

TEST_F(ResMgrScriptTest, LoadObjectFillsTheRequestAndAnswersTheNewId) {
    EXPECT_EQ(
        Run("id = RESMGR:LoadObject({objectTemplate = 4242, isLocalPlayer = true, dynamicPhysics = false,\n"
            "  x = 1.5, y = 2, z = -3, rw = 0.5, rx = 0.25, ry = 0, rz = 1, scale = 2,\n"
            "  orvoBrickID = 7, orvoColorID = 8, isBMPaletteObject = true, objType = 3,\n"
            "  bIsSmashable = true, bDelayedLoad = true, owner = {id = 77},\n"
            "  configData = {name = 'brick', count = 3}})"),
        "");
    EXPECT_EQ(Global("id"), "6604705263");  // 0x189ABCDEF
    ASSERT_EQ(m_resmgr.loads.size(), 1u);
    const ResMgrRequest11005& load = m_resmgr.loads[0];
    EXPECT_EQ(load.m_objectId, 0x189ABCDEFu);
    EXPECT_EQ(load.m_template, 4242);
    EXPECT_EQ(load.m_flags, (std::array<std::uint8_t, 6>{1, 0, 1, 0, 1, 1}));
    EXPECT_EQ(load.m_position, NiPoint3(1.5f, 2.0f, -3.0f));
    EXPECT_EQ(load.m_rotation, (std::array<float, 4>{0.25f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(load.m_scale, 2.0f);
    EXPECT_EQ(load.m_word4, 7u);
    EXPECT_EQ(load.m_word5, 8u);
    EXPECT_EQ(load.m_word6, 3u);
    EXPECT_EQ(load.m_value64, 77u);
    EXPECT_EQ(load.m_config.GetStringValue(u"name"), "brick");
    EXPECT_EQ(load.m_config.GetInt64Value(u"count"), 3);
    EXPECT_EQ(lua_gettop(m_state), 0);
}

TEST_F(ResMgrScriptTest, LoadObjectRefusesBadDescriptions) {
    EXPECT_NE(Run("RESMGR:LoadObject(5)").find("table expected"), std::string::npos);
    EXPECT_NE(Run("RESMGR:LoadObject({isLocalPlayer = 1})").find("boolean expected"), std::string::npos);
    EXPECT_EQ(Run("RESMGR:LoadObject({configData = {inner = {deep = {1}}}})"),
              "SCRIPT ERROR - Storing nested tables is not supported");
    EXPECT_EQ(Run("RESMGR:LoadObject({configData = 5})"), "l2cLoadObject - configData must be a table");
    EXPECT_TRUE(m_resmgr.loads.empty());
    // Defaults when the description is empty.
    EXPECT_EQ(Run("RESMGR:LoadObject({})"), "");
    ASSERT_EQ(m_resmgr.loads.size(), 1u);
    EXPECT_EQ(m_resmgr.loads[0].m_template, -1);
    EXPECT_EQ(m_resmgr.loads[0].m_rotation, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ResMgrScriptTest, GetFilesInDirAsksTheResourceManager) {
    m_resmgr.files = {"ui/a.lua", "ui/b.lua"};
    EXPECT_EQ(Run("t = RESMGR:GetFilesInDir('ui/scripts', '*.lua', true)\n"
                  "n = #t .. ':' .. t[1] .. ':' .. t[2]"),
              "");
    EXPECT_EQ(Global("n"), "2:ui/a.lua:ui/b.lua");
    ASSERT_EQ(m_resmgr.listings.size(), 1u);
    EXPECT_EQ(m_resmgr.listings[0].folder, "ui/scripts");
    EXPECT_EQ(m_resmgr.listings[0].pattern, "*.lua");
    EXPECT_EQ(m_resmgr.listings[0].recursive, 1);

    EXPECT_EQ(Run("t = RESMGR:GetFilesInDir('scripts\\\\')\nn = #t"), "");
    EXPECT_EQ(Global("n"), "2");
    ASSERT_EQ(m_resmgr.listings.size(), 2u);
    EXPECT_EQ(m_resmgr.listings[1].pattern, "");
    EXPECT_EQ(m_resmgr.listings[1].recursive, 0);
}

TEST_F(ResMgrScriptTest, GetFilesInDirEdgeCases) {
    EXPECT_EQ(Run("RESMGR:GetFilesInDir()"), "ResMgr GetFilesInDir: Specify which directory to search");
    EXPECT_EQ(Run("t = RESMGR:GetFilesInDir('')\nn = #t"), "");
    EXPECT_EQ(Global("n"), "0");
    EXPECT_TRUE(m_resmgr.listings.empty());  // not asked

    // Folders outside the resources are not listed.
    LoggerCapture log;
    m_resmgr.files = {"secret"};
    for (const char* folder :
         {"/etc", "../..", "ui/../../x", "C:\\\\Windows", "c:x", "\\\\\\\\server\\\\share"}) {
        EXPECT_EQ(Run(std::string("t = RESMGR:GetFilesInDir('") + folder + "')\nn = #t"), "") << folder;
        EXPECT_EQ(Global("n"), "0") << folder;
    }
    EXPECT_TRUE(m_resmgr.listings.empty());
    EXPECT_TRUE(log.Contains("refused the folder"));
}

TEST(ResMgrInterfaceTest, ListableFolders) {
    EXPECT_TRUE(IsScriptListableFolder("ui"));
    EXPECT_TRUE(IsScriptListableFolder("ui/scripts/"));
    EXPECT_TRUE(IsScriptListableFolder("ui\\scripts\\"));
    EXPECT_FALSE(IsScriptListableFolder("/"));
    EXPECT_FALSE(IsScriptListableFolder("ui//x"));
    EXPECT_FALSE(IsScriptListableFolder(".."));
    EXPECT_FALSE(IsScriptListableFolder("a:b"));
}

// The interface belongs to the client: the collector never touches it, so a
// state closed after the interface is gone reads no freed memory.
TEST(ResMgrInterfaceTest, CollectingLeavesTheInterfaceAlone) {
    int destroyed = 0;
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    auto* global = new FakeResMgr(&destroyed);
    global->RegisterScriptBindings(state);
    EXPECT_EQ(global->m_lastState, state);

    auto* owned = new FakeResMgr(&destroyed);
    owned->PushToScript(state);
    lua_setglobal(state, "owned");
    lua_pushnil(state);
    lua_setglobal(state, "owned");
    lua_gc(state, LUA_GCCOLLECT, 0);
    EXPECT_EQ(destroyed, 0);

    delete global;  // the interface goes first; RESMGR still names it
    EXPECT_EQ(destroyed, 1);

    // Called by hand on other values: nothing happens, one result.
    lua_pushcfunction(state, ResMgrInterfaceCollect);
    lua_pushnumber(state, 3);
    ASSERT_EQ(lua_pcall(state, 1, LUA_MULTRET, 0), 0);
    EXPECT_EQ(lua_gettop(state), 1);
    lua_close(state);
    EXPECT_EQ(destroyed, 1);
    delete owned;
}

struct CountedMessage : InterfaceMessage {
    explicit CountedMessage(int* destroyed) : InterfaceMessage(11018), m_destroyed(destroyed) {}
    ~CountedMessage() override { ++*m_destroyed; }
    int* m_destroyed;
};

TEST(ResMgrInterfaceTest, PostedMessagesAreDestroyedAtOnce) {
    ZatResMgr2Interface resmgr;
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&resmgr));
    int destroyed = 0;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_RESMGR, 1.0f, new CountedMessage(&destroyed));
    EXPECT_EQ(destroyed, 1);
    resmgr.PostMessage(1.0f, nullptr);
    ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_RESMGR);
    EXPECT_EQ(resmgr.PopMessage(), nullptr);
}

}  // namespace
