#include "resources/front/resmgr_interface.h"

#include <lua.hpp>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/net/ssl_connection.h"
#include "client/core/util/file_catalog.h"
#include "client/core/util/file_listing.h"
#include "client/core/util/quick_check_list.h"
#include "platform/cdn/download_kit.h"
#include "resources/download/download_auth.h"
#include "resources/fdb/file_buffer.h"
#include "resources/front/asset_caches.h"
#include "resources/front/file_loader.h"
#include "resources/front/out_of_disk_space.h"
#include "resources/front/timed_task.h"
#include "resources/loaders/debug_shapes.h"
#include "resources/loaders/spline_ribbon.h"
#include "resources/pack/pack_catalog.h"

namespace resmgr_interface_detail {

const luaL_Reg kResMgrScriptMethods[] = {
    {"LoadLevel", ResMgrScriptLoadLevel},
    {"LoadObject", ResMgrScriptLoadObject},
    {"GetFilesInDir", ResMgrScriptGetFilesInDir},
    {nullptr, nullptr},
};

}  // namespace resmgr_interface_detail

std::uint32_t LoadRequestIdPool::AllocateRequestId() {
    const std::uint32_t id = m_counter.fetch_add(1) + 1;
    std::lock_guard lock(m_lock);
    m_liveIds.insert(id);
    return id;
}

bool LoadRequestIdPool::IsRequestLive(std::uint32_t id) const {
    if (id == kNoId) return false;
    std::lock_guard lock(m_lock);
    return m_liveIds.count(id) != 0;
}

bool LoadRequestIdPool::IsRequestCancelled(std::uint32_t id) const {
    if (id == kNoId) return false;
    std::lock_guard lock(m_lock);
    return m_cancelledIds.count(id) != 0;
}

bool LoadRequestIdPool::CancelRequest(std::uint32_t id) {
    if (id == kNoId) return false;
    std::lock_guard lock(m_lock);
    if (m_liveIds.count(id) == 0) return false;
    m_cancelledIds.insert(id);
    return true;
}

void LoadRequestIdPool::ReleaseRequestId(std::uint32_t id) {
    if (id == kNoId) return;
    std::lock_guard lock(m_lock);
    m_liveIds.erase(id);
    m_cancelledIds.erase(id);
}

void LoadRequestIdPool::Clear() {
    std::lock_guard lock(m_lock);
    m_liveIds.clear();
    m_cancelledIds.clear();
}

ZatInterface* CreateZatResMgr2Interface() { return new ZatResMgr2Interface(); }

ZatResMgr2Interface::ZatResMgr2Interface() {
    CFGGetValueRequest request;
    request.m_values.SetFloat(u"LOAD_SLICING_MAX_ACCEPTABLE_TIME_PER_FRAME", 0.005f);
    request.m_values.SetFloat(u"LOAD_SLICING_TIME_PER_FRAME_DURING_LOAD_SCREEN", 0.5f);
    request.m_values.SetUInt32(u"DATACENTERID", 0);
    request.m_values.SetBool(u"ENABLE_MIPMAP_VISUALIZATION", false);
    request.m_values.SetBool(u"TRACK_DSK_USAGE", false);
    request.m_values.SetUInt32(u"HD_SPACE_USED", 0xFFFFFFFFu);
    request.m_values.SetUInt32(u"HD_SPACE_FREE", 0xFFFFFFFFu);
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);
    m_maxLoadTimePerFrame = request.m_values.GetFloatValue(u"LOAD_SLICING_MAX_ACCEPTABLE_TIME_PER_FRAME");
    m_loadTimePerFrameDuringLoadScreen =
        request.m_values.GetFloatValue(u"LOAD_SLICING_TIME_PER_FRAME_DURING_LOAD_SCREEN");
    m_ugcNames.dataCenterId = request.m_values.GetUInt32Value(u"DATACENTERID");
    m_enableMipmapVisualization = request.m_values.GetBoolValue(u"ENABLE_MIPMAP_VISUALIZATION");
    m_trackDiskUsage = request.m_values.GetBoolValue(u"TRACK_DSK_USAGE");
    if (m_trackDiskUsage) {
        m_diskSpaceUsed = request.m_values.GetUInt32Value(u"HD_SPACE_USED");
        m_diskSpaceFree = request.m_values.GetUInt32Value(u"HD_SPACE_FREE");
    }
    m_manifestCache = std::make_unique<UgcManifestCache>(kUgcManifestCachePath);
    m_ugcManifest.SetOwner(this);
}

