#include "BKR/Source/Foundation/operations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/win/processor_count.h"

namespace Orvo {
namespace {

class Work : public Operation {
public:
    explicit Work(OperationManager* manager, std::atomic<int>* runs = nullptr, Event* gate = nullptr)
        : Operation(manager), runs_(runs), gate_(gate) {}
    void Execute() override {
        if (gate_ != nullptr) gate_->Wait();
        if (runs_ != nullptr) ++*runs_;
        ++executed;
        thread = std::this_thread::get_id();
    }
    std::atomic<int> executed{0};
    std::thread::id thread;

private:
    std::atomic<int>* runs_;
    Event* gate_;
};

// A manager whose workers cannot start: operations run only from the system
// updater's Update or from a queue's Wait.
RefPointer<OperationManager> ManagerWithoutWorkers() {
    RefPointer<OperationManager> manager(new OperationManager());
    Thread::SetLaunchRefusedForTesting(true);
    manager->Initialize();
    Thread::SetLaunchRefusedForTesting(false);
    return manager;
}

TEST(OperationManagerTest, WorkerCountFollowsTheProcessors) {
    struct Case {
        std::uint32_t processors;
        std::size_t workers;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{4, 3}}) {
        win::SetProcessorCountOverride(c.processors);
        RefPointer<OperationManager> manager(new OperationManager());
        manager->Initialize();
        EXPECT_EQ(manager->WorkerCount(), c.workers) << c.processors;
        EXPECT_FALSE(manager->UsesFallback());
        manager->Initialize();  // once only
        EXPECT_EQ(manager->WorkerCount(), c.workers);
        manager->Shutdown();
        EXPECT_EQ(manager->WorkerCount(), 0u);
    }
    win::SetProcessorCountOverride(0);
}

TEST(OperationManagerTest, WorkerRunsQueuedOperations) {
    win::SetProcessorCountOverride(2);
    RefPointer<OperationManager> manager(new OperationManager());
    std::atomic<int> runs{0};
    {
        OperationQueue queue(manager.Get());
        EXPECT_EQ(manager->WorkerCount(), 1u);
        for (int i = 0; i < 50; ++i) queue.Add(new Work(manager.Get(), &runs));
        queue.Wait();
        EXPECT_EQ(runs, 50);
        EXPECT_EQ(queue.Size(), 0u);
        OperationQueue empty(manager.Get());
        empty.Wait();  // returns at once
    }
    win::SetProcessorCountOverride(0);
    manager->Shutdown();
}

TEST(OperationManagerTest, FallbackRunsOnlyFromUpdateOrWait) {
    RefPointer<OperationManager> manager = ManagerWithoutWorkers();
    ASSERT_TRUE(manager->UsesFallback());
    EXPECT_EQ(manager->WorkerCount(), 0u);
    RefPointer<Work> first(new Work(manager.Get()));
    RefPointer<Work> second(new Work(manager.Get()));
    RefPointer<OperationQueue> queue(new OperationQueue(manager.Get()));
    queue->Add(first.Get());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(first->executed, 0);
    Updater::SystemInstance()->Update();  // attaches the fallback and runs it once
    EXPECT_EQ(first->executed, 1);
    EXPECT_EQ(first->thread, std::this_thread::get_id());
    queue->Add(second.Get());
    queue->Wait();
    EXPECT_EQ(second->executed, 1);
    queue = nullptr;
    manager->Shutdown();
}

TEST(OperationManagerTest, CancelledOperationNeverRunsAndFreesItsDependents) {
    RefPointer<OperationManager> manager = ManagerWithoutWorkers();
    RefPointer<Work> cancelled(new Work(manager.Get()));
    RefPointer<Work> dependent(new Work(manager.Get()));
    dependent->AddPrerequisite(cancelled.Get());
    {
        OperationQueue queue(manager.Get());
        queue.Add(dependent.Get());
        queue.Add(cancelled.Get());
        cancelled->Cancel();
        queue.Wait();
    }
    EXPECT_EQ(cancelled->executed, 0);
    EXPECT_EQ(dependent->executed, 1);
    EXPECT_TRUE(dependent->IsDone());
    EXPECT_EQ(manager->PendingCount(), 0u);
    manager->Shutdown();
}

TEST(OperationManagerTest, PrerequisitesRunFirst) {
    RefPointer<OperationManager> manager = ManagerWithoutWorkers();
    RefPointer<Work> first(new Work(manager.Get()));
    RefPointer<Work> later(new Work(manager.Get()));
    later->AddPrerequisite(first.Get());
    OperationQueue blocked(manager.Get());
    blocked.Add(later.Get());
    manager->ProcessPending();
    EXPECT_EQ(later->executed, 0);  // its prerequisite is not even queued
    OperationQueue other(manager.Get());
    other.Add(first.Get());
    manager->ProcessPending();
    EXPECT_EQ(first->executed, 1);
    EXPECT_EQ(later->executed, 1);
    manager->Shutdown();
}

TEST(OperationManagerTest, ShutdownDropsPendingWorkUnrun) {
    RefPointer<OperationManager> manager = ManagerWithoutWorkers();
    RefPointer<Work> dropped(new Work(manager.Get()));
    {
        OperationQueue queue(manager.Get());
        queue.Add(dropped.Get());
        EXPECT_EQ(manager->PendingCount(), 1u);
        manager->Shutdown();
        EXPECT_EQ(manager->PendingCount(), 0u);
        queue.Wait();
        EXPECT_EQ(queue.Size(), 0u);
    }
    EXPECT_EQ(dropped->executed, 0);
    EXPECT_TRUE(dropped->IsCancelled());
}

TEST(OperationManagerTest, ThreadsWaitingOnTwoQueuesBothReturn) {
    RefPointer<OperationManager> manager = ManagerWithoutWorkers();
    RefPointer<Work> gateKeeper(new Work(manager.Get()));
    RefPointer<Work> one(new Work(manager.Get()));
    RefPointer<Work> two(new Work(manager.Get()));
    one->AddPrerequisite(gateKeeper.Get());
    two->AddPrerequisite(gateKeeper.Get());
    auto waitOn = [&](Work* work) {
        OperationQueue queue(manager.Get());
        queue.Add(work);
        queue.Wait();
    };
    auto first = std::async(std::launch::async, waitOn, one.Get());
    auto second = std::async(std::launch::async, waitOn, two.Get());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // both are waiting now
    {
        OperationQueue queue(manager.Get());
        queue.Add(gateKeeper.Get());
        queue.Wait();  // runs the gate keeper here, which frees both
    }
    // One change wakes every waiter: both return well within a wait slice.
    EXPECT_EQ(first.wait_for(std::chrono::milliseconds(900)), std::future_status::ready);
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(900)), std::future_status::ready);
    first.get();
    second.get();
    EXPECT_EQ(one->executed, 1);
    EXPECT_EQ(two->executed, 1);
    manager->Shutdown();
}

TEST(OperationManagerTest, WorkersAndWaitersRaceOverOneQueue) {
    win::SetProcessorCountOverride(4);
    RefPointer<OperationManager> manager(new OperationManager());
    std::atomic<int> runs{0};
    {
        OperationQueue queue(manager.Get());
        for (int i = 0; i < 200; ++i) queue.Add(new Work(manager.Get(), &runs));
    }
    EXPECT_EQ(runs, 200);
    win::SetProcessorCountOverride(0);
    manager->Shutdown();
}

TEST(OperationManagerTest, ProcessInstanceIsShared) {
    EXPECT_EQ(OperationManager::Instance(), OperationManager::Instance());
}

}  // namespace
}  // namespace Orvo

namespace Orvo {
namespace {

TEST(OperationManagerTest, ThreadsMakingQueuesAtOnceStartOneWorkerSet) {
    win::SetProcessorCountOverride(3);
    RefPointer<OperationManager> manager(new OperationManager());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&manager] { OperationQueue queue(manager.Get()); });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(manager->WorkerCount(), 2u);
    win::SetProcessorCountOverride(0);
    manager->Shutdown();
}

}  // namespace
}  // namespace Orvo
