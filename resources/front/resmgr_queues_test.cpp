#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "platform/win/time.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/timed_task.h"

namespace resmgr_queues_test {

ResMgrMessage11000* NewLoad(float priority, bool notify = false, const std::string& path = "a.nif") {
    auto* request = new ResMgrMessage11000();
    request->m_priority = priority;
    request->m_notify = notify;
    request->m_resource = new FileResourceLocator(path);
    return request;
}

float PriorityOf(InterfaceMessage* message) { return static_cast<ResMgrMessage11000*>(message)->m_priority; }

TEST(ResMgrQueuesTest, TheMainQueueOrdersLoadRequestsByPriority) {
    ZatResMgr2Interface resmgr;
    resmgr.AddToMainQueue(1, NewLoad(0.5f), ZoneId{});
    resmgr.AddToMainQueue(15, new RenderMessage10074(), ZoneId{});
    resmgr.AddToMainQueue(1, NewLoad(2.0f), ZoneId{});
    auto* second = NewLoad(2.0f);
    resmgr.AddToMainQueue(1, second, ZoneId{});
    LoggerCapture log;
    resmgr.AddToMainQueue(4, nullptr, ZoneId(1, 0, 0));
    EXPECT_TRUE(log.Contains("ResMgr2: Invalid message being added to main queue (interface 4, zone 1)"));

    std::vector<std::pair<std::uint32_t, float>> order;
    MainQueueEntry entry;
    std::vector<InterfaceMessage*> seen;
    while (resmgr.TakeMainQueueEntry(entry)) {
        order.push_back(
            {entry.interfaceIndex, entry.interfaceIndex == 1 ? PriorityOf(entry.message) : -1.0f});
        seen.push_back(entry.message);
    }
    // The render message keeps the place it was appended at.
    const std::vector<std::pair<std::uint32_t, float>> expected = {
        {1, 2.0f}, {1, 2.0f}, {1, 0.5f}, {15, -1.0f}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(seen[1], second);  // equal priorities keep their arrival order
    for (InterfaceMessage* message : seen) delete message;
}

TEST(ResMgrQueuesTest, TheLoadQueuePutsNotifyingRequestsFirstAmongEquals) {
    ZatResMgr2Interface resmgr;
    auto* high = NewLoad(3.0f);
    auto* plain = NewLoad(1.0f);
    auto* low = NewLoad(0.5f);
    resmgr.AddToLoadQueue({high});
    resmgr.AddToLoadQueue({plain});
    resmgr.AddToLoadQueue({low});
    auto* notify = NewLoad(1.0f, true);
    resmgr.AddToLoadQueue({notify});
    auto* front = new ResMgrMessage11021();
    resmgr.AddToLoadQueue({front});
    auto* other = new ResMgrMessage11019();
    resmgr.AddToLoadQueue({other});
    EXPECT_EQ(resmgr.m_loadWork.GetCount(), 6);

    std::vector<InterfaceMessage*> order;
    while (InterfaceMessage* message = resmgr.TakeNextLoad()) order.push_back(message);
    resmgr.FinishLoadWork();
    const std::vector<InterfaceMessage*> expected = {front, high, notify, plain, low, other};
    EXPECT_EQ(order, expected);
    for (InterfaceMessage* message : order) delete message;
}

TEST(ResMgrQueuesTest, PlacementsWithANaNPriorityAreNeverEqual) {
    RequestPlacement a = BackgroundPlacement();
    RequestPlacement b = BackgroundPlacement();
    EXPECT_TRUE(SamePlacement(a, b));
    b.zone.cloneID = 7;  // only the first zone word counts
    EXPECT_TRUE(SamePlacement(a, b));
    b.zone.instanceID = 1;
    EXPECT_FALSE(SamePlacement(a, b));
    a.priority = b.priority = std::numeric_limits<float>::quiet_NaN();
    b.zone = a.zone;
    EXPECT_FALSE(SamePlacement(a, a));
    EXPECT_FALSE(SamePlacement(RetryPlacement(), BackgroundPlacement()));

    // A NaN placement never joins a batch: each request makes its own.
    ZatResMgr2Interface resmgr;
    for (int i = 0; i < 2; ++i) {
        auto* request = NewLoad(std::numeric_limits<float>::quiet_NaN());
        request->m_zone = ZoneId(5, 0, 0);
        ASSERT_TRUE(resmgr.AnyThread_AddToDownloadQueue(request));
    }
    ResMgrMessage11009 counts;
    counts.m_countForegroundDownloads = true;
    resmgr.CountQueues(counts);
    EXPECT_EQ(counts.m_foregroundDownloads, 2u);
    delete resmgr.TakeNextDownload();
    delete resmgr.TakeNextDownload();
    EXPECT_EQ(resmgr.TakeNextDownload(), nullptr);
}

TEST(ResMgrQueuesTest, DownloadsAreBatchedByPlacement) {
    ZatResMgr2Interface resmgr;
    auto* a = NewLoad(2.0f);
    auto* b = NewLoad(2.0f);
    auto* c = NewLoad(2.0f);
    c->m_priorityPosition = NiPoint3(1.0f, 0.0f, 0.0f);
    auto* background = new ResMgrMessage11049();
    for (InterfaceMessage* m : std::vector<InterfaceMessage*>{a, b, c, background}) {
        ASSERT_TRUE(resmgr.AnyThread_AddToDownloadQueue(m));
    }
    ResMgrMessage11019 refused;
    LoggerCapture log;
    EXPECT_FALSE(resmgr.AnyThread_AddToDownloadQueue(&refused));
    EXPECT_TRUE(log.Contains("Ignoring invalid message type in AnyThread_AddToDownloadQueue"));
    EXPECT_EQ(resmgr.m_downloadWork.GetCount(), 4);

    EXPECT_EQ(resmgr.TakeNextDownload(), a);
    EXPECT_EQ(resmgr.TakeNextDownload(), b);
    EXPECT_EQ(resmgr.TakeNextDownload(), c);
    ResMgrMessage11010 status;
    resmgr.CountDownloads(status);
    EXPECT_TRUE(status.m_foregroundBusy);
    EXPECT_FALSE(status.m_backgroundBusy);
    EXPECT_EQ(resmgr.TakeNextDownload(), background);
    resmgr.CountDownloads(status);
    EXPECT_TRUE(status.m_backgroundBusy);
    EXPECT_EQ(resmgr.TakeNextDownload(), nullptr);
    // The emptied background batch stays; a new background message joins it.
    auto* again = new ResMgrMessage11049();
    resmgr.AnyThread_AddToDownloadQueue(again);
    EXPECT_EQ(resmgr.TakeNextDownload(), again);
    for (InterfaceMessage* m : std::vector<InterfaceMessage*>{a, b, c, background, again}) delete m;
}

int g_callbacks = 0;
void CountCallback(ResMgrMessage11000*) { ++g_callbacks; }

TEST(ResMgrQueuesTest, ClearingTheDownloadQueueFinishesItsRequests) {
    ZatResMgr2Interface resmgr;
    g_callbacks = 0;
    auto* foreground = NewLoad(2.0f, true);
    foreground->m_callback = CountCallback;
    foreground->m_requestId = resmgr.m_requestIds.AllocateRequestId();
    auto* background = NewLoad(1.0f, true);
    SetPlacement(*background, BackgroundPlacement());
    background->m_callback = CountCallback;
    resmgr.AnyThread_AddToDownloadQueue(foreground);
    resmgr.AnyThread_AddToDownloadQueue(background);
    resmgr.AnyThread_AddToDownloadQueue(new ResMgrMessage11049());

    resmgr.ClearDownloadQueue(false, true);
    EXPECT_EQ(g_callbacks, 1);
    EXPECT_FALSE(resmgr.m_requestIds.IsRequestLive(0));
    ResMgrMessage11010 status;
    resmgr.CountDownloads(status);
    EXPECT_EQ(status.m_backgroundFiles, 1u);
    EXPECT_EQ(status.m_foregroundFiles, 0u);
    resmgr.HandleMessage(std::make_unique<ResMgrClearDownloadsRequest>().get());
    EXPECT_EQ(g_callbacks, 2);
    EXPECT_EQ(resmgr.TakeNextDownload(), nullptr);
}

TEST(ResMgrQueuesTest, RetriesDoubleTheirDelayThenGoBackToTheMainThread) {
    ZatResMgr2Interface resmgr;
    auto* request = NewLoad(2.0f);
    resmgr.RunRetryPass(5000);
    std::uint32_t now = 5000;
    const std::uint32_t expected[] = {1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000};
    for (std::uint32_t delay : expected) {
        resmgr.ScheduleRetry(request);
        EXPECT_EQ(request->m_retryDelayMs, delay);
        EXPECT_EQ(request->m_retryDueMs, now + delay);
        resmgr.RunRetryPass(now + delay - 1);  // not yet due
        EXPECT_EQ(resmgr.TakeNextDownload(), nullptr);
        now += delay;
        resmgr.RunRetryPass(now);
        ASSERT_EQ(resmgr.TakeNextDownload(), request);
        EXPECT_EQ(request->m_priority, 0.5f);  // the retry placement
    }
    resmgr.ScheduleRetry(request);  // 512000 ms: handed back
    MainQueueEntry entry;
    ASSERT_TRUE(resmgr.TakeMainQueueEntry(entry));
    EXPECT_EQ(entry.message, request);
    EXPECT_EQ(entry.interfaceIndex, 1u);
    delete request;
}

TEST(ResMgrQueuesTest, RequestIdsStartAtZeroAndIgnoreTheNoId) {
    LoadRequestIdPool pool;
    EXPECT_EQ(pool.AllocateRequestId(), 0u);
    EXPECT_EQ(pool.AllocateRequestId(), 1u);
    EXPECT_TRUE(pool.IsRequestLive(1));
    EXPECT_TRUE(pool.CancelRequest(1));
    EXPECT_TRUE(pool.IsRequestCancelled(1));
    EXPECT_FALSE(pool.CancelRequest(7));
    EXPECT_FALSE(pool.IsRequestLive(LoadRequestIdPool::kNoId));
    EXPECT_FALSE(pool.CancelRequest(LoadRequestIdPool::kNoId));
    pool.ReleaseRequestId(LoadRequestIdPool::kNoId);
    pool.ReleaseRequestId(1);
    EXPECT_FALSE(pool.IsRequestLive(1));
    EXPECT_FALSE(pool.IsRequestCancelled(1));
}

TEST(ResMgrQueuesTest, SettingsKeepTheirDefaultsWithoutAConfiguration) {
    ZatResMgr2Interface resmgr;
    EXPECT_FLOAT_EQ(resmgr.m_maxLoadTimePerFrame, 0.005f);
    EXPECT_FLOAT_EQ(resmgr.m_loadTimePerFrameDuringLoadScreen, 0.5f);
    EXPECT_EQ(resmgr.m_ugcNames.dataCenterId, 0u);
    EXPECT_FALSE(resmgr.m_enableMipmapVisualization);
    EXPECT_FALSE(resmgr.m_trackDiskUsage);
    ZoneId zone(1, 2, 3);
    resmgr.GetRequestZone(zone);
    EXPECT_EQ(zone, ZoneId{});
    resmgr.Shutdown();  // nothing queued, no threads: returns at once
}

TEST(ResMgrQueuesTest, LoadRequestsGetIdsAndTheRequestZone) {
    ZatResMgr2Interface resmgr;
    std::unique_ptr<ResMgrMessage11000> request(NewLoad(1.0f));
    request->m_zone = ZoneId(3, 0, 0);
    EXPECT_TRUE(resmgr.HandleMessage(request.get()));
    EXPECT_EQ(request->m_requestId, 0u);
    EXPECT_EQ(request->m_zone, ZoneId{});
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 1u);
    resmgr.HandleMessage(std::make_unique<ResMgrFlushLoadQueueRequest>().get());
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 0u);
    EXPECT_FALSE(resmgr.m_requestIds.IsRequestLive(0));
}

