#include "client/core/script/script_chunk_testutil.h"

#include <lua.hpp>

#include "client/core/script_state.h"

std::string RunScriptChunk(lua_State* state, const std::string& chunk) {
    if (luaL_loadstring(state, chunk.c_str()) != 0) {
        std::string error = "load: " + std::string(lua_tostring(state, -1));
        lua_pop(state, 1);
        return error;
    }
    if (ScriptProtectedCall(state, 0, 0, 0) == 0) return "";
    std::string error = lua_tostring(state, -1) != nullptr ? lua_tostring(state, -1) : "?";
    lua_pop(state, 1);
    return error;
}
