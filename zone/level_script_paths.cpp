// "GetPathWaypoints" and "GetCinematicInfo": a zone path by name (request
// 7225) read into script values.
#include <lua.hpp>

#include <cstddef>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/script/script_number.h"
#include "client/core/script_stack_values.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "zone/level_script_methods.h"
#include "zone/level_script_values.h"

namespace level_script_paths_detail {

LevelScriptPathAccess g_pathAccess;

// The path named by argument 2, or null (with one log line when the argument
// is not a name).
const void* FindPathArgument(lua_State* state, const char16_t* method) {
    if (lua_isstring(state, 2) == 0) {
        Logger::Get()->LogChannel(3, kLogChannelGeneral, u"%s: the path name is not a string", method);
        return nullptr;
    }
    LevelMessage7225 request;
    request.m_pathName = ScriptArgToWideString(state, 2);
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &request)) return nullptr;
    return request.m_path;
}

}  // namespace level_script_paths_detail

void SetLevelScriptPathAccess(const LevelScriptPathAccess& access) {
    level_script_paths_detail::g_pathAccess = access;
}

const LevelScriptPathAccess& GetLevelScriptPathAccess() { return level_script_paths_detail::g_pathAccess; }

int LevelScriptGetPathWaypoints(lua_State* state) {
    const void* path = level_script_paths_detail::FindPathArgument(state, u"GetPathWaypoints");
    if (path == nullptr) {
        lua_pushnil(state);  // no such path: the one result is nil
        return 1;
    }
    const LevelScriptPathAccess& access = level_script_paths_detail::g_pathAccess;
    const std::size_t count = access.waypointCount != nullptr ? access.waypointCount(path) : 0;
    lua_checkstack(state, 4);
    lua_createtable(state, count < 1024 ? static_cast<int>(count) : 1024, 0);
    int entry = 0;
    for (std::size_t i = 0; i < count && access.waypoint != nullptr; ++i) {
        NiPoint3 position(0.0f, 0.0f, 0.0f);
        NiQuaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
        if (!access.waypoint(path, i, position, rotation)) break;
        lua_createtable(state, 0, 2);
        LevelScriptPushPosition(state, position);
        lua_setfield(state, -2, "pos");
        LevelScriptPushRotation(state, rotation);
        lua_setfield(state, -2, "rot");
        lua_rawseti(state, -2, ++entry);
    }
    return 1;
}

int LevelScriptGetCinematicInfo(lua_State* state) {
    const void* path = level_script_paths_detail::FindPathArgument(state, u"GetCinematicInfo");
    if (path == nullptr) {
        lua_pushnil(state);
        return 1;
    }
    const LevelScriptPathAccess& access = level_script_paths_detail::g_pathAccess;
    ScriptPushNumber(state, access.duration != nullptr ? access.duration(path) : 0.0f);
    return 1;
}
