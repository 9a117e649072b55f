#include "objects/zat_gameobj_interface.h"

#include <lua.hpp>

#include "objects/gameobj_script_bindings.h"

namespace gameobj_interface_detail {

// The script library, in its order of registration.
const luaL_Reg kGameObjScriptMethods[] = {
    {"GetObjectByID", GameObjScriptGetObjectByID},
    {nullptr, nullptr},
};

}  // namespace gameobj_interface_detail

const luaL_Reg* ZatGameObjInterface::GetScriptMethods() const {
    return gameobj_interface_detail::kGameObjScriptMethods;
}

bool ZatGameObjInterface::HandleMessage(InterfaceMessage* message) {
    if (message == nullptr) return false;
    if (HandleProxyRequests(message)) return true;
    return false;
}
