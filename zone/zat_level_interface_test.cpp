// The level interface shell: its script type, its first script method, its
// index, and what its destruction frees.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <memory>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_7000.h"
#include "zone/level_interface_impl.h"
#include "zone/zat_level_interface.h"
#include "zone/zone_testutil.h"

namespace {

TEST(ZatLevelInterface, NamesAndIndex) {
    auto level = std::make_unique<ZatLevelInterface>();
    EXPECT_EQ(level->GetInterfaceIndex(), 8u);
    EXPECT_STREQ(level->GetScriptTypeName(), "ZatLevelInterface");
    const luaL_Reg* methods = level->GetScriptMethods();
    ASSERT_NE(methods, nullptr);
    EXPECT_STREQ(methods[0].name, "SetSkyDome");
    EXPECT_EQ(methods[0].func, &LevelScriptSetSkyDome);
    int count = 0;
    while (methods[count].name != nullptr) ++count;
    EXPECT_EQ(methods[count].func, nullptr);  // ended by a pair of nulls
    EXPECT_EQ(level->ScriptObject(), level.get());
}

// Records what the interface hands on.
class RecordingLevelImpl : public LevelInterfaceImpl {
public:
    bool HandleMessage(InterfaceMessage* message) override {
        m_lastId = message->m_id;
        return true;
    }
    std::uint32_t m_lastId = 0;
};

TEST(ZatLevelInterface, HandsSentMessagesToItsImplementation) {
    ZatLevelInterface level;
    delete level.m_impl;
    auto* impl = new RecordingLevelImpl;
    level.m_impl = impl;
    InterfaceMessage message(7225);
    EXPECT_TRUE(level.HandleMessage(&message));
    EXPECT_EQ(impl->m_lastId, 7225u);
    EXPECT_FALSE(level.HandleMessage(nullptr));
}

TEST(ZatLevelInterface, DestructionFreesEveryQueuedMessageOnce) {
    int destroyed = 0;
    {
        ZatLevelInterface* level = new ZatLevelInterface;
        level->PostMessage(1.0f, new CountedTestMessage(7004, &destroyed));
        level->GetImpl()->PostMessage(1.0f, new CountedTestMessage(7004, &destroyed));
        level->GetImpl()->PostMessage(0.5f, new CountedTestMessage(7000, &destroyed));
        ZatInterface* asInterface = level;
        delete asInterface;  // the deleting destructor through the interface base
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(ZatLevelInterface, DeletedThroughItsScriptBase) {
    int destroyed = 0;
    ZatLevelInterface* level = new ZatLevelInterface;
    level->GetImpl()->PostMessage(1.0f, new CountedTestMessage(7004, &destroyed));
    ScriptBindable* bindable = level;
    delete bindable;
    EXPECT_EQ(destroyed, 1);
}

class SetSkyDomeScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&m_level));
        m_state = luaL_newstate();
    }
    void TearDown() override {
        lua_close(m_state);
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_LEVEL);
    }

    ZatLevelInterface m_level;
    lua_State* m_state = nullptr;
};

TEST_F(SetSkyDomeScript, PostsTheNameToTheLevelInterface) {
    lua_pushcfunction(m_state, LevelScriptSetSkyDome);
    lua_pushnil(m_state);
    lua_pushstring(m_state, "mesh/env/sky_dome.nif");
    ASSERT_EQ(lua_pcall(m_state, 2, LUA_MULTRET, 0), 0);
    EXPECT_EQ(lua_gettop(m_state), 0);  // no results

    ASSERT_EQ(m_level.m_queue.Size(), 1u);
    std::unique_ptr<InterfaceMessage> posted(m_level.PopMessage());
    ASSERT_EQ(posted->m_id, 7004u);
    EXPECT_EQ(static_cast<LevelMessage7004*>(posted.get())->m_name, "mesh/env/sky_dome.nif");
}

TEST_F(SetSkyDomeScript, NameThatIsNotAStringPostsNothing) {
    for (int kind : {LUA_TNIL, LUA_TTABLE, LUA_TNONE}) {
        lua_settop(m_state, 0);
        lua_pushcfunction(m_state, LevelScriptSetSkyDome);
        lua_pushnil(m_state);
        int arguments = 1;
        if (kind == LUA_TNIL) {
            lua_pushnil(m_state);
            ++arguments;
        } else if (kind == LUA_TTABLE) {
            lua_newtable(m_state);
            ++arguments;
        }
        ASSERT_EQ(lua_pcall(m_state, arguments, 0, 0), 0) << kind;
        EXPECT_TRUE(m_level.m_queue.Empty()) << kind;
    }
}

}  // namespace
