#include "client/core/script_state.h"

extern "C" {
#include <lua.h>
}

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_12000.h"
#include "client/core/util/text_convert.h"

namespace {

// The registry key of the protected-call depth: the address of this object.
const char g_scriptProtectedDepthKey = 0;

int ScriptProtectedDepth(lua_State* state) {
    lua_pushlightuserdata(state, const_cast<char*>(&g_scriptProtectedDepthKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    const int depth = lua_isnumber(state, -1) ? static_cast<int>(lua_tonumber(state, -1)) : 0;
    lua_pop(state, 1);
    return depth;
}

void SetScriptProtectedDepth(lua_State* state, int depth) {
    lua_pushlightuserdata(state, const_cast<char*>(&g_scriptProtectedDepthKey));
    lua_pushnumber(state, depth);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

}  // namespace

ScriptState* GetScriptState() {
    ScriptStateRequest request;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_SCRIPT, &request)) return nullptr;
    return request.m_state;
}

int ScriptProtectedCall(lua_State* state, int argumentCount, int resultCount, int handlerIndex) {
    const int depth = ScriptProtectedDepth(state);
    SetScriptProtectedDepth(state, depth + 1);
    const int result = lua_pcall(state, argumentCount, resultCount, handlerIndex);
    SetScriptProtectedDepth(state, depth);
    return result;
}

bool ScriptInProtectedCall(lua_State* state) { return state != nullptr && ScriptProtectedDepth(state) > 0; }

void ScriptSubmitOrDefer(lua_State* state, const char* message) {
    if (ScriptInProtectedCall(state)) {
        if (message != nullptr) lua_pushstring(state, message);
        lua_error(state);
    }
    if (message == nullptr) return;
    if (ScriptState* scriptState = GetScriptState()) scriptState->m_pendingError = message;
}

void ScriptSubmitOrDefer(lua_State* state, const char16_t* message) {
    if (ScriptInProtectedCall(state)) {
        if (message != nullptr) {
            // The narrowed copy is gone before the error unwinds past this frame.
            const std::string narrow = NarrowWideString(message);
            lua_pushlstring(state, narrow.data(), narrow.size());
        }
        lua_error(state);
    }
    if (message == nullptr) return;
    if (ScriptState* scriptState = GetScriptState()) scriptState->m_pendingError = NarrowWideString(message);
}
