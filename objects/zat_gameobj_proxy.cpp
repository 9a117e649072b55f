#include "objects/zat_gameobj_proxy.h"

#include <lua.hpp>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/script_stack_values.h"
#include "client/core/script_state.h"
#include "objects/gameobj_script_bindings.h"

namespace gameobj_proxy_detail {

// The proxy's own methods; the ones built from game messages and the
// variable methods join them when those exist.
const luaL_Reg kGameObjProxyScriptMethods[] = {
    {"GetID", GameObjProxyScriptGetID},
    {"Exists", GameObjProxyScriptExists},
    {nullptr, nullptr},
};

}  // namespace gameobj_proxy_detail

ZatGameObjProxy::ZatGameObjProxy(ZatOBJID objectId, NameValue* variables)
    : m_objectId(objectId), m_registeredId(objectId), m_variables(variables) {
    PointerPayloadMessage registration(kRegisterProxyRequest, this);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &registration);
}

ZatGameObjProxy::~ZatGameObjProxy() {
    if (m_registeredId == 0) return;
    PointerPayloadMessage removal(kUnregisterProxyRequest, this);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &removal);
}

const luaL_Reg* ZatGameObjProxy::GetScriptMethods() const {
    return gameobj_proxy_detail::kGameObjProxyScriptMethods;
}

void ScriptPushObjectID(lua_State* state, ZatOBJID objectId) {
    auto* proxy = new ZatGameObjProxy(objectId, nullptr);
    proxy->m_ownedByScript = 1;
    proxy->PushToScript(state);
}

ZatGameObjProxy* ScriptGetGameObjProxy(lua_State* state, int index) {
    switch (lua_type(state, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return nullptr;
        case LUA_TNUMBER: {
            // Only a number that truncates to 0 means "no object".
            const lua_Number number = lua_tonumber(state, index);
            if (number > -1.0 && number < 1.0) return nullptr;
            break;
        }
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(state, index, &length);
            if (length == 1 && text[0] == '0') return nullptr;
            break;
        }
        case LUA_TUSERDATA:
            if (void* object = ScriptCheckUserdata(state, index, kGameObjProxyScriptTypeName)) {
                return static_cast<ZatGameObjProxy*>(object);
            }
            break;
        default:
            break;
    }
    ScriptSubmitOrDefer(state, kGameObjProxyTypeError);
    return nullptr;
}

void RegisterGameObjProxyMetatable(lua_State* state) {
    RegisterScriptType(state, kGameObjProxyScriptTypeName, CollectGameObjProxy,
                       gameobj_proxy_detail::kGameObjProxyScriptMethods);
}

int CollectGameObjProxy(lua_State* state) {
    auto* proxy = static_cast<ZatGameObjProxy*>(ScriptCheckUserdata(state, 1, kGameObjProxyScriptTypeName));
    if (proxy != nullptr && proxy->m_ownedByScript != 0) {
        // The block forgets the proxy first, so nothing can reach it again.
        *static_cast<void**>(lua_touserdata(state, 1)) = nullptr;
        delete proxy;
    }
    lua_pushnil(state);
    return 1;
}

int GameObjProxyScriptGetID(lua_State* state) {
    const ZatGameObjProxy* proxy = ScriptGetGameObjProxy(state, 1);
    if (proxy == nullptr) {
        lua_pushnil(state);
        return 1;
    }
    ScriptPushInt64Text(state, static_cast<std::int64_t>(proxy->m_objectId));
    return 1;
}

int GameObjProxyScriptExists(lua_State* state) {
    const ZatGameObjProxy* proxy = ScriptGetGameObjProxy(state, 1);
    lua_pushboolean(state, proxy != nullptr && proxy->m_registeredId != 0);
    return 1;
}
