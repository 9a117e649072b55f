#include "client/core/script_stack_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include <lua.hpp>

namespace {

class ScriptStackValues : public testing::Test {
protected:
    void SetUp() override { L = luaL_newstate(); }
    void TearDown() override { lua_close(L); }

    std::string TopText() {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        return text != nullptr ? std::string(text, length) : std::string("<not text>");
    }

    lua_State* L = nullptr;
};

TEST_F(ScriptStackValues, ReadsSignedDecimalText) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    for (const Case& c : {Case{"-5", -5}, Case{"12abc", 12}, Case{"abc", 0}, Case{"", 0}, Case{"  +7", 7},
                          Case{"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                          Case{"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
                          Case{"-99999999999999999999", std::numeric_limits<std::int64_t>::min()}}) {
        lua_pushstring(L, c.text);
        EXPECT_EQ(ScriptGetInt64Text(L, -1), c.value) << c.text;
        lua_pop(L, 1);
    }
}

TEST_F(ScriptStackValues, ReadsUnsignedDecimalText) {
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    for (const Case& c :
         {Case{"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
          Case{"18446744073709551616", std::numeric_limits<std::uint64_t>::max()},
          Case{"-1", std::numeric_limits<std::uint64_t>::max()}, Case{"42x", 42}, Case{"x42", 0}}) {
        lua_pushstring(L, c.text);
        EXPECT_EQ(ScriptGetUInt64Text(L, -1), c.value) << c.text;
        lua_pop(L, 1);
    }
}

TEST_F(ScriptStackValues, NumbersAreReadThroughTheirTextOtherSlotsGiveZero) {
    lua_pushnumber(L, 1234.0);
    EXPECT_EQ(ScriptGetInt64Text(L, 1), 1234);
    EXPECT_EQ(lua_type(L, 1), LUA_TSTRING);  // the VM converted the slot in place
    lua_pushboolean(L, 1);
    EXPECT_EQ(ScriptGetInt64Text(L, -1), 0);
    lua_newtable(L);
    EXPECT_EQ(ScriptGetUInt64Text(L, -1), 0u);
    EXPECT_EQ(ScriptGetInt64Text(L, 10), 0);  // beyond the stack
    EXPECT_EQ(ScriptGetInt64Text(L, -10), 0);
    EXPECT_EQ(ScriptGetInt64Text(L, 0), 0);
    EXPECT_EQ(lua_gettop(L), 3);
}

TEST_F(ScriptStackValues, PushesSixtyFourBitNumbersAsText) {
    ScriptPushUInt64Text(L, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
    EXPECT_EQ(TopText(), "18446744073709551615");
    ScriptPushInt64Text(L, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(TopText(), "-9223372036854775808");
    ScriptPushInt64Text(L, -5);
    EXPECT_EQ(TopText(), "-5");
    EXPECT_EQ(ScriptGetInt64Text(L, -1), -5);
    EXPECT_EQ(ScriptGetUInt64Text(L, 1), std::numeric_limits<std::uint64_t>::max());
}

TEST_F(ScriptStackValues, PushesSixteenBitNumbers) {
    ScriptPushUInt16(L, 65535);
    EXPECT_EQ(lua_type(L, -1), LUA_TNUMBER);
    EXPECT_EQ(lua_tonumber(L, -1), 65535.0);
}

TEST_F(ScriptStackValues, WideStringsTravelAsUtf8) {
    const std::u16string text = u"gr\u00fc\u00dfe \U0001F600";
    ScriptPushWideString(L, text);
    EXPECT_EQ(TopText(),
              "gr\xC3\xBC\xC3\x9F"
              "e \xF0\x9F\x98\x80");
    EXPECT_EQ(ScriptArgToWideString(L, -1), text);

    lua_pushlstring(L, "a\0b", 3);  // the length counts, not the terminator
    EXPECT_EQ(ScriptArgToWideString(L, -1), std::u16string(u"a\0b", 3));

    lua_pushnumber(L, 2.5);
    EXPECT_EQ(ScriptArgToWideString(L, -1), u"2.5");

    lua_pushboolean(L, 1);
    EXPECT_EQ(ScriptArgToWideString(L, -1), u"");
    lua_pushnil(L);
    EXPECT_EQ(ScriptArgToWideString(L, -1), u"");
    EXPECT_EQ(ScriptArgToWideString(L, 20), u"");

    lua_pushstring(L, "\xFF\xFE");  // not UTF-8
    EXPECT_EQ(ScriptArgToWideString(L, -1), u"");
}

}  // namespace
