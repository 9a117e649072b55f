// Zone and object loads of the resource manager: the load-object requests
// waiting on the main thread, their slices, abandoning and cancelling, and
// the index of the objects the load code knows.
#include <algorithm>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/load_object_flags.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_8000.h"
#include "resources/front/resmgr_interface.h"

namespace resmgr_object_loads_detail {

bool IsLoadRequestWithId(const InterfaceMessage* message, std::uint32_t id) {
    return message != nullptr && message->m_id == ResMgrMessage11000::kId &&
           static_cast<const ResMgrMessage11000*>(message)->m_requestId == id;
}

void DestroyBuiltObject(BuildableObject* object) {
    if (object == nullptr) return;
    object->Shutdown();
    delete object;
}

}  // namespace resmgr_object_loads_detail

using namespace resmgr_object_loads_detail;

void ZatResMgr2Interface::SetObjectCreationHooks(ObjectCreationHooks hooks) {
    std::lock_guard lock(m_objectLoadLock);
    m_objectHooks = std::move(hooks);
}

void ZatResMgr2Interface::LoadZoneRequest(const ResMgrMessage11003& request) {
    auto* copy = new ResMgrMessage11003(request);
    SetZoneLoadState(copy->m_zone, kZoneLoadQueued);
    Logger::Get()->LogChannel(2, kLogChannelResource, u"ResMgr: loading zone %I64d",
                              static_cast<long long>(ZoneNumber(copy->m_zone)));
    AddToLoadQueue({copy});
}

void ZatResMgr2Interface::LoadObjectRequest(const ResMgrRequest11005& request) {
    if (request.m_flags[kLoadObjectDelayedLoad] == 0) {
        // Not delayed: the object is made now, unless this client only
        // carves (it makes no objects of its own).
        CFGGetValueRequest setting;
        setting.m_values.SetBool(u"carver_only", false);
        if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_CFG, &setting);
        if (!setting.m_values.GetBoolValue(u"carver_only")) LoadGameObjectNow(request);
        return;
    }
    auto* copy = new ResMgrRequest11005(request);
    copy->m_requestId = m_requestIds.AllocateRequestId();
    GetRequestZone(copy->m_zone);
    {
        std::lock_guard lock(m_objectLoadLock);
        m_pendingObjectIds.insert(copy->m_objectId);
        m_delayedObjectLoads.push_back(DelayedObjectLoad{copy->m_zone, copy->m_requestId, false, copy});
    }
    std::lock_guard lock(m_objectIndexLock);
    // A second load of the same object is queued all the same.
    if (!m_objectsByZone[ZoneNumber(copy->m_zone)].insert(copy->m_objectId).second) {
        Logger::Get()->LogChannel(5, kLogChannelResource, u"Object %I64d KOT: %i in load queue twice.",
                                  static_cast<long long>(copy->m_objectId), copy->m_template);
    }
    m_objectIndex[copy->m_objectId] = ObjectIndexEntry{copy->m_zone, copy->m_requestId};
}

bool ZatResMgr2Interface::IsObjectLoadPending(std::uint64_t objectId) const {
    std::lock_guard lock(m_objectLoadLock);
    return m_pendingObjectIds.count(objectId) != 0;
}

std::vector<std::uint64_t> ZatResMgr2Interface::ObjectsOfZone(const ZoneId& zone) const {
    std::lock_guard lock(m_objectIndexLock);
    const auto found = m_objectsByZone.find(ZoneNumber(zone));
    if (found == m_objectsByZone.end()) return {};
    return {found->second.begin(), found->second.end()};
}

bool ZatResMgr2Interface::FindObjectIndexEntry(std::uint64_t objectId, ObjectIndexEntry& entry) const {
    if (objectId == 0) return false;
    std::lock_guard lock(m_objectIndexLock);
    const auto found = m_objectIndex.find(objectId);
    if (found == m_objectIndex.end()) return false;
    entry = found->second;
    return true;
}

