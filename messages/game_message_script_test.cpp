// How message fields pass to and from script tables.
#include "messages/game_message_script.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <string>

#include "client/core/namevalue/namevalue_script.h"
#include "client/core/script_state.h"
#include "engine/main/ni_point3.h"
#include "messages/game_messages.h"

namespace {

class GameMessageScript : public ::testing::Test {
protected:
    void SetUp() override {
        m_state = luaL_newstate();
        luaL_openlibs(m_state);
    }
    void TearDown() override { lua_close(m_state); }

    // Runs the chunk and leaves its one result on the stack.
    void Push(const char* chunk) {
        ASSERT_EQ(luaL_dostring(m_state, (std::string("return ") + chunk).c_str()), 0)
            << lua_tostring(m_state, -1);
    }

    // The field of the table on top of the stack, as text ("nil" when absent).
    std::string Field(const char* key) {
        lua_getfield(m_state, -1, key);
        std::string text = lua_isnil(m_state, -1) ? "nil"
                           : lua_isboolean(m_state, -1)
                               ? (lua_toboolean(m_state, -1) ? "true" : "false")
                               : (lua_tostring(m_state, -1) ? lua_tostring(m_state, -1) : "?");
        lua_pop(m_state, 1);
        return text;
    }

    // Calls FromLua of the message with the table that the chunk builds, in
    // a protected call; the error text, empty when there was none.
    std::string ProtectedFromLua(GameMessage& message, const char* chunk) {
        m_message = &message;
        lua_pushlightuserdata(m_state, this);
        lua_pushcclosure(m_state, &GameMessageScript::CallFromLua, 1);
        Push(chunk);
        if (ScriptProtectedCall(m_state, 1, 0, 0) == 0) return "";
        std::string error = lua_tostring(m_state, -1);
        lua_pop(m_state, 1);
        return error;
    }

    static int CallFromLua(lua_State* state) {
        auto* self = static_cast<GameMessageScript*>(lua_touserdata(state, lua_upvalueindex(1)));
        self->m_message->FromLua(state);
        return 0;
    }

