// The resource manager's queues: the main queue back to the main thread, the
// download batches, the retry list, the load queue, and the counts and
// load-screen progress read from them.
#include <algorithm>
#include <cstring>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_8000.h"
#include "platform/win/time.h"
#include "resources/front/out_of_disk_space.h"
#include "resources/front/resmgr_interface.h"

ZoneId InvalidZoneId() {
    ZoneId zone{};
    zone.mapID = 0xFFFF;
    zone.instanceID = 0xFFFF;
    zone.cloneID = 0;
    return zone;
}

bool SameZone(const ZoneId& a, const ZoneId& b) { return a == b; }

std::uint64_t ZoneNumber(const ZoneId& zone) {
    return static_cast<std::uint64_t>(zone.mapID) | static_cast<std::uint64_t>(zone.instanceID) << 16 |
           static_cast<std::uint64_t>(zone.cloneID) << 32;
}

namespace resmgr_queues_detail {

bool IsAllZones(const ZoneId& zone) { return SameZone(zone, ZoneId{}); }
bool ZoneMatches(const ZoneId& query, const ZoneId& zone) {
    return IsAllZones(query) || SameZone(query, zone);
}
bool IsLoadRequest(const InterfaceMessage* message) { return message->m_id == ResMgrMessage11000::kId; }
ResMgrMessage11000* AsLoadRequest(InterfaceMessage* message) {
    return static_cast<ResMgrMessage11000*>(message);
}

}  // namespace resmgr_queues_detail

using namespace resmgr_queues_detail;

bool SamePlacement(const RequestPlacement& a, const RequestPlacement& b) {
    return a.priority == b.priority && a.position.x == b.position.x && a.position.y == b.position.y &&
           a.position.z == b.position.z && a.zone.mapID == b.zone.mapID &&
           a.zone.instanceID == b.zone.instanceID;
}

RequestPlacement BackgroundPlacement() { return {1.0f, NiPoint3(-999.0f, -999.0f, -999.0f), ZoneId{}}; }
RequestPlacement RetryPlacement() { return {0.5f, NiPoint3(0.0f, 0.0f, 0.0f), ZoneId{}}; }

RequestPlacement PlacementOf(const ResMgrMessage11000& request) {
    return {request.m_priority, request.m_priorityPosition, request.m_placementZone};
}

void SetPlacement(ResMgrMessage11000& request, const RequestPlacement& placement) {
    request.m_priority = placement.priority;
    request.m_priorityPosition = placement.position;
    request.m_placementZone = placement.zone;
}

ResourceRef RequestResource(const ResMgrMessage11000& request) {
    ResourceRef ref;
    if (auto* locator = dynamic_cast<ResourceLocator*>(request.m_resource.Get())) ref = ResourceRef(locator);
    return ref;
}

ZoneId ZatResMgr2Interface::GetMessageZone(const InterfaceMessage* message) {
    switch (message->m_id) {
        case 11000:
            return static_cast<const ResMgrMessage11000*>(message)->m_zone;
        case 11003:
            return static_cast<const ResMgrMessage11003*>(message)->m_zone;
        case 11022:
            return static_cast<const ResMgrMessage11022*>(message)->m_request.m_zone;
        default:
            return ZoneId{};
    }
}

void ZatResMgr2Interface::AddToMainQueue(std::uint32_t interfaceIndex, InterfaceMessage* message,
                                         const ZoneId& zone) {
    if (message == nullptr) {
        Logger::Get()->LogChannel(
            3, kLogChannelResource,
            u"ResMgr2: Invalid message being added to main queue (interface %d, zone %I64d)",
            static_cast<int>(interfaceIndex), static_cast<long long>(ZoneNumber(zone)));
        return;
    }
    std::lock_guard lock(m_mainQueueLock);
    auto position = m_mainQueue.end();
    if (interfaceIndex == 1 && IsLoadRequest(message)) {
        const float priority = AsLoadRequest(message)->m_priority;
        position = std::find_if(m_mainQueue.begin(), m_mainQueue.end(), [&](const MainQueueEntry& entry) {
            return entry.interfaceIndex == 1 && IsLoadRequest(entry.message) &&
                   AsLoadRequest(entry.message)->m_priority < priority;
        });
    }
    m_mainQueue.insert(position, MainQueueEntry{interfaceIndex, message, zone});
}

