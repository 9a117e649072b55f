// "GetSceneAtPos", "GetCurrentZoneID", "AttachCameraParticles" and
// "DetachCameraParticles": requests answered at once by the level interface.
#include <lua.hpp>

#include <cstdint>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/script/script_number.h"
#include "engine/main/ni_point3.h"
#include "zone/level_script_methods.h"
#include "zone/level_script_values.h"

int LevelScriptGetSceneAtPos(lua_State* state) {
    NiPoint3 position(0.0f, 0.0f, 0.0f);
    if (!LevelScriptReadVector(state, 2, position)) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral, u"GetSceneAtPos: the position is not a vector");
        lua_pushnil(state);
        return 1;
    }
    LevelMessage7185 request;
    request.m_vector = position;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &request);
    // The answer's first word is the scene index; it stays -1 (no scene) when
    // nothing answers.
    ScriptPushNumber(state, static_cast<std::int32_t>(request.m_word1));
    return 1;
}

int LevelScriptGetCurrentZoneID(lua_State* state) {
    LevelRequest7197 request;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &request);
    // The map id is the low 16 bits of the zone id; 0 outside any zone.
    ScriptPushNumber(state, static_cast<std::uint16_t>(request.m_objectId & 0xFFFFu));
    return 1;
}

int LevelScriptAttachCameraParticles(lua_State* state) {
    if (lua_isstring(state, 2) == 0) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                  u"AttachCameraParticles: the effect name is not a string");
        return 0;
    }
    NiPoint3 offset(0.0f, 0.0f, 0.0f);
    if (!LevelScriptReadVector(state, 3, offset)) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                  u"AttachCameraParticles: the offset is not a vector");
        return 0;
    }
    LevelMessage7276 request;
    request.m_name = lua_tostring(state, 2);
    request.m_point = offset;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &request);
    return 0;
}

int LevelScriptDetachCameraParticles(lua_State* state) {
    if (lua_isstring(state, 2) == 0) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral,
                                  u"DetachCameraParticles: the effect name is not a string");
        return 0;
    }
    LevelMessage7277 request;
    request.m_name = lua_tostring(state, 2);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &request);
    return 0;
}
