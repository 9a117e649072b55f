#include "objects/zat_gameobj_interface.h"

#include <lua.hpp>

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "client/core/db/client_database.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "client/core/log/logger.h"
#include "client/core/util/global_pointer_set.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/random_generator.h"
#include "messages/game_messages.h"
#include "objects/game_object_replica.h"
#include "objects/gameobj_script_bindings.h"
#include "objects/object_id_generator.h"
#include "objects/zat_gameobj.h"
#include "platform/win/process.h"

namespace gameobj_interface_detail {

// How many game-object interfaces of the process are started.
int g_startedInstances = 0;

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

ZatGameObjInterface::~ZatGameObjInterface() {
    DestroyAllObjects();
    m_auxQueue.DeleteAll();
}

bool ZatGameObjInterface::HandleMessage(InterfaceMessage* message) {
    if (message == nullptr) return false;
    bool handled = false;
    if (HandleObjectIdRequest(message, &handled)) return handled;
    if (HandleDatabaseRequest(message, &handled)) return handled;
    if (HandleObjectRequest(message, &handled)) return handled;
    if (HandleServiceRequest(message, &handled)) return handled;
    if (HandleProxyRequests(message)) return true;
    if (HandleTimerRequest(message)) return true;
    return false;
}

int ZatGameObjInterface::StartedInstanceCount() { return gameobj_interface_detail::g_startedInstances; }

void ZatGameObjInterface::Startup() {
    if (gameobj_interface_detail::g_startedInstances++ == 0) {
        // The behaviour factory joins here when the behaviours exist.
        if (!LoadDataCache()) {
            std::error_code error;
            const std::string folder = std::filesystem::current_path(error).string();
            Logger::Get()->Log(5, u"FailedToLoadFDB");
            Logger::Get()->Log(5, u"===Current Dir : %s", Utf8StringToWide(folder).c_str());
            win::ExitProcess(1);
        }
        if (m_idGenerator == nullptr) m_idGenerator = std::make_unique<ObjectIdGenerator>();
        ReseedRandom();
        // Server constructions from now on make game-object replicas.
        GameObjectReplica::InstallFactory();
    }
    ReadRenderLodSetting();
}

void ZatGameObjInterface::Shutdown() {
    DestroyAllObjects();
    if (gameobj_interface_detail::g_startedInstances > 0 &&
        --gameobj_interface_detail::g_startedInstances == 0) {
        m_idGenerator.reset();
        GameObjectReplica::RemoveFactory();
    }
}

void ZatGameObjInterface::ReseedRandom() {
    const auto seconds = static_cast<std::int64_t>(std::time(nullptr));
    const auto processorTime = static_cast<std::uint32_t>(std::clock());
    RandomGenerator::Get().Seed(RandomGenerator::ClockSeed(seconds, processorTime, 0));
}

void ZatGameObjInterface::AppendInfo(std::u16string& text) {
    AppendInfoLine(text, u"Current character: %I64d", m_localCharacterId);
    AppendInfoLine(text, u"Num objects: %d", static_cast<std::int32_t>(m_objects.size()));
    ZatGameObj* character = FindObject(m_localCharacterId);
    if (character == nullptr) return;
    AppendInfoLine(text, u"Name: %s", character->GetName().c_str());
    MsgGetPosition position;
    character->HandleMessage(position);
    AppendInfoLine(text, u"Location: %0.2f, %0.2f, %0.2f", static_cast<double>(position.pos.x),
                   static_cast<double>(position.pos.y), static_cast<double>(position.pos.z));
}

void ZatGameObjInterface::ReloadTemplateData(std::uint64_t objectId, std::int32_t templateNumber) {
    if (objectId == 0 && templateNumber == kNoTemplate) {
        GlobalPointerSet::Get().NotifyAll();
        return;
    }
    if (objectId == 0) {
        std::vector<ZatOBJID> ids;
        for (const auto& [id, object] : m_objects) {
            if (object->GetTemplateNumber() == templateNumber) ids.push_back(id);
        }
        bool first = true;
        for (ZatOBJID id : ids) {
            ZatGameObj* object = FindObject(id);
            if (object == nullptr) continue;
            object->LoadTemplateData(false, first);
            first = false;
        }
        return;
    }
    if (ZatGameObj* object = FindObject(objectId)) object->LoadTemplateData(false, true);
}
