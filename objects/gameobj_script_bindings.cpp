#include "objects/gameobj_script_bindings.h"

#include <lua.hpp>

#include "client/core/script_stack_values.h"
#include "objects/zat_gameobj_interface.h"
#include "objects/zat_gameobj_proxy.h"

void RegisterGameObjInterfaceMetatable(lua_State* state, const luaL_Reg* methods) {
    RegisterScriptType(state, kGameObjScriptTypeName, CollectGameObjInterface, methods);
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
