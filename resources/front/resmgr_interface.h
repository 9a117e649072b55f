#pragma once
// The client's resource manager (interface slot 1): the hub of what is loaded
// at run time. It owns the queues between the main thread and its load and
// download threads, the request-id pool, the retry list of failed downloads,
// the UGC manifest, the CDN credentials and the load-screen progress, and it
// publishes itself to scripts as "RESMGR".
//
// Locks: one per container. A thread holds two only on the cancel path
// (main queue, object load, load queue, download queue, in that order) and
// while computing the load progress (progress lock, then a container lock).
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/core/interface/zat_interface.h"
#include "engine/main/ni_point3.h"
#include "engine/system/semaphore.h"
#include "resources/creators/component_factory.h"
#include "resources/front/load_records.h"
#include "resources/front/load_statistics.h"
#include "resources/front/object_build.h"
#include "resources/front/resource_ids.h"
#include "resources/front/resource_locator.h"
#include "resources/front/script_bindable.h"
#include "resources/front/ugc_manifest.h"

struct lua_State;
struct luaL_Reg;
class ResMgrMessage11000;
class ResMgrMessage11009;
class ResMgrMessage11010;
class ResMgrMessage11060;
class ResMgrLoadFileMessage;
class ResMgrMessage11003;
class ResMgrMessage11048;
class ResMgrMessage11049;
class ResMgrMessage11001;
class ResMgrRequest11005;
class ResMgrFindObjectIndexRequest;
class FileCatalog;
class QuickCheckList;
class SSLConnection;

inline constexpr const char* kResMgrScriptTypeName = "ZatResMgr2Interface";
inline constexpr const char* kResMgrScriptGlobal = "RESMGR";

// The zone id whose first word is all ones: the default of the load code.
ZoneId InvalidZoneId();
// Map, instance and clone equal.
bool SameZone(const ZoneId& a, const ZoneId& b);
// The zone as one number: map | instance << 16 | clone << 32.
std::uint64_t ZoneNumber(const ZoneId& zone);

// Ids of live load requests.
class LoadRequestIdPool {
public:
    static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;
    // The first id is 0.
    std::uint32_t AllocateRequestId();
    bool IsRequestLive(std::uint32_t id) const;
    bool IsRequestCancelled(std::uint32_t id) const;
    // True when the id was live (it is now also cancelled).
    bool CancelRequest(std::uint32_t id);
    void ReleaseRequestId(std::uint32_t id);
    void Clear();

private:
    std::atomic<std::uint32_t> m_counter{kNoId};
    std::set<std::uint32_t> m_liveIds;
    std::set<std::uint32_t> m_cancelledIds;
    mutable std::mutex m_lock;
};

// Where a download is wanted: batches of the download queue group equal
// placements.
struct RequestPlacement {
    float priority = 0.1f;
    NiPoint3 position{0.0f, 0.0f, 0.0f};
    ZoneId zone;
};
// Equal priorities (a NaN is never equal), equal positions and equal first
// zone words.
bool SamePlacement(const RequestPlacement& a, const RequestPlacement& b);
RequestPlacement BackgroundPlacement();
RequestPlacement RetryPlacement();
RequestPlacement PlacementOf(const ResMgrMessage11000& request);
void SetPlacement(ResMgrMessage11000& request, const RequestPlacement& placement);
// The request's resource as a handle (null when it holds no locator).
ResourceRef RequestResource(const ResMgrMessage11000& request);

struct MainQueueEntry {
    std::uint32_t interfaceIndex = 0;
    InterfaceMessage* message = nullptr;  // owned
    ZoneId zone;
};

struct DownloadBatch {
    RequestPlacement placement;
    std::list<InterfaceMessage*> messages;  // owned
};

// An object load waiting on the main thread.
struct DelayedObjectLoad {
    ZoneId zone;
    std::uint32_t requestId = LoadRequestIdPool::kNoId;
    bool done = false;
    ResMgrRequest11005* request = nullptr;  // owned while the entry waits
};

// An object known to the load code.
struct ObjectIndexEntry {
    ZoneId zone;
    std::uint32_t requestId = LoadRequestIdPool::kNoId;
};

// Zone load states kept by zone.
inline constexpr std::uint32_t kZoneLoadQueued = 1;
inline constexpr std::uint32_t kZoneLoadFailed = 4;