void DestroyUndeliveredMessage(InterfaceMessage* message) {
    if (message != nullptr && message->m_id == ScheduleTimedTaskRequest::kId) {
        auto* request = static_cast<ScheduleTimedTaskRequest*>(message);
        delete request->m_task;
        request->m_task = nullptr;
    }
    delete message;
}

ZatResMgr2Interface::~ZatResMgr2Interface() {
    StopLoadThread();
    StopDownloadThread();
    FlushLoadQueue();
    MainQueueEntry entry;
    while (TakeMainQueueEntry(entry)) DestroyUndeliveredMessage(entry.message);
    ClearDownloadQueue(true, true);
    std::lock_guard lock(m_retryLock);
    for (ResMgrMessage11000* request : m_retryList) delete request;
    m_retryList.clear();
    for (ResMgrMessage11000* request : m_parkedLoadRequests) delete request;
    m_parkedLoadRequests.clear();
    AbandonAllObjectLoads();
    CloseConnections();
}

void ZatResMgr2Interface::AbandonAllObjectLoads() {
    std::vector<ResMgrRequest11005*> requests;
    BuildableObject* object = nullptr;
    {
        std::lock_guard lock(m_objectLoadLock);
        for (const DelayedObjectLoad& entry : m_delayedObjectLoads) {
            if (entry.request != nullptr) requests.push_back(entry.request);
        }
        object = m_objectBuild.object;
        m_objectBuild.object = nullptr;
        ResetObjectBuild();
    }
    if (object != nullptr) {
        object->Shutdown();
        delete object;
    }
    for (ResMgrRequest11005* request : requests) FinishObjectLoad(request);
}

void ZatResMgr2Interface::CloseConnections() {
    if (m_ugcConnection != m_patchConnection) delete m_ugcConnection;
    delete m_patchConnection;
    m_ugcConnection = nullptr;
    m_patchConnection = nullptr;
}

void ZatResMgr2Interface::PostMessage(float, InterfaceMessage* message) {
    DestroyUndeliveredMessage(message);
}

