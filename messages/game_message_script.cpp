#include "messages/game_message_script.h"

#include <lua.hpp>

#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_script.h"
#include "client/core/script/script_number.h"
#include "client/core/script_stack_values.h"
#include "client/core/script_state.h"
#include "client/core/types/zone_id.h"
#include "client/core/util/number_clamp.h"
#include "client/core/util/text_convert.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

// Script errors raised here unwind through the conversion without running
// destructors: no function below holds an owning object while it raises.

namespace {

// Raises (inside a protected call) or defers the argument error of a value
// on top of the stack that is no number; the value stays on the stack when
// the error is deferred.
void RaiseLuaTypeError(lua_State* state, const char* expected) {
    if (ScriptInProtectedCall(state)) luaL_typerror(state, -1, expected);  // does not return
    lua_pushfstring(state, "bad argument #%d (%s expected, got %s)", -1, expected, luaL_typename(state, -1));
    ScriptSubmitOrDefer(state, lua_tostring(state, -1));
    lua_pop(state, 1);
}

// Whether the value on top of the stack can be indexed. One that cannot is
// indexed anyway inside a protected call (the VM raises its own error);
// outside one the error is deferred, since raising would end the program.
bool LuaTopIndexable(lua_State* state) {
    if (lua_istable(state, -1)) return true;
    if (luaL_getmetafield(state, -1, "__index") != 0) {
        lua_pop(state, 1);
        return true;
    }
    if (ScriptInProtectedCall(state)) {
        lua_pushstring(state, "");
        lua_gettable(state, -2);  // raises the VM's indexing error
    }
    lua_pushfstring(state, "attempt to index a %s value", luaL_typename(state, -1));
    ScriptSubmitOrDefer(state, lua_tostring(state, -1));
    lua_pop(state, 1);
    return false;
}

// Pushes the key's value from the value on top of the stack; false (nothing
// pushed) for nil.
bool LuaPushKeyValue(lua_State* state, const char* key) {
    lua_pushstring(state, key);
    lua_gettable(state, -2);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

// The key's number, rounded through a 32-bit float; false for nil and for a
// value that is no number (after the type error).
bool LuaKeyNumber(lua_State* state, const char* key, const char* expected, double& out) {
    if (!LuaPushKeyValue(state, key)) return false;
    if (lua_isnumber(state, -1) == 0) {
        RaiseLuaTypeError(state, expected);
        lua_pop(state, 1);
        return false;
    }
    out = ScriptGetNumber(state, -1);
    lua_pop(state, 1);
    return true;
}

// The key's integer by the script VM's integer check.
bool LuaKeyInt32(lua_State* state, const char* key, const char* expected, std::int32_t& out) {
    double number = 0.0;
    if (!LuaKeyNumber(state, key, expected, number)) return false;
    out = ScriptCheckedInt32(number);
    return true;
}

void LuaSetNumber(lua_State* state, const char* key, double v) {
    lua_pushstring(state, key);
    ScriptPushNumber(state, v);
    lua_settable(state, -3);
}

// Pushes the key and a new nested table; LuaEndNested stores it.
void LuaBeginNested(lua_State* state, const char* key) {
    lua_pushstring(state, key);
    lua_createtable(state, 0, 0);
}

void LuaEndNested(lua_State* state) { lua_settable(state, -3); }

// Pushes the key's nested value when it is there and can be indexed.
bool LuaPushNested(lua_State* state, const char* key) {
    if (!LuaPushKeyValue(state, key)) return false;
    if (!LuaTopIndexable(state)) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

void LuaReadFloatKey(lua_State* state, const char* key, float& v) {
    double number = 0.0;
    if (LuaKeyNumber(state, key, "number", number)) v = static_cast<float>(number);
}

}  // namespace

void LuaBeginMessageTable(lua_State* state) { lua_createtable(state, 0, 0); }

bool LuaSkipMessageTable(lua_State* state) { return lua_isnil(state, -1) || !LuaTopIndexable(state); }

void LuaPushBool(lua_State* state, const char* key, bool v) {
    lua_pushstring(state, key);
    lua_pushboolean(state, v ? 1 : 0);
    lua_settable(state, -3);
}

void LuaPushU8(lua_State* state, const char* key, std::uint8_t v) { LuaSetNumber(state, key, v); }
void LuaPushI8(lua_State* state, const char* key, std::int8_t v) { LuaSetNumber(state, key, v); }
void LuaPushU16(lua_State* state, const char* key, std::uint16_t v) { LuaSetNumber(state, key, v); }
void LuaPushI16(lua_State* state, const char* key, std::int16_t v) { LuaSetNumber(state, key, v); }
void LuaPushU32(lua_State* state, const char* key, std::uint32_t v) { LuaSetNumber(state, key, v); }
void LuaPushI32(lua_State* state, const char* key, std::int32_t v) { LuaSetNumber(state, key, v); }
void LuaPushKot(lua_State* state, const char* key, std::int32_t v) { LuaSetNumber(state, key, v); }
void LuaPushF32(lua_State* state, const char* key, float v) { LuaSetNumber(state, key, v); }
void LuaPushF64(lua_State* state, const char* key, double v) { LuaSetNumber(state, key, v); }

void LuaPushU64(lua_State* state, const char* key, std::uint64_t v) {
    lua_pushstring(state, key);
    ScriptPushUInt64Text(state, v);
    lua_settable(state, -3);
}

void LuaPushI64(lua_State* state, const char* key, std::int64_t v) {
    lua_pushstring(state, key);
    ScriptPushInt64Text(state, v);
    lua_settable(state, -3);
}

void LuaPushObjectId(lua_State* state, const char* key, std::uint64_t v) {
    lua_pushstring(state, key);
    if (ScriptObjectIdPusher pusher = GetScriptObjectIdPusher())
        pusher(state, v);
    else
        ScriptPushInt64Text(state, static_cast<std::int64_t>(v));
    lua_settable(state, -3);
}

void LuaPushZoneId(lua_State* state, const char* key, const ZatZoneID& v) {
    const std::uint64_t word = static_cast<std::uint64_t>(v.mapID) |
                               (static_cast<std::uint64_t>(v.instanceID) << 16) |
                               (static_cast<std::uint64_t>(v.cloneID) << 32);
    LuaPushI64(state, key, static_cast<std::int64_t>(word));
}

void LuaPushString(lua_State* state, const char* key, const std::string& v) {
    lua_pushstring(state, key);
    lua_pushlstring(state, v.data(), v.size());
    lua_settable(state, -3);
}

void LuaPushWString(lua_State* state, const char* key, const std::u16string& v) {
    lua_pushstring(state, key);
    ScriptPushWideString(state, v);
    lua_settable(state, -3);
}

void LuaPushVector(lua_State* state, const char* key, const NiPoint3& v) {
    LuaBeginNested(state, key);
    LuaSetNumber(state, "y", v.y);
    LuaSetNumber(state, "x", v.x);
    LuaSetNumber(state, "z", v.z);
    LuaEndNested(state);
}

void LuaPushQuaternion(lua_State* state, const char* key, const NiQuaternion& v) {
    LuaBeginNested(state, key);
    LuaSetNumber(state, "m_fW", v.m_fW);
    LuaSetNumber(state, "m_fZ", v.m_fZ);
    LuaSetNumber(state, "m_fX", v.m_fX);
    LuaSetNumber(state, "m_fY", v.m_fY);
    LuaEndNested(state);
}

void LuaPushColorA(lua_State* state, const char* key, const NiColorA& v) {
    LuaBeginNested(state, key);
    LuaSetNumber(state, "a", v.a);
    LuaSetNumber(state, "r", v.r);
    LuaSetNumber(state, "b", v.b);
    LuaSetNumber(state, "g", v.g);
    LuaEndNested(state);
}

void LuaPushPoint2(lua_State* state, const char* key, const NiPoint2& v) {
    LuaBeginNested(state, key);
    LuaSetNumber(state, "y", v.y);
    LuaSetNumber(state, "x", v.x);
    LuaEndNested(state);
}

void LuaPushNameValue(lua_State* state, const char* key, const NameValue& v) {
    LuaBeginNested(state, key);
    for (const auto& entry : v.Entries()) {
        const std::string name = WideToUtf8(entry.first);
        lua_pushlstring(state, name.data(), name.size());
        const_cast<NameValue&>(v).PushToScript(state, entry.first.c_str());
        lua_settable(state, -3);
    }
    LuaEndNested(state);
}

void LuaPushEnum(lua_State* state, const char* key, const GameMessageEnumNames& names, std::int32_t v) {
    const char* name = GameMessageEnumValueName(names, v);
    if (name == nullptr) return;
    lua_pushstring(state, key);
    lua_pushstring(state, name);
    lua_settable(state, -3);
}

void LuaReadBool(lua_State* state, const char* key, bool& v) {
    if (!LuaPushKeyValue(state, key)) return;
    if (lua_type(state, -1) == LUA_TBOOLEAN) v = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
}

void LuaReadU8(lua_State* state, const char* key, std::uint8_t& v) {
    std::int32_t n = 0;
    if (LuaKeyInt32(state, key, "number", n)) v = static_cast<std::uint8_t>(n);
}

void LuaReadI8(lua_State* state, const char* key, std::int8_t& v) {
    std::int32_t n = 0;
    if (LuaKeyInt32(state, key, "number", n)) v = static_cast<std::int8_t>(n);
}

void LuaReadU16(lua_State* state, const char* key, std::uint16_t& v) {
    std::int32_t n = 0;
    if (LuaKeyInt32(state, key, "number", n)) v = static_cast<std::uint16_t>(n);
}

void LuaReadI16(lua_State* state, const char* key, std::int16_t& v) {
    std::int32_t n = 0;
    if (LuaKeyInt32(state, key, "number", n)) v = static_cast<std::int16_t>(n);
}

void LuaReadU32(lua_State* state, const char* key, std::uint32_t& v) {
    std::int32_t n = 0;
    if (LuaKeyInt32(state, key, "integer", n)) v = static_cast<std::uint32_t>(n);
}

void LuaReadI32(lua_State* state, const char* key, std::int32_t& v) { LuaKeyInt32(state, key, "integer", v); }

void LuaReadKot(lua_State* state, const char* key, std::int32_t& v) { LuaKeyInt32(state, key, "number", v); }

void LuaReadF32(lua_State* state, const char* key, float& v) { LuaReadFloatKey(state, key, v); }

void LuaReadF64(lua_State* state, const char* key, double& v) { LuaKeyNumber(state, key, "number", v); }

void LuaReadU64(lua_State* state, const char* key, std::uint64_t& v) {
    if (!LuaPushKeyValue(state, key)) return;
    v = ScriptGetUInt64Text(state, -1);
    lua_pop(state, 1);
}

void LuaReadI64(lua_State* state, const char* key, std::int64_t& v) {
    if (!LuaPushKeyValue(state, key)) return;
    v = ScriptGetInt64Text(state, -1);
    lua_pop(state, 1);
}

void LuaReadZoneId(lua_State* state, const char* key, ZatZoneID& v) {
    std::int64_t word = 0;
    if (!LuaPushKeyValue(state, key)) return;
    word = ScriptGetInt64Text(state, -1);
    lua_pop(state, 1);
    v.Set(static_cast<std::uint64_t>(word));
}

void LuaReadObjectId(lua_State* state, const char* key, std::uint64_t& v) {
    if (!LuaPushKeyValue(state, key)) return;
    if (ScriptObjectIdReader reader = GetScriptObjectIdReader()) {
        v = reader(state, -1);
        lua_pop(state, 1);
        return;
    }
    // No script interface: only "no object" can be given.
    const bool zero = (lua_type(state, -1) == LUA_TNUMBER && lua_tonumber(state, -1) == 0.0) ||
                      (lua_type(state, -1) == LUA_TSTRING && lua_objlen(state, -1) == 1 &&
                       lua_tostring(state, -1)[0] == '0');
    if (zero)
        v = 0;
    else
        ScriptSubmitOrDefer(state, kLuaObjectIdTypeError);
    lua_pop(state, 1);
}

void LuaReadString(lua_State* state, const char* key, std::string& v) {
    if (!LuaPushKeyValue(state, key)) return;
    std::size_t length = 0;
    const char* text = lua_type(state, -1) == LUA_TSTRING || lua_type(state, -1) == LUA_TNUMBER
                           ? lua_tolstring(state, -1, &length)
                           : nullptr;
    if (text != nullptr)
        v.assign(text, length);
    else
        v.clear();
    lua_pop(state, 1);
}

void LuaReadWString(lua_State* state, const char* key, std::u16string& v) {
    if (!LuaPushKeyValue(state, key)) return;
    v = ScriptArgToWideString(state, -1);
    lua_pop(state, 1);
}

void LuaReadVector(lua_State* state, const char* key, NiPoint3& v) {
    if (!LuaPushNested(state, key)) return;
    LuaReadFloatKey(state, "y", v.y);
    LuaReadFloatKey(state, "x", v.x);
    LuaReadFloatKey(state, "z", v.z);
    lua_pop(state, 1);
}

void LuaReadQuaternion(lua_State* state, const char* key, NiQuaternion& v) {
    if (!LuaPushNested(state, key)) return;
    LuaReadFloatKey(state, "m_fW", v.m_fW);
    LuaReadFloatKey(state, "m_fZ", v.m_fZ);
    LuaReadFloatKey(state, "m_fX", v.m_fX);
    LuaReadFloatKey(state, "m_fY", v.m_fY);
    lua_pop(state, 1);
}

void LuaReadColorA(lua_State* state, const char* key, NiColorA& v) {
    if (!LuaPushNested(state, key)) return;
    LuaReadFloatKey(state, "a", v.a);
    LuaReadFloatKey(state, "r", v.r);
    LuaReadFloatKey(state, "b", v.b);
    LuaReadFloatKey(state, "g", v.g);
    lua_pop(state, 1);
}

void LuaReadPoint2(lua_State* state, const char* key, NiPoint2& v) {
    if (!LuaPushNested(state, key)) return;
    LuaReadFloatKey(state, "y", v.y);
    LuaReadFloatKey(state, "x", v.x);
    lua_pop(state, 1);
}

void LuaReadNameValue(lua_State* state, const char* key, NameValue& v) {
    if (!LuaPushKeyValue(state, key)) return;
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    v.Clear();
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        // Only text keys name entries; lua_tolstring would change a number
        // key in place and lose the walk.
        if (lua_type(state, -2) == LUA_TSTRING) {
            std::size_t length = 0;
            const char* name = lua_tolstring(state, -2, &length);
            const int top = lua_gettop(state);
            v.StoreScriptValue(state, Utf8StringToWide(std::string_view(name, length)));
            lua_settop(state, top);
        }
        lua_pop(state, 1);
    }
    v.SetNestedTableError(false);
    lua_pop(state, 1);
}

void LuaReadTruthyBool(lua_State* state, const char* key, bool& v) {
    lua_pushstring(state, key);
    lua_gettable(state, -2);
    if (!lua_isnil(state, -1)) v = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
}

void LuaReadConfigTable(lua_State* state, const char* key, NameValue& v) {
    if (!LuaPushKeyValue(state, key)) return;
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    const int table = lua_gettop(state);
    bool nested = false;
    lua_pushnil(state);
    while (!nested && lua_next(state, table) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING) {
            std::size_t length = 0;
            const char* name = lua_tolstring(state, -2, &length);
            const int top = lua_gettop(state);
            v.StoreScriptValue(state, Utf8StringToWide(std::string_view(name, length)));
            nested = v.NestedTableError();
            lua_settop(state, top);
        }
        lua_pop(state, 1);
    }
    v.SetNestedTableError(false);
    lua_settop(state, table - 1);
    // The entries before the nested table stay; the reader ends here.
    if (nested) ScriptSubmitOrDefer(state, kNestedTableMessage);
}

bool LuaReadEnum(lua_State* state, const char* key, const GameMessageEnumNames& names, std::int32_t& v) {
    if (!LuaPushKeyValue(state, key)) return false;
    std::size_t length = 0;
    const char* text = lua_type(state, -1) == LUA_TSTRING || lua_type(state, -1) == LUA_TNUMBER
                           ? lua_tolstring(state, -1, &length)
                           : "";
    if (GameMessageEnumValueOf(names, text, length, v)) {
        lua_pop(state, 1);
        return true;
    }
    lua_pushstring(state, "Unknown enum value: ");
    lua_pushlstring(state, text, length);
    lua_concat(state, 2);
    ScriptSubmitOrDefer(state, lua_tostring(state, -1));
    lua_pop(state, 2);
    return false;
}
