#include "client/core/script_stack_values.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include <lua.hpp>

#include "client/core/util/text_convert.h"

namespace {

// Room for the decimal text of any 64-bit number.
constexpr std::size_t kScriptDecimalCapacity = 21;

// True when the index names a slot of the stack or a pseudo-index; the VM
// must not be asked about indexes beyond its stack.
bool ScriptSlotInRange(lua_State* state, int index) {
    if (index <= LUA_REGISTRYINDEX) return true;
    const int top = lua_gettop(state);
    return index != 0 && (index > 0 ? index <= top : -index <= top);
}

// The slot's text, or null for a slot that is neither string nor number.
const char* ScriptSlotText(lua_State* state, int index, std::size_t* length) {
    if (state == nullptr || !ScriptSlotInRange(state, index)) return nullptr;
    return lua_tolstring(state, index, length);
}

template <typename Integer>
void ScriptPushDecimal(lua_State* state, Integer value) {
    char text[kScriptDecimalCapacity];
    const auto result = std::to_chars(text, text + sizeof text, value);
    lua_pushlstring(state, text, static_cast<std::size_t>(result.ptr - text));
}

}  // namespace

std::int64_t ScriptGetInt64Text(lua_State* state, int index) {
    const char* text = ScriptSlotText(state, index, nullptr);
    if (text == nullptr) return 0;
    return static_cast<std::int64_t>(std::strtoll(text, nullptr, 10));
}

std::uint64_t ScriptGetUInt64Text(lua_State* state, int index) {
    const char* text = ScriptSlotText(state, index, nullptr);
    if (text == nullptr) return 0;
    return static_cast<std::uint64_t>(std::strtoull(text, nullptr, 10));
}

void ScriptPushInt64Text(lua_State* state, std::int64_t value) { ScriptPushDecimal(state, value); }

void ScriptPushUInt64Text(lua_State* state, std::uint64_t value) { ScriptPushDecimal(state, value); }

void ScriptPushUInt16(lua_State* state, std::uint16_t value) {
    lua_pushnumber(state, static_cast<lua_Number>(value));
}

std::u16string ScriptArgToWideString(lua_State* state, int index) {
    std::size_t length = 0;
    const char* text = ScriptSlotText(state, index, &length);
    if (text == nullptr) return std::u16string();
    return Utf8StringToWide(std::string_view(text, length));
}

void ScriptPushWideString(lua_State* state, const std::u16string& text) {
    const std::string bytes = WideToUtf8(text);
    lua_pushlstring(state, bytes.data(), bytes.size());
}
