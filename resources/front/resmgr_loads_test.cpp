// Zone and object loads, cancelling, abandoning, the per-frame delivery, the
// worker steps and the start-up of the resource manager.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/log/log_testutil.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/requests/load_object_flags.h"
#include "client/core/util/file_catalog.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/sd0_codec.h"
#include "platform/win/win_testutil.h"
#include "resources/front/timed_task.h"

namespace resmgr_loads_test {

struct Journal {
    std::vector<std::string> steps;
    int destroyed = 0;
};

class ProbeComponent : public BuildableComponent {
public:
    ProbeComponent(Journal& journal, std::string name, bool slow = false)
        : m_name(std::move(name)), m_journal(journal), m_slow(slow) {}
    ~ProbeComponent() override { ++m_journal.destroyed; }
    void LoadFromConfig(const NameValue&) override {
        if (m_slow) std::this_thread::sleep_for(std::chrono::microseconds(50));
        m_journal.steps.push_back("config " + m_name);
    }
    void LoadFromXML(const void*) override { m_journal.steps.push_back("xml " + m_name); }
    std::string m_name;

private:
    Journal& m_journal;
    bool m_slow;
};

class ProbeObject : public BuildableObject {
public:
    explicit ProbeObject(Journal& journal) : m_journal(journal) {}
    ~ProbeObject() override {
        for (BuildableComponent* component : attached) delete component;
        m_journal.steps.push_back("object destroyed");
    }
    void ApplyConfigData() override { m_journal.steps.push_back("apply"); }
    void AttachComponent(BuildableComponent* component) override {
        m_journal.steps.push_back("attach " + static_cast<ProbeComponent*>(component)->m_name);
        attached.push_back(component);
    }
    void Shutdown() override { m_journal.steps.push_back("shutdown"); }
    std::vector<BuildableComponent*> attached;

private:
    Journal& m_journal;
};

TEST(ResMgrLoadsTest, AnObjectSliceWithoutBudgetRunsUntilTheObjectIsDone) {
    Journal journal;
    ResMgrRequest11005 request;
    ProbeObject object(journal);
    ObjectBuildState build;
    build.request = &request;
    build.object = &object;
    build.pending = {new ProbeComponent(journal, "a"), new ProbeComponent(journal, "b")};
    float budget = 0.0f;
    EXPECT_TRUE(FinishObjectSlice(build, request, budget));
    EXPECT_EQ(build.state, ObjectBuildState::kDone);
    EXPECT_EQ(journal.steps,
              (std::vector<std::string>{"apply", "config a", "config b", "attach a", "attach b"}));

    // With an XML node every component reads it after its configuration.
    journal.steps.clear();
    const int node = 0;
    build.xmlConfig = &node;
    build.state = 0;
    build.pending = {new ProbeComponent(journal, "c")};
    budget = 0.0f;
    FinishObjectSlice(build, request, budget);
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"apply", "config c", "xml c", "attach c"}));
}

TEST(ResMgrLoadsTest, ASmallBudgetStopsAfterTheStepThatUsedItUp) {
    Journal journal;
    ResMgrRequest11005 request;
    ProbeObject object(journal);
    ObjectBuildState build;
    build.object = &object;
    build.pending = {new ProbeComponent(journal, "a", true), new ProbeComponent(journal, "b", true)};
    float budget = 1e-6f;
    EXPECT_TRUE(FinishObjectSlice(build, request, budget));
    EXPECT_EQ(budget, 0.0f);
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"apply", "config a"}));
    EXPECT_NE(build.state, ObjectBuildState::kDone);
    build.state = ObjectBuildState::kWaiting;
    budget = 1e-6f;
    EXPECT_FALSE(FinishObjectSlice(build, request, budget));  // still waiting
    ResetObjectBuildState(build);
    EXPECT_TRUE(build.pending.empty());
    EXPECT_TRUE(build.toAttach.empty());
    EXPECT_EQ(build.object, nullptr);
    EXPECT_EQ(journal.destroyed, 2);  // the one still pending and the one to attach
}

ResMgrRequest11005 ObjectRequest(std::uint64_t id) {
    ResMgrRequest11005 request;
    request.m_objectId = id;
    request.m_flags[kLoadObjectDelayedLoad] = 1;
    return request;
}