    lua_State* m_state = nullptr;
    GameMessage* m_message = nullptr;
};

TEST_F(GameMessageScript, ToLuaPushesOneTableWithEveryField) {
    MsgCursorOn message;
    message.distance = 2.5f;
    message.bIsClickable = true;
    message.KOTItemBeingDragged = 16777217;  // not a float: rounded on the way
    message.subkeyItemBeingDragged = 18446744073709551615ull;
    const int top = lua_gettop(m_state);
    message.ToLua(m_state);
    ASSERT_EQ(lua_gettop(m_state), top + 1);
    ASSERT_TRUE(lua_istable(m_state, -1));
    EXPECT_EQ(Field("distance"), "2.5");
    EXPECT_EQ(Field("bIsClickable"), "true");
    EXPECT_EQ(Field("bItemDraggedByCursor"), "false");
    EXPECT_EQ(Field("KOTItemBeingDragged"), "16777216");
    EXPECT_EQ(Field("InvTypeItemBeingDragged"), "-1");
    EXPECT_EQ(Field("subkeyItemBeingDragged"), "18446744073709551615");
}

TEST_F(GameMessageScript, MessagesWithoutFieldsPushAnEmptyTableAndNoopPushesNothing) {
    MsgRequestSmashPlayer empty;  // no fields, ToLua in its flags
    const int top = lua_gettop(m_state);
    empty.ToLua(m_state);
    ASSERT_EQ(lua_gettop(m_state), top + 1);
    lua_pushnil(m_state);
    EXPECT_EQ(lua_next(m_state, -2), 0);
    lua_pop(m_state, 1);
    MsgModularBuildFinish quiet;
    quiet.ToLua(m_state);
    EXPECT_EQ(lua_gettop(m_state), top);
}

TEST_F(GameMessageScript, ATableFromToLuaRestoresTheMessage) {
    MsgGetMissionCompleteTimestamp out;
    out.missionID = -12;
    out.bComplete = true;
    out.timestamp = -9223372036854775807ll;
    out.completionCount = 7;
    out.ToLua(m_state);
    MsgGetMissionCompleteTimestamp in;
    in.FromLua(m_state);
    EXPECT_EQ(in.missionID, -12);
    EXPECT_TRUE(in.bComplete);
    EXPECT_EQ(in.timestamp, -9223372036854775807ll);
    EXPECT_EQ(in.completionCount, 7);

    MsgPlayTkAudioEmitter text;
    text.m_TkAudioEventGUID = std::string("a\0b", 3);
    text.ToLua(m_state);
    MsgPlayTkAudioEmitter back;
    back.FromLua(m_state);
    EXPECT_EQ(back.m_TkAudioEventGUID, std::string("a\0b", 3));

    MsgGetPosition point;
    point.pos = NiPoint3(1.5f, -2.0f, 3.25f);
    point.ToLua(m_state);
    MsgGetPosition pointBack;
    pointBack.FromLua(m_state);
    EXPECT_EQ(pointBack.pos, NiPoint3(1.5f, -2.0f, 3.25f));

    MsgGetName name;
    name.name = u"K\u00e4se";
    name.ToLua(m_state);
    EXPECT_EQ(Field("name"), "K\xc3\xa4se");
    MsgGetName nameBack;
    nameBack.FromLua(m_state);
    EXPECT_EQ(nameBack.name, u"K\u00e4se");
}

TEST_F(GameMessageScript, NilAndAbsentKeysChangeNothing) {
    MsgGetMissionCompleteTimestamp message;
    message.missionID = 5;
    lua_pushnil(m_state);
    message.FromLua(m_state);
    EXPECT_EQ(message.missionID, 5);
    Push("{ bComplete = true }");
    message.FromLua(m_state);
    EXPECT_EQ(message.missionID, 5);
    EXPECT_TRUE(message.bComplete);
    Push("{ x = 1 }");
    MsgGetPosition point;
    point.pos = NiPoint3(4, 5, 6);
    Push("{ pos = { x = 1 } }");
    point.FromLua(m_state);
    EXPECT_EQ(point.pos, NiPoint3(1, 5, 6));
}

TEST_F(GameMessageScript, NumbersConvertByTheScriptRules) {
    struct Case {
        const char* table;
        std::int32_t missionID;
    };
    const Case cases[] = {
        {"{ missionID = 2.99 }", 2},        {"{ missionID = -2.99 }", -2},
        {"{ missionID = '7' }", 7},         {"{ missionID = 3e9 }", INT32_MIN},
        {"{ missionID = 1/0 }", INT32_MIN}, {"{ missionID = 0/0 }", INT32_MIN},
    };
    for (const Case& c : cases) {
        MsgGetMissionCompleteTimestamp message;
        EXPECT_EQ(ProtectedFromLua(message, c.table), "") << c.table;
        EXPECT_EQ(message.missionID, c.missionID) << c.table;
    }
    MsgInformAFK afk;
    EXPECT_EQ(ProtectedFromLua(afk, "{ afkDuration = -1 }"), "");
    EXPECT_EQ(afk.afkDuration, 4294967295u);
    EXPECT_EQ(ProtectedFromLua(afk, "{ afkDuration = 3e9 }"), "");
    EXPECT_EQ(afk.afkDuration, 2147483648u);
    MsgGetGMLevel level;
    EXPECT_EQ(ProtectedFromLua(level, "{ ucGMLevel = 300, bIsGM = 1 }"), "");
    EXPECT_EQ(level.ucGMLevel, 44);
    EXPECT_FALSE(level.bIsGM);  // only a boolean changes a bool
}

TEST_F(GameMessageScript, WrongTypesRaiseScriptErrors) {
    MsgGetMissionCompleteTimestamp message;
    message.missionID = 3;
    const std::string integer = ProtectedFromLua(message, "{ missionID = true }");
    EXPECT_NE(integer.find("integer expected, got boolean"), std::string::npos) << integer;
    EXPECT_EQ(message.missionID, 3);
    MsgGetKOT kot;
    const std::string number = ProtectedFromLua(kot, "{ objtemplate = 'abc' }");
    EXPECT_NE(number.find("number expected, got string"), std::string::npos) << number;
    MsgSetPickingTarget picking;
    EXPECT_EQ(ProtectedFromLua(picking, "{ mouseInteraction = 'MOUSE_INTERACT_OTHER' }"), "");
    EXPECT_EQ(picking.mouseInteraction, MouseInteraction::MOUSE_INTERACT_OTHER);
    EXPECT_EQ(ProtectedFromLua(picking, "{ mouseInteraction = 'mouse_interact_none' }"),
              "Unknown enum value: mouse_interact_none");
    EXPECT_EQ(ProtectedFromLua(picking, "{ mouseInteraction = 0 }"), "Unknown enum value: 0");
    EXPECT_EQ(picking.mouseInteraction, MouseInteraction::MOUSE_INTERACT_OTHER);
    // Without a script interface an object id is "no object" (0 or "0") only.
    EXPECT_EQ(ProtectedFromLua(picking, "{ targetID = '0' }"), "");
    EXPECT_EQ(ProtectedFromLua(picking, "{ targetID = 5 }"), kLuaObjectIdTypeError);
    MsgGetPosition point;
    const std::string index = ProtectedFromLua(point, "{ pos = 5 }");
    EXPECT_NE(index.find("index"), std::string::npos) << index;
}

TEST_F(GameMessageScript, ErrorsOutsideAProtectedCallDoNotEndTheProgram) {
    MsgGetMissionCompleteTimestamp message;
    Push("{ missionID = true, completionCount = 9 }");
    message.FromLua(m_state);  // the error is kept for the script host
    EXPECT_EQ(message.completionCount, 9);
    lua_pushnumber(m_state, 4);  // a number cannot be indexed
    message.FromLua(m_state);
    EXPECT_EQ(message.completionCount, 9);
}

TEST_F(GameMessageScript, TextsAndSixtyFourBitValuesReadTheScriptTexts) {
    MsgPlayTkAudioEmitter text;
    text.m_TkAudioEventGUID = "keep";
    EXPECT_EQ(ProtectedFromLua(text, "{ m_TkAudioEventGUID = {} }"), "");
    EXPECT_EQ(text.m_TkAudioEventGUID, "");
    EXPECT_EQ(ProtectedFromLua(text, "{ m_TkAudioEventGUID = 12 }"), "");
    EXPECT_EQ(text.m_TkAudioEventGUID, "12");
    EXPECT_EQ(ProtectedFromLua(text, "{ m_TkAudioEventGUID = 0.1 }"), "");
    EXPECT_EQ(text.m_TkAudioEventGUID, "0.1");
    struct Case {
        const char* table;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"{ m_TkAudioCallbackMessageData = '18446744073709551615' }", 18446744073709551615ull},
        {"{ m_TkAudioCallbackMessageData = '99999999999999999999999' }", 18446744073709551615ull},
        {"{ m_TkAudioCallbackMessageData = ' 42x' }", 42},
        {"{ m_TkAudioCallbackMessageData = 2^40 }", 1ull << 40},
        {"{ m_TkAudioCallbackMessageData = 2^50 }", 1},
        {"{ m_TkAudioCallbackMessageData = true }", 0},
    };
    for (const Case& c : cases) {
        MsgPlayTkAudioEmitter message;
        message.m_TkAudioCallbackMessageData = 77;
        EXPECT_EQ(ProtectedFromLua(message, c.table), "") << c.table;
        EXPECT_EQ(message.m_TkAudioCallbackMessageData, c.value) << c.table;
    }
}

