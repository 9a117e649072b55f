#pragma once
// How the fields of game messages pass to and from script tables: one pusher
// and one reader per field kind. The generated ToLua of a message creates
// the table (LuaBeginMessageTable) and calls a pusher per key; its FromLua
// returns when the value on top of the stack is nil (LuaSkipMessageTable)
// and otherwise calls a reader per key.
//
// A pusher stores the value under the key in the table on top of the stack.
// A reader looks the key up in the value on top of the stack; nil leaves the
// field as it is; a value of the wrong kind is a script error for the number
// kinds, object ids and enums (raised inside a protected script call,
// otherwise kept as the script host's pending error), while booleans ignore
// other values and texts read them as the empty text. The stack is left as
// it was.
//
// Numbers pass through the script's 32-bit floats (script_number.h); 64-bit
// integers and zone ids pass as decimal text; object ids as game-object
// proxies (through the hooks of namevalue_script.h; decimal text while no
// script interface installed them); points, rotations and colours as nested
// tables.
#include <cstdint>
#include <string>

#include "messages/game_message_enum_names.h"

class NameValue;
class NiColorA;
class NiPoint2;
class NiPoint3;
class NiQuaternion;
class ZatZoneID;
struct lua_State;

// Pushes a new empty table: the message table.
void LuaBeginMessageTable(lua_State* state);
// True when FromLua reads nothing: the value on top of the stack is nil, or
// it cannot be indexed (outside a protected call, after deferring the VM's
// indexing error; inside one the VM raises it).
bool LuaSkipMessageTable(lua_State* state);

void LuaPushBool(lua_State* state, const char* key, bool v);
void LuaPushU8(lua_State* state, const char* key, std::uint8_t v);
void LuaPushI8(lua_State* state, const char* key, std::int8_t v);
void LuaPushU16(lua_State* state, const char* key, std::uint16_t v);
void LuaPushI16(lua_State* state, const char* key, std::int16_t v);
void LuaPushU32(lua_State* state, const char* key, std::uint32_t v);
void LuaPushI32(lua_State* state, const char* key, std::int32_t v);
void LuaPushU64(lua_State* state, const char* key, std::uint64_t v);
void LuaPushI64(lua_State* state, const char* key, std::int64_t v);
void LuaPushF32(lua_State* state, const char* key, float v);
void LuaPushF64(lua_State* state, const char* key, double v);
void LuaPushObjectId(lua_State* state, const char* key, std::uint64_t v);
void LuaPushKot(lua_State* state, const char* key, std::int32_t v);
void LuaPushZoneId(lua_State* state, const char* key, const ZatZoneID& v);
void LuaPushString(lua_State* state, const char* key, const std::string& v);
void LuaPushWString(lua_State* state, const char* key, const std::u16string& v);
// Keys "y", "x", "z".
void LuaPushVector(lua_State* state, const char* key, const NiPoint3& v);
// Keys "m_fW", "m_fZ", "m_fX", "m_fY".
void LuaPushQuaternion(lua_State* state, const char* key, const NiQuaternion& v);
// Keys "a", "r", "b", "g".
void LuaPushColorA(lua_State* state, const char* key, const NiColorA& v);
// Keys "y", "x".
void LuaPushPoint2(lua_State* state, const char* key, const NiPoint2& v);
// A table with one key per entry.
void LuaPushNameValue(lua_State* state, const char* key, const NameValue& v);
// The value's name; a number without a name pushes no key.
void LuaPushEnum(lua_State* state, const char* key, const GameMessageEnumNames& names, std::int32_t v);

void LuaReadBool(lua_State* state, const char* key, bool& v);
void LuaReadU8(lua_State* state, const char* key, std::uint8_t& v);
void LuaReadI8(lua_State* state, const char* key, std::int8_t& v);
void LuaReadU16(lua_State* state, const char* key, std::uint16_t& v);
void LuaReadI16(lua_State* state, const char* key, std::int16_t& v);
void LuaReadU32(lua_State* state, const char* key, std::uint32_t& v);
void LuaReadI32(lua_State* state, const char* key, std::int32_t& v);
void LuaReadU64(lua_State* state, const char* key, std::uint64_t& v);
void LuaReadI64(lua_State* state, const char* key, std::int64_t& v);
void LuaReadF32(lua_State* state, const char* key, float& v);
void LuaReadF64(lua_State* state, const char* key, double& v);
void LuaReadObjectId(lua_State* state, const char* key, std::uint64_t& v);
void LuaReadKot(lua_State* state, const char* key, std::int32_t& v);
void LuaReadZoneId(lua_State* state, const char* key, ZatZoneID& v);
void LuaReadString(lua_State* state, const char* key, std::string& v);
void LuaReadWString(lua_State* state, const char* key, std::u16string& v);
void LuaReadVector(lua_State* state, const char* key, NiPoint3& v);
void LuaReadQuaternion(lua_State* state, const char* key, NiQuaternion& v);
void LuaReadColorA(lua_State* state, const char* key, NiColorA& v);
void LuaReadPoint2(lua_State* state, const char* key, NiPoint2& v);
// Replaces the store's entries with the table's keys.
void LuaReadNameValue(lua_State* state, const char* key, NameValue& v);
// The script truth value: nil leaves the field, false gives false, every
// other value true.
void LuaReadTruthyBool(lua_State* state, const char* key, bool& v);
// Adds the table's text keys to the store without clearing it first; a
// nested table ends the reading with kNestedTableMessage as the script error
// (raised inside a protected call, else deferred), the entries before it
// kept.
void LuaReadConfigTable(lua_State* state, const char* key, NameValue& v);
// True when the key held the exact name of a value (stored in v); nil gives
// false; any other text raises "Unknown enum value: <text>" and gives false.
bool LuaReadEnum(lua_State* state, const char* key, const GameMessageEnumNames& names, std::int32_t& v);

// The script error of a value that is no game-object proxy.
inline constexpr const char* kLuaObjectIdTypeError =
    "Invalid type found in ZatGameObjProxy get.  Valid types are ZatGameObjProxy or 0";