class ZatResMgr2Interface;
// What the game-object layer does for the pump: begin building the object of
// a load-object request (fill the object and its pending components; false:
// no object), and finish it once every component is attached (the object is
// handed over).
struct ObjectCreationHooks {
    std::function<bool(ResMgrRequest11005& request, ObjectBuildState& build)> begin;
    std::function<void(ResMgrRequest11005& request, BuildableObject* object)> finish;
};
// The local player's position for UpdatePlayerPosition: false when the object
// did not answer.
using ObjectPositionQuery = std::function<bool(std::uint64_t objectId, NiPoint3& position)>;
// The load thread's work on one message (a zone load, a load request). The
// message stays the caller's: the handler completes, parks or destroys it.
using LoadWorkHandler = std::function<void(ZatResMgr2Interface& resmgr, InterfaceMessage* message)>;

// Retry delays double from 1 s; past this a request goes back to the main thread.
inline constexpr std::uint32_t kMaxRetryDelayMs = 300000;

class ZatResMgr2Interface : public ZatInterface, public ScriptBindable {
public:
    // Reads the slicing, data-centre, mipmap and disk-usage settings from the
    // configuration interface and creates the manifest cache.
    ZatResMgr2Interface();
    ~ZatResMgr2Interface() override;

    bool HandleMessage(InterfaceMessage* message) override;
    // Nothing is queued: the message is destroyed at once.
    void PostMessage(float priority, InterfaceMessage* message) override;
    // Points the engine's file opening and file test at the file loader
    // (packs, the in-memory texture files; Shutdown puts the engine's own
    // back), reads the start-up settings, opens the services (HTTP
    // connections, download kit, quick-check list, file catalog) and starts
    // the load and download threads.
    void Startup() override;
    void PostStartup() override {}
    // The per-frame pump: the player's position, the retry pass, the
    // download-failure report, then the main queue and the delayed object
    // loads within the frame's time budget.
    void Run(std::uint32_t gameTimeMs, float timeDelta) override;
    void Shutdown() override;
    std::uint32_t GetInterfaceIndex() override { return m_interfaceIndex; }
    void ReloadData(std::uint64_t, std::int32_t) override {}
    // Registers the script type and publishes this object as "RESMGR" (not
    // owned by script).
    void RegisterScriptBindings(lua_State* scriptState) override;
    // Caches the local player's position (origin when there is none).
    virtual std::uint32_t UpdatePlayerPosition();
    // Always the zero zone.
    virtual void GetRequestZone(ZoneId& zone) const { zone = ZoneId{}; }
    NiPoint3 GetPlayerPosition() const;

    const char* GetScriptTypeName() const override { return kResMgrScriptTypeName; }
    const luaL_Reg* GetScriptMethods() const override;
    void* ScriptObject() override { return static_cast<ZatResMgr2Interface*>(this); }

    // Main queue, download queue and retries.
    void AddToMainQueue(std::uint32_t interfaceIndex, InterfaceMessage* message, const ZoneId& zone);
    // The front entry, or false when empty (the main thread's pump).
    bool TakeMainQueueEntry(MainQueueEntry& entry);
    void CompleteLoadRequest(ResMgrMessage11000* request);
    // Takes load requests (11000) and 11049; false (not taken) for others.
    bool AnyThread_AddToDownloadQueue(InterfaceMessage* message);
    InterfaceMessage* TakeNextDownload();
    // The download thread is done with the message it took.
    void FinishDownloadWork();
    static ZoneId GetMessageZone(const InterfaceMessage* message);
    void ClearDownloadQueue(bool background, bool foreground);
    void ScheduleRetry(ResMgrMessage11000* request);
    // Sets the retry clock and requeues every request that is due.
    void RunRetryPass(std::uint32_t nowMs);
    void SetDownloadProgress(std::uint32_t done, std::uint32_t total);
    void GetDownloadProgress(std::uint32_t& done, std::uint32_t& total) const;
    void CountDownloadFailure(bool ugc);
    // At most one report: manifest failures first, then UGC failures.
    void ReportDownloadFailures();
    void ReportDownloadFailure(bool ugc);
    void OnOutOfDiskSpace();
    void FinishLoadRequest(ResMgrMessage11000* request);

    // Load queue.
    void AddToLoadQueue(const std::vector<InterfaceMessage*>& messages);
    std::size_t FindLoadQueuePosition(const InterfaceMessage* message) const;  // under loadQueueLock
    // The load thread's take: the front message (busy with its zone), or null.
    InterfaceMessage* TakeNextLoad();
    void FinishLoadWork();
    void FlushLoadQueue();
    void SyncLoadQueue();
    void ParkLoadRequest(ResMgrMessage11000* request);
    // Moves the parked requests of that resource name back to the load queue.
    void UnparkLoadRequests(const std::string& fileName);
    void SetZoneLoadState(const ZoneId& zone, std::uint32_t state);
    std::uint32_t GetZoneLoadState(const ZoneId& zone);
    void AddDelayedObjectLoad(const DelayedObjectLoad& entry);
    void AddWaitingObject(ResMgrMessage11000* request);