TEST(ResMgrQueuesTest, LoadRequestsOnTheSendersStackAreQueuedAsCopies) {
    ZatResMgr2Interface resmgr;
    {
        ResMgrMessage11000 request;
        request.m_path = "a.nif";
        EXPECT_TRUE(resmgr.HandleMessage(&request));
        EXPECT_EQ(request.m_requestId, 0u);
    }
    InterfaceMessage* queued = resmgr.TakeNextLoad();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(static_cast<ResMgrMessage11000*>(queued)->m_path, "a.nif");
    EXPECT_EQ(static_cast<ResMgrMessage11000*>(queued)->m_requestId, 0u);
    resmgr.FinishLoadWork();
    resmgr.FinishLoadRequest(static_cast<ResMgrMessage11000*>(queued));
    EXPECT_FALSE(resmgr.m_requestIds.IsRequestLive(0));
}

TEST(ResMgrQueuesTest, CountsSelectTheirZone) {
    ZatResMgr2Interface resmgr;
    auto* a = NewLoad(1.0f);
    a->m_zone = ZoneId(7, 0, 1);
    auto* b = NewLoad(1.0f);
    b->m_zone = ZoneId(7, 0, 2);
    resmgr.AddToLoadQueue({a, b});
    resmgr.AddToMainQueue(4, new ResMgrMessage11019(), ZoneId(7, 0, 1));
    resmgr.AddDelayedObjectLoad({ZoneId(7, 0, 1), 3, false});
    resmgr.AddDelayedObjectLoad({ZoneId(7, 0, 1), 4, true});

    ResMgrMessage11009 counts;
    counts.m_countLoadQueue = counts.m_countMainQueue = counts.m_countDelayedObjectLoads = true;
    counts.m_zone = ZoneId(7, 0, 1);
    resmgr.CountQueues(counts);
    EXPECT_EQ(counts.m_loadQueue, 1u);
    EXPECT_EQ(counts.m_mainQueue, 1u);
    EXPECT_EQ(counts.m_delayedObjectLoads, 1u);
    EXPECT_EQ(counts.m_total, 3u);
    counts.m_zone = ZoneId{};
    counts.m_includeDoneObjectLoads = true;
    resmgr.CountQueues(counts);
    EXPECT_EQ(counts.m_loadQueue, 2u);
    EXPECT_EQ(counts.m_delayedObjectLoads, 2u);

    // The busy load thread counts as one message of its zone.
    InterfaceMessage* taken = resmgr.TakeNextLoad();
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 2u);
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId(7, 0, 1)), 1u);
    resmgr.FinishLoadWork();
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 1u);
    delete taken;
}

