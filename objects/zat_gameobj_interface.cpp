#include "objects/zat_gameobj_interface.h"

#include <lua.hpp>

#include "client/core/db/client_database.h"
#include "objects/object_id_generator.h"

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

ZatGameObjInterface::ZatGameObjInterface() : m_idGenerator(std::make_unique<ObjectIdGenerator>()) {}

ZatGameObjInterface::~ZatGameObjInterface() = default;

bool ZatGameObjInterface::HandleMessage(InterfaceMessage* message) {
    bool handled = false;
    if (HandleObjectIdRequest(message, &handled)) return handled;
    if (HandleDatabaseRequest(message, &handled)) return handled;
    return false;
}
