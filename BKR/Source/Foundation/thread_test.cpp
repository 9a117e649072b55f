#include "BKR/Source/Foundation/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "BKR/Source/Foundation/event.h"
#include "platform/win/priority.h"
#include "platform/win/time.h"

namespace Orvo {
namespace {

class MortalObject : public virtual Object {
public:
    explicit MortalObject(std::atomic<int>* deaths) : deaths_(deaths) {}
    ~MortalObject() override { ++*deaths_; }

private:
    std::atomic<int>* deaths_;
};

// Records what its thread saw.
class ProbeThread : public Thread {
public:
    void OnStart() override { startedOnSelf = GetCurrent() == this; }
    bool Run() override {
        priority = win::GetThreadPriority(win::GetCurrentThread());
        KeepForThread(new MortalObject(&deaths));
        release.Wait();
        if (throwInRun) throw std::runtime_error("from a thread body");
        return true;
    }
    void OnFinish() override { finished = true; }

    Event release{true};
    bool throwInRun = false;
    std::atomic<bool> startedOnSelf{false};
    std::atomic<bool> finished{false};
    std::atomic<int> priority{-99};
    std::atomic<int> deaths{0};
};

TEST(ThreadTest, LaunchRunsOnceAndASecondLaunchFails) {
    ProbeThread thread;
    ASSERT_TRUE(thread.Launch(100));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_NE(thread.ThreadId(), 0u);
    EXPECT_FALSE(thread.Launch(0));  // running
    thread.release.Set();
    ASSERT_TRUE(thread.Join());
    EXPECT_FALSE(thread.Launch(0));  // finished: the handle is kept
    EXPECT_TRUE(thread.startedOnSelf);
    EXPECT_TRUE(thread.finished);
    EXPECT_TRUE(thread.Result());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.priority, 15);
    EXPECT_EQ(thread.deaths, 1);  // its objects were released at the end
    EXPECT_EQ(Thread::GetCurrent(), nullptr);
}

TEST(ThreadTest, ExceptionInAThreadBodyIsCaught) {
    ProbeThread thread;
    thread.throwInRun = true;
    ASSERT_TRUE(thread.Launch(0));
    thread.release.Set();
    thread.Join();
    EXPECT_FALSE(thread.Result());
    EXPECT_FALSE(thread.finished);
}

TEST(ThreadTest, DestroyingARunningThreadJoinsIt) {
    std::atomic<bool> ran{false};
    class Quick : public Thread {
    public:
        explicit Quick(std::atomic<bool>* flag) : flag_(flag) {}
        // A subclass joins before its own part goes; the base joins as a last resort.
        ~Quick() override { Join(); }
        bool Run() override {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            *flag_ = true;
            return true;
        }
        std::atomic<bool>* flag_;
    };
    {
        Quick quick(&ran);
        ASSERT_TRUE(quick.Launch(0));
    }
    EXPECT_TRUE(ran);
}

TEST(ThreadTest, AttachAndDetachOnlyFromTheAttachedThread) {
    BKThread thread;
    ASSERT_TRUE(thread.AttachCurrentThread());
    EXPECT_EQ(Thread::GetCurrent(), &thread);
    EXPECT_TRUE(thread.IsAttached());
    EXPECT_EQ(thread.ThreadId(), win::GetCurrentThreadId());
    BKThread second;
    EXPECT_FALSE(second.AttachCurrentThread());  // this thread has one already
    EXPECT_FALSE(thread.Launch(0));
    bool detachedElsewhere = true;
    std::thread other([&] { detachedElsewhere = thread.DetachCurrentThread(); });
    other.join();
    EXPECT_FALSE(detachedElsewhere);
    EXPECT_TRUE(thread.IsAttached());
    std::atomic<int> deaths{0};
    thread.KeepForThread(new MortalObject(&deaths));
    Thread::ReleaseCurrentThreadObjects();
    EXPECT_EQ(deaths, 1);
    thread.KeepForThread(new MortalObject(&deaths));
    EXPECT_TRUE(thread.DetachCurrentThread());
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(Thread::GetCurrent(), nullptr);
    EXPECT_FALSE(thread.DetachCurrentThread());
    EXPECT_TRUE(thread.AttachCurrentThread());  // idle again
    EXPECT_TRUE(thread.DetachCurrentThread());
}

TEST(ThreadTest, PriorityTable) {
    struct Case {
        int priority;
        int system;
    };
    for (const Case& c : {Case{-128, -15}, Case{-101, -15}, Case{-100, -2}, Case{-61, -2}, Case{-60, -1},
                          Case{-21, -1}, Case{-20, 0}, Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{59, 1},
                          Case{60, 2}, Case{99, 2}, Case{100, 15}, Case{127, 15}}) {
        EXPECT_EQ(Thread::MapPriority(static_cast<std::int8_t>(c.priority)), c.system) << c.priority;
    }
}

TEST(ThreadTest, RefusedLaunchReportsFalse) {
    Thread::SetLaunchRefusedForTesting(true);
    Thread thread;
    EXPECT_FALSE(thread.Launch(0));
    Thread::SetLaunchRefusedForTesting(false);
    EXPECT_TRUE(thread.Launch(0));
    thread.Join();
}

TEST(EventTest, ThreadSignalBeforeTheWaitIsKept) {
    Event automatic;
    automatic.Set();
    EXPECT_TRUE(automatic.Wait(0));
    EXPECT_FALSE(automatic.Wait(0));  // taken by the first wait
    Event manual(true);
    manual.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(1));
    std::thread setter([&] { automatic.Set(); });
    EXPECT_TRUE(automatic.Wait());
    setter.join();
}

}  // namespace
}  // namespace Orvo
