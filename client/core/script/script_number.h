#pragma once
// Numbers between the game and its scripts. The game's script VM keeps its
// numbers as 32-bit floats; the Lua 5.1 VM that runs the scripts here keeps
// doubles. Every number the game pushes to a script or reads from one goes
// through these helpers, so that both sides see the float values the game's
// rules are written for, and integers come out by one rule.
#include <cstdint>
#include <string>

struct lua_State;

// The value a script number holds: the nearest float (infinities beyond the
// float range, NaN stays).
double ScriptNumberRound(double value);

// Pushes a number, rounded as above.
void ScriptPushNumber(lua_State* state, double value);
// The number at a stack position (a number, or a string that reads as one),
// rounded as above; 0 for anything else.
double ScriptGetNumber(lua_State* state, int index);

// The text of a script number: the shortest decimal text that reads back as
// the same float ("2.5", "16777216", "1e-05", "1e+20"; integral values
// without a decimal point).
std::string ScriptNumberText(double value);

// Integers from script numbers: truncation toward zero, NaN gives 0, a value
// beyond the range gives the nearest limit.
std::int32_t ScriptNumberToInt32(double value);
// The integer the game's script VM checks a number into (luaL_checkinteger
// on its platform): truncation toward zero; a number outside the signed
// 32-bit range, an infinity or NaN gives -2147483648 (the pattern
// 0x80000000), which unsigned fields keep as 2147483648.
std::int32_t ScriptCheckedInt32(double value);
std::int64_t ScriptNumberToInt64(double value);
