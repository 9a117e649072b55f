#include "objects/gameobj_script_bindings.h"

#include <lua.hpp>

#include "client/core/script_stack_values.h"
#include "objects/zat_gameobj_interface.h"
#include "objects/zat_gameobj_proxy.h"

void RegisterGameObjScriptType(lua_State* state, const char* typeName, int (*collector)(lua_State*),
                               const luaL_Reg* methods) {
    lua_checkstack(state, 3);
    luaL_newmetatable(state, typeName);  // pushes the existing one when there is one
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    lua_pushcfunction(state, collector);
    lua_setfield(state, -2, "__gc");
    luaL_register(state, nullptr, methods);
}

void RegisterGameObjInterfaceMetatable(lua_State* state, const luaL_Reg* methods) {
    RegisterGameObjScriptType(state, kGameObjScriptTypeName, CollectGameObjInterface, methods);
}

// The interface belongs to the client, never to a script, and a state may be
// closed after the interface is gone: the collector leaves the object alone
// and does not even read its owned flag.
int CollectGameObjInterface(lua_State* state) {
    lua_pushnil(state);
    return 1;
}

// The script timer's type joins these, registered first, when the timer
// exists.
void ZatGameObjInterface::RegisterScriptBindings(lua_State* scriptState) {
    RegisterGameObjProxyMetatable(scriptState);
    lua_pop(scriptState, 1);
    RegisterGameObjInterfaceMetatable(scriptState, GetScriptMethods());
    lua_pop(scriptState, 1);
    RegisterGlobal(scriptState, kGameObjScriptGlobal);
}

int GameObjScriptGetObjectByID(lua_State* state) {
    ScriptPushObjectID(state, static_cast<ZatOBJID>(ScriptGetInt64Text(state, 2)));
    return 1;
}
