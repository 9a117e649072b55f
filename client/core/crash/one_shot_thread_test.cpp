#include "client/core/crash/one_shot_thread.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <future>

#include "client/core/crash/crash_state.h"
#include "client/core/crash/crash_testutil.h"

namespace {

struct OneShotRun {
    std::promise<std::chrono::steady_clock::time_point> started;
};

void RecordStart(void* argument) {
    static_cast<OneShotRun*>(argument)->started.set_value(std::chrono::steady_clock::now());
}

TEST(OneShotThread, DelayIsWaitedBeforeTheFunctionRuns) {
    OneShotRun run;
    auto started = run.started.get_future();
    auto* thread = new OneShotThread(true);
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(thread->Start(&RecordStart, &run, 500));
    ASSERT_EQ(started.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_GE(started.get() - before, std::chrono::milliseconds(500));
}

struct OneShotCount {
    std::atomic<int> runs{0};
    std::promise<void> done;
};

void CountRun(void* argument) {
    auto* count = static_cast<OneShotCount*>(argument);
    if (count->runs.fetch_add(1) == 0) count->done.set_value();
}

TEST(OneShotThread, SecondStartIsRefused) {
    OneShotCount count;
    auto done = count.done.get_future();
    {
        OneShotThread thread(false);
        ASSERT_TRUE(thread.Start(&CountRun, &count, 200));
        EXPECT_FALSE(thread.Start(&CountRun, &count, 0));
        // The owner destroys the object once the function has returned.
        ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(count.runs.load(), 1);
}

TEST(OneShotThread, ThreadProcRunsTheStepByHand) {
    EXPECT_EQ(OneShotThread::ThreadProc(nullptr), 0u);
    OneShotRun run;
    auto started = run.started.get_future();
    OneShotThread thread(false);
    thread.m_function = &RecordStart;
    thread.m_argument = &run;
    EXPECT_EQ(OneShotThread::ThreadProc(&thread), 0u);
    EXPECT_EQ(started.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

void TouchNullInWorker(void*) {
    volatile int* volatile p = nullptr;
    *p = 7;
}

TEST(OneShotThread, AccessViolationInTheFunctionEndsTheProcessThroughTheCrashReport) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        ResetCrashStateForTest();
        SetCrashLogFilePath(CrashTestWindowsPath(folder.File("worker.log")));
        auto* thread = new OneShotThread(true);
        thread->Start(&TouchNullInWorker, nullptr, 0);
        ::sleep(10);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
    EXPECT_EQ(ReadCrashTestFile(folder.File("worker_Crashlog.cl")).rfind("Error:Access violation", 0), 0u);
}

}  // namespace
