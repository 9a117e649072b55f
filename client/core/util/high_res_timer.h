// Interval timer over the performance counter.
#pragma once

#include <cstdint>

class HighResTimer {
public:
    // A new timer runs from now.
    HighResTimer();
    ~HighResTimer() = default;

    // Start and stop back to counter value 0, running: without a Start the
    // timer measures from the counter's origin.
    void Reset();
    // Runs from now.
    void Start();
    // Freezes the reading at now until the next Start or Reset.
    void Stop();

    double ElapsedSeconds() const;
    // Whole milliseconds, truncated; 0 when the end lies before the start.
    std::uint64_t ElapsedMilliseconds() const;

private:
    std::int64_t EndCount() const;

    std::int64_t m_start = 0;
    std::int64_t m_stop = 0;
    std::int64_t m_frequency = 0;
    bool m_stopped = false;
};
