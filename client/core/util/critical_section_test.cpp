#include "client/core/util/critical_section.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(CriticalSection, ReentrantForItsHolderExclusiveForOthers) {
    CriticalSection lock;
    std::atomic<bool> otherEntered{false};
    int shared = 0;

    lock.Enter();
    lock.Enter();
    std::thread other([&] {
        lock.Enter();
        otherEntered = true;
        shared += 1;
        lock.Leave();
    });
    shared = 41;  // written while held: the other thread cannot be inside yet
    lock.Leave();
    EXPECT_FALSE(otherEntered.load());
    lock.Leave();
    other.join();
    EXPECT_TRUE(otherEntered.load());
    EXPECT_EQ(shared, 42);
}

TEST(CriticalSection, EnterAndLeaveAfterDeleteDoNothing) {
    CriticalSection lock;
    lock.Delete();
    lock.Enter();
    lock.Leave();
    lock.Delete();
}

}  // namespace
