// NameValue and script values: the helpers of the conversion between store
// entries and script values, and the two hooks through which the store
// reaches the script interface's game-object proxies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;

// The id of the game-object proxy at a stack position (0 for any other value).
using ScriptObjectIdReader = std::uint64_t (*)(lua_State* state, int index);
// Pushes a new game-object proxy for an id (exactly one value).
using ScriptObjectIdPusher = void (*)(lua_State* state, std::uint64_t id);

// Installed by the script interface before any script runs; null until then.
void SetScriptObjectIdHooks(ScriptObjectIdReader reader, ScriptObjectIdPusher pusher);
ScriptObjectIdReader GetScriptObjectIdReader();
ScriptObjectIdPusher GetScriptObjectIdPusher();

// The message left on the stack when a stored table holds a table.
inline constexpr const char* kNestedTableMessage = "SCRIPT ERROR - Storing nested tables is not supported";

// Tables nested deeper than this (a table that holds itself, for one) are
// not followed further.
inline constexpr int kScriptTableMaxDepth = 16;

// The number of parts that splitting at any of the separators gives; empty
// parts count only with `keepEmpty`; 0 for an empty text.
std::uint32_t CountTextParts(std::u16string_view text, std::u16string_view separators, bool keepEmpty);

// 0 not a plain decimal number, 1 an integer that fits 32 bits (signed or
// unsigned), 2 a number with one decimal separator ("." or ","), 3 a negative
// integer below the signed 32-bit range, 4 a non-negative integer above the
// unsigned 32-bit range.
int ClassifyNumberText(std::u16string_view text);

// The text of a string or number at a stack position (numbers as
// ScriptNumberText writes them); empty for other values and invalid positions.
// The value on the stack is not changed.
std::string ScriptStackGetString(lua_State* state, int index);
// The boolean at a stack position; any other value raises the VM's type error.
bool ScriptStackGetBool(lua_State* state, int index);
