#include "objects/zat_gameobj_interface.h"

#include <lua.hpp>

#include <limits>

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

bool ZatGameObjInterface::HandleMessage(InterfaceMessage* message) {
    if (message == nullptr) return false;
    if (HandleTimerRequest(message)) return true;
    return false;
}

void ZatGameObjInterface::Run(std::uint32_t gameTimeMs, float timeDelta) {
    // A paused frame (no time step) leaves the due tasks waiting.
    if (timeDelta > std::numeric_limits<float>::min()) m_timedTasks.RunDueTasks(gameTimeMs);
}