TEST(ResMgrLoadsTest, ObjectLoadsWaitUntilThePumpBuildsThem) {
    Journal journal;
    ZatResMgr2Interface resmgr;
    ProbeObject* made = nullptr;
    std::vector<std::uint64_t> finished;
    resmgr.SetObjectCreationHooks(ObjectCreationHooks{
        [&](ResMgrRequest11005& request, ObjectBuildState& build) {
            made = new ProbeObject(journal);
            build.object = made;
            build.pending = {new ProbeComponent(journal, std::to_string(request.m_objectId))};
            return true;
        },
        [&](ResMgrRequest11005& request, BuildableObject* object) {
            finished.push_back(request.m_objectId);
            delete object;
        }});
    ResMgrRequest11005 load = ObjectRequest(77);
    EXPECT_TRUE(resmgr.HandleMessage(&load));
    ResMgrObjectPendingRequest pending;
    pending.m_objectId = 77;
    EXPECT_TRUE(resmgr.HandleMessage(&pending));
    EXPECT_TRUE(pending.m_pending);
    ResMgrFindObjectIndexRequest find;
    find.m_objectId = 77;
    resmgr.HandleMessage(&find);
    EXPECT_TRUE(find.m_found);
    find.m_objectId = 0;  // a zero id finds nothing
    resmgr.HandleMessage(&find);
    EXPECT_FALSE(find.m_found);
    EXPECT_EQ(resmgr.CountDelayedObjectLoads(ZoneId{}, true), 1u);
    EXPECT_EQ(resmgr.ObjectsOfZone(ZoneId{}), (std::vector<std::uint64_t>{77}));
    EXPECT_TRUE(resmgr.m_requestIds.IsRequestLive(0));

    float budget = 0.0f;
    resmgr.RunDelayedObjectLoads(budget);
    EXPECT_EQ(finished, (std::vector<std::uint64_t>{77}));
    EXPECT_FALSE(resmgr.IsObjectLoadPending(77));
    EXPECT_FALSE(resmgr.HasObjectIndexEntry(77));
    EXPECT_TRUE(resmgr.ObjectsOfZone(ZoneId{}).empty());
    EXPECT_EQ(resmgr.CountDelayedObjectLoads(ZoneId{}, true), 0u);
    EXPECT_FALSE(resmgr.m_requestIds.IsRequestLive(0));
    EXPECT_EQ(journal.destroyed, 1);
}

TEST(ResMgrLoadsTest, ASecondLoadOfTheSameObjectIsLoggedAndQueuedAllTheSame) {
    ZatResMgr2Interface resmgr;
    LoggerCapture log;
    ResMgrRequest11005 load = ObjectRequest(31);
    load.m_template = 6;
    EXPECT_TRUE(resmgr.HandleMessage(&load));
    EXPECT_FALSE(log.Contains("in load queue twice"));
    EXPECT_TRUE(resmgr.HandleMessage(&load));
    EXPECT_TRUE(log.Contains("Object 31 KOT: 6 in load queue twice."));
    EXPECT_EQ(resmgr.CountDelayedObjectLoads(ZoneId{}, true), 2u);
    EXPECT_TRUE(resmgr.m_requestIds.IsRequestLive(0));
    EXPECT_TRUE(resmgr.m_requestIds.IsRequestLive(1));  // each its own id
    resmgr.AbandonAllObjectLoads();
}