bool ZatResMgr2Interface::HandleMessage(InterfaceMessage* message) {
    if (message == nullptr) return false;
    switch (message->m_id) {
        case 11000: {
            auto* request = static_cast<ResMgrMessage11000*>(message);
            request->m_requestId = m_requestIds.AllocateRequestId();
            GetRequestZone(request->m_zone);
            // The request stays the sender's (often on its stack): the load
            // path works on a copy. The load path proper is the zone
            // loader's; a request reaches the load thread through the load
            // queue.
            AddToLoadQueue({new ResMgrMessage11000(*request)});
            return true;
        }
        case 11001:
            CancelLoadRequest(static_cast<ResMgrMessage11001*>(message)->m_requestId);
            return true;
        case 11002:
            FlushLoadQueue();
            return true;
        case 11003:
            LoadZoneRequest(*static_cast<ResMgrMessage11003*>(message));
            return true;
        case 11005:
            LoadObjectRequest(*static_cast<ResMgrRequest11005*>(message));
            return true;
        case 11025:
            AbandonObjectLoadById(static_cast<ResMgrAbandonObjectLoadRequest*>(message)->m_objectId);
            return true;
        case 11026:
            AbandonObjectLoadById(static_cast<ResMgrAbandonObjectLoadRequest2*>(message)->m_objectId);
            return true;
        case 11027: {
            auto* request = static_cast<ResMgrObjectPendingRequest*>(message);
            request->m_pending = IsObjectLoadPending(request->m_objectId);
            return request->m_pending;
        }
        case 11043:
            m_loadScreenSlicing = static_cast<ResMgrFlagRequest*>(message)->m_flag;
            return true;
        case 11054: {
            auto* request = static_cast<ResMgrFindObjectIndexRequest*>(message);
            request->m_found = HasObjectIndexEntry(request->m_objectId);
            return true;
        }
        case 11009:
            CountQueues(*static_cast<ResMgrMessage11009*>(message));
            return true;
        case 11010:
            CountDownloads(*static_cast<ResMgrMessage11010*>(message));
            return true;
        case 11019: {
            auto* copy = new ResMgrMessage11019();
            copy->m_name = static_cast<ResMgrMessage11019*>(message)->m_name;
            AddToMainQueue(m_interfaceIndex, copy, ZoneId{});
            return true;
        }
        case 11028:
            ClearDownloadQueue(true, true);
            return true;
        case 11029:
            ClearDownloadQueue(true, false);
            return true;
        case 11030:
            ClearDownloadQueue(false, true);
            return true;
        case 11031:
            static_cast<DownloadProgressRequest*>(message)->m_progress = AnswerLoadProgress();
            return true;
        case 11032:
            EndLoadScreen();
            return true;
        case 11033:
            static_cast<ResMgrLastDownloadTextRequest*>(message)->m_text = GetLastDownloadText();
            return true;
        case 11034:
            SyncLoadQueue();
            return true;
        case 11035:
            BeginLoadScreen(true);
            return true;
        case 11036: {
            auto* request = static_cast<ResMgrCdnCredentialsRequest*>(message);
            SetCdnCredentials(request->m_key, request->m_ticket);
            return true;
        }
        case 11053: {
            auto* request = static_cast<ResMgrDownloadProgressRequest*>(message);
            GetDownloadProgress(request->m_done, request->m_total);
            return true;
        }
        case 11041:
        case 11050:
            FlushDeferredFileNames(false);
            return true;
        case 11011:
            BuildDebugShape(*static_cast<ResMgrMessage11011*>(message));
            return true;
        case 11020:
            BuildSplineRibbon(*static_cast<ResMgrMessage11020*>(message));
            return true;
        case 11021:
            // Ahead of everything queued for the load thread.
            AddToLoadQueue({new ResMgrMessage11021(*static_cast<ResMgrMessage11021*>(message))});
            return true;
        case 11048:
            StoreUgcManifestInfo(*static_cast<ResMgrMessage11048*>(message));
            return true;
        case 11060:
            ListFilesRequest(*static_cast<ResMgrMessage11060*>(message));
            return true;
        case 11013:
            LoadFileRequest(*static_cast<ResMgrLoadFileMessage*>(message));
            return true;
        case 11024: {
            auto* request = static_cast<ResMgrMessage11024*>(message);
            request->m_result1 = ResourceFileExists(request->m_name1) != 0 ? 1 : 0;
            return true;
        }
        default:
            return false;
    }
}

void ZatResMgr2Interface::LoadFileRequest(ResMgrLoadFileMessage& request) {
    std::vector<std::uint8_t> bytes;
    const std::int64_t size = FileLoader::LoadFile(request.m_filePath, bytes, true, true);
    if (size <= 0) return;
    FileBufferRef buffer(new FileBuffer);
    buffer->size = static_cast<std::size_t>(size);
    buffer->bytes = std::move(bytes);
    request.m_data = buffer.Get();
}

void ZatResMgr2Interface::ListFilesRequest(ResMgrMessage11060& request) {
    // Scripts name the folder: it must stay inside the resource folder, and
    // the pattern may not name another folder.
    const bool patternSafe = request.m_pattern.find_first_of("\\/:") == std::string::npos &&
                             request.m_pattern.find("..") == std::string::npos;
    if (request.m_folder.empty() || !IsScriptListableFolder(request.m_folder) || !patternSafe) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"ResMgr GetFilesInDir: refused the folder [%S]",
                                  request.m_folder.c_str());
        return;
    }
    const auto widen = [](const std::string& text) {
        std::u16string wide;
        for (const unsigned char c : text) wide += static_cast<char16_t>(c);
        return wide;
    };
    if (m_useCatalog && m_fileCatalog) {
        m_fileCatalog->ListFiles(request.m_folder, request.m_pattern, request.m_recursive != 0,
                                 request.m_files);
        return;
    }
    std::list<std::u16string> found;
    const std::u16string folder = widen(request.m_folder);
    const std::u16string pattern = widen(request.m_pattern);
    ListFiles(found, folder.c_str(), nullptr, request.m_recursive != 0,
              pattern.empty() ? nullptr : pattern.c_str(), false);
    for (const std::u16string& name : found) {
        std::string narrow;
        for (const char16_t c : name) narrow += static_cast<char>(c & 0xFF);
        request.m_files.push_back(narrow);
    }
}

