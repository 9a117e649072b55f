#include "client/core/script_state.h"

#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_12000.h"

namespace {

class ScriptStateTest : public ::testing::Test {
protected:
    void SetUp() override { m_lua = luaL_newstate(); }
    void TearDown() override { lua_close(m_lua); }

    lua_State* m_lua = nullptr;
    ScriptState m_manager;
    ScopedAnsweringInterface m_script{ZAT_MAIN_INTERFACE_SCRIPT, [this](InterfaceMessage* message) {
                                          if (message->m_id != ScriptStateRequest::kId) return false;
                                          static_cast<ScriptStateRequest*>(message)->m_state = &m_manager;
                                          return true;
                                      }};
};

int RaisesNarrow(lua_State* state) {
    ScriptSubmitOrDefer(state, "bad call");
    lua_pushboolean(state, 1);  // reached only outside a protected call
    return 1;
}

int RaisesWide(lua_State* state) {
    ScriptSubmitOrDefer(state, u"wide \u00E9\u20AC");
    return 0;
}

TEST_F(ScriptStateTest, InsideAProtectedCallTheErrorIsRaised) {
    lua_pushcfunction(m_lua, &RaisesNarrow);
    ASSERT_EQ(ScriptProtectedCall(m_lua, 0, 1, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(m_lua, -1), "bad call");
    lua_pop(m_lua, 1);
    EXPECT_FALSE(ScriptInProtectedCall(m_lua));  // the mark is gone after the call
    EXPECT_TRUE(m_manager.m_pendingError.empty());

    lua_pushcfunction(m_lua, &RaisesWide);
    ASSERT_EQ(ScriptProtectedCall(m_lua, 0, 0, 0), LUA_ERRRUN);
    EXPECT_EQ(std::string(lua_tostring(m_lua, -1)), "wide \xE9\xAC");  // each unit cut to its low byte
    lua_pop(m_lua, 1);
}

TEST_F(ScriptStateTest, OutsideAProtectedCallTheErrorWaits) {
    ScriptSubmitOrDefer(m_lua, "first");
    EXPECT_EQ(m_manager.m_pendingError, "first");
    ScriptSubmitOrDefer(m_lua, u"second");
    EXPECT_EQ(m_manager.m_pendingError, "second");
    ScriptSubmitOrDefer(m_lua, static_cast<const char*>(nullptr));
    EXPECT_EQ(m_manager.m_pendingError, "second");  // a null message changes nothing
    EXPECT_EQ(lua_gettop(m_lua), 0);
    EXPECT_EQ(GetScriptState(), &m_manager);
}

TEST(ScriptStateWithoutInterface, NoManagerNoPendingError) {
    EXPECT_EQ(GetScriptState(), nullptr);
    lua_State* lua = luaL_newstate();
    ScriptSubmitOrDefer(lua, "lost");  // nothing to keep it in; no harm
    lua_close(lua);
}

}  // namespace