TEST(ResMgrLoadsTest, AnObjectLoadThatIsNotDelayedIsBuiltAtOnce) {
    bool carverOnly = false;
    ScopedAnsweringInterface cfg(0, [&](InterfaceMessage* message) {
        if (message->m_id != CFGGetValueRequest::kId) return false;
        NameValue& values = static_cast<CFGGetValueRequest*>(message)->m_values;
        if (values.Has(u"carver_only")) values.SetBool(u"carver_only", carverOnly);
        return true;
    });
    Journal journal;
    ZatResMgr2Interface resmgr;
    std::vector<std::uint64_t> finished;
    resmgr.SetObjectCreationHooks(ObjectCreationHooks{
        [&](ResMgrRequest11005& request, ObjectBuildState& build) {
            if (request.m_objectId == 0) return false;  // the layer makes nothing
            build.object = new ProbeObject(journal);
            build.pending = {new ProbeComponent(journal, "a"), new ProbeComponent(journal, "b")};
            return true;
        },
        [&](ResMgrRequest11005& request, BuildableObject* object) {
            finished.push_back(request.m_objectId);
            delete object;
        }});
    ResMgrRequest11005 load;
    load.m_objectId = 55;
    EXPECT_TRUE(resmgr.HandleMessage(&load));
    EXPECT_EQ(finished, (std::vector<std::uint64_t>{55}));
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"apply", "config a", "config b", "attach a",
                                                       "attach b", "object destroyed"}));
    // Nothing waits and nothing is known afterwards.
    EXPECT_FALSE(resmgr.IsObjectLoadPending(55));
    EXPECT_FALSE(resmgr.HasObjectIndexEntry(55));
    EXPECT_EQ(resmgr.CountDelayedObjectLoads(ZoneId{}, true), 0u);
    EXPECT_FALSE(resmgr.m_requestIds.IsRequestLive(0));

    // The layer making no object finishes nothing.
    load.m_objectId = 0;
    EXPECT_TRUE(resmgr.HandleMessage(&load));
    EXPECT_EQ(finished.size(), 1u);

    // A carving-only client makes no objects.
    carverOnly = true;
    load.m_objectId = 56;
    EXPECT_TRUE(resmgr.HandleMessage(&load));
    EXPECT_EQ(finished.size(), 1u);
}

TEST(ResMgrLoadsTest, AnObjectBuiltAtOnceWithoutAFinishHookIsDestroyed) {
    Journal journal;
    ZatResMgr2Interface resmgr;
    resmgr.SetObjectCreationHooks(ObjectCreationHooks{[&](ResMgrRequest11005&, ObjectBuildState& build) {
                                                          build.object = new ProbeObject(journal);
                                                          build.pending = {new ProbeComponent(journal, "c")};
                                                          return true;
                                                      },
                                                      nullptr});
    ResMgrRequest11005 load;
    load.m_objectId = 9;
    EXPECT_TRUE(resmgr.HandleMessage(&load));
    EXPECT_EQ(journal.steps,
              (std::vector<std::string>{"apply", "config c", "attach c", "shutdown", "object destroyed"}));
    EXPECT_EQ(journal.destroyed, 1);
}

TEST(ResMgrLoadsTest, TheHandlerBuildsRibbonsAndPutsLoadedRequestsFirst) {
    ZatResMgr2Interface resmgr;
    ResMgrMessage11020 ribbon;
    ribbon.m_count = 4;
    ribbon.m_points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    ribbon.m_sides = std::vector<NiPoint3>(4, NiPoint3{0, 0.5f, 0});
    ribbon.m_colours = std::vector<NiColorA>(4, NiColorA{1, 1, 1, 1});
    ribbon.m_step = 0.5f;
    EXPECT_TRUE(resmgr.HandleMessage(&ribbon));
    EXPECT_NE(ribbon.m_result, nullptr);
    ribbon.m_count = 3;  // too few points: no ribbon, still handled
    ribbon.m_result = nullptr;
    EXPECT_TRUE(resmgr.HandleMessage(&ribbon));
    EXPECT_EQ(ribbon.m_result, nullptr);

    auto* queued = new ResMgrMessage11000();
    resmgr.AddToLoadQueue({queued});
    ResMgrMessage11021 loaded;
    loaded.m_word = 7;
    EXPECT_TRUE(resmgr.HandleMessage(&loaded));
    InterfaceMessage* first = resmgr.TakeNextLoad();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->m_id, ResMgrMessage11021::kId);
    EXPECT_EQ(static_cast<ResMgrMessage11021*>(first)->m_word, 7u);  // a copy of the message
    EXPECT_NE(first, &loaded);
    delete first;
    resmgr.FinishLoadWork();
    resmgr.FlushLoadQueue();
}