bool ZatResMgr2Interface::TakeMainQueueEntry(MainQueueEntry& entry) {
    std::lock_guard lock(m_mainQueueLock);
    if (m_mainQueue.empty()) return false;
    entry = m_mainQueue.front();
    m_mainQueue.pop_front();
    return true;
}

void ZatResMgr2Interface::FinishLoadRequest(ResMgrMessage11000* request) {
    m_requestIds.ReleaseRequestId(request->m_requestId);
    delete request;
}

void ZatResMgr2Interface::CompleteLoadRequest(ResMgrMessage11000* request) {
    if (request->m_notify) {
        if (request->m_callback != nullptr) request->m_callback(request);
        FinishLoadRequest(request);
        return;
    }
    AddToMainQueue(1, request, request->m_zone);
}

bool ZatResMgr2Interface::AnyThread_AddToDownloadQueue(InterfaceMessage* message) {
    RequestPlacement placement;
    if (IsLoadRequest(message)) {
        placement = PlacementOf(*AsLoadRequest(message));
    } else if (message->m_id == ResMgrMessage11049::kId) {
        placement = BackgroundPlacement();
    } else {
        Logger::Get()->LogChannel(5, kLogChannelResource,
                                  u"Ignoring invalid message type in AnyThread_AddToDownloadQueue");
        return false;
    }
    {
        std::lock_guard lock(m_downloadQueueLock);
        auto batch =
            std::find_if(m_downloadBatches.begin(), m_downloadBatches.end(),
                         [&](const DownloadBatch& b) { return SamePlacement(b.placement, placement); });
        if (batch != m_downloadBatches.end()) {
            batch->messages.push_back(message);
        } else {
            m_downloadBatches.push_back(DownloadBatch{placement, {message}});
        }
    }
    m_downloadWork.Signal();
    return true;
}

InterfaceMessage* ZatResMgr2Interface::TakeNextDownload() {
    std::lock_guard lock(m_downloadQueueLock);
    auto batch = std::find_if(m_downloadBatches.begin(), m_downloadBatches.end(),
                              [](const DownloadBatch& b) { return !b.messages.empty(); });
    if (batch == m_downloadBatches.end()) return nullptr;
    const bool background = SamePlacement(batch->placement, BackgroundPlacement());
    m_downloadingBackground = background;
    m_downloadingForeground = !background;
    InterfaceMessage* message = batch->messages.front();
    batch->messages.pop_front();
    m_currentDownloadZone = GetMessageZone(message);
    if (batch->messages.empty() && !background) m_downloadBatches.erase(batch);
    return message;
}

void ZatResMgr2Interface::FinishDownloadWork() {
    std::lock_guard lock(m_downloadQueueLock);
    m_downloadingBackground = false;
    m_downloadingForeground = false;
}

void ZatResMgr2Interface::ClearDownloadQueue(bool background, bool foreground) {
    std::lock_guard lock(m_downloadQueueLock);
    for (DownloadBatch& batch : m_downloadBatches) {
        const bool isBackground = SamePlacement(batch.placement, BackgroundPlacement());
        if (!(isBackground ? background : foreground)) continue;
        for (InterfaceMessage* message : batch.messages) {
            if (IsLoadRequest(message)) {
                auto* request = AsLoadRequest(message);
                if (request->m_notify && request->m_callback != nullptr) request->m_callback(request);
                FinishLoadRequest(request);
            } else {
                if (message->m_id != ResMgrMessage11049::kId) {
                    Logger::Get()->LogChannel(5, kLogChannelResource,
                                              u"Unknown message type while clearing download queue!");
                }
                delete message;
            }
        }
        batch.messages.clear();
    }
}