TEST(ResMgrQueuesTest, LoadProgressRisesByPhaseAndNeverFalls) {
    win::ManualPerformanceCounter clock(win::kPerformanceFrequency * 100);
    ZatResMgr2Interface resmgr;
    resmgr.BeginLoadScreen(true);
    resmgr.AddLoadedCount(50);
    EXPECT_FLOAT_EQ(resmgr.AnswerLoadProgress(), 0.0f);  // the first three seconds
    clock.AdvanceMilliseconds(3000);
    EXPECT_FLOAT_EQ(resmgr.AnswerLoadProgress(), 0.0f);
    clock.AdvanceMilliseconds(1);
    EXPECT_FLOAT_EQ(resmgr.AnswerLoadProgress(), 17.5f);
    resmgr.AddLoadedCount(100);  // more than expected: clamped
    EXPECT_FLOAT_EQ(resmgr.GetLoadProgress(), 35.0f);

    resmgr.SetLoadScreenPhase(2);
    EXPECT_FLOAT_EQ(resmgr.GetLoadProgress(), 55.0f);
    resmgr.SetLoadScreenPhase(1);  // a smaller figure leaves the progress alone
    EXPECT_FLOAT_EQ(resmgr.GetLoadProgress(), 55.0f);

    resmgr.SetLoadScreenPhase(3);
    resmgr.AddToLoadQueue({NewLoad(1.0f)});
    const float p = resmgr.GetLoadProgress();
    EXPECT_GT(p, 55.0f);
    EXPECT_LT(p, 100.0f);
    EXPECT_TRUE(resmgr.IsLoadScreenActive());
    resmgr.FlushLoadQueue();
    EXPECT_FLOAT_EQ(resmgr.GetLoadProgress(), 100.0f);
    EXPECT_FALSE(resmgr.IsLoadScreenActive());  // 100 ends the load screen

    resmgr.BeginLoadScreen(true);
    EXPECT_FLOAT_EQ(resmgr.GetLoadProgress(), 0.0f);
    ResMgrMessage11009 none;
    resmgr.CountQueues(none);
    EXPECT_EQ(none.m_total, 0u);
}

