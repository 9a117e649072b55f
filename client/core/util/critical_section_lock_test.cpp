#include "client/core/util/critical_section_lock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/win/time.h"

TEST(CriticalSectionLock, RecursiveEnterKeepsOwnerUntilLastLeave) {
    CriticalSectionLock lock;
    EXPECT_EQ(lock.Owner(), 0u);
    lock.Enter();
    lock.Enter();
    lock.Leave();
    EXPECT_EQ(lock.Owner(), win::GetCurrentThreadId());
    EXPECT_EQ(lock.Count(), 1u);
    lock.Leave();
    EXPECT_EQ(lock.Owner(), 0u);
    EXPECT_EQ(lock.Count(), 0u);
}

TEST(CriticalSectionLock, ExcludesOtherThreads) {
    CriticalSectionLock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                lock.Enter();
                lock.Enter();  // nested, as callers that re-enter their own lock do
                ++counter;
                lock.Leave();
                lock.Leave();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, 40000);
    EXPECT_EQ(lock.Owner(), 0u);
}