void ZatResMgr2Interface::ScheduleRetry(ResMgrMessage11000* request) {
    const std::uint32_t delay = std::max<std::uint32_t>(1000, request->m_retryDelayMs > kMaxRetryDelayMs
                                                                  ? kMaxRetryDelayMs + 1
                                                                  : 2 * request->m_retryDelayMs);
    request->m_retryDelayMs = delay;
    if (delay > kMaxRetryDelayMs) {
        AddToMainQueue(1, request, request->m_zone);
        return;
    }
    std::lock_guard lock(m_retryLock);
    request->m_retryDueMs = m_nowMs + delay;
    m_retryList.push_back(request);
}

void ZatResMgr2Interface::RunRetryPass(std::uint32_t nowMs) {
    std::vector<ResMgrMessage11000*> due;
    {
        std::lock_guard lock(m_retryLock);
        m_nowMs = nowMs;
        auto first = m_retryList.begin();
        while (first != m_retryList.end() && (*first)->m_retryDueMs <= nowMs) ++first;
        due.assign(m_retryList.begin(), first);
        m_retryList.erase(m_retryList.begin(), first);
    }
    for (ResMgrMessage11000* request : due) {
        SetPlacement(*request, RetryPlacement());
        AnyThread_AddToDownloadQueue(request);
    }
}

void ZatResMgr2Interface::SetDownloadProgress(std::uint32_t done, std::uint32_t total) {
    std::lock_guard lock(m_progressTransferLock);
    m_downloadProgressDone = done;
    m_downloadProgressTotal = total;
}

void ZatResMgr2Interface::GetDownloadProgress(std::uint32_t& done, std::uint32_t& total) const {
    std::lock_guard lock(m_progressTransferLock);
    done = m_downloadProgressDone;
    total = m_downloadProgressTotal;
}

void ResMgr2DownloadProgressUpdate(std::uint32_t done, std::uint32_t total, void* userData) {
    if (userData == nullptr) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"ResMgr2DownloadProgressUpdate can not do anything with a NULL user data");
        return;
    }
    static_cast<ZatResMgr2Interface*>(userData)->SetDownloadProgress(done, total);
}

void ZatResMgr2Interface::CountDownloadFailure(bool ugc) {
    (ugc ? m_ugcDownloadFailures : m_patchDownloadFailures).fetch_add(1);
}

void ZatResMgr2Interface::ReportDownloadFailures() {
    // Read and reset in one step: a failure counted meanwhile is kept for the
    // next frame.
    if (m_patchDownloadFailures.exchange(0) != 0) {
        ReportDownloadFailure(false);
    } else if (m_ugcDownloadFailures.exchange(0) != 0) {
        ReportDownloadFailure(true);
    }
}

void ZatResMgr2Interface::ReportDownloadFailure(bool ugc) {
    NetworkConnectionStateRequest state;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &state);
    if (!state.m_authConnected && !state.m_worldConnected) return;
    NetworkRequest8006 disconnect;
    disconnect.m_flag = true;
    const char16_t* key =
        ugc ? u"NET_DISCONNECT_FAILED_DOWNLOAD_UGC" : u"NET_DISCONNECT_FAILED_DOWNLOAD_MANIFEST";
    const char16_t* text = Localizer::Get()->GetText(key, nullptr, nullptr);
    disconnect.m_text = text != nullptr ? text : key;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &disconnect);
}

void ZatResMgr2Interface::OnOutOfDiskSpace() {
    QueueOutOfDiskSpaceRecords(
        [this](std::uint32_t index, InterfaceMessage* record) { AddToMainQueue(index, record, ZoneId{}); });
}

std::size_t ZatResMgr2Interface::FindLoadQueuePosition(const InterfaceMessage* message) const {
    if (message->m_id == ResMgrMessage11021::kId) return 0;
    if (!IsLoadRequest(message)) return m_loadQueue.size();
    const auto* request = static_cast<const ResMgrMessage11000*>(message);
    for (std::size_t i = 0; i < m_loadQueue.size(); ++i) {
        if (!IsLoadRequest(m_loadQueue[i])) continue;
        const auto* queued = static_cast<const ResMgrMessage11000*>(m_loadQueue[i]);
        if (queued->m_priority < request->m_priority) return i;
        if (request->m_notify && !queued->m_notify && queued->m_priority == request->m_priority) return i;
    }
    return m_loadQueue.size();
}

