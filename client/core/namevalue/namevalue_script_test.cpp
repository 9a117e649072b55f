#include "client/core/namevalue/namevalue_script.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_entry.h"
#include "client/core/script/script_number.h"
#include "client/core/util/number_clamp.h"

namespace {

class ScriptValues : public ::testing::Test {
protected:
    void SetUp() override { L = luaL_newstate(); }
    void TearDown() override {
        lua_close(L);
        SetScriptObjectIdHooks(nullptr, nullptr);
    }

    // Runs a chunk that leaves one value on the stack.
    void Push(const char* expression) {
        const std::string chunk = std::string("return ") + expression;
        ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
    }

    // Stores the value of the expression under the key, checking the stack.
    void Store(const char* expression, const char16_t* key = u"K") {
        Push(expression);
        const int top = lua_gettop(L);
        store.StoreScriptValue(L, key);
        EXPECT_EQ(lua_gettop(L), top) << expression;
        lua_settop(L, 0);
    }

    std::string Text(const char16_t* key) {
        const std::u16string t = store.GetValueText(key, true);
        return std::string(t.begin(), t.end());
    }

    lua_State* L = nullptr;
    NameValue store;
};

TEST_F(ScriptValues, NumbersStringsAndBooleansFindTheirKinds) {
    struct Row {
        const char* expression;
        const char* stored;  // type code ":" value text
    };
    const Row rows[] = {
        {"3", "8:3"},
        {"2.5", "4:2.5"},
        {"-7", "8:-7"},
        {"-3000000000", "8:-3000000000"},
        {"'12345678901234'", "13:12345678901234"},  // an id too large for 32 bits keeps its digits
        {"'|12'", "0:12"},
        {"'12'", "8:12"},
        {"'hello'", "0:hello"},
        {"true", "7:1"},
        {"'0x10'", "8:16"},
        {"'  12  '", "8:12"},
        {"1e20", "4:1e+20"},
        {"1/0", "4:inf"},
    };
    for (const Row& row : rows) {
        Store(row.expression);
        EXPECT_EQ(Text(u"K"), row.stored) << row.expression;
    }
}

TEST_F(ScriptValues, SmallNumbersInExponentFormStayNumbers) {
    Store("1e-05");
    EXPECT_EQ(store.GetTypeCode(u"K"), 4);
    EXPECT_FLOAT_EQ(static_cast<float>(store.GetDoubleValue(u"K")), 1e-05f);
    Store("'1e-05'");
    EXPECT_EQ(store.GetTypeCode(u"K"), 4);
    EXPECT_FLOAT_EQ(static_cast<float>(store.GetDoubleValue(u"K")), 1e-05f);
}

TEST_F(ScriptValues, NilRemovesAndOtherValuesKeepTheOldEntry) {
    store.SetInt32(u"K", 5);
    Store("function() end");
    EXPECT_EQ(Text(u"K"), "1:5");
    Store("nil");
    EXPECT_FALSE(store.Has(u"K"));
}

TEST_F(ScriptValues, ArraysAndRecordsBecomeGroups) {
    store.SetInt32(u"K.old", 1);
    Store("{10, 20}");
    EXPECT_FALSE(store.Has(u"K.old"));
    EXPECT_EQ(Text(u"K.1"), "8:10");
    EXPECT_EQ(Text(u"K.2"), "8:20");
    EXPECT_FALSE(store.NestedTableError());

    store.PushToScript(L, u"K");
    ASSERT_EQ(lua_type(L, -1), LUA_TTABLE);
    lua_rawgeti(L, -1, 1);
    EXPECT_EQ(lua_tonumber(L, -1), 10.0);  // the field named "1" is the number key 1
    lua_pop(L, 1);
    lua_rawgeti(L, -1, 2);
    EXPECT_EQ(lua_tonumber(L, -1), 20.0);
    lua_settop(L, 0);

    Store("{x = 1, y = 'a'}", u"R");
    EXPECT_EQ(Text(u"R.x"), "8:1");
    EXPECT_EQ(Text(u"R.y"), "0:a");
}

TEST_F(ScriptValues, NestedTablesAreRefusedWithTheMessageOnTop) {
    Push("{{1}}");
    store.StoreScriptValue(L, u"K");
    EXPECT_TRUE(store.NestedTableError());
    EXPECT_STREQ(lua_tostring(L, -1), kNestedTableMessage);
    EXPECT_EQ(store.Count(), 0);
    lua_settop(L, 0);

    // In the pair traversal the nested table is stored before the refusal.
    Push("{a = {b = 2}}");
    store.SetFromScript(L);  // fewer than three values: nothing
    EXPECT_FALSE(store.NestedTableError());
    store.StoreScriptValue(L, u"K");
    EXPECT_TRUE(store.NestedTableError());
    EXPECT_STREQ(lua_tostring(L, -1), kNestedTableMessage);
    EXPECT_EQ(Text(u"K.a.b"), "8:2");
}

TEST_F(ScriptValues, ATableThatHoldsItselfEnds) {
    ASSERT_EQ(luaL_dostring(L, "local t = {n = 1}; t.self = t; return t"), 0);
    store.StoreScriptValue(L, u"K");
    EXPECT_TRUE(store.NestedTableError());
    EXPECT_STREQ(lua_tostring(L, -1), kNestedTableMessage);
    EXPECT_LE(store.Count(), kScriptTableMaxDepth + 1);
}

TEST_F(ScriptValues, PushingEntries) {
    store.SetInt64(u"big", 5000000000LL);
    store.SetInt64(u"small", 7);
    store.SetWString(u"w", u"\u20ACx");
    store.SetDouble(u"d", 0.1);
    store.SetNone(u"none");
    store.SetBlob(u"bytes", "ab", 2);

    store.PushToScript(L, u"big");
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
    EXPECT_STREQ(lua_tostring(L, -1), "5000000000");
    store.PushToScript(L, u"small");
    EXPECT_EQ(lua_type(L, -1), LUA_TNUMBER);
    EXPECT_EQ(lua_tonumber(L, -1), 7.0);
    store.PushToScript(L, u"w");
    EXPECT_EQ(std::string(lua_tostring(L, -1)),
              "\xAC"
              "x");  // low bytes of the units
    store.PushToScript(L, u"d");
    EXPECT_EQ(lua_tonumber(L, -1), static_cast<double>(0.1f));  // as the VM's float
    store.PushToScript(L, u"none");
    EXPECT_TRUE(lua_isnil(L, -1));
    store.PushToScript(L, u"absent");
    EXPECT_TRUE(lua_isnil(L, -1));
    GlobalLogCapture::Clear();
    EXPECT_EQ(store.PushToScript(L, u"bytes"), 1);
    EXPECT_TRUE(lua_isnil(L, -1));
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(2),
                  std::vector<std::u16string>{u"NameValue lua conversion: Unsupported type 12 for bytes"});
    }
    EXPECT_EQ(lua_gettop(L), 7);
}

