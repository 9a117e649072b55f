#include "resources/front/resmgr_interface.h"

#include <lua.hpp>

#include "client/core/interface/interface_message.h"
#include "client/core/log/logger.h"

namespace resmgr_interface_detail {

const luaL_Reg kResMgrScriptMethods[] = {
    {"LoadLevel", ResMgrScriptLoadLevel},
    {"LoadObject", ResMgrScriptLoadObject},
    {"GetFilesInDir", ResMgrScriptGetFilesInDir},
    {nullptr, nullptr},
};

}  // namespace resmgr_interface_detail

void ZatResMgr2Interface::PostMessage(float priority, InterfaceMessage* message) {
    if (message == nullptr) return;
    Logger::Get()->LogChannel(3, kLogChannelResource,
                              u"ZatResMgr2Interface: message %u was posted instead of dispatched; kept in its queue",
                              message->m_id);
    ZatInterface::PostMessage(priority, message);
}

void ZatResMgr2Interface::RegisterScriptBindings(lua_State* scriptState) {
    RegisterResMgrInterfaceMetatable(scriptState);
    lua_pop(scriptState, 1);
    RegisterGlobal(scriptState, kResMgrScriptGlobal);
}

const luaL_Reg* ZatResMgr2Interface::GetScriptMethods() const { return resmgr_interface_detail::kResMgrScriptMethods; }

void RegisterResMgrInterfaceMetatable(lua_State* state) {
    RegisterScriptType(state, kResMgrScriptTypeName, ResMgrInterfaceCollect, resmgr_interface_detail::kResMgrScriptMethods);
}

int ResMgrInterfaceCollect(lua_State* state) {
    auto* object = static_cast<ZatResMgr2Interface*>(ScriptCheckUserdata(state, 1, kResMgrScriptTypeName));
    if (object != nullptr && object->m_ownedByScript != 0) delete object;
    lua_pushnil(state);
    return 1;
}