void ZatResMgr2Interface::AddToLoadQueue(const std::vector<InterfaceMessage*>& messages) {
    if (messages.empty()) return;
    {
        std::lock_guard lock(m_loadQueueLock);
        const std::size_t position = FindLoadQueuePosition(messages.front());
        m_loadQueue.insert(m_loadQueue.begin() + static_cast<std::ptrdiff_t>(position), messages.begin(),
                           messages.end());
    }
    for (std::size_t i = 0; i < messages.size(); ++i) m_loadWork.Signal();
}

InterfaceMessage* ZatResMgr2Interface::TakeNextLoad() {
    std::lock_guard lock(m_loadQueueLock);
    if (m_loadQueue.empty()) return nullptr;
    InterfaceMessage* message = m_loadQueue.front();
    m_loadQueue.pop_front();
    m_loadThreadBusy = true;
    m_currentLoadZone = GetMessageZone(message);
    return message;
}

void ZatResMgr2Interface::FinishLoadWork() {
    std::lock_guard lock(m_loadQueueLock);
    m_loadThreadBusy = false;
}

void ZatResMgr2Interface::FlushLoadQueue() {
    std::lock_guard lock(m_loadQueueLock);
    while (!m_loadQueue.empty()) {
        InterfaceMessage* message = m_loadQueue.front();
        m_loadQueue.pop_front();
        if (IsLoadRequest(message)) {
            auto* request = AsLoadRequest(message);
            if (request->m_notify && request->m_callback != nullptr) request->m_callback(request);
            FinishLoadRequest(request);
        } else {
            delete message;
        }
    }
}

void ZatResMgr2Interface::SyncLoadQueue() { std::lock_guard lock(m_loadQueueLock); }

void ZatResMgr2Interface::ParkLoadRequest(ResMgrMessage11000* request) {
    std::lock_guard lock(m_retryLock);
    m_parkedLoadRequests.push_back(request);
}

void ZatResMgr2Interface::SetZoneLoadState(const ZoneId& zone, std::uint32_t state) {
    std::lock_guard lock(m_zoneStateLock);
    m_zoneLoadStates[ZoneNumber(zone)] = state;
}

std::uint32_t ZatResMgr2Interface::GetZoneLoadState(const ZoneId& zone) {
    std::lock_guard lock(m_zoneStateLock);
    return m_zoneLoadStates[ZoneNumber(zone)];
}

void ZatResMgr2Interface::AddDelayedObjectLoad(const DelayedObjectLoad& entry) {
    std::lock_guard lock(m_objectLoadLock);
    m_delayedObjectLoads.push_back(entry);
}

void ZatResMgr2Interface::AddWaitingObject(ResMgrMessage11000* request) {
    std::lock_guard lock(m_waitingLock);
    m_waitingObjects.push_back(request);
}

std::uint32_t ZatResMgr2Interface::CountLoadQueueLocked(const ZoneId& zone) const {
    std::uint32_t count = 0;
    for (const InterfaceMessage* message : m_loadQueue) {
        if (ZoneMatches(zone, GetMessageZone(message))) ++count;
    }
    if (m_loadThreadBusy && ZoneMatches(zone, m_currentLoadZone)) ++count;
    return count;
}

std::uint32_t ZatResMgr2Interface::CountLoadQueue(const ZoneId& zone) {
    std::lock_guard lock(m_loadQueueLock);
    return CountLoadQueueLocked(zone);
}

std::uint32_t ZatResMgr2Interface::CountMainQueue(const ZoneId& zone) {
    std::lock_guard lock(m_mainQueueLock);
    return static_cast<std::uint32_t>(
        std::count_if(m_mainQueue.begin(), m_mainQueue.end(),
                      [&](const MainQueueEntry& e) { return ZoneMatches(zone, e.zone); }));
}

