#include "client/core/game_clock.h"

#include <ctime>

#include <gtest/gtest.h>

#include "client/core/util/high_res_timer.h"
#include "platform/win/time.h"

namespace {

constexpr std::int64_t kTicksPerMs = win::kPerformanceFrequency / 1000;

// Every clock in these tests runs on a counter driven by hand, starting at
// an arbitrary origin.
class GameClockTest : public ::testing::Test {
protected:
    win::ManualPerformanceCounter counter{5'000 * kTicksPerMs};
};

TEST_F(GameClockTest, GameTimeIsZeroRightAfterConstruction) {
    GameClock clock;
    counter.AdvanceMilliseconds(750);
    EXPECT_EQ(clock.GetTimeMs(), 0);
    EXPECT_EQ(clock.GetTime(), 0.0f);
    clock.UpdateGameTime();
    EXPECT_EQ(clock.GetTimeMs(), 750);
    EXPECT_FLOAT_EQ(clock.GetTime(), 0.75f);
}

TEST_F(GameClockTest, NestedStartOnlyTheOutermostPairMeasures) {
    GameClock clock;
    clock.StartSlot(0);
    counter.AdvanceMilliseconds(100);
    clock.StartSlot(0);
    counter.AdvanceMilliseconds(50);
    clock.StopSlot(0);
    EXPECT_EQ(clock.GetElapsed(0), 0.0f);  // inner stop: only the count changes
    counter.AdvanceMilliseconds(25);
    clock.StopSlot(0);
    EXPECT_NEAR(clock.GetElapsed(0), 0.175f, 1e-6f);
}

TEST_F(GameClockTest, StopWithoutStartMeasuresFromTheLastStartAndKeepsCountAtZero) {
    GameClock clock;
    clock.StartSlot(3);
    counter.AdvanceMilliseconds(300);
    clock.StopSlot(3);
    EXPECT_NEAR(clock.GetElapsed(3), 0.3f, 1e-6f);

    counter.AdvanceMilliseconds(200);
    clock.StopSlot(3);  // nothing open
    EXPECT_NEAR(clock.GetElapsed(3), 0.5f, 1e-6f);

    // The count stayed at 0: the next start is an outermost one again.
    clock.StartSlot(3);
    counter.AdvanceMilliseconds(10);
    clock.StopSlot(3);
    EXPECT_NEAR(clock.GetElapsed(3), 0.01f, 1e-6f);
}

TEST_F(GameClockTest, StopOnANeverStartedSlotMeasuresFromCounterZero) {
    GameClock clock;
    clock.StopSlot(5);
    EXPECT_NEAR(clock.GetElapsed(5), 5.0f, 1e-5f);
}

TEST_F(GameClockTest, SlotsOutsideTheRangeAreIgnored) {
    GameClock clock;
    clock.StartSlot(GameClock::kSlotCount);
    clock.StopSlot(GameClock::kSlotCount);
    clock.StopSlot(0xFFFFFFFFu);
    EXPECT_EQ(clock.GetElapsed(GameClock::kSlotCount), 0.0f);
}

TEST_F(GameClockTest, GameTimeJumpsForwardAfterAPause) {
    GameClock clock;
    counter.AdvanceMilliseconds(4'000);
    clock.UpdateGameTime();
    EXPECT_EQ(clock.GetTimeMs(), 4'000);

    // Paused: the tick stops updating the game time for 10 s.
    for (int frame = 0; frame < 10; ++frame) {
        counter.AdvanceMilliseconds(1'000);
        EXPECT_EQ(clock.GetTimeMs(), 4'000);
    }
    clock.UpdateGameTime();
    EXPECT_EQ(clock.GetTimeMs(), 14'000);
}

TEST_F(GameClockTest, ResetClearsSlotsAndUpdatesTimeButKeepsTheOrigin) {
    GameClock clock;
    clock.StartSlot(1);
    clock.StartSlot(1);
    counter.AdvanceMilliseconds(3'000);
    clock.StopSlot(1);
    clock.StopSlot(1);
    ASSERT_GT(clock.GetElapsed(1), 0.0f);

    clock.StartSlot(1);  // left open, cleared by Reset
    clock.Reset();
    EXPECT_EQ(clock.GetElapsed(1), 0.0f);
    EXPECT_EQ(clock.GetTimeMs(), 3'000);

    counter.AdvanceMilliseconds(20);
    clock.StopSlot(1);  // no open start after the reset: measures from the last start
    EXPECT_NEAR(clock.GetElapsed(1), 0.02f, 1e-6f);
}

// The game time is a 32-bit float: the longer the session, the coarser it
// gets (1/128 s after a day, 1/8 s after twelve days).
TEST_F(GameClockTest, GameTimeHasFloatResolution) {
    struct Case {
        std::int64_t ms;
        std::int64_t expectedMs;
    };
    const Case cases[] = {
        {1'500, 1'500},
        {86'400'004, 86'400'007},        // rounds up to the next 1/128 s
        {86'400'002, 86'400'000},        // rounds down
        {1'048'576'100, 1'048'576'125},  // 2^20 s: steps of 1/8 s
        {1'048'576'040, 1'048'576'000},
    };
    for (const Case& c : cases) {
        counter.Set(0);
        GameClock clock;
        counter.AdvanceMilliseconds(c.ms);
        clock.UpdateGameTime();
        EXPECT_EQ(clock.GetTimeMs(), c.expectedMs) << c.ms;
    }
}

TEST(GameClockShared, GetReturnsOneClock) {
    EXPECT_NE(GameClock::Get(), nullptr);
    EXPECT_EQ(GameClock::Get(), GameClock::Get());
}

TEST(GameClockWallTime, CurrentTimeAndDayFollowTheCalendar) {
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = CurrentTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
    const std::int64_t day = CurrentDay();
    EXPECT_TRUE(day == now / 86400 || day == now / 86400 + 1);
    EXPECT_GT(day, 18'262);  // after 2020-01-01
}

TEST_F(GameClockTest, RestartTimerMeasuresFromNow) {
    HighResTimer timer;
    counter.AdvanceMilliseconds(900);
    timer.Stop();
    RestartTimer(timer);
    EXPECT_EQ(timer.ElapsedMilliseconds(), 0u);
    counter.AdvanceMilliseconds(40);
    EXPECT_EQ(timer.ElapsedMilliseconds(), 40u);
}

}  // namespace
