// "GetEnvironmentSettings" and "ModifyEnvironmentSettings": the environment
// values as one script table.
#include <lua.hpp>

#include <cstdio>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/script/script_number.h"
#include "client/core/script_stack_values.h"
#include "client/core/script_state.h"
#include "engine/main/ni_point3.h"
#include "zone/level_script_methods.h"
#include "zone/level_script_values.h"

namespace level_script_environment_detail {

// The count of values the settings table reports.
constexpr int kEnvironmentValueCount = 9;

// The first value that could not be read, reported once the others are sent.
struct EnvironmentReadError {
    char text[96] = {};
    bool IsSet() const { return text[0] != '\0'; }
};

void SetErrorOnce(EnvironmentReadError& error, const char* prefix, const char* key) {
    if (error.IsSet()) return;
    std::snprintf(error.text, sizeof(error.text), "%s%s%s", prefix, key, key[0] != '\0' ? "." : "");
}

// How a table field of the table at index 2 was read.
enum class EnvironmentFieldRead { kAbsent, kIncomplete, kComplete };

// Reads the number fields `names` of the table field `key` of the table at
// index 2 into `values`. Absent or nil: kAbsent. A name missing: kIncomplete,
// and the values read until then are not to be used.
EnvironmentFieldRead ReadNumberFields(lua_State* state, const char* key, const char* const names[],
                                      std::size_t count, float values[]) {
    lua_checkstack(state, 2);
    lua_getfield(state, 2, key);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return EnvironmentFieldRead::kAbsent;
    }
    bool complete = true;
    for (std::size_t i = 0; i < count && complete; ++i)
        complete = GetScriptNumberField(state, names[i], values[i]);
    lua_pop(state, 1);
    return complete ? EnvironmentFieldRead::kComplete : EnvironmentFieldRead::kIncomplete;
}

// Three fields of the table field `key`. Absent or nil: false and nothing
// reported. Not all three given: false, reported.
bool ReadTripleField(lua_State* state, const char* key, const char* const names[3], const char* errorPrefix,
                     NiPoint3& value, EnvironmentReadError& error) {
    float read[3] = {};
    const EnvironmentFieldRead result = ReadNumberFields(state, key, names, 3, read);
    if (result == EnvironmentFieldRead::kIncomplete) SetErrorOnce(error, errorPrefix, key);
    if (result != EnvironmentFieldRead::kComplete) return false;
    value = NiPoint3(read[0], read[1], read[2]);
    return true;
}

bool ReadColorField(lua_State* state, const char* key, NiPoint3& value, EnvironmentReadError& error) {
    static const char* const kNames[3] = {"r", "g", "b"};
    return ReadTripleField(state, key, kNames, "Not all values provided for color variable ", value, error);
}

bool ReadPositionField(lua_State* state, const char* key, NiPoint3& value, EnvironmentReadError& error) {
    static const char* const kNames[3] = {"x", "y", "z"};
    return ReadTripleField(state, key, kNames, "Not all values provided for position variable ", value,
                           error);
}

// A draw-distance table with all six fields; the record is untouched unless
// every field is given.
bool ReadDrawDistancesField(lua_State* state, const char* key, SixFloatRecord& distances,
                            EnvironmentReadError& error) {
    float read[kSceneDrawDistanceCount] = {};
    const EnvironmentFieldRead result =
        ReadNumberFields(state, key, kSceneDrawDistanceNames, kSceneDrawDistanceCount, read);
    if (result == EnvironmentFieldRead::kIncomplete) {
        SetErrorOnce(error, "Not all values provided for SceneDrawDistances.", "");
    }
    if (result != EnvironmentFieldRead::kComplete) return false;
    for (std::size_t i = 0; i < kSceneDrawDistanceCount; ++i) SceneDrawDistance(distances, i) = read[i];
    return true;
}

