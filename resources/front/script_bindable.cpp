#include "resources/front/script_bindable.h"

#include <lua.hpp>

void ScriptBindable::PushToScript(lua_State* state) {
    m_lastState = state;
    PushUserdata(state);
}

void ScriptBindable::PushUserdata(lua_State* state) {
    lua_checkstack(state, 2);
    void** payload = static_cast<void**>(lua_newuserdata(state, sizeof(void*)));
    *payload = ScriptObject();
    luaL_getmetatable(state, GetScriptTypeName());
    if (lua_istable(state, -1)) {
        lua_setmetatable(state, -2);
    } else {
        lua_pop(state, 1);
    }
}

void ScriptBindable::RegisterGlobal(lua_State* state, const char* name) {
    PushToScript(state);
    lua_setglobal(state, name);
    m_ownedByScript = 0;
}

void* ScriptCheckUserdata(lua_State* state, int index, const char* typeName) {
    if (lua_type(state, index) != LUA_TUSERDATA || lua_objlen(state, index) < sizeof(void*)) return nullptr;
    if (lua_checkstack(state, 2) == 0 || lua_getmetatable(state, index) == 0) return nullptr;
    luaL_getmetatable(state, typeName);
    const bool same = lua_istable(state, -1) && lua_rawequal(state, -1, -2) != 0;
    lua_pop(state, 2);
    if (!same) return nullptr;
    return *static_cast<void**>(lua_touserdata(state, index));
}

void RegisterScriptType(lua_State* state, const char* typeName, int (*collector)(lua_State*),
                        const luaL_Reg* methods) {
    lua_checkstack(state, 3);
    luaL_newmetatable(state, typeName);  // pushes the existing one when there is one
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    lua_pushcfunction(state, collector);
    lua_setfield(state, -2, "__gc");
    luaL_register(state, nullptr, methods);
}
