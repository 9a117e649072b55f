// "FadeEffect", "CLUTEffect", "BlurEffect" and "SetRenderEnvironment": screen
// effects handed to the render interface.
#include <lua.hpp>

#include <cstdint>
#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/pointer_payload_message.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/script/script_number.h"
#include "zone/level_script_methods.h"

namespace level_script_effects_detail {

// Screen effects wait behind the frame's scene work.
constexpr float kEffectPriority = 0.05f;

float NumberArgument(lua_State* state, int index) {
    return static_cast<float>(ScriptGetNumber(state, index));
}

}  // namespace level_script_effects_detail

int LevelScriptFadeEffect(lua_State* state) {
    using level_script_effects_detail::NumberArgument;
    RenderMessage10049* request = NewRenderMessage10049();
    if (request == nullptr) return 0;  // out of memory: nothing to post
    request->m_colour1 = NiColorA(NumberArgument(state, 2), NumberArgument(state, 3),
                                  NumberArgument(state, 4), NumberArgument(state, 5));
    request->m_colour2 = NiColorA(NumberArgument(state, 6), NumberArgument(state, 7),
                                  NumberArgument(state, 8), NumberArgument(state, 9));
    request->m_time = NumberArgument(state, 10);
    request->m_flag = lua_toboolean(state, 11) != 0;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_RENDER,
                                            level_script_effects_detail::kEffectPriority, request);
    return 0;
}

int LevelScriptCLUTEffect(lua_State* state) {
    using level_script_effects_detail::NumberArgument;
    if (lua_isstring(state, 2) == 0) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral, u"CLUTEffect: the texture name is not a string");
        return 0;
    }
    RenderMessage10050* request = NewRenderMessage10050();
    if (request == nullptr) return 0;
    request->m_name = std::string("textures/fx/") + lua_tostring(state, 2);
    request->m_value1 = NumberArgument(state, 3);
    request->m_value2 = NumberArgument(state, 4);
    request->m_value3 = NumberArgument(state, 5);
    request->m_flag = lua_toboolean(state, 6) != 0;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_RENDER,
                                            level_script_effects_detail::kEffectPriority, request);
    return 0;
}

int LevelScriptBlurEffect(lua_State* state) {
    using level_script_effects_detail::NumberArgument;
    RenderMessage10051* request = NewRenderMessage10051();
    if (request == nullptr) return 0;
    request->m_value1 = NumberArgument(state, 2);
    request->m_value2 = NumberArgument(state, 3);
    request->m_value3 = NumberArgument(state, 4);
    request->m_flag = lua_toboolean(state, 5) != 0;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_RENDER,
                                            level_script_effects_detail::kEffectPriority, request);
    return 0;
}

int LevelScriptSetRenderEnvironment(lua_State* state) {
    const std::int32_t environment = ScriptNumberToInt32(ScriptGetNumber(state, 2));
    // The number travels as the 32-bit word it is, zero-extended into the payload.
    PointerPayloadMessage request(PointerPayloadMessage::kRenderEnvironmentId,
                                  static_cast<std::uintptr_t>(static_cast<std::uint32_t>(environment)));
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &request);
    return 0;
}