bool ZatResMgr2Interface::HasObjectIndexEntry(std::uint64_t objectId) const {
    ObjectIndexEntry entry;
    return FindObjectIndexEntry(objectId, entry);
}

void ZatResMgr2Interface::SetObjectIndexEntry(std::uint64_t objectId, const ObjectIndexEntry& entry) {
    std::lock_guard lock(m_objectIndexLock);
    m_objectIndex[objectId] = entry;
}

void ZatResMgr2Interface::FinishObjectLoad(ResMgrRequest11005* request) {
    if (request == nullptr) return;
    {
        std::lock_guard lock(m_objectLoadLock);
        m_pendingObjectIds.erase(request->m_objectId);
        m_delayedObjectLoads.remove_if(
            [&](const DelayedObjectLoad& entry) { return entry.request == request; });
        if (m_objectBuild.request == request) ResetObjectBuild();
    }
    {
        std::lock_guard lock(m_objectIndexLock);
        const auto zone = m_objectsByZone.find(ZoneNumber(request->m_zone));
        if (zone != m_objectsByZone.end()) {
            zone->second.erase(request->m_objectId);
            if (zone->second.empty()) m_objectsByZone.erase(zone);
        }
        const auto found = m_objectIndex.find(request->m_objectId);
        if (found != m_objectIndex.end() && found->second.requestId == request->m_requestId)
            m_objectIndex.erase(found);
    }
    m_requestIds.ReleaseRequestId(request->m_requestId);
    delete request;
}

void ZatResMgr2Interface::ResetObjectBuild() {
    std::lock_guard lock(m_objectLoadLock);
    ResetObjectBuildState(m_objectBuild);
}

void ZatResMgr2Interface::AbandonObjectLoadById(std::uint64_t objectId) {
    ResMgrRequest11005* request = nullptr;
    {
        std::lock_guard lock(m_objectLoadLock);
        for (const DelayedObjectLoad& entry : m_delayedObjectLoads) {
            if (entry.request != nullptr && entry.request->m_objectId == objectId) {
                request = entry.request;
                break;
            }
        }
    }
    if (request != nullptr) AbandonObjectLoad(request);
}

void ZatResMgr2Interface::AbandonObjectLoad(ResMgrRequest11005* request) {
    if (request == nullptr) return;
    auto* drop = new NetworkRequest8023();
    drop->m_word1 = static_cast<std::uint32_t>(request->m_objectId);
    drop->m_word2 = static_cast<std::uint32_t>(request->m_objectId >> 32);
    AddToMainQueue(ZAT_MAIN_INTERFACE_NETWORK, drop, request->m_zone);
    BuildableObject* taken = nullptr;
    {
        std::lock_guard lock(m_objectLoadLock);
        m_delayedObjectLoads.remove_if(
            [&](const DelayedObjectLoad& entry) { return entry.requestId == request->m_requestId; });
        if (m_objectBuild.request == request) {
            taken = m_objectBuild.object;
            m_objectBuild.object = nullptr;
            ResetObjectBuild();
        }
    }
    // The object goes outside the lock: its shutdown may reach other code.
    DestroyBuiltObject(taken);
    FinishObjectLoad(request);
}

void ZatResMgr2Interface::LoadGameObjectNow(const ResMgrRequest11005& request) {
    ObjectCreationHooks hooks;
    {
        std::lock_guard lock(m_objectLoadLock);
        hooks = m_objectHooks;
    }
    if (!hooks.begin) return;
    ResMgrRequest11005 copy(request);
    ObjectBuildState build;
    build.request = &copy;
    build.state = 1;
    if (hooks.begin(copy, build)) {
        float noLimit = 0.0f;
        FinishObjectSlice(build, copy, noLimit);
        BuildableObject* object = build.object;
        build.object = nullptr;
        if (object != nullptr) {
            if (hooks.finish) {
                hooks.finish(copy, object);
            } else {
                DestroyBuiltObject(object);
            }
        }
    }
    ResetObjectBuildState(build);
}