TEST(ResMgrLoadsTest, AbandoningAnObjectDropsItsMessagesAndDestroysTheHalfBuiltObject) {
    Journal journal;
    ZatResMgr2Interface resmgr;
    resmgr.SetObjectCreationHooks(ObjectCreationHooks{
        [&](ResMgrRequest11005&, ObjectBuildState& build) {
            build.object = new ProbeObject(journal);
            build.pending = {new ProbeComponent(journal, "a", true), new ProbeComponent(journal, "b", true)};
            return true;
        },
        nullptr});
    ResMgrRequest11005 load = ObjectRequest(0x100000002ull);
    resmgr.HandleMessage(&load);
    float budget = 1e-6f;
    resmgr.RunDelayedObjectLoads(budget);  // one slice: the object is half built
    EXPECT_TRUE(resmgr.IsObjectLoadPending(0x100000002ull));

    ResMgrAbandonObjectLoadRequest abandon;
    abandon.m_objectId = 0x100000002ull;
    EXPECT_TRUE(resmgr.HandleMessage(&abandon));
    EXPECT_FALSE(resmgr.IsObjectLoadPending(0x100000002ull));
    EXPECT_EQ(journal.steps.back(), "object destroyed");
    EXPECT_EQ(journal.steps[journal.steps.size() - 2], "shutdown");
    EXPECT_EQ(journal.destroyed, 2);
    EXPECT_EQ(resmgr.CountDelayedObjectLoads(ZoneId{}, true), 0u);

    MainQueueEntry entry;
    ASSERT_TRUE(resmgr.TakeMainQueueEntry(entry));
    EXPECT_EQ(entry.interfaceIndex, ZAT_MAIN_INTERFACE_NETWORK);
    ASSERT_EQ(entry.message->m_id, NetworkRequest8023::kId);
    EXPECT_EQ(static_cast<NetworkRequest8023*>(entry.message)->m_word1, 2u);
    EXPECT_EQ(static_cast<NetworkRequest8023*>(entry.message)->m_word2, 1u);
    delete entry.message;
}

ResMgrMessage11000* NewFileLoad(const std::string& path, ResMgrCompletionCallback callback = nullptr,
                                void* context = nullptr) {
    auto* request = new ResMgrMessage11000();
    request->m_resource = new FileResourceLocator(path);
    request->m_path = path;
    request->m_callback = callback;
    request->m_context = context;
    return request;
}

void CountCall(ResMgrMessage11000* request) { ++*static_cast<int*>(request->m_context); }

TEST(ResMgrLoadsTest, CancellingEndsAQueuedRequestWithoutItsCallback) {
    int calls = 0;  // outlives the resource manager, which may still call back
    ZatResMgr2Interface resmgr;
    std::unique_ptr<ResMgrMessage11000> queued(NewFileLoad("a.nif", CountCall, &calls));
    queued->m_notify = true;
    resmgr.HandleMessage(queued.get());
    auto* downloading = NewFileLoad("b.nif", CountCall, &calls);
    downloading->m_requestId = resmgr.m_requestIds.AllocateRequestId();
    resmgr.AnyThread_AddToDownloadQueue(downloading);

    ResMgrMessage11001 cancel;
    cancel.m_requestId = queued->m_requestId;
    EXPECT_TRUE(resmgr.HandleMessage(&cancel));
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 0u);
    cancel.m_requestId = downloading->m_requestId;
    resmgr.HandleMessage(&cancel);
    std::uint32_t background = 0, foreground = 0;
    EXPECT_EQ(resmgr.CountDownloadBatches(ZoneId{}, true, true, background, foreground), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(resmgr.m_requestIds.IsRequestLive(0));
    EXPECT_FALSE(resmgr.CancelLoadRequest(0));  // no longer live
    EXPECT_FALSE(resmgr.CancelLoadRequest(LoadRequestIdPool::kNoId));

    // A request the load thread holds is dropped when it comes to it.
    std::unique_ptr<ResMgrMessage11000> held(NewFileLoad("c.nif", CountCall, &calls));
    held->m_notify = true;
    resmgr.HandleMessage(held.get());
    EXPECT_TRUE(resmgr.CancelLoadRequest(held->m_requestId));  // still in the queue: finished at once
    std::unique_ptr<ResMgrMessage11000> taken(NewFileLoad("d.nif", CountCall, &calls));
    taken->m_notify = true;
    resmgr.HandleMessage(taken.get());
    resmgr.m_requestIds.CancelRequest(taken->m_requestId);  // as if cancelled while the thread ran
    EXPECT_TRUE(resmgr.LoadThreadStep(false));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 0u);
}

