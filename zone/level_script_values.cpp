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
    return SceneDrawDistance(const_cast<SixFloatRecord&>(record), index);
}

namespace level_script_values_detail {

void SetNumberField(lua_State* state, const char* name, double value) {
    ScriptPushNumber(state, value);
    lua_setfield(state, -2, name);
}

// Pushes a new table of `count` number fields.
void PushNumberFields(lua_State* state, const char* const names[], const float values[], int count) {
    lua_checkstack(state, 3);
    lua_createtable(state, 0, count);
    for (int i = 0; i < count; ++i) SetNumberField(state, names[i], values[i]);
}

}  // namespace level_script_values_detail

void PushSceneDrawDistances(lua_State* state, const char* name, const SixFloatRecord& distances) {
    lua_checkstack(state, 3);
    lua_createtable(state, 0, static_cast<int>(kSceneDrawDistanceCount) + 1);
    for (std::size_t i = 0; i < kSceneDrawDistanceCount; ++i) {
        level_script_values_detail::SetNumberField(state, kSceneDrawDistanceNames[i],
                                                   SceneDrawDistance(distances, i));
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
    const float values[3] = {color.x, color.y, color.z};
    level_script_values_detail::PushNumberFields(state, kNames, values, 3);
}

void LevelScriptPushPosition(lua_State* state, const NiPoint3& position) {
    static const char* const kNames[3] = {"x", "y", "z"};
    const float values[3] = {position.x, position.y, position.z};
    level_script_values_detail::PushNumberFields(state, kNames, values, 3);
}

void LevelScriptPushRotation(lua_State* state, const NiQuaternion& rotation) {
    static const char* const kNames[4] = {"x", "y", "z", "w"};
    const float values[4] = {rotation.m_fX, rotation.m_fY, rotation.m_fZ, rotation.m_fW};
    level_script_values_detail::PushNumberFields(state, kNames, values, 4);
}

bool LevelScriptReadTriple(lua_State* state, int index, const char* const names[3], NiPoint3& value) {
    if (!lua_istable(state, index)) return false;
    const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(state) + index + 1;
    lua_checkstack(state, 1);
    float* const parts[3] = {&value.x, &value.y, &value.z};
    for (int i = 0; i < 3; ++i) {
        lua_getfield(state, table, names[i]);
        *parts[i] = static_cast<float>(ScriptGetNumber(state, -1));
        lua_pop(state, 1);
    }
    return true;
}

bool LevelScriptReadVector(lua_State* state, int index, NiPoint3& vector) {
    static const char* const kNames[3] = {"x", "y", "z"};
    return LevelScriptReadTriple(state, index, kNames, vector);
}