    // Queue counts and load-screen progress.
    void CountQueues(ResMgrMessage11009& request);
    void CountDownloads(ResMgrMessage11010& request);
    std::uint32_t CountLoadQueue(const ZoneId& zone);
    std::uint32_t CountMainQueue(const ZoneId& zone);
    std::uint32_t CountDelayedObjectLoads(const ZoneId& zone, bool includeDone);
    std::uint32_t CountDownloadBatches(const ZoneId& zone, bool background, bool foreground,
                                       std::uint32_t& backgroundCount, std::uint32_t& foregroundCount);
    std::uint32_t CountWaitingObjects(const ZoneId& zone);
    void BeginLoadScreen(bool active);
    void EndLoadScreen();
    bool IsLoadScreenActive() const;
    bool IsLoadScreenLong() const;
    void SetLoadScreenPhase(std::uint32_t phase);
    void AddRequestedCount(std::uint32_t count);
    void AddLoadedCount(std::uint32_t count);
    void UpdateExpectedTotal();
    float GetLoadProgress();
    // Request 11031: 0 during the first three seconds, else the progress.
    float AnswerLoadProgress();

    // CDN credentials and the last download text.
    void SetCdnCredentials(const std::string& key, const std::string& ticket);
    void SetCdnClientAddress(const std::string& address);
    void GetCdnCredentials(std::string& key, std::string& ticket, std::string& clientAddress) const;
    void SetLastDownloadText(const std::string& text);
    std::string GetLastDownloadText() const;

    // Request 11060: the files of a folder inside the resource folder.
    void ListFilesRequest(ResMgrMessage11060& request);
    // Request 11013: reads the whole file (packs first) into a counted
    // buffer with one NUL after the data; the data stays null when the file
    // cannot be read or is empty.
    void LoadFileRequest(ResMgrLoadFileMessage& request);

    // Zone and object loads.
    void LoadZoneRequest(const ResMgrMessage11003& request);
    // Request 11005: a delayed load waits for the pump; any other is built at
    // once through the creation hooks (not when "carver_only" is set).
    void LoadObjectRequest(const ResMgrRequest11005& request);
    // Builds the request's object now: begin hook, every component, finish
    // hook (the object is destroyed when no finish hook takes it).
    void LoadGameObjectNow(const ResMgrRequest11005& request);
    bool IsObjectLoadPending(std::uint64_t objectId) const;
    // Request 11001: true when the id was live; a queued request is finished
    // at once, one a thread works on is dropped when the thread is done.
    bool CancelLoadRequest(std::uint32_t requestId);
    // Requests 11025 and 11026: the pending load of that object.
    void AbandonObjectLoadById(std::uint64_t objectId);
    void AbandonObjectLoad(ResMgrRequest11005* request);
    void FinishObjectLoad(ResMgrRequest11005* request);
    void ResetObjectBuild();
    // Ends every object load still waiting (shutdown and destruction).
    void AbandonAllObjectLoads();
    void CloseConnections();
    // Finishes delayed object loads until the budget (seconds) is used up.
    void RunDelayedObjectLoads(float& budgetSeconds);
    // Delivers main-queue entries until the budget is used up (always one).
    void DeliverMainQueue(float& budgetSeconds);
    void DeliverMainQueueEntry(MainQueueEntry& entry);
    // Request 11054.
    bool HasObjectIndexEntry(std::uint64_t objectId) const;
    bool FindObjectIndexEntry(std::uint64_t objectId, ObjectIndexEntry& entry) const;
    void SetObjectIndexEntry(std::uint64_t objectId, const ObjectIndexEntry& entry);
    std::vector<std::uint64_t> ObjectsOfZone(const ZoneId& zone) const;

    // The worker steps. Each takes one message when there is one (after
    // waiting on its semaphore when `wait` is set) and works on it; false
    // when the thread should end.
    bool LoadThreadStep(bool wait);
    bool DownloadThreadStep(bool wait);
    // The download of one load request: fetched, saved, then back to the
    // load queue; a failure is retried.
    void DownloadLoadRequest(ResMgrMessage11000* request);
    // Starts or stops the two threads (the start-up and the shutdown).
    void StartThreads();
    // With SECURECDN: keeps a valid IPFORCDN, else asks the web service
    // (WEBSERVICEHOST, WEBSERVICEPORT) for the outside address. Without one
    // the notice mail goes out (BUGREPORTMAILSERVER) and the process ends;
    // false when it could not be ended (the start-up stops there).
    bool ObtainCdnClientAddress();
    void StopLoadThread();
    void StopDownloadThread();
    bool IsStopping() const { return m_stopping.load(); }

