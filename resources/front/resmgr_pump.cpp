// The resource manager's per-frame pump on the main thread: the player's
// position, the retries, the failure report, the delivery of the main queue
// and the delayed object loads, all within the frame's loading budget.
#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/high_res_timer.h"
#include "resources/front/resmgr_interface.h"

namespace resmgr_pump_detail {

ObjectPositionQuery& PositionQuery() {
    static ObjectPositionQuery query;
    return query;
}

}  // namespace resmgr_pump_detail

using namespace resmgr_pump_detail;

void ZatResMgr2Interface::SetObjectPositionQuery(ObjectPositionQuery query) {
    PositionQuery() = std::move(query);
}

std::uint32_t ZatResMgr2Interface::UpdatePlayerPosition() {
    NiPoint3 position(0.0f, 0.0f, 0.0f);
    GetLocalCharacterIDRequest character;
    auto* manager = ZatInterfaceManager::Get();
    if (manager != nullptr && manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &character) &&
        character.m_objectId != 0) {
        NiPoint3 answered;
        if (PositionQuery() && PositionQuery()(character.m_objectId, answered)) position = answered;
    }
    std::lock_guard lock(m_positionLock);
    m_playerPosition = position;
    return 0;
}

NiPoint3 ZatResMgr2Interface::GetPlayerPosition() const {
    std::lock_guard lock(m_positionLock);
    return m_playerPosition;
}

void ZatResMgr2Interface::Run(std::uint32_t gameTimeMs, float) {
    UpdatePlayerPosition();
    RunRetryPass(gameTimeMs);
    ReportDownloadFailures();
    float budget = m_loadScreenSlicing ? m_loadTimePerFrameDuringLoadScreen : m_maxLoadTimePerFrame;
    DeliverMainQueue(budget);
    if (budget > 0.0f) RunDelayedObjectLoads(budget);
}

void ZatResMgr2Interface::DeliverMainQueue(float& budgetSeconds) {
    HighResTimer timer;
    timer.Start();
    const float initial = budgetSeconds;
    MainQueueEntry entry;
    while (TakeMainQueueEntry(entry)) {
        DeliverMainQueueEntry(entry);
        const float elapsed = static_cast<float>(timer.ElapsedSeconds());
        if (elapsed >= initial) {
            budgetSeconds = 0.0f;
            return;
        }
        budgetSeconds = initial - elapsed;
    }
}

void ZatResMgr2Interface::DeliverMainQueueEntry(MainQueueEntry& entry) {
    InterfaceMessage* message = entry.message;
    if (entry.interfaceIndex == ZAT_MAIN_INTERFACE_RESMGR) {
        if (message->m_id == ResMgrMessage11000::kId) {
            // A load handed back to the main thread: its requester gets the
            // result, unless it cancelled the request meanwhile.
            auto* request = static_cast<ResMgrMessage11000*>(message);
            if (request->m_retryDelayMs > kMaxRetryDelayMs) {
                Logger::Get()->LogChannel(3, kLogChannelResource, u"ResMgr2: giving up the download of [%S]",
                                          request->m_path.c_str());
            }
            if (!m_requestIds.IsRequestCancelled(request->m_requestId) && request->m_callback != nullptr) {
                request->m_callback(request);
            }
            FinishLoadRequest(request);
            return;
        }
        if (message->m_id == ResMgrMessage11019::kId) {
            // The file is there now: the loads parked on it go back to work.
            UnparkLoadRequests(static_cast<ResMgrMessage11019*>(message)->m_name);
            delete message;
            return;
        }
        HandleMessage(message);
        DestroyUndeliveredMessage(message);
        return;
    }
    auto* manager = ZatInterfaceManager::Get();
    const bool handled = manager != nullptr && manager->Dispatch(entry.interfaceIndex, message);
    if (handled && message->m_id == ScheduleTimedTaskRequest::kId) {
        // The scheduler took the task over.
        static_cast<ScheduleTimedTaskRequest*>(message)->m_task = nullptr;
    }
    DestroyUndeliveredMessage(message);
}

void ZatResMgr2Interface::UnparkLoadRequests(const std::string& fileName) {
    std::vector<InterfaceMessage*> back;
    {
        std::lock_guard lock(m_retryLock);
        for (auto it = m_parkedLoadRequests.begin(); it != m_parkedLoadRequests.end();) {
            if (RequestResource(**it).GetName() == fileName) {
                back.push_back(*it);
                it = m_parkedLoadRequests.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (InterfaceMessage* message : back) AddToLoadQueue({message});
}

void DeliverLevelResult(LevelResultHolder* holder) {
    if (holder == nullptr) return;
    if (holder->message != nullptr) {
        if (auto* manager = ZatInterfaceManager::Get())
            manager->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, holder->message);
        DestroyUndeliveredMessage(holder->message);
    }
    delete holder;
}
