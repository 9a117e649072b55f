#include "client/core/util/high_res_timer.h"

#include <gtest/gtest.h>

#include "platform/win/time.h"

namespace {

constexpr std::int64_t kTimerTicksPerMs = win::kPerformanceFrequency / 1000;

TEST(HighResTimer, RunsFromConstruction) {
    win::ManualPerformanceCounter counter(1'000 * kTimerTicksPerMs);
    HighResTimer timer;
    counter.AdvanceMilliseconds(125);
    EXPECT_EQ(timer.ElapsedMilliseconds(), 125u);
    EXPECT_DOUBLE_EQ(timer.ElapsedSeconds(), 0.125);
}

TEST(HighResTimer, StoppedReadingStaysFrozen) {
    win::ManualPerformanceCounter counter(1'000 * kTimerTicksPerMs);
    HighResTimer timer;
    counter.AdvanceMilliseconds(250);
    timer.Stop();
    for (int i = 0; i < 3; ++i) {
        counter.AdvanceMilliseconds(1'000);
        EXPECT_EQ(timer.ElapsedMilliseconds(), 250u);
        EXPECT_DOUBLE_EQ(timer.ElapsedSeconds(), 0.25);
    }
}

TEST(HighResTimer, ResetWithoutStartMeasuresFromTheCounterOrigin) {
    win::ManualPerformanceCounter counter(0);
    HighResTimer timer;
    counter.AdvanceMilliseconds(7'000);
    timer.Stop();
    timer.Reset();  // also ends the stop
    counter.AdvanceMilliseconds(500);
    EXPECT_EQ(timer.ElapsedMilliseconds(), 7'500u);
}

TEST(HighResTimer, StartAfterStopRunsAgain) {
    win::ManualPerformanceCounter counter(0);
    HighResTimer timer;
    counter.AdvanceMilliseconds(100);
    timer.Stop();
    counter.AdvanceMilliseconds(100);
    timer.Start();
    counter.AdvanceMilliseconds(30);
    EXPECT_EQ(timer.ElapsedMilliseconds(), 30u);
}

TEST(HighResTimer, MillisecondsAreTruncatedAndNeverNegative) {
    win::ManualPerformanceCounter counter(10'000 * kTimerTicksPerMs);
    HighResTimer timer;
    counter.Advance(2 * kTimerTicksPerMs - 1);
    EXPECT_EQ(timer.ElapsedMilliseconds(), 1u);

    counter.Set(0);  // a counter set back lies before the start
    EXPECT_EQ(timer.ElapsedMilliseconds(), 0u);
    EXPECT_LT(timer.ElapsedSeconds(), 0.0);
}

}  // namespace
