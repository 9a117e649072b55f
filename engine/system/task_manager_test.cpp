#include "engine/system/task_manager.h"

#include "engine/engine_testutil.h"
#include "engine/system/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

std::mutex g_kOrderMutex;
std::vector<int> g_kOrder;

class RecordingTask : public NiTask {
public:
    explicit RecordingTask(int iId, bool bReady = true) : m_iId(iId), m_bReady(bReady) {}
    void DoTask() override {
        if (m_pbGate) {
            while (!m_pbGate->load()) {
            }
        }
        std::lock_guard<std::mutex> kLock(g_kOrderMutex);
        g_kOrder.push_back(m_iId);
        ++m_iRuns;
    }
    bool IsReady() override { return m_bReady; }
    void OnDropped() override {
        ++m_iDropped;
        if (m_pbOpenOnDrop) {
            m_pbOpenOnDrop->store(true);
        }
    }

    int m_iId;
    bool m_bReady;
    std::atomic<int> m_iRuns{0};
    std::atomic<int> m_iDropped{0};
    std::atomic<bool>* m_pbGate = nullptr;
    std::atomic<bool>* m_pbOpenOnDrop = nullptr;
};
using RecordingTaskPtr = NiRefPtr<RecordingTask>;

class TaskManagerTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        g_kOrder.clear();
    }
};

TEST_F(TaskManagerTest, QueueDoublesAndKeepsOrder) {
    NiTaskQueue kQueue(2);
    EXPECT_EQ(kQueue.GetCount(), 0u);
    RecordingTaskPtr aspTasks[5] = {new RecordingTask(0), new RecordingTask(1), new RecordingTask(2),
                                    new RecordingTask(3), new RecordingTask(4)};
    kQueue.Push(aspTasks[0]);
    kQueue.Push(aspTasks[1]);
    EXPECT_EQ(kQueue.GetCount(), 2u);
    EXPECT_EQ(kQueue.GetCapacity(), 2u);
    kQueue.Push(aspTasks[2]);
    EXPECT_EQ(kQueue.GetCapacity(), 4u);
    EXPECT_EQ(kQueue.GetCount(), 3u);
    EXPECT_EQ(kQueue.Peek(0), aspTasks[0].Get());
    EXPECT_EQ(kQueue.Peek(1), aspTasks[1].Get());
    // Wrap around, then drain in order.
    EXPECT_EQ(kQueue.Pop(), aspTasks[0].Get());
    kQueue.Push(aspTasks[3]);
    kQueue.Push(aspTasks[4]);
    EXPECT_EQ(kQueue.GetCount(), 4u);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(kQueue.Pop(), aspTasks[i].Get());
    }
    EXPECT_EQ(kQueue.GetCount(), 0u);
    EXPECT_EQ(kQueue.Pop(), nullptr);
}

TEST_F(TaskManagerTest, QueueLimitKeepsTheReserveSlot) {
    NiRefPtr<NiParallelUpdateTaskManager> spManager = new NiParallelUpdateTaskManager(4, 2);
    std::vector<RecordingTaskPtr> kTasks;
    for (int i = 0; i < 5; ++i) {
        kTasks.push_back(new RecordingTask(i));
    }
    EXPECT_TRUE(spManager->AddTask(kTasks[0], NiTaskManager::LOW));
    EXPECT_TRUE(spManager->AddTask(kTasks[1], NiTaskManager::LOW));
    EXPECT_TRUE(spManager->AddTask(kTasks[2], NiTaskManager::LOW));
    EXPECT_FALSE(spManager->AddTask(kTasks[3], NiTaskManager::LOW));
    EXPECT_EQ(kTasks[3]->GetStatus(), NiTask::IDLE);
    EXPECT_TRUE(spManager->AddTaskEx(true, kTasks[3], NiTaskManager::LOW));
    EXPECT_FALSE(spManager->AddTaskEx(true, kTasks[4], NiTaskManager::LOW));
    EXPECT_EQ(spManager->GetQueueCount(NiTaskManager::LOW), 4u);
    EXPECT_EQ(spManager->GetQueueCapacity(NiTaskManager::LOW), 4u);
    EXPECT_EQ(kTasks[0]->GetStatus(), NiTask::QUEUED);
    EXPECT_EQ(spManager->GetSemaphoreCount(), 4);
    EXPECT_FALSE(spManager->AddTask(kTasks[4], 7));
}