std::uint64_t g_pushedId = 0;
void RecordingPusher(lua_State* state, std::uint64_t id) {
    g_pushedId = id;
    lua_pushlightuserdata(state, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
}
std::uint64_t LightUserdataReader(lua_State* state, int index) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(lua_touserdata(state, index)));
}

TEST_F(ScriptValues, ObjectIdsTravelThroughTheHooks) {
    store.SetUInt64(u"obj", 1234);
    store.PushToScript(L, u"obj");
    EXPECT_TRUE(lua_isnil(L, -1));  // no hooks yet
    SetScriptObjectIdHooks(LightUserdataReader, RecordingPusher);
    store.PushToScript(L, u"obj");
    EXPECT_EQ(g_pushedId, 1234u);
    store.StoreScriptValue(L, u"copy");
    EXPECT_EQ(Text(u"copy"), "9:1234");
    lua_pushlightuserdata(L, nullptr);  // id 0: nothing stored
    store.StoreScriptValue(L, u"zero");
    EXPECT_FALSE(store.Has(u"zero"));
}

TEST_F(ScriptValues, GroupFieldsAreTheTextAfterTheFirstDot) {
    store.SetInt32(u"a.b.c", 1);
    store.SetInt32(u"a.b.2", 2);
    store.SetWString(u"a.b.x.y", u"deep");
    store.PushToScript(L, u"a.b");
    ASSERT_EQ(lua_type(L, -1), LUA_TTABLE);
    lua_getfield(L, -1, "b.c");
    EXPECT_EQ(lua_tonumber(L, -1), 1.0);
    lua_pop(L, 1);
    lua_getfield(L, -1, "b.x.y");
    EXPECT_STREQ(lua_tostring(L, -1), "deep");
    lua_pop(L, 1);
    lua_getfield(L, -1, "b.2");  // not a plain number: a text key
    EXPECT_EQ(lua_tonumber(L, -1), 2.0);
}