TEST(ResMgrQueuesTest, DownloadProgressAndTexts) {
    ZatResMgr2Interface resmgr;
    LoggerCapture log;
    ResMgr2DownloadProgressUpdate(1, 2, nullptr);
    EXPECT_TRUE(log.Contains("ResMgr2DownloadProgressUpdate can not do anything with a NULL user data"));
    ResMgrDownloadProgressRequest progress;
    resmgr.HandleMessage(&progress);
    EXPECT_EQ(progress.m_total, 0u);
    ResMgr2DownloadProgressUpdate(3, 9, &resmgr);
    resmgr.HandleMessage(&progress);
    EXPECT_EQ(progress.m_done, 3u);
    EXPECT_EQ(progress.m_total, 9u);

    resmgr.SetLastDownloadText("patch/a.sd0");
    ResMgrLastDownloadTextRequest text;
    resmgr.HandleMessage(&text);
    EXPECT_EQ(text.m_text, "patch/a.sd0");

    // New credentials wake the download thread once per queued message.
    resmgr.AnyThread_AddToDownloadQueue(new ResMgrMessage11049());
    resmgr.AnyThread_AddToDownloadQueue(new ResMgrMessage11049());
    ResMgrCdnCredentialsRequest credentials;
    credentials.m_key = "k";
    credentials.m_ticket = "t";
    resmgr.HandleMessage(&credentials);
    EXPECT_EQ(resmgr.m_downloadWork.GetCount(), 4);
    std::string key, ticket, address;
    resmgr.GetCdnCredentials(key, ticket, address);
    EXPECT_EQ(key, "k");
    EXPECT_EQ(ticket, "t");
}

