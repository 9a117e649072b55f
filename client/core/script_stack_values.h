#pragma once
// 64-bit integers and wide strings on the script VM's stack.
//
// 64-bit values travel to and from scripts as decimal text: a script number
// cannot hold every 64-bit value (the game's scripts see 32-bit floats), so an
// object id pushed here arrives as the text of the number, and a script may
// hand one back as that text or as a number. Wide strings travel as UTF-8.
#include <cstdint>
#include <string>

struct lua_State;

// The slot read as text (a number is converted to its text by the VM, in
// place) and parsed as a decimal integer the way strtoll does: leading blanks,
// an optional sign, digits up to the first non-digit; no digits give 0 (as
// does a slot that is neither string nor number), beyond the range the
// nearest limit.
std::int64_t ScriptGetInt64Text(lua_State* state, int index);
// The same parsed as unsigned the way strtoull does: a leading "-" negates
// modulo 2^64, beyond the range gives the largest value.
std::uint64_t ScriptGetUInt64Text(lua_State* state, int index);

// Push the decimal text as a string.
void ScriptPushInt64Text(lua_State* state, std::int64_t value);
void ScriptPushUInt64Text(lua_State* state, std::uint64_t value);

// Pushes the value as a number.
void ScriptPushUInt16(lua_State* state, std::uint16_t value);

// A string or number slot's text taken as UTF-8 (strict: text that is not
// UTF-8 gives the empty text); any other slot, or one beyond the stack, gives
// the empty text.
std::u16string ScriptArgToWideString(lua_State* state, int index);

// Pushes the UTF-8 form of the text as a string.
void ScriptPushWideString(lua_State* state, const std::u16string& text);