TEST_F(ScriptValues, TimesAsCTimeText) {
    store.SetEntry(u"t", [] {
        NameValueEntry e;
        e.SetIdentifier(0);
        return e;
    }());
    store.PushToScript(L, u"t");
    const std::time_t zero = 0;
    EXPECT_STREQ(lua_tostring(L, -1), std::ctime(&zero));
    NameValueEntry late;
    late.SetIdentifier(32535244800LL);
    store.SetEntry(u"t", late);
    store.PushToScript(L, u"t");
    EXPECT_STREQ(lua_tostring(L, -1), "");
}

TEST_F(ScriptValues, SetFromScriptStoresTheValueUnderTheKey) {
    lua_pushnil(L);  // the object
    lua_pushstring(L, "name");
    lua_pushstring(L, "value");
    EXPECT_EQ(store.SetFromScript(L), 0);
    EXPECT_EQ(Text(u"name"), "0:value");
    lua_settop(L, 0);
    lua_pushnil(L);
    lua_pushnumber(L, 3);
    lua_pushboolean(L, 1);
    store.SetFromScript(L);
    EXPECT_EQ(Text(u"3"), "7:1");
    lua_settop(L, 0);
    lua_pushnil(L);
    lua_pushboolean(L, 1);  // a key that is neither text nor number
    lua_pushnumber(L, 1);
    store.SetFromScript(L);
    EXPECT_EQ(store.Count(), 2);
}

TEST(NumberTexts, CountTextParts) {
    EXPECT_EQ(CountTextParts(u"1.5", u".", false), 2u);
    EXPECT_EQ(CountTextParts(u"1.", u".", false), 1u);
    EXPECT_EQ(CountTextParts(u".5", u".", false), 1u);
    EXPECT_EQ(CountTextParts(u"15", u".", false), 1u);
    EXPECT_EQ(CountTextParts(u"", u".", true), 0u);
    EXPECT_EQ(CountTextParts(u"1.", u".", true), 2u);
    EXPECT_EQ(CountTextParts(u"a,b.c", u".,", false), 3u);
}

TEST(NumberTexts, Classify) {
    struct Row {
        const char16_t* text;
        int kind;
    };
    const Row rows[] = {
        {u"", 0},
        {u"-", 0},
        {u"12", 1},
        {u"-12", 1},
        {u"4294967295", 1},
        {u"4294967296", 4},
        {u"-2147483648", 1},
        {u"-2147483649", 3},
        {u"2.5", 2},
        {u"2,5", 2},
        {u"-0.5", 2},
        {u"1.2.3", 0},
        {u"1.2,3", 0},
        {u"1e5", 0},
        {u"1e-05", 0},
        {u"abc", 0},
        {u".", 0},
        {u"12345678901234", 4},
        {u"--1", 0},
        {u" 1", 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ClassifyNumberText(row.text), row.kind)
            << std::string(row.text, row.text + std::char_traits<char16_t>::length(row.text));
    }
}