std::uint32_t ZatResMgr2Interface::CountDelayedObjectLoads(const ZoneId& zone, bool includeDone) {
    std::lock_guard lock(m_objectLoadLock);
    return static_cast<std::uint32_t>(std::count_if(
        m_delayedObjectLoads.begin(), m_delayedObjectLoads.end(),
        [&](const DelayedObjectLoad& e) { return ZoneMatches(zone, e.zone) && (includeDone || !e.done); }));
}

std::uint32_t ZatResMgr2Interface::CountDownloadBatches(const ZoneId& zone, bool background, bool foreground,
                                                        std::uint32_t& backgroundCount,
                                                        std::uint32_t& foregroundCount) {
    backgroundCount = 0;
    foregroundCount = 0;
    std::lock_guard lock(m_downloadQueueLock);
    for (const DownloadBatch& batch : m_downloadBatches) {
        const bool isBackground = SamePlacement(batch.placement, BackgroundPlacement());
        if (!(isBackground ? background : foreground)) continue;
        for (const InterfaceMessage* message : batch.messages) {
            if (ZoneMatches(zone, GetMessageZone(message)))
                ++(isBackground ? backgroundCount : foregroundCount);
        }
    }
    // The zone of the running download is read under the same lock it is
    // written under.
    const bool current = ZoneMatches(zone, m_currentDownloadZone);
    if (background && m_downloadingBackground && current) ++backgroundCount;
    if (foreground && m_downloadingForeground && current) ++foregroundCount;
    return backgroundCount + foregroundCount;
}

std::uint32_t ZatResMgr2Interface::CountWaitingObjects(const ZoneId& zone) {
    std::lock_guard lock(m_waitingLock);
    return static_cast<std::uint32_t>(
        std::count_if(m_waitingObjects.begin(), m_waitingObjects.end(),
                      [&](const ResMgrMessage11000* r) { return ZoneMatches(zone, r->m_zone); }));
}

void ZatResMgr2Interface::CountQueues(ResMgrMessage11009& request) {
    std::uint32_t total = 0;
    if (request.m_countLoadQueue) total += request.m_loadQueue = CountLoadQueue(request.m_zone);
    if (request.m_countMainQueue) total += request.m_mainQueue = CountMainQueue(request.m_zone);
    if (request.m_countDelayedObjectLoads) {
        total += request.m_delayedObjectLoads =
            CountDelayedObjectLoads(request.m_zone, request.m_includeDoneObjectLoads);
    }
    if (request.m_countBackgroundDownloads || request.m_countForegroundDownloads) {
        total += CountDownloadBatches(request.m_zone, request.m_countBackgroundDownloads,
                                      request.m_countForegroundDownloads, request.m_backgroundDownloads,
                                      request.m_foregroundDownloads);
    }
    if (request.m_countWaitingObjects)
        total += request.m_waitingObjects = CountWaitingObjects(request.m_zone);
    request.m_total = total;
}

void ZatResMgr2Interface::CountDownloads(ResMgrMessage11010& request) {
    request.m_backgroundFiles = request.m_foregroundFiles = request.m_backgroundUgc =
        request.m_foregroundUgc = 0;
    std::lock_guard lock(m_downloadQueueLock);
    for (const DownloadBatch& batch : m_downloadBatches) {
        const bool isBackground = SamePlacement(batch.placement, BackgroundPlacement());
        for (InterfaceMessage* message : batch.messages) {
            if (!IsLoadRequest(message)) continue;
            const auto* load = AsLoadRequest(message);
            if (!ZoneMatches(request.m_zone, load->m_zone)) continue;
            const bool file = RequestResource(*load).GetType() == ResourceLocator::kTypeFile;
            ++(isBackground ? (file ? request.m_backgroundFiles : request.m_backgroundUgc)
                            : (file ? request.m_foregroundFiles : request.m_foregroundUgc));
        }
    }
    const bool current = ZoneMatches(request.m_zone, m_currentDownloadZone);
    request.m_backgroundBusy = m_downloadingBackground && current;
    request.m_foregroundBusy = m_downloadingForeground && current;
}