TEST(ResMgrLoadsTest, ZoneLoadsGoToTheLoadThread) {
    LoggerCapture log;
    ZatResMgr2Interface resmgr;
    ResMgrMessage11003 zone;
    zone.m_zone = ZoneId(1100, 0, 0);
    EXPECT_TRUE(resmgr.HandleMessage(&zone));
    EXPECT_EQ(resmgr.GetZoneLoadState(ZoneId(1100, 0, 0)), kZoneLoadQueued);
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId(1100, 0, 0)), 1u);

    // Without a zone loader the load fails and says so.
    EXPECT_TRUE(resmgr.LoadThreadStep(false));
    EXPECT_EQ(resmgr.GetZoneLoadState(ZoneId(1100, 0, 0)), kZoneLoadFailed);
    EXPECT_TRUE(log.Contains("no zone loader for zone 1100"));

    // With load statistics on, the work is timed by message id.
    resmgr.m_writeLoadStats = true;
    resmgr.HandleMessage(&zone);
    resmgr.LoadThreadStep(false);
    EXPECT_NE(resmgr.LoadStats().FormatReport().find("LoadThread 11003\t1\t"), std::string::npos);
    resmgr.m_writeLoadStats = false;

    // The zone loader gets the message and keeps it.
    std::vector<ZoneId> seen;
    resmgr.SetLoadWorkHandler([&](ZatResMgr2Interface&, InterfaceMessage* message) {
        seen.push_back(ZatResMgr2Interface::GetMessageZone(message));
        delete message;
    });
    resmgr.HandleMessage(&zone);
    EXPECT_TRUE(resmgr.LoadThreadStep(false));
    EXPECT_EQ(seen, (std::vector<ZoneId>{ZoneId(1100, 0, 0)}));
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 0u);
}

TEST(ResMgrLoadsTest, ThePumpDeliversTheMainQueueToItsInterfaces) {
    std::vector<std::uint32_t> render;
    ScopedAnsweringInterface renderSlot(15, [&](InterfaceMessage* message) {
        render.push_back(message->m_id);
        return true;
    });
    std::vector<TimedTask*> takenTasks;
    ScopedAnsweringInterface objects(4, [&](InterfaceMessage* message) {
        if (message->m_id != ScheduleTimedTaskRequest::kId) return false;
        takenTasks.push_back(static_cast<ScheduleTimedTaskRequest*>(message)->m_task);
        return true;
    });
    int calls = 0;  // outlives the resource manager, which may still call back
    ZatResMgr2Interface resmgr;
    resmgr.CompleteLoadRequest(
        NewFileLoad("a.nif", CountCall, &calls));  // no notify: back to the main thread
    resmgr.AddToMainQueue(15, new RenderMessage10074(), ZoneId{});
    resmgr.OnOutOfDiskSpace();  // among others a timed task for slot 4
    resmgr.m_maxLoadTimePerFrame = 1000.0f;
    resmgr.Run(0, 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(render.size(), 3u);
    ASSERT_EQ(takenTasks.size(), 1u);
    EXPECT_EQ(resmgr.CountMainQueue(ZoneId{}), 0u);
    delete takenTasks.front();  // the scheduler's now
}

TEST(ResMgrLoadsTest, AFileNameFromTheMainQueueUnparksItsRequests) {
    ZatResMgr2Interface resmgr;
    resmgr.ParkLoadRequest(NewFileLoad("maps\\a.raw"));
    resmgr.ParkLoadRequest(NewFileLoad("maps\\b.raw"));
    ResMgrMessage11019 ready;
    ready.m_name = "maps\\a.raw";
    resmgr.HandleMessage(&ready);  // handled later, on the main thread
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 0u);
    resmgr.m_maxLoadTimePerFrame = 1000.0f;
    resmgr.Run(0, 0.0f);
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 1u);
    InterfaceMessage* back = resmgr.TakeNextLoad();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<ResMgrMessage11000*>(back)->m_path, "maps\\a.raw");
    resmgr.FinishLoadWork();
    delete back;
}