TEST(ResMgrQueuesTest, DownloadFailuresDisconnectOnlyWhenConnected) {
    bool connected = false;
    std::vector<std::u16string> disconnects;
    ScopedAnsweringInterface network(ZAT_MAIN_INTERFACE_NETWORK, [&](InterfaceMessage* message) {
        if (message->m_id == NetworkConnectionStateRequest::kId) {
            static_cast<NetworkConnectionStateRequest*>(message)->m_worldConnected = connected;
        }
        if (message->m_id == NetworkRequest8006::kId)
            disconnects.push_back(static_cast<NetworkRequest8006*>(message)->m_text);
        return true;
    });
    ZatResMgr2Interface resmgr;
    resmgr.CountDownloadFailure(true);
    resmgr.Run(0, 0.0f);
    EXPECT_TRUE(disconnects.empty());  // connected to neither server
    connected = true;
    resmgr.CountDownloadFailure(true);
    resmgr.CountDownloadFailure(false);
    resmgr.Run(0, 0.0f);  // the manifest failure first
    resmgr.Run(0, 0.0f);
    resmgr.Run(0, 0.0f);  // nothing left
    ASSERT_EQ(disconnects.size(), 2u);
    EXPECT_NE(disconnects[0].find(u"MANIFEST"), std::u16string::npos);
    EXPECT_NE(disconnects[1].find(u"UGC"), std::u16string::npos);
}

TEST(ResMgrQueuesTest, OutOfDiskSpaceQueuesItsSixNotices) {
    ZatResMgr2Interface resmgr;
    resmgr.OnOutOfDiskSpace();
    std::vector<std::uint32_t> targets;
    MainQueueEntry entry;
    while (resmgr.TakeMainQueueEntry(entry)) {
        targets.push_back(entry.interfaceIndex);
        DestroyUndeliveredMessage(entry.message);  // the timed task goes with its request
    }
    EXPECT_EQ(targets, (std::vector<std::uint32_t>{15, 15, 6, 6, 10, 4}));
}

TEST(ResMgrQueuesTest, ListingStaysInsideTheResourceFolder) {
    const auto root = std::filesystem::temp_directory_path() / "resmgr_listing_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "res" / "sub");
    std::ofstream(root / "res" / "a.lua") << "x";
    std::ofstream(root / "res" / "sub" / "b.lua") << "x";
    std::ofstream(root / "res" / "c.txt") << "x";
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(root);
    ZatResMgr2Interface resmgr;
    ResMgrMessage11060 request;
    request.m_folder = "res";
    request.m_pattern = "*.lua";
    request.m_recursive = 1;
    EXPECT_TRUE(resmgr.HandleMessage(&request));
    std::vector<std::string> names(request.m_files.begin(), request.m_files.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"res\\a.lua"});
    for (const char* folder : {"..", "/etc", "res/../..", "c:\\"}) {
        ResMgrMessage11060 refused;
        refused.m_folder = folder;
        resmgr.HandleMessage(&refused);
        EXPECT_TRUE(refused.m_files.empty()) << folder;
    }
    ResMgrMessage11060 badPattern;
    badPattern.m_folder = "res";
    badPattern.m_pattern = "../*";
    resmgr.HandleMessage(&badPattern);
    EXPECT_TRUE(badPattern.m_files.empty());
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
}