void ZatResMgr2Interface::Shutdown() {
    FlushLoadQueue();
    MainQueueEntry entry;
    while (TakeMainQueueEntry(entry)) {
        if (entry.message->m_id == ResMgrMessage11000::kId) {
            FinishLoadRequest(static_cast<ResMgrMessage11000*>(entry.message));
        } else {
            DestroyUndeliveredMessage(entry.message);
        }
    }
    StopLoadThread();
    ClearDownloadQueue(true, true);
    StopDownloadThread();
    if (m_writeLoadStats) m_loadStats.WriteLoadStats();
    if (m_quickCheck) {
        if (m_quickCheck->IsDirty()) m_quickCheck->WriteQuickCheckFile(kQuickCheckFileName);
        m_quickCheck.reset();
    }
    if (m_manifestCache) {
        // A cache that never held an entry leaves the disk alone.
        if (!m_manifestCache->Entries().empty()) m_manifestCache->Save();
        m_manifestCache.reset();
    }
    if (m_useDownloadKit) {
        SetCdnTokenFunction(nullptr);
        cdn::DownloadKitShutdown(m_downloadKit);
        m_downloadKit = 0;
    }
    CloseConnections();
    if (PackCatalog::Get().PackCount() != 0) PackCatalog::Get().CloseAllPackHandles();
    AbandonAllObjectLoads();
    m_requestIds.Clear();
    PurgeAssetCaches(true);
    FileLoader::InstallEngineFileHooks(false);
}

void ZatResMgr2Interface::RegisterScriptBindings(lua_State* scriptState) {
    RegisterResMgrInterfaceMetatable(scriptState);
    lua_pop(scriptState, 1);
    RegisterGlobal(scriptState, kResMgrScriptGlobal);
}

const luaL_Reg* ZatResMgr2Interface::GetScriptMethods() const {
    return resmgr_interface_detail::kResMgrScriptMethods;
}

void ZatResMgr2Interface::SetCdnCredentials(const std::string& key, const std::string& ticket) {
    {
        std::lock_guard lock(m_cdnLock);
        m_cdnKey = key;
        m_cdnTicket = ticket;
    }
    std::lock_guard lock(m_downloadQueueLock);
    for (const DownloadBatch& batch : m_downloadBatches) {
        for (std::size_t i = 0; i < batch.messages.size(); ++i) m_downloadWork.Signal();
    }
}

void ZatResMgr2Interface::SetCdnClientAddress(const std::string& address) {
    std::lock_guard lock(m_cdnLock);
    m_cdnClientAddress = address;
}

void ZatResMgr2Interface::GetCdnCredentials(std::string& key, std::string& ticket,
                                            std::string& clientAddress) const {
    std::lock_guard lock(m_cdnLock);
    key = m_cdnKey;
    ticket = m_cdnTicket;
    clientAddress = m_cdnClientAddress;
}

void ZatResMgr2Interface::SetLastDownloadText(const std::string& text) {
    std::lock_guard lock(m_lastDownloadTextLock);
    m_lastDownloadText = text;
}

std::string ZatResMgr2Interface::GetLastDownloadText() const {
    std::lock_guard lock(m_lastDownloadTextLock);
    return m_lastDownloadText;
}

void RegisterResMgrInterfaceMetatable(lua_State* state) {
    RegisterScriptType(state, kResMgrScriptTypeName, ResMgrInterfaceCollect,
                       resmgr_interface_detail::kResMgrScriptMethods);
}

int ResMgrInterfaceCollect(lua_State* state) {
    lua_pushnil(state);
    return 1;
}
