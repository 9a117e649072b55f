#include "platform/win/time.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(WinTime, NullPointersFailAndStoreNothing) {
    EXPECT_FALSE(win::QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(win::QueryPerformanceFrequency(nullptr));
}

TEST(WinTime, RealCounterRunsAtTheDocumentedFrequency) {
    std::int64_t frequency = 0;
    ASSERT_TRUE(win::QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency, 10'000'000);

    std::int64_t first = 0;
    std::int64_t second = 0;
    ASSERT_TRUE(win::QueryPerformanceCounter(&first));
    ASSERT_TRUE(win::QueryPerformanceCounter(&second));
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
}

TEST(WinTime, ManualCounterDrivesCounterAndTickCountUntilDestroyed) {
    {
        win::ManualPerformanceCounter counter(123);
        std::int64_t count = 0;
        ASSERT_TRUE(win::QueryPerformanceCounter(&count));
        EXPECT_EQ(count, 123);

        counter.Set(0);
        counter.AdvanceMilliseconds(1500);
        ASSERT_TRUE(win::QueryPerformanceCounter(&count));
        EXPECT_EQ(count, 15'000'000);
        EXPECT_EQ(win::GetTickCount(), 1500u);

        // The tick count is 32 bits of milliseconds and wraps like the original.
        counter.Set((std::int64_t{1} << 32) * 10'000 + 5 * 10'000);
        EXPECT_EQ(win::GetTickCount(), 5u);
    }
    std::int64_t count = 0;
    ASSERT_TRUE(win::QueryPerformanceCounter(&count));
    EXPECT_NE(count, (std::int64_t{1} << 32) * 10'000 + 5 * 10'000);
    EXPECT_GT(count, 0);
}

TEST(WinTime, OverrideFunctionIsUsedAndEmptyFunctionRestoresTheClock) {
    win::SetPerformanceCounterOverride([] { return std::int64_t{-7}; });
    std::int64_t count = 0;
    ASSERT_TRUE(win::QueryPerformanceCounter(&count));
    EXPECT_EQ(count, -7);
    win::SetPerformanceCounterOverride(nullptr);
    ASSERT_TRUE(win::QueryPerformanceCounter(&count));
    EXPECT_GT(count, 0);
}

TEST(WinTime, ThreadIdsAreNonZeroAndDifferPerThread) {
    const std::uint32_t mine = win::GetCurrentThreadId();
    std::uint32_t other = 0;
    std::thread([&] { other = win::GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(other, 0u);
    EXPECT_NE(mine, other);
    EXPECT_EQ(win::GetCurrentThreadId(), mine);
}

TEST(WinTime, SleepZeroAndSwitchToThreadReturn) {
    win::Sleep(0);
    EXPECT_TRUE(win::SwitchToThread());
}

}  // namespace