struct CountedTask : TimedTask {
    explicit CountedTask(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedTask() override { ++*m_destroyed; }
    std::uint32_t Run() override { return 1; }
    int* m_destroyed;
};

TEST(ResMgrQueuesTest, UndeliveredTimedTasksAreDestroyedWithTheirQueue) {
    int destroyed = 0;
    {
        ZatResMgr2Interface resmgr;
        auto* request = new ScheduleTimedTaskRequest();
        request->m_task = new CountedTask(&destroyed);
        resmgr.AddToMainQueue(4, request, ZoneId{});
        auto* posted = new ScheduleTimedTaskRequest();
        posted->m_task = new CountedTask(&destroyed);
        resmgr.PostMessage(1.0f, posted);
        EXPECT_EQ(destroyed, 1);
        resmgr.OnOutOfDiskSpace();  // its notice task goes with the queue too
        resmgr.Shutdown();
        EXPECT_EQ(destroyed, 2);
    }
    EXPECT_EQ(destroyed, 2);
}

// Producers on several threads feed both queues while one worker drains the
// download queue step by step, as the download thread does.
TEST(ResMgrQueuesTest, ConcurrentProducersAndADownloadWorkerThread) {
    ZatResMgr2Interface resmgr;
    constexpr int kPerThread = 200;
    std::atomic<int> taken{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop.load() || taken.load() < 3 * kPerThread) {
            InterfaceMessage* message = resmgr.TakeNextDownload();
            if (message == nullptr) {
                std::this_thread::yield();
                continue;
            }
            delete message;
            resmgr.FinishDownloadWork();
            ++taken;
        }
    });
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                auto* request = NewLoad(static_cast<float>(i % 3));
                request->m_zone = ZoneId(static_cast<std::uint16_t>(t), 0, 0);
                resmgr.AnyThread_AddToDownloadQueue(request);
                resmgr.AddToMainQueue(1, NewLoad(1.0f), ZoneId{});
                ResMgrMessage11009 counts;
                counts.m_countForegroundDownloads = counts.m_countMainQueue = true;
                resmgr.CountQueues(counts);
                ResMgr2DownloadProgressUpdate(static_cast<std::uint32_t>(i), 100, &resmgr);
            }
        });
    }
    for (std::thread& producer : producers) producer.join();
    stop = true;
    worker.join();
    EXPECT_EQ(taken.load(), 3 * kPerThread);
    EXPECT_EQ(resmgr.CountMainQueue(ZoneId{}), static_cast<std::uint32_t>(3 * kPerThread));
}

}  // namespace resmgr_queues_test

namespace resmgr_queues_test {

// Producers feed the load queue while a worker thread takes its messages one
// step at a time and counters are read from the main thread.
TEST(ResMgrQueuesTest, ConcurrentLoadQueueAndALoadWorkerThread) {
    ZatResMgr2Interface resmgr;
    constexpr int kPerThread = 200;
    std::atomic<int> taken{0};
    std::thread worker([&] {
        while (taken.load() < 2 * kPerThread) {
            resmgr.m_loadWork.Wait();
            InterfaceMessage* message = resmgr.TakeNextLoad();
            if (message == nullptr) continue;
            delete message;
            resmgr.FinishLoadWork();
            ++taken;
        }
    });
    std::vector<std::thread> producers;
    for (int t = 0; t < 2; ++t) {
        producers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                resmgr.AddToLoadQueue({NewLoad(static_cast<float>(i % 4), i % 2 == 0)});
                resmgr.AddLoadedCount(1);
            }
        });
    }
    for (int i = 0; i < 100; ++i) {
        (void)resmgr.CountLoadQueue(ZoneId{});
        (void)resmgr.GetLoadProgress();
    }
    for (std::thread& producer : producers) producer.join();
    worker.join();
    EXPECT_EQ(taken.load(), 2 * kPerThread);
    EXPECT_EQ(resmgr.CountLoadQueue(ZoneId{}), 0u);
}

}  // namespace resmgr_queues_test
