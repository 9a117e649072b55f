#include "objects/zat_gameobj_interface.h"

#include <lua.hpp>

#include <limits>
#include <utility>

#include "client/core/db/client_database.h"
#include "client/core/interface/interface_message.h"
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
    if (HandleObjectRequest(message, &handled)) return handled;
    if (HandleProxyRequests(message)) return true;
    if (HandleTimerRequest(message)) return true;
    return false;
}

void ZatGameObjInterface::Run(std::uint32_t gameTimeMs, float timeDelta) {
    // A paused frame (no time step) leaves posted requests and due tasks
    // waiting.
    if (!(timeDelta > std::numeric_limits<float>::min())) return;
    HandlePostedRequests();
    m_timedTasks.RunDueTasks(gameTimeMs);
}

void ZatGameObjInterface::HandlePostedRequests() {
    // What is posted while the working queue drains waits for the next frame.
    std::swap(m_queue, m_auxQueue);
    while (InterfaceMessage* message = PopMessageFrom(m_auxQueue)) {
        HandleMessage(message);
        delete message;
    }
}
