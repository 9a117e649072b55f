// "SetLights": lighting values from positional arguments, each applied only
// when its flag is true.
#include <lua.hpp>

#include <cstdint>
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

namespace level_script_lights_detail {

// The flags that must be booleans.
constexpr int kFlagArguments[] = {2, 4, 6, 8, 10, 12, 14};
constexpr int kFirstDrawDistanceArgument = 15;
constexpr int kSkydomeFlagArgument = 27;
constexpr int kSkydomeNameArgument = 28;
constexpr int kBlendTimeArgument = 29;

// A colour argument: a table with "r", "g", "b" (a missing field reads 0), or
// a number packing red, green and blue as 0xRRGGBB, each channel / 255.
bool ReadColorArgument(lua_State* state, int index, NiPoint3& color) {
    if (lua_type(state, index) == LUA_TNUMBER) {
        const auto packed = static_cast<std::uint32_t>(ScriptNumberToInt64(ScriptGetNumber(state, index)));
        color = NiPoint3(static_cast<float>((packed >> 16) & 0xFFu) / 255.0f,
                         static_cast<float>((packed >> 8) & 0xFFu) / 255.0f,
                         static_cast<float>(packed & 0xFFu) / 255.0f);
        return true;
    }
    static const char* const kNames[3] = {"r", "g", "b"};
    return LevelScriptReadTriple(state, index, kNames, color);
}

// Stores the colour of argument index + 1 when the flag at index is true.
void ReadFlaggedColor(lua_State* state, int flagIndex, bool& present, NiPoint3& color, const char16_t* what) {
    if (lua_toboolean(state, flagIndex) == 0) return;
    if (!ReadColorArgument(state, flagIndex + 1, color)) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                  u"SetLights: the %s colour is not a colour; left unchanged", what);
        return;
    }
    present = true;
}

void FillLights(lua_State* state, LevelMessage7152& lights) {
    ReadFlaggedColor(state, 2, lights.m_hasAmbient, lights.m_ambient, u"ambient");
    ReadFlaggedColor(state, 4, lights.m_hasDirectional, lights.m_directional, u"directional");
    ReadFlaggedColor(state, 6, lights.m_hasSpecular, lights.m_specular, u"specular");
    ReadFlaggedColor(state, 8, lights.m_hasHemi, lights.m_hemi, u"upper hemisphere");
    if (lua_toboolean(state, 10) != 0) {
        if (LevelScriptReadVector(state, 11, lights.m_lightPosition)) {
            lights.m_hasLightPosition = true;
        } else {
            Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                      u"SetLights: the light position is not a vector; left unchanged");
        }
    }
    ReadFlaggedColor(state, 12, lights.m_hasFogColor, lights.m_fogColor, u"fog");
    if (lua_toboolean(state, 14) != 0) {
        // Minimum then maximum of each distance, in record order.
        for (std::size_t i = 0; i < kSceneDrawDistanceCount; ++i) {
            const int argument = kFirstDrawDistanceArgument + 2 * static_cast<int>(i);
            SceneDrawDistance(lights.m_minDrawDistances, i) =
                static_cast<float>(ScriptGetNumber(state, argument));
            SceneDrawDistance(lights.m_maxDrawDistances, i) =
                static_cast<float>(ScriptGetNumber(state, argument + 1));
        }
        lights.m_hasDrawDistances = true;
    }
    if (lua_toboolean(state, kSkydomeFlagArgument) != 0) {
        if (lua_isstring(state, kSkydomeNameArgument) != 0) {
            lights.m_skydomeFilename = ScriptArgToWideString(state, kSkydomeNameArgument);
            lights.m_hasSkydome = true;
        } else {
            Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                      u"SetLights: the skydome name is not a string; left unchanged");
        }
    }
    // Without a number the record keeps its default blend time.
    if (lua_isnumber(state, kBlendTimeArgument) != 0) {
        lights.m_blendTime = static_cast<float>(ScriptGetNumber(state, kBlendTimeArgument));
    }
    // The script setter marks the cull settings, of which it gives none.
    lights.m_hasCullSettings = true;
}

}  // namespace level_script_lights_detail

int LevelScriptSetLights(lua_State* state) {
    for (int index : level_script_lights_detail::kFlagArguments) {
        if (lua_type(state, index) == LUA_TBOOLEAN) continue;
        // Built in a plain buffer: the report may unwind past this frame.
        char message[96];
        std::snprintf(message, sizeof(message), "bad argument #%d to 'SetLights' (boolean expected, got %s)",
                      index, lua_typename(state, lua_type(state, index)));
        ScriptSubmitOrDefer(state, message);
        return 0;
    }
    LevelMessage7152 lights;
    level_script_lights_detail::FillLights(state, lights);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &lights);
    return 0;
}