TEST_F(TaskManagerTest, HigherPrioritiesRunFirst) {
    NiRefPtr<NiTaskManager> spManager = new NiTaskManager(16, 2);
    RecordingTaskPtr spLow = new RecordingTask(0);
    RecordingTaskPtr spHigh = new RecordingTask(3);
    RecordingTaskPtr spMid = new RecordingTask(2);
    spManager->AddTask(spLow, NiTaskManager::LOWEST);
    spManager->AddTask(spHigh, NiTaskManager::HIGH);
    spManager->AddTask(spMid, NiTaskManager::MEDIUM);
    EXPECT_EQ(spManager->Start(), NiTaskManager::IDLE);
    EXPECT_EQ(g_kOrder, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(spHigh->GetStatus(), NiTask::RUNNING);
}

TEST_F(TaskManagerTest, BaseKeepsTasksThatAreNotReady) {
    NiRefPtr<NiTaskManager> spManager = new NiTaskManager(16, 2);
    RecordingTaskPtr spWaiting = new RecordingTask(1, false);
    spManager->AddTask(spWaiting, NiTaskManager::LOW);
    EXPECT_FALSE(spManager->DoTask(NiTaskManager::LOW));
    EXPECT_EQ(spManager->GetQueueCount(NiTaskManager::LOW), 1u);
    spManager->Start();
    EXPECT_EQ(spWaiting->m_iRuns.load(), 0);
    // Dropping works only while stopping.
    EXPECT_FALSE(spManager->RemoveAllTasks());
    EXPECT_EQ(spManager->Stop(), NiTaskManager::IDLE);
}

TEST_F(TaskManagerTest, ParallelWorkerRunsSubmittedTasks) {
    NiRefPtr<NiParallelUpdateTaskManager> spManager = new NiParallelUpdateTaskManager(64, 4);
    EXPECT_EQ(spManager->Start(), NiTaskManager::RUNNING);
    NiThread* pkWorker = spManager->GetWorker();
    ASSERT_NE(pkWorker, nullptr);
    EXPECT_STREQ(pkWorker->GetName(), "NiParallelUpdateTaskManager");
    EXPECT_EQ(spManager->Start(), NiTaskManager::RUNNING);
    EXPECT_EQ(spManager->GetWorker(), pkWorker);

    std::vector<RecordingTaskPtr> kTasks;
    for (int i = 0; i < 20; ++i) {
        kTasks.push_back(new RecordingTask(i));
        ASSERT_TRUE(spManager->AddTask(kTasks.back(), static_cast<std::uint32_t>(i % 4)));
    }
    for (auto& sp : kTasks) {
        while (sp->m_iRuns.load() == 0) {
        }
    }
    EXPECT_EQ(spManager->Stop(), 0u);
    EXPECT_EQ(pkWorker->GetStatus(), NiThread::COMPLETE);
}

TEST_F(TaskManagerTest, StopDropsQueuedTasksAndWaitsForTheWorker) {
    NiRefPtr<NiParallelUpdateTaskManager> spManager = new NiParallelUpdateTaskManager(64, 4);
    spManager->Start();
    std::atomic<bool> bGate{false};
    RecordingTaskPtr spBusy = new RecordingTask(0);
    spBusy->m_pbGate = &bGate;
    ASSERT_TRUE(spManager->AddTask(spBusy, NiTaskManager::HIGH));
    while (spBusy->GetStatus() != NiTask::RUNNING) {
    }
    // The worker is busy: these stay queued until Stop drops them.
    RecordingTaskPtr spA = new RecordingTask(1), spB = new RecordingTask(2);
    spB->m_pbOpenOnDrop = &bGate;
    ASSERT_TRUE(spManager->AddTask(spA, NiTaskManager::HIGH));
    ASSERT_TRUE(spManager->AddTask(spB, NiTaskManager::LOWEST));
    EXPECT_EQ(spManager->Stop(), 0u);
    EXPECT_EQ(spA->m_iDropped.load(), 1);
    EXPECT_EQ(spB->m_iDropped.load(), 1);
    EXPECT_EQ(spA->GetStatus(), NiTask::DROPPED);
    EXPECT_EQ(spA->m_iRuns.load(), 0);
    EXPECT_EQ(spBusy->m_iRuns.load(), 1);
    EXPECT_EQ(spManager->GetWorker()->GetStatus(), NiThread::COMPLETE);
}

TEST_F(TaskManagerTest, ManagerCanRestartAfterStop) {
    NiRefPtr<NiParallelUpdateTaskManager> spManager = new NiParallelUpdateTaskManager(8, 2);
    for (int iRun = 0; iRun < 3; ++iRun) {
        EXPECT_EQ(spManager->Start(), NiTaskManager::RUNNING);
        RecordingTaskPtr sp = new RecordingTask(iRun);
        ASSERT_TRUE(spManager->AddTask(sp, NiTaskManager::MEDIUM));
        while (sp->m_iRuns.load() == 0) {
        }
        spManager->Stop();
    }
}

TEST_F(TaskManagerTest, DestroyingARunningManagerStopsIt) {
    NiRefPtr<NiParallelUpdateTaskManager> spManager = new NiParallelUpdateTaskManager(8, 2);
    spManager->Start();
    spManager = nullptr;
}

}  // namespace