TEST_F(GameMessageScript, EnumValuesPassByName) {
    MsgSetPickingTarget message;
    message.mouseInteraction = MouseInteraction::MOUSE_INTERACT_NO_MOUSE;
    message.ToLua(m_state);
    EXPECT_EQ(Field("mouseInteraction"), "MOUSE_INTERACT_NO_MOUSE");
    lua_pop(m_state, 1);
    message.mouseInteraction = static_cast<MouseInteraction>(40);
    const int top = lua_gettop(m_state);
    message.ToLua(m_state);
    EXPECT_EQ(lua_gettop(m_state), top + 1);
    EXPECT_EQ(Field("mouseInteraction"), "nil");
}

// Stand-ins of the script interface's proxies: an id travels as a table
// { id = <number> }.
void PushIdTable(lua_State* state, std::uint64_t id) {
    lua_createtable(state, 0, 1);
    lua_pushnumber(state, static_cast<double>(id));
    lua_setfield(state, -2, "id");
}

std::uint64_t ReadIdTable(lua_State* state, int index) {
    if (!lua_istable(state, index)) return 0;
    lua_getfield(state, index, "id");
    const auto id = static_cast<std::uint64_t>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return id;
}

TEST_F(GameMessageScript, ObjectIdsPassThroughTheScriptInterfacesProxies) {
    SetScriptObjectIdHooks(ReadIdTable, PushIdTable);
    MsgIsValidPVPTarget message;
    message.targetID = 1234;
    message.ToLua(m_state);
    lua_getfield(m_state, -1, "targetID");
    ASSERT_TRUE(lua_istable(m_state, -1));
    lua_pop(m_state, 1);
    MsgIsValidPVPTarget back;
    back.FromLua(m_state);
    EXPECT_EQ(back.targetID, 1234u);
    SetScriptObjectIdHooks(nullptr, nullptr);
    // Without them an id is its signed decimal text.
    message.targetID = 0x8000000000000000ull;
    message.ToLua(m_state);
    EXPECT_EQ(Field("targetID"), "-9223372036854775808");
}

}  // namespace