// Fills the record from the table at index 2 and dispatches it. Owns every
// object it makes, so nothing is left behind when the caller's report unwinds.
void DispatchEnvironmentChanges(lua_State* state, EnvironmentReadError& error) {
    LevelMessage7152 changes;  // no value present, blend time 10.0
    lua_checkstack(state, 2);
    lua_getfield(state, 2, "skydomeFilename");
    if (lua_isstring(state, -1) != 0) {
        changes.m_skydomeFilename = ScriptArgToWideString(state, -1);
        changes.m_hasSkydome = true;
    } else if (!lua_isnil(state, -1)) {
        Logger::Get()->LogChannel(
            3, kLogChannelGeneral,
            u"ModifyEnvironmentSettings: skydomeFilename is not a string; left unchanged");
    }
    lua_pop(state, 1);
    changes.m_hasFogColor = ReadColorField(state, "fogColor", changes.m_fogColor, error);
    changes.m_hasAmbient = ReadColorField(state, "ambient", changes.m_ambient, error);
    changes.m_hasDirectional = ReadColorField(state, "directional", changes.m_directional, error);
    changes.m_hasSpecular = ReadColorField(state, "specular", changes.m_specular, error);
    changes.m_hasHemi = ReadColorField(state, "hemi", changes.m_hemi, error);
    changes.m_hasLightPosition = ReadPositionField(state, "lightPosition", changes.m_lightPosition, error);
    // A blend time that is not a number keeps the default rather than becoming
    // 0 (an instant blend whose rate would be infinite).
    lua_getfield(state, 2, "blendTime");
    if (lua_isnumber(state, -1) != 0) {
        changes.m_blendTime = static_cast<float>(ScriptGetNumber(state, -1));
    } else if (!lua_isnil(state, -1)) {
        Logger::Get()->LogChannel(
            3, kLogChannelGeneral,
            u"ModifyEnvironmentSettings: blendTime is not a number; the default applies");
    }
    lua_pop(state, 1);
    const bool hasMinimum =
        ReadDrawDistancesField(state, "minDrawDistances", changes.m_minDrawDistances, error);
    const bool hasMaximum =
        ReadDrawDistancesField(state, "maxDrawDistances", changes.m_maxDrawDistances, error);
    changes.m_hasDrawDistances = hasMinimum || hasMaximum;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &changes);
}

}  // namespace level_script_environment_detail

int LevelScriptGetEnvironmentSettings(lua_State* state) {
    LevelMessage7153 values;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &values);
    lua_checkstack(state, 4);
    lua_createtable(state, 0, 11);
    LevelScriptPushColor(state, values.m_specular);
    lua_setfield(state, -2, "specular");
    LevelScriptPushColor(state, values.m_ambient);
    lua_setfield(state, -2, "ambient");
    LevelScriptPushColor(state, values.m_directional);
    lua_setfield(state, -2, "directional");
    LevelScriptPushColor(state, values.m_hemi);
    lua_setfield(state, -2, "hemi");
    LevelScriptPushPosition(state, values.m_lightPosition);
    lua_setfield(state, -2, "lightPosition");
    lua_pushboolean(state, values.m_fogEnabled ? 1 : 0);
    lua_setfield(state, -2, "fogEnabled");
    LevelScriptPushColor(state, values.m_fogColor);
    lua_setfield(state, -2, "fogColor");
    ScriptPushWideString(state, values.m_skydomeFilename);
    lua_setfield(state, -2, "skydomeFilename");
    PushSceneDrawDistances(state, "minDrawDistances", values.m_minDrawDistances);
    PushSceneDrawDistances(state, "maxDrawDistances", values.m_maxDrawDistances);
    ScriptPushNumber(state, level_script_environment_detail::kEnvironmentValueCount);
    lua_setfield(state, -2, "n");
    return 1;
}

int LevelScriptModifyEnvironmentSettings(lua_State* state) {
    if (!lua_istable(state, 2)) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                  u"ModifyEnvironmentSettings: the argument is not a table");
        return 0;
    }
    level_script_environment_detail::EnvironmentReadError error;
    level_script_environment_detail::DispatchEnvironmentChanges(state, error);
    // Reported after the readable values were sent: a report inside a running
    // script unwinds at once.
    if (error.IsSet()) ScriptSubmitOrDefer(state, error.text);
    return 0;
}
