#include "objects/zat_gameobj_interface.h"

#include <lua.hpp>

namespace gameobj_interface_detail {

// "GetObjectByID" and the rest of the library are registered here once the
// script proxies of game objects exist.
const luaL_Reg kGameObjScriptMethods[] = {
    {nullptr, nullptr},
};

}  // namespace gameobj_interface_detail

const luaL_Reg* ZatGameObjInterface::GetScriptMethods() const {
    return gameobj_interface_detail::kGameObjScriptMethods;
}
