// Windows time and thread calls over the Linux monotonic clock.
//
// The performance counter counts 100-nanosecond ticks of CLOCK_MONOTONIC
// (std::chrono::steady_clock), so its frequency is a fixed 10 MHz, the value
// Windows itself reports on current machines. The tick count and the
// performance counter share that one source, so a test that drives the
// counter by hand drives both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace win {

// Counts per second of QueryPerformanceCounter.
inline constexpr std::int64_t kPerformanceFrequency = 10'000'000;

// Stores the counter's current value; false (and nothing stored) for a null pointer.
bool QueryPerformanceCounter(std::int64_t* count);
// Stores kPerformanceFrequency; false for a null pointer.
bool QueryPerformanceFrequency(std::int64_t* frequency);

// Milliseconds since the counter's origin, wrapping at 2^32 as on Windows.
std::uint32_t GetTickCount();
// The multimedia timer: the same milliseconds as GetTickCount.
std::uint32_t timeGetTime();

// Blocks the calling thread; Sleep(0) only gives up the rest of the time slice.
void Sleep(std::uint32_t milliseconds);
// Gives up the rest of the time slice; true as another thread may have run.
bool SwitchToThread();
// The kernel's id of the calling thread (never 0).
std::uint32_t GetCurrentThreadId();

// Test seam: while a source is set, QueryPerformanceCounter and GetTickCount
// read it instead of the real clock (values in counts of kPerformanceFrequency).
// An empty function restores the real clock.
void SetPerformanceCounterOverride(std::function<std::int64_t()> source);

// A counter driven by hand (one at a time): installs itself as the override
// for its lifetime and removes it again when destroyed. Starts at `start`.
class ManualPerformanceCounter {
public:
    explicit ManualPerformanceCounter(std::int64_t start = 0);
    ~ManualPerformanceCounter();
    ManualPerformanceCounter(const ManualPerformanceCounter&) = delete;
    ManualPerformanceCounter& operator=(const ManualPerformanceCounter&) = delete;

    void Set(std::int64_t count);
    void Advance(std::int64_t counts);
    void AdvanceMilliseconds(std::int64_t milliseconds);
    std::int64_t Now() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace win
