// Timed tasks handed to the game-object interface through the interface
// manager (requests 5022 and 5023) and run by its frame update.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_5000.h"
#include "objects/timed_task_probe_testutil.h"
#include "objects/zat_gameobj_interface.h"

namespace {

constexpr float kTimerTestFrameSeconds = 0.016f;

class GameObjTimerRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(gameObjects.get()));
    }
    void TearDown() override {
        if (ZatInterfaceManager::Get()->GetInterface(ZAT_MAIN_INTERFACE_GAMEOBJ) == gameObjects.get())
            ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
    }

    static bool Schedule(TimedTask* task, float seconds) {
        ScheduleTimedTaskRequest request;
        request.m_task = task;
        request.m_delay = seconds;
        return ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
    }

    static void Frame(std::uint32_t gameTimeMs, float dt = kTimerTestFrameSeconds) {
        ZatInterfaceManager::Get()->Run(gameTimeMs, dt);
    }

    // Declared before the interface: the tasks it destroys write into it.
    TaskJournal journal;
    std::unique_ptr<ZatGameObjInterface> gameObjects = std::make_unique<ZatGameObjInterface>();
};

TEST_F(GameObjTimerRequestsTest, HandedOverTaskRunsAfterItsDelay) {
    Frame(10000);
    EXPECT_TRUE(Schedule(new ProbeTask(journal, "A"), 1.5f));
    Frame(11499);
    EXPECT_TRUE(journal.events.empty());
    Frame(11500, 0.0f);  // paused: due tasks wait
    EXPECT_TRUE(journal.events.empty());
    Frame(11500);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"run A", "~A"}));
}

TEST_F(GameObjTimerRequestsTest, PostedHandOverIsTakenInTheNextUnpausedFrame) {
    Frame(0);
    auto* request = new ScheduleTimedTaskRequest();
    request->m_task = new ProbeTask(journal, "notice");
    request->m_delay = 1.5f;
    ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_GAMEOBJ, 1.0f, request);
    Frame(100, 0.0f);  // paused: the request waits in the queue
    EXPECT_EQ(gameObjects->GetTimedTaskScheduler().WaitingCount(), 0u);
    Frame(200);
    EXPECT_EQ(gameObjects->GetTimedTaskScheduler().WaitingCount(), 1u);
    EXPECT_TRUE(gameObjects->m_queue.Empty());
    // Taken before the queue's clock moves on: the delay counts from the
    // queue's previous run (game time 0).
    Frame(1499);
    EXPECT_TRUE(journal.events.empty());
    Frame(1500);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"run notice", "~notice"}));
}

TEST_F(GameObjTimerRequestsTest, RequestsPostedWhileDrainingWaitForTheNextFrame) {
    Frame(0);
    struct Reposter : ZatGameObjInterface {
        bool HandleMessage(InterfaceMessage* message) override {
            ++handled;
            if (handled == 1) PostMessage(1.0f, new GetLocalCharacterIDRequest());
            return ZatGameObjInterface::HandleMessage(message);
        }
        int handled = 0;
    } reposter;
    reposter.PostMessage(1.0f, new GetLocalCharacterIDRequest());
    reposter.Run(10, kTimerTestFrameSeconds);
    EXPECT_EQ(reposter.handled, 1);
    EXPECT_EQ(reposter.m_queue.Size(), 1u);
    reposter.Run(20, kTimerTestFrameSeconds);
    EXPECT_EQ(reposter.handled, 2);
    EXPECT_TRUE(reposter.m_queue.Empty());
}

TEST_F(GameObjTimerRequestsTest, NullTaskIsLoggedAndIgnored) {
    LoggerCapture log;
    EXPECT_TRUE(Schedule(nullptr, 1.0f));
    EXPECT_EQ(gameObjects->GetTimedTaskScheduler().WaitingCount(), 0u);
    EXPECT_TRUE(log.Contains("without a task"));
}

TEST_F(GameObjTimerRequestsTest, CountdownHandsItselfOverAgainThroughTheInterface) {
    // Shows 3, 2, 1, 0 one second apart, then is finished.
    auto* countdown = new ProbeTask(journal, "count", 7, "startRace");
    std::vector<int> shown;
    int count = 3;
    countdown->m_onRun = [&](ProbeTask& self) -> std::uint32_t {
        shown.push_back(--count);
        if (count > 0) {
            EXPECT_TRUE(Schedule(&self, 1.0f));
            return 0;
        }
        return 1;
    };
    Frame(0);
    ASSERT_TRUE(Schedule(countdown, 1.0f));
    for (std::uint32_t t = 500; t <= 5000; t += 500) Frame(t);
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(journal.Count("~", "count"), 1);
    EXPECT_EQ(gameObjects->GetTimedTaskScheduler().WaitingCount(), 0u);
}

TEST_F(GameObjTimerRequestsTest, CancelRequestStopsTheOwnersTask) {
    Frame(0);
    ASSERT_TRUE(Schedule(new ProbeTask(journal, "wrongWay", 7, "wrongWay"), 1.0f));
    ASSERT_TRUE(Schedule(new ProbeTask(journal, "smash1", 7, "SpecialDeathSmashTimer", 2), 1.0f));
    ASSERT_TRUE(Schedule(new ProbeTask(journal, "smash2", 7, "otherSmash", 2), 1.0f));
    GameObjMessage5023 cancelWrongWay(7, "wrongWay", 0);
    EXPECT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &cancelWrongWay));
    GameObjMessage5023 cancelSmashes(7, "", 2);
    EXPECT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &cancelSmashes));
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"cancel wrongWay", "cancel smash1", "cancel smash2"}));
    Frame(1000);
    for (const char* label : {"wrongWay", "smash1", "smash2"}) {
        EXPECT_EQ(journal.Count("run", label), 0) << label;
        EXPECT_EQ(journal.Count("~", label), 1) << label;
    }
}

TEST_F(GameObjTimerRequestsTest, OtherRequestsAreNotTheTimersBusiness) {
    GetLocalCharacterIDRequest other;
    EXPECT_FALSE(gameObjects->HandleTimerRequest(&other));
}

TEST_F(GameObjTimerRequestsTest, DestroyingTheInterfaceFreesTheWaitingTasks) {
    Frame(0);
    ASSERT_TRUE(Schedule(new ProbeTask(journal, "A"), 1.0f));
    ASSERT_TRUE(Schedule(new ProbeTask(journal, "B", 7, "b"), 60.0f));
    ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
    gameObjects.reset();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"~A", "~B"}));
}

}  // namespace
