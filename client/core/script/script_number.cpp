#include "client/core/script/script_number.h"

#include <lua.hpp>

#include <charconv>
#include <cmath>

#include "client/core/util/number_clamp.h"

double ScriptNumberRound(double value) { return static_cast<double>(RoundToFloat(value)); }

void ScriptPushNumber(lua_State* state, double value) { lua_pushnumber(state, ScriptNumberRound(value)); }

double ScriptGetNumber(lua_State* state, int index) {
    if (lua_isnumber(state, index) == 0) return 0.0;
    return ScriptNumberRound(lua_tonumber(state, index));
}

std::string ScriptNumberText(double value) {
    const float f = RoundToFloat(value);
    if (std::isnan(f)) return std::signbit(f) ? "-nan" : "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), f);
    return std::string(buffer, result.ptr);
}

std::int32_t ScriptNumberToInt32(double value) { return SaturatingTruncateToInt32(value); }

std::int32_t ScriptCheckedInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::int64_t ScriptNumberToInt64(double value) { return SaturatingTruncateToInt64(value); }