void ZatResMgr2Interface::BeginLoadScreen(bool active) {
    {
        std::lock_guard lock(m_loadScreenActiveLock);
        m_loadScreenActive = active;
    }
    {
        std::lock_guard lock(m_progressLock);
        m_expectedTotal = 100;
        m_requestedCount = 0;
        m_loadedCount = 0;
        m_progress = 0.0f;
        m_phaseThreeTotal = 0;
        m_loadScreenPhase = 1;
    }
    std::lock_guard lock(m_loadScreenStartLock);
    m_loadScreenStart = win::GetTickCount();
}

void ZatResMgr2Interface::EndLoadScreen() {
    std::lock_guard lock(m_loadScreenActiveLock);
    m_loadScreenActive = false;
}

bool ZatResMgr2Interface::IsLoadScreenActive() const {
    std::lock_guard lock(m_loadScreenActiveLock);
    return m_loadScreenActive;
}

bool ZatResMgr2Interface::IsLoadScreenLong() const {
    std::lock_guard lock(m_loadScreenStartLock);
    if (m_loadScreenStart == 0) return false;
    const std::int64_t elapsed =
        static_cast<std::int64_t>(win::GetTickCount()) - static_cast<std::int64_t>(m_loadScreenStart);
    return elapsed >= 3001;
}

void ZatResMgr2Interface::SetLoadScreenPhase(std::uint32_t phase) {
    std::lock_guard lock(m_progressLock);
    m_loadScreenPhase = phase;
}

void ZatResMgr2Interface::AddRequestedCount(std::uint32_t count) {
    std::lock_guard lock(m_progressLock);
    m_requestedCount += count;
}

void ZatResMgr2Interface::AddLoadedCount(std::uint32_t count) {
    std::lock_guard lock(m_progressLock);
    m_loadedCount += count;
}

void ZatResMgr2Interface::UpdateExpectedTotal() {
    const std::uint32_t pending = CountDelayedObjectLoads(ZoneId{}, false);
    std::lock_guard lock(m_progressLock);
    if (m_loadScreenPhase == 1 || m_loadScreenPhase == 3) {
        m_expectedTotal = std::max<std::uint32_t>(100, m_requestedCount + pending);
    } else if (m_loadScreenPhase == 2) {
        m_expectedTotal = std::max<std::uint32_t>(10, m_requestedCount + pending);
    }
}

float ZatResMgr2Interface::GetLoadProgress() {
    std::lock_guard lock(m_progressLock);
    if (m_progress < 100.0f) {
        float p = 0.0f;
        if (m_expectedTotal != 0) {
            const auto fraction = [&] {
                return static_cast<float>(m_loadedCount) / static_cast<float>(m_expectedTotal);
            };
            switch (m_loadScreenPhase) {
                case 1:
                    if (m_loadedCount <= m_expectedTotal) {
                        p = fraction() * 35.0f;
                    } else {
                        m_loadedCount = m_expectedTotal;
                        p = 35.0f;
                    }
                    break;
                case 2:
                    if (m_loadedCount <= m_expectedTotal) {
                        p = 35.0f + fraction() * 20.0f;
                    } else {
                        m_loadedCount = m_expectedTotal;
                        p = 55.0f;
                    }
                    break;
                case 3: {
                    std::uint32_t background = 0, foreground = 0;
                    m_phaseThreeTotal =
                        m_loadedCount + CountDelayedObjectLoads(ZoneId{}, false) + CountLoadQueue(ZoneId{}) +
                        (CountDownloadBatches(ZoneId{}, true, false, background, foreground), background);
                    if (m_phaseThreeTotal == 0) m_phaseThreeTotal = 1;
                    p = 55.0f +
                        static_cast<float>(m_loadedCount) / static_cast<float>(m_phaseThreeTotal) * 45.0f;
                    break;
                }
                default:
                    break;
            }
        }
        m_progress = std::max(m_progress, p);
    }
    m_progress = std::min(m_progress, 100.0f);
    if (m_progress >= 100.0f) {
        std::lock_guard active(m_loadScreenActiveLock);
        m_loadScreenActive = false;
    }
    return m_progress;
}

float ZatResMgr2Interface::AnswerLoadProgress() {
    if (!IsLoadScreenLong()) return 0.0f;
    UpdateExpectedTotal();
    return GetLoadProgress();
}