    void SetObjectCreationHooks(ObjectCreationHooks hooks);
    static void SetObjectPositionQuery(ObjectPositionQuery query);
    void SetLoadWorkHandler(LoadWorkHandler handler);
    // The HTTP fetch of the download thread (tests put a fake in its place):
    // true with the bytes when the server answered 200.
    using DownloadFetch = std::function<bool(bool ugc, const std::string& remoteName, std::string& bytes)>;
    void SetDownloadFetch(DownloadFetch fetch);
    bool FetchOverHttp(bool ugc, const std::string& remoteName, std::string& bytes);
    // The same with the HTTP status (0: no answer, no connection).
    std::uint32_t FetchStatusOverHttp(bool ugc, const std::string& remoteName, std::string& bytes);

    ObjectBuildState& ObjectBuild() { return m_objectBuild; }
    std::recursive_mutex& ObjectLoadLock() { return m_objectLoadLock; }
    LoadStatistics& LoadStats() { return m_loadStats; }

    // Start-up settings and services.
    bool m_useUgc3dServices = false;
    bool m_useDownloadKit = false;
    std::uint32_t m_downloadKitThreshold = 1048576;
    std::uintptr_t m_downloadKit = 0;
    bool m_writeLoadStats = false;
    std::uint32_t m_textureResolution = 0;
    bool m_preloadAtStartup = true;
    bool m_useCatalog = false;
    bool m_quickCheckRead = false;
    std::unique_ptr<FileCatalog> m_fileCatalog;
    std::unique_ptr<QuickCheckList> m_quickCheck;
    SSLConnection* m_patchConnection = nullptr;
    SSLConnection* m_ugcConnection = nullptr;
    std::string m_patchServerAddress, m_patchServerFolder, m_ugcServerAddress, m_ugcServerFolder;
    // Where the start-up reads the quick-check list and the file catalog.
    std::string m_versionsFolder;
    std::unique_ptr<ZoneLoadRecord> m_zoneLoad;

    // The manifest's fetch for a user-made key: with the 3D services a
    // request 11049 to the download queue, else the world server's packet.
    void FetchUgcManifestInfo(const ResourceRef& key);
    // Request 11048 (an answer of either path): the item's information into
    // the manifest, which calls its waiters.
    void StoreUgcManifestInfo(const ResMgrMessage11048& answer);
    // The download thread's fetch of an item's information (its checksum
    // document on the content server); no value when it could not be had.
    std::optional<UgcManifestInfo> DownloadUgcManifestInfo(const ResourceRef& key);
    // The download thread's work on a request 11049: the answer goes to the
    // main queue as an 11048 (an invalid information when the fetch failed);
    // the request is destroyed.
    void DownloadUgcInfoRequest(ResMgrMessage11049* request);

    std::uint32_t m_interfaceIndex = 1;
    LoadRequestIdPool m_requestIds;
    float m_maxLoadTimePerFrame = 0.005f;
    float m_loadTimePerFrameDuringLoadScreen = 0.5f;
    bool m_loadScreenSlicing = false;
    UgcNameSettings m_ugcNames;
    bool m_enableMipmapVisualization = false;
    bool m_trackDiskUsage = false;
    std::uint32_t m_diskSpaceUsed = 0xFFFFFFFFu;
    std::uint32_t m_diskSpaceFree = 0xFFFFFFFFu;
    bool m_secureCdn = false;
    std::atomic<bool> m_outOfDiskSpace{false};
    std::atomic<bool> m_stopping{false};

    NiSemaphore m_loadWork{0, 30000};
    NiSemaphore m_loadWake{0, 1};
    NiSemaphore m_downloadWork{0, 30000};
    NiSemaphore m_downloadWake{0, 1};

    UGCManifest m_ugcManifest;
    std::unique_ptr<UgcManifestCache> m_manifestCache;
    // Builds the components of the objects this manager creates.
    ComponentFactory m_componentFactory;

private:
    std::uint32_t CountLoadQueueLocked(const ZoneId& zone) const;

    mutable std::mutex m_mainQueueLock;
    std::list<MainQueueEntry> m_mainQueue;

    mutable std::mutex m_loadQueueLock;
    std::deque<InterfaceMessage*> m_loadQueue;
    bool m_loadThreadBusy = false;
    ZoneId m_currentLoadZone;
    std::vector<ResMgrMessage11000*> m_parkedLoadRequests;