TEST(ResMgrLoadsTest, ThePlayerPositionComesFromTheLocalCharacter) {
    ZatResMgr2Interface resmgr;
    resmgr.m_maxLoadTimePerFrame = 1000.0f;
    resmgr.Run(0, 0.0f);
    EXPECT_EQ(resmgr.GetPlayerPosition(), NiPoint3(0.0f, 0.0f, 0.0f));

    ScopedAnsweringInterface objects(4, [](InterfaceMessage* message) {
        if (message->m_id != GetLocalCharacterIDRequest::kId) return false;
        static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = 42;
        return true;
    });
    ZatResMgr2Interface::SetObjectPositionQuery([](std::uint64_t id, NiPoint3& position) {
        if (id != 42) return false;
        position = NiPoint3(1.0f, 2.0f, 3.0f);
        return true;
    });
    resmgr.UpdatePlayerPosition();
    EXPECT_EQ(resmgr.GetPlayerPosition(), NiPoint3(1.0f, 2.0f, 3.0f));
    ZatResMgr2Interface::SetObjectPositionQuery(nullptr);
    resmgr.UpdatePlayerPosition();
    EXPECT_EQ(resmgr.GetPlayerPosition(), NiPoint3(0.0f, 0.0f, 0.0f));
}

std::string Sd0Of(const std::string& text) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(EncodeSD0(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), out));
    return std::string(out.begin(), out.end());
}

TEST(ResMgrLoadsTest, DownloadsWithoutARemoteNameOrWithUnreadableBytesFail) {
    LogTempFolder temp;
    wintest::ScopedCwd cwd;
    ASSERT_EQ(chdir(temp.Host().c_str()), 0);
    int calls = 0;  // outlives the resource manager, which may still call back
    ZatResMgr2Interface resmgr;
    resmgr.m_fileCatalog = std::make_unique<FileCatalog>();
    std::vector<std::string> asked;
    resmgr.SetDownloadFetch([&](bool ugc, const std::string& name, std::string& bytes) {
        asked.push_back((ugc ? "ugc " : "file ") + name);
        bytes = Sd0Of("hello");
        return true;
    });
    std::unique_ptr<ResMgrMessage11000> request(NewFileLoad("a.txt", CountCall, &calls));
    request->m_notify = true;
    resmgr.HandleMessage(request.get());
    EXPECT_TRUE(resmgr.LoadThreadStep(false));  // missing: to the download queue
    std::uint32_t background = 0, foreground = 0;
    EXPECT_EQ(resmgr.CountDownloadBatches(ZoneId{}, true, true, background, foreground), 1u);

    // Without a manifest record the file has no remote name: the download
    // fails for good and the requester hears of it.
    EXPECT_TRUE(resmgr.DownloadThreadStep(false));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(asked.empty());

    auto* ugc = new ResMgrMessage11000();
    ugc->m_resource = new UgcResourceLocator(5, kUgcKindBrickModel);
    ugc->m_notify = true;
    ugc->m_callback = CountCall;
    ugc->m_context = &calls;
    resmgr.AnyThread_AddToDownloadQueue(ugc);
    // The item's local path lies in the working folder: fetch, but make the
    // save fail by a fetch that answers nothing usable.
    resmgr.SetDownloadFetch([&](bool, const std::string& name, std::string& bytes) {
        asked.push_back(name);
        bytes = "not sd0";
        return true;
    });
    EXPECT_TRUE(resmgr.DownloadThreadStep(false));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), "BrickModels/UserMade/005/00000000000000000005.kbml.sd0");
    EXPECT_EQ(resmgr.GetLastDownloadText(), asked.front());
    EXPECT_EQ(calls, 1);  // not yet given up: waiting for its retry
    resmgr.RunRetryPass(1000);
    EXPECT_EQ(resmgr.CountDownloadBatches(ZoneId{}, true, true, background, foreground), 1u);
}

TEST(ResMgrLoadsTest, ADownloadedFileGoesBackToTheLoadQueue) {
    LogTempFolder temp;
    int calls = 0;  // outlives the resource manager, which may still call back
    ZatResMgr2Interface resmgr;
    resmgr.SetDownloadFetch([&](bool, const std::string&, std::string& bytes) {
        bytes = Sd0Of("hello");
        return true;
    });
    wintest::ScopedCwd cwd;
    ASSERT_EQ(chdir(temp.Host().c_str()), 0);
    const std::string path = "b.txt";
    // A manifest record gives the file its remote name.
    WriteWholeFile(temp.HostFile("m.txt"), "[v]\n1,a\n[f]\nclient/res/b.txt,5,abcdef,0,x,y\n");
    resmgr.m_fileCatalog = std::make_unique<FileCatalog>();
    ASSERT_TRUE(resmgr.m_fileCatalog->Open("m.txt", "h.txt", (temp.Host() + "/").c_str()));
    auto* request = NewFileLoad(path, CountCall, &calls);
    request->m_notify = true;
    resmgr.AnyThread_AddToDownloadQueue(request);
    EXPECT_TRUE(resmgr.DownloadThreadStep(false));
    EXPECT_EQ(ReadWholeFile(temp.HostFile(path)), "hello");
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 1u);
    EXPECT_TRUE(resmgr.LoadThreadStep(false));  // present now: completed
    EXPECT_EQ(calls, 1);
}

