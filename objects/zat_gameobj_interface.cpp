#include "objects/zat_gameobj_interface.h"

#include <lua.hpp>

#include <limits>

#include "client/core/db/client_database.h"
#include "objects/gameobj_script_bindings.h"
#include "objects/object_id_generator.h"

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

ZatGameObjInterface::ZatGameObjInterface() : m_idGenerator(std::make_unique<ObjectIdGenerator>()) {}

ZatGameObjInterface::~ZatGameObjInterface() = default;

bool ZatGameObjInterface::HandleMessage(InterfaceMessage* message) {
    if (message == nullptr) return false;
    bool handled = false;
    if (HandleObjectIdRequest(message, &handled)) return handled;
    if (HandleDatabaseRequest(message, &handled)) return handled;
    if (HandleProxyRequests(message)) return true;
    if (HandleTimerRequest(message)) return true;
    return false;
}

void ZatGameObjInterface::Run(std::uint32_t gameTimeMs, float timeDelta) {
    // A paused frame (no time step) leaves the due tasks waiting.
    if (timeDelta > std::numeric_limits<float>::min()) m_timedTasks.RunDueTasks(gameTimeMs);
}
