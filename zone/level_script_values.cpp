#include "zone/level_script_values.h"

#include <lua.hpp>

#include "client/core/records/six_float_record.h"
#include "client/core/script/script_number.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

const char* const kSceneDrawDistanceNames[kSceneDrawDistanceCount] = {
    "fogNear", "fogFar", "postFogSolid", "postFogFade", "staticObjectDistance", "dynamicObjectDistance",
};

float& SceneDrawDistance(SixFloatRecord& record, std::size_t index) {
    return index < 3 ? record.m_first[index] : record.m_second[(index - 3) % 3];
}

float SceneDrawDistance(const SixFloatRecord& record, std::size_t index) {
    return index < 3 ? record.m_first[index] : record.m_second[(index - 3) % 3];
}

namespace level_script_values_detail {

void SetNumberField(lua_State* state, const char* name, double value) {
    ScriptPushNumber(state, value);
    lua_setfield(state, -2, name);
}

void PushThreeFields(lua_State* state, const char* const names[3], float a, float b, float c) {
    lua_checkstack(state, 3);
    lua_createtable(state, 0, 3);
    SetNumberField(state, names[0], a);
    SetNumberField(state, names[1], b);
    SetNumberField(state, names[2], c);
}

}  // namespace level_script_values_detail

void PushSceneDrawDistances(lua_State* state, const char* name, const SixFloatRecord& distances) {
    lua_checkstack(state, 3);
    lua_createtable(state, 0, static_cast<int>(kSceneDrawDistanceCount) + 1);
    for (std::size_t i = 0; i < kSceneDrawDistanceCount; ++i) {
        level_script_values_detail::SetNumberField(state, kSceneDrawDistanceNames[i], SceneDrawDistance(distances, i));
    }
    level_script_values_detail::SetNumberField(state, "n", static_cast<double>(kSceneDrawDistanceCount));
    lua_setfield(state, -2, name);
}

bool GetScriptNumberField(lua_State* state, const char* field, float& value) {
    if (!lua_istable(state, -1)) return false;
    lua_checkstack(state, 1);
    lua_getfield(state, -1, field);
    const bool present = !lua_isnil(state, -1);
    if (present) value = static_cast<float>(ScriptGetNumber(state, -1));
    lua_pop(state, 1);
    return present;
}

void LevelScriptPushColor(lua_State* state, const NiPoint3& color) {
    static const char* const kNames[3] = {"r", "g", "b"};
    level_script_values_detail::PushThreeFields(state, kNames, color.x, color.y, color.z);
}

void LevelScriptPushPosition(lua_State* state, const NiPoint3& position) {
    static const char* const kNames[3] = {"x", "y", "z"};
    level_script_values_detail::PushThreeFields(state, kNames, position.x, position.y, position.z);
}

void LevelScriptPushRotation(lua_State* state, const NiQuaternion& rotation) {
    lua_checkstack(state, 3);
    lua_createtable(state, 0, 4);
    level_script_values_detail::SetNumberField(state, "x", rotation.m_fX);
    level_script_values_detail::SetNumberField(state, "y", rotation.m_fY);
    level_script_values_detail::SetNumberField(state, "z", rotation.m_fZ);
    level_script_values_detail::SetNumberField(state, "w", rotation.m_fW);
}

bool LevelScriptReadVector(lua_State* state, int index, NiPoint3& vector) {
    if (!lua_istable(state, index)) return false;
    const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(state) + index + 1;
    lua_checkstack(state, 1);
    float* const parts[3] = {&vector.x, &vector.y, &vector.z};
    static const char* const kNames[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        lua_getfield(state, table, kNames[i]);
        *parts[i] = static_cast<float>(ScriptGetNumber(state, -1));
        lua_pop(state, 1);
    }
    return true;
}