TEST(ResMgrLoadsTest, ASecureCdnWithoutKeyWaitsForOne) {
    ZatResMgr2Interface resmgr;
    resmgr.m_secureCdn = true;
    int fetched = 0;
    resmgr.SetDownloadFetch([&](bool, const std::string&, std::string&) {
        ++fetched;
        return false;
    });
    auto* request = new ResMgrMessage11000();
    request->m_resource = new UgcResourceLocator(9, kUgcKindBrickModel);
    resmgr.AnyThread_AddToDownloadQueue(request);
    EXPECT_TRUE(resmgr.DownloadThreadStep(false));
    EXPECT_EQ(fetched, 0);
    std::uint32_t background = 0, foreground = 0;
    EXPECT_EQ(resmgr.CountDownloadBatches(ZoneId{}, true, true, background, foreground), 1u);
    resmgr.SetCdnCredentials("key", "");
    EXPECT_TRUE(resmgr.DownloadThreadStep(false));
    EXPECT_EQ(fetched, 1);
}

TEST(ResMgrLoadsTest, LoadStatisticsReport) {
    LoadStatistics stats;
    EXPECT_EQ(stats.FormatReport(), "Name\tCount\tSum\tLargest\tSmallest\tAverage\n");
    stats.AddSample("zone", 2.5);
    stats.AddSample("neg", -1.0);
    stats.AddSample("neg", -3.0);
    EXPECT_EQ(stats.FormatReport(),
              "Name\tCount\tSum\tLargest\tSmallest\tAverage\n"
              "neg\t2\t-4\t0\t-3\t-2\n"
              "zone\t1\t2.5\t2.5\t2.5\t2.5\n");
    LogTempFolder temp;
    EXPECT_TRUE(stats.WriteLoadStats(temp.HostFile("LoadStats.txt")));
    EXPECT_EQ(ReadWholeFile(temp.HostFile("LoadStats.txt")), stats.FormatReport());
    EXPECT_FALSE(stats.WriteLoadStats(temp.HostFile("missing/LoadStats.txt")));
}

class CountedLevelObject : public LevelDataObject {
public:
    explicit CountedLevelObject(int& count) : m_count(count) {}
    ~CountedLevelObject() override { ++m_count; }

private:
    int& m_count;
};

TEST(ResMgrLoadsTest, LoadRecords) {
    ZoneLoadRecord zone(true);
    EXPECT_TRUE(zone.levelData.flag);
    zone.SetZoneFileName("maps\\nimbus/nd_station.luz");
    EXPECT_EQ(zone.fileName, u"nd_station.luz");
    zone.SetZoneFileName("plain.luz");
    EXPECT_EQ(zone.fileName, u"plain.luz");
    SetRecordName(zone, "station");
    EXPECT_EQ(zone.name, "station");

    int destroyed = 0;
    SceneLoadRecord scene(false);
    EXPECT_EQ(scene.zone, InvalidZoneId());
    scene.levelData = std::make_unique<LevelData>();
    scene.levelData->subObject = std::make_unique<LevelDataSubObject>();
    scene.levelData->subObject->first = std::make_unique<CountedLevelObject>(destroyed);
    scene.levelData->subObject->second = std::make_unique<CountedLevelObject>(destroyed);
    for (int i = 0; i < 2; ++i) {
        auto element = std::make_unique<LevelDataElement>();
        element->lists[3].push_back(std::make_unique<CountedLevelObject>(destroyed));
        scene.levelData->elements.push_back(std::move(element));
    }
    scene.ReleaseLevelData();
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(scene.levelData, nullptr);
    scene.ReleaseLevelData();  // nothing left: harmless
    EXPECT_GT(CurrentTime64(), 1600000000);
}

