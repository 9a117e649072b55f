#include "zone/zat_level_interface.h"

#include <lua.hpp>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_7000.h"
#include "engine/system/mem_object.h"
#include "zone/level_interface_impl.h"
#include "zone/level_script_methods.h"

namespace level_interface_detail {

const luaL_Reg kLevelScriptMethods[] = {
    {"SetSkyDome", LevelScriptSetSkyDome},
    {"SetLights", LevelScriptSetLights},
    {"FadeEffect", LevelScriptFadeEffect},
    {"CLUTEffect", LevelScriptCLUTEffect},
    {"BlurEffect", LevelScriptBlurEffect},
    {"SetRenderEnvironment", LevelScriptSetRenderEnvironment},
    {"GetPathWaypoints", LevelScriptGetPathWaypoints},
    {"GetSceneAtPos", LevelScriptGetSceneAtPos},
    {"GetCinematicInfo", LevelScriptGetCinematicInfo},
    {"GetCurrentZoneID", LevelScriptGetCurrentZoneID},
    {"AttachCameraParticles", LevelScriptAttachCameraParticles},
    {"DetachCameraParticles", LevelScriptDetachCameraParticles},
    {"GetEnvironmentSettings", LevelScriptGetEnvironmentSettings},
    {"ModifyEnvironmentSettings", LevelScriptModifyEnvironmentSettings},
    {nullptr, nullptr},
};

}  // namespace level_interface_detail

ZatLevelInterface::ZatLevelInterface() : m_impl(new LevelInterfaceImpl) {}

ZatLevelInterface::~ZatLevelInterface() { delete m_impl; }

void* ZatLevelInterface::operator new(std::size_t size) { return NiMemObject::operator new(size); }

void ZatLevelInterface::operator delete(void* memory, std::size_t size) {
    NiMemObject::operator delete(memory, size);
}

bool ZatLevelInterface::HandleMessage(InterfaceMessage* message) {
    return message != nullptr && m_impl->HandleMessage(message);
}

const luaL_Reg* ZatLevelInterface::GetScriptMethods() const {
    return level_interface_detail::kLevelScriptMethods;
}

int LevelScriptSetSkyDome(lua_State* state) {
    if (lua_isstring(state, 2) == 0) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                  u"SetSkyDome: the skydome file name is not a string");
        return 0;
    }
    LevelMessage7004* request = NewLevelMessage7004();
    if (request == nullptr) return 0;  // out of memory: nothing to post
    request->m_name = lua_tostring(state, 2);
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_LEVEL, 1.0f, request);
    return 0;
}
