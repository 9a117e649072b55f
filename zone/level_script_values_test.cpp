// The environment-value helpers between the level and its scripts.
#include "zone/level_script_values.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/core/records/six_float_record.h"
#include "engine/main/ni_point3.h"

namespace {

class LevelScriptValues : public ::testing::Test {
protected:
    void SetUp() override { m_lua = luaL_newstate(); }
    void TearDown() override { lua_close(m_lua); }
    double Field(int table, const char* name) {
        lua_getfield(m_lua, table, name);
        const double value = lua_tonumber(m_lua, -1);
        lua_pop(m_lua, 1);
        return value;
    }

    lua_State* m_lua = nullptr;
};

TEST_F(LevelScriptValues, DrawDistancesArePushedByNameWithTheirCount) {
    SixFloatRecord distances;
    SceneDrawDistance(distances, 0) = 10.0f;  // fogNear
    SceneDrawDistance(distances, 3) = 0.5f;   // postFogFade
    lua_newtable(m_lua);
    PushSceneDrawDistances(m_lua, "minDrawDistances", distances);
    ASSERT_EQ(lua_gettop(m_lua), 1);
    lua_getfield(m_lua, 1, "minDrawDistances");
    ASSERT_TRUE(lua_istable(m_lua, 2));
    EXPECT_EQ(Field(2, "fogNear"), 10.0);
    EXPECT_EQ(Field(2, "postFogFade"), 0.5);
    EXPECT_EQ(Field(2, "fogFar"), -1.0);
    EXPECT_EQ(Field(2, "dynamicObjectDistance"), -1.0);
    EXPECT_EQ(Field(2, "n"), 6.0);
    EXPECT_EQ(distances.m_first[0], 10.0f);  // the record order: fogNear first, postFogFade fourth
    EXPECT_EQ(distances.m_second[0], 0.5f);
}

TEST_F(LevelScriptValues, NumberFieldsAreReadWhenPresentAndNotNil) {
    luaL_dostring(m_lua, "return {a = 2.5, b = '4', c = {}}");
    ASSERT_EQ(lua_gettop(m_lua), 1);
    float value = -7.0f;
    EXPECT_TRUE(GetScriptNumberField(m_lua, "a", value));
    EXPECT_EQ(value, 2.5f);
    EXPECT_TRUE(GetScriptNumberField(m_lua, "b", value));
    EXPECT_EQ(value, 4.0f);
    EXPECT_TRUE(GetScriptNumberField(m_lua, "c", value));  // present: a value that is not a number reads as 0
    EXPECT_EQ(value, 0.0f);
    value = -7.0f;
    EXPECT_FALSE(GetScriptNumberField(m_lua, "missing", value));
    EXPECT_EQ(value, -7.0f);
    EXPECT_EQ(lua_gettop(m_lua), 1);  // the stack is as it was

    lua_pushnumber(m_lua, 3);  // a top that is not a table
    EXPECT_FALSE(GetScriptNumberField(m_lua, "a", value));
    EXPECT_EQ(lua_gettop(m_lua), 2);
}

TEST_F(LevelScriptValues, VectorsAreReadFromTablesOnly) {
    luaL_dostring(m_lua, "return {x = 1, z = 'x'}, 5");
    NiPoint3 vector(9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(LevelScriptReadVector(m_lua, -2, vector));
    EXPECT_EQ(vector, NiPoint3(1.0f, 0.0f, 0.0f));  // missing and non-numeric fields read 0
    vector = NiPoint3(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(LevelScriptReadVector(m_lua, -1, vector));
    EXPECT_FALSE(LevelScriptReadVector(m_lua, 5, vector));  // beyond the stack
    EXPECT_EQ(vector, NiPoint3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(lua_gettop(m_lua), 2);
}

}  // namespace