TEST(ResMgrLoadsTest, StartupReadsItsSettingsAndOpensTheCatalog) {
    LogTempFolder temp;
    WriteWholeFile(temp.HostFile("trunk.txt"), "[v]\n1,a\n[f]\nclient/res/scripts/a.lua,1,d,0,x,y\n");
    WriteWholeFile(temp.HostFile("quickcheck.txt"), "");
    ScopedAnsweringInterface cfg(0, [](InterfaceMessage* message) {
        if (message->m_id != CFGGetValueRequest::kId) return false;
        NameValue& values = static_cast<CFGGetValueRequest*>(message)->m_values;
        if (!values.Has(u"SECURECDN")) return true;  // the constructor's read
        values.SetBool(u"SECURECDN", true);
        values.SetBool(u"UGCUSE3DSERVICES", true);
        values.SetWString(u"CDNKEY", u"k");
        values.SetWString(u"CDNTICKET", u"t");
        values.SetWString(u"IPFORCDN", u"10.1.2.3");
        values.SetUInt32(u"TEXRES", 2);
        values.SetBool(u"DEBUG_LOAD_STATS", true);
        values.SetBool(u"AKAMAIDLM", true);
        values.SetBool(u"USE_CATALOG", true);
        values.SetWString(u"MANIFESTFILE", u"trunk.txt");
        return true;
    });
    ZatResMgr2Interface resmgr;
    resmgr.m_versionsFolder = temp.Host() + "/";
    resmgr.Startup();
    EXPECT_TRUE(resmgr.m_secureCdn);
    EXPECT_TRUE(resmgr.m_ugcNames.useUgc3dServices);
    EXPECT_EQ(resmgr.m_textureResolution, 2u);
    EXPECT_TRUE(resmgr.m_writeLoadStats);
    EXPECT_TRUE(resmgr.m_useDownloadKit);
    EXPECT_NE(resmgr.m_downloadKit, 0u);
    EXPECT_TRUE(resmgr.m_useCatalog);
    EXPECT_EQ(resmgr.m_patchConnection, nullptr);  // no server set
    std::string key, ticket, address;
    resmgr.GetCdnCredentials(key, ticket, address);
    EXPECT_EQ(key, "k");
    EXPECT_EQ(address, "10.1.2.3");

    ResMgrMessage11060 listing;
    listing.m_folder = "scripts";
    resmgr.HandleMessage(&listing);
    EXPECT_EQ(listing.m_files, (std::list<std::string>{"scripts\\a.lua"}));
    resmgr.m_writeLoadStats = false;  // the report would land in the working folder
    resmgr.Shutdown();
    EXPECT_EQ(resmgr.m_downloadKit, 0u);
}

TEST(ResMgrLoadsTest, ConcurrentStartedThreadsLoadAndDownloadUntilShutdown) {
    ZatResMgr2Interface resmgr;
    std::atomic<int> loaded{0};
    std::atomic<int> fetched{0};
    resmgr.SetLoadWorkHandler([&](ZatResMgr2Interface& self, InterfaceMessage* message) {
        ++loaded;
        if (message->m_id == ResMgrMessage11000::kId) {
            self.FinishLoadRequest(static_cast<ResMgrMessage11000*>(message));
        } else {
            delete message;
        }
    });
    resmgr.SetDownloadFetch([&](bool, const std::string&, std::string&) {
        ++fetched;
        return false;  // every fetch fails: the requests wait for their retry
    });
    resmgr.StartThreads();
    constexpr int kEach = 100;
    std::thread producer([&] {
        for (int i = 0; i < kEach; ++i) {
            std::unique_ptr<ResMgrMessage11000> load(NewFileLoad("x.nif"));
            resmgr.HandleMessage(load.get());
        }
    });
    for (int i = 0; i < kEach; ++i) {
        auto* request = new ResMgrMessage11000();
        request->m_resource = new UgcResourceLocator(1 + i, kUgcKindBrickModel);
        resmgr.AnyThread_AddToDownloadQueue(request);
    }
    producer.join();
    while (loaded.load() < kEach || fetched.load() < kEach) std::this_thread::yield();
    resmgr.Shutdown();
    EXPECT_EQ(loaded.load(), kEach);
    EXPECT_EQ(fetched.load(), kEach);
}

}  // namespace resmgr_loads_test