int CallGetBool(lua_State* state) {
    lua_pushboolean(state, ScriptStackGetBool(state, 1) ? 1 : 0);
    return 1;
}

TEST_F(ScriptValues, StackAccessors) {
    lua_pushnumber(L, 2.5);
    lua_pushnumber(L, 3);
    lua_pushboolean(L, 1);
    lua_pushstring(L, "text");
    EXPECT_EQ(ScriptStackGetString(L, 1), "2.5");
    EXPECT_EQ(ScriptStackGetString(L, 2), "3");
    EXPECT_EQ(lua_type(L, 2), LUA_TNUMBER);  // left as it was
    EXPECT_EQ(ScriptStackGetString(L, 3), "");
    EXPECT_EQ(ScriptStackGetString(L, -1), "text");
    EXPECT_EQ(ScriptStackGetString(L, 9), "");
    EXPECT_TRUE(ScriptStackGetBool(L, 3));

    lua_settop(L, 0);
    lua_pushcfunction(L, CallGetBool);
    lua_pushnumber(L, 1);
    EXPECT_NE(lua_pcall(L, 1, 1, 0), 0);  // the VM's type error
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("boolean expected"), std::string::npos);
}

TEST(ScriptNumbers, RoundThroughFloatAndTruncateByOneRule) {
    EXPECT_EQ(ScriptNumberRound(0.1), static_cast<double>(0.1f));
    EXPECT_TRUE(std::isinf(ScriptNumberRound(1e300)));
    EXPECT_EQ(ScriptNumberText(16777217.0), "16777216");
    EXPECT_EQ(ScriptNumberText(2.5), "2.5");
    EXPECT_EQ(ScriptNumberText(1e20), "1e+20");
    EXPECT_EQ(ScriptNumberToInt32(2.9), 2);
    EXPECT_EQ(ScriptNumberToInt32(-2.9), -2);
    EXPECT_EQ(ScriptNumberToInt32(std::nan("")), 0);
    EXPECT_EQ(ScriptNumberToInt32(1e300), INT32_MAX);
    EXPECT_EQ(ScriptNumberToInt32(-1e300), INT32_MIN);
    EXPECT_EQ(ScriptNumberToInt64(1e300), INT64_MAX);
}

TEST(ScriptNumbers, TheVmIntegerCheckGivesTheLowestIntegerOutsideTheRange) {
    EXPECT_EQ(ScriptCheckedInt32(2.99), 2);
    EXPECT_EQ(ScriptCheckedInt32(-2.99), -2);
    EXPECT_EQ(ScriptCheckedInt32(2147483647.0), INT32_MAX);
    EXPECT_EQ(ScriptCheckedInt32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(ScriptCheckedInt32(2147483648.0), INT32_MIN);
    EXPECT_EQ(ScriptCheckedInt32(3e9), INT32_MIN);
    EXPECT_EQ(ScriptCheckedInt32(-3e9), INT32_MIN);
    EXPECT_EQ(ScriptCheckedInt32(HUGE_VAL), INT32_MIN);
    EXPECT_EQ(ScriptCheckedInt32(std::nan("")), INT32_MIN);
}

TEST(ScriptNumbers, CutToIntegerSaturatesAndFieldsKeepTheirLowBits) {
    EXPECT_EQ(CutToInteger(std::nan("")), 0);
    EXPECT_EQ(CutToInteger(-3.9), -3);
    EXPECT_EQ(static_cast<std::uint8_t>(CutToInteger(300.0)), 44);
    EXPECT_EQ(static_cast<std::uint32_t>(CutToInteger(-1.0)), 4294967295u);
    EXPECT_EQ(CutToInteger(HUGE_VAL), INT64_MAX);
    EXPECT_EQ(CutToInteger(-HUGE_VAL), INT64_MIN);
    EXPECT_EQ(static_cast<std::uint16_t>(CutToInteger(1e300)), 0xffff);
}

}  // namespace