void ZatResMgr2Interface::RunDelayedObjectLoads(float& budgetSeconds) {
    const bool timed = budgetSeconds > 0.0f;
    for (;;) {
        ResMgrRequest11005* finished = nullptr;
        BuildableObject* object = nullptr;
        ObjectCreationHooks hooks;
        {
            std::lock_guard lock(m_objectLoadLock);
            if (m_objectBuild.request == nullptr) {
                auto next =
                    std::find_if(m_delayedObjectLoads.begin(), m_delayedObjectLoads.end(),
                                 [](const DelayedObjectLoad& entry) { return !entry.done && entry.request; });
                if (next == m_delayedObjectLoads.end()) return;
                m_objectBuild.request = next->request;
                m_objectBuild.state = 1;
                const bool made = m_objectHooks.begin && m_objectHooks.begin(*next->request, m_objectBuild);
                if (!made) m_objectBuild.state = ObjectBuildState::kDone;
            }
            if (m_objectBuild.state != ObjectBuildState::kDone) {
                FinishObjectSlice(m_objectBuild, *m_objectBuild.request, budgetSeconds);
            }
            if (m_objectBuild.state == ObjectBuildState::kDone) {
                finished = m_objectBuild.request;
                object = m_objectBuild.object;
                m_objectBuild.object = nullptr;
                for (DelayedObjectLoad& entry : m_delayedObjectLoads) {
                    if (entry.request == finished) entry.done = true;
                }
                hooks = m_objectHooks;
            }
        }
        if (finished != nullptr) {
            if (object != nullptr) {
                if (hooks.finish) {
                    hooks.finish(*finished, object);
                } else {
                    DestroyBuiltObject(object);
                }
            }
            FinishObjectLoad(finished);
        }
        if (timed && budgetSeconds <= 0.0f) return;
    }
}

bool ZatResMgr2Interface::CancelLoadRequest(std::uint32_t requestId) {
    if (!m_requestIds.CancelRequest(requestId)) return false;
    std::vector<InterfaceMessage*> found;
    ResMgrRequest11005* objectLoad = nullptr;
    {
        // The one place that holds several of the queue locks, in this order.
        std::lock_guard mainLock(m_mainQueueLock);
        std::lock_guard objectLock(m_objectLoadLock);
        std::lock_guard loadLock(m_loadQueueLock);
        std::lock_guard downloadLock(m_downloadQueueLock);
        for (auto it = m_mainQueue.begin(); it != m_mainQueue.end();) {
            if (it->interfaceIndex == 1 && IsLoadRequestWithId(it->message, requestId)) {
                found.push_back(it->message);
                it = m_mainQueue.erase(it);
            } else {
                ++it;
            }
        }
        for (const DelayedObjectLoad& entry : m_delayedObjectLoads) {
            if (entry.requestId == requestId && entry.request != nullptr &&
                m_objectBuild.request != entry.request) {
                objectLoad = entry.request;
            }
        }
        for (auto it = m_loadQueue.begin(); it != m_loadQueue.end();) {
            if (IsLoadRequestWithId(*it, requestId)) {
                found.push_back(*it);
                it = m_loadQueue.erase(it);
            } else {
                ++it;
            }
        }
        for (DownloadBatch& batch : m_downloadBatches) {
            for (auto it = batch.messages.begin(); it != batch.messages.end();) {
                if (IsLoadRequestWithId(*it, requestId)) {
                    found.push_back(*it);
                    it = batch.messages.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    {
        std::lock_guard lock(m_retryLock);
        for (auto it = m_retryList.begin(); it != m_retryList.end();) {
            if (IsLoadRequestWithId(*it, requestId)) {
                found.push_back(*it);
                it = m_retryList.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A cancelled request ends without its callback; one that a thread holds
    // is dropped when the thread hands it on.
    for (InterfaceMessage* message : found) FinishLoadRequest(static_cast<ResMgrMessage11000*>(message));
    if (objectLoad != nullptr) FinishObjectLoad(objectLoad);
    return true;
}