    mutable std::recursive_mutex m_objectLoadLock;
    std::list<DelayedObjectLoad> m_delayedObjectLoads;
    std::set<std::uint64_t> m_pendingObjectIds;
    ObjectBuildState m_objectBuild;
    ObjectCreationHooks m_objectHooks;

    mutable std::mutex m_objectIndexLock;
    std::map<std::uint64_t, std::set<std::uint64_t>> m_objectsByZone;
    std::map<std::uint64_t, ObjectIndexEntry> m_objectIndex;

    mutable std::mutex m_positionLock;
    NiPoint3 m_playerPosition{0.0f, 0.0f, 0.0f};

    LoadWorkHandler m_loadWorkHandler;
    DownloadFetch m_downloadFetch;
    LoadStatistics m_loadStats;
    std::unique_ptr<std::thread> m_loadThread;
    std::unique_ptr<std::thread> m_downloadThread;

    std::mutex m_waitingLock;
    std::vector<ResMgrMessage11000*> m_waitingObjects;

    std::mutex m_zoneStateLock;
    std::map<std::uint64_t, std::uint32_t> m_zoneLoadStates;

    mutable std::mutex m_downloadQueueLock;
    std::vector<DownloadBatch> m_downloadBatches;
    bool m_downloadingBackground = false;
    bool m_downloadingForeground = false;
    ZoneId m_currentDownloadZone;

    std::mutex m_retryLock;
    std::vector<ResMgrMessage11000*> m_retryList;
    std::uint32_t m_nowMs = 0;

    std::atomic<std::uint32_t> m_patchDownloadFailures{0};
    std::atomic<std::uint32_t> m_ugcDownloadFailures{0};

    mutable std::mutex m_progressTransferLock;
    std::uint32_t m_downloadProgressDone = 0;
    std::uint32_t m_downloadProgressTotal = 0;

    mutable std::mutex m_cdnLock;
    std::string m_cdnKey;
    std::string m_cdnTicket;
    std::string m_cdnClientAddress;

    mutable std::mutex m_lastDownloadTextLock;
    std::string m_lastDownloadText;

    // Load screen.
    mutable std::mutex m_loadScreenActiveLock;
    bool m_loadScreenActive = false;
    mutable std::mutex m_loadScreenStartLock;
    std::uint32_t m_loadScreenStart = 0;
    mutable std::mutex m_progressLock;
    std::uint32_t m_loadScreenPhase = 0;
    std::uint32_t m_phaseThreeTotal = 0;
    std::uint32_t m_expectedTotal = 100;
    std::uint32_t m_requestedCount = 0;
    std::uint32_t m_loadedCount = 0;
    float m_progress = 0.0f;
};

// Destroys a message nobody handled, with what it owns (the task of a
// timed-task request).
void DestroyUndeliveredMessage(InterfaceMessage* message);

// A message of the load thread for the level interface.
struct LevelResultHolder {
    InterfaceMessage* message = nullptr;  // owned
};
// Dispatches the holder's message to the level interface, destroys it and
// frees the holder.
void DeliverLevelResult(LevelResultHolder* holder);

// An IPv4 address as four decimal numbers 0 to 255 joined by three dots
// (IsDottedQuad) and nothing else, with blanks and line ends around it
// allowed; the address without them.
bool ReadDottedAddress(const std::string& text, std::string& address);

// The factory that the client's interface table calls to make slot 1.
ZatInterface* CreateZatResMgr2Interface();

// The HTTP client's progress callback; the user data is the resource manager.
void ResMgr2DownloadProgressUpdate(std::uint32_t done, std::uint32_t total, void* userData);

// Creates (or fetches) the state's "ZatResMgr2Interface" metatable, sets its
// "__index" to itself and "__gc" to ResMgrInterfaceCollect, registers the
// three methods into it and leaves it on the stack.
void RegisterResMgrInterfaceMetatable(lua_State* state);

// "__gc": the interface belongs to the client and may be gone before the
// state closes, so the object is left alone; one result.
int ResMgrInterfaceCollect(lua_State* state);

// The script methods.
int ResMgrScriptLoadLevel(lua_State* state);
int ResMgrScriptLoadObject(lua_State* state);
int ResMgrScriptGetFilesInDir(lua_State* state);

// A folder a script may list: empty, or relative and inside the resource
// root ("\" or "/" separators, trailing ones allowed; no "..", ".", drive,
// ':' or control characters).
bool IsScriptListableFolder(const std::string& folder);
