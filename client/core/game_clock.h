// The client's single time base: the game time in seconds since the clock's
// first use, advanced once per frame by the tick, and eight nestable timing
// slots; slot 0 measures the frame time that becomes every interface's delta.
#pragma once

#include <cstdint>

class HighResTimer;

class GameClock {
public:
    static constexpr std::uint32_t kSlotCount = 8;

    // The process-wide clock, made on first use.
    static GameClock* Get();

    // Reads the counter frequency and marks now as game time 0.
    GameClock();

    // Clears every slot (durations 0, nothing open) and updates the game time.
    // The clock's origin stays where it is.
    void Reset();
    // Game time = counter now minus the origin; while the caller skips this
    // (a pause) the game time stands still and then jumps, as it is always
    // measured from the origin and never accumulated.
    void UpdateGameTime();

    // Nestable: only the outermost start and the matching stop measure. Slots
    // outside 0..7 are ignored.
    void StartSlot(std::uint32_t slot);
    // A stop without an open start measures from the slot's last start.
    void StopSlot(std::uint32_t slot);

    // Game time in seconds as of the last UpdateGameTime.
    float GetTime() const { return m_gameSeconds; }
    // The same in milliseconds, truncated toward zero.
    std::int64_t GetTimeMs() const;
    // The slot's last measured duration in seconds; 0 for a slot outside 0..7.
    float GetElapsed(std::uint32_t slot) const;

private:
    std::int64_t CounterNow() const;

    float m_secondsPerTick = 0.0f;
    std::uint32_t m_nesting[kSlotCount] = {};
    float m_elapsed[kSlotCount] = {};
    std::int64_t m_start[kSlotCount] = {};
    std::int64_t m_stop[kSlotCount] = {};
    std::int64_t m_frequency = 0;
    std::int64_t m_clockStart = 0;
    float m_gameSeconds = 0.0f;
};

// Wall clock: seconds since 1970-01-01 UTC.
std::int64_t CurrentTime();
// Whole days since 1970-01-01 UTC.
std::int64_t CurrentDay();
// Reset and start the timer: it measures from now on.
void RestartTimer(HighResTimer& timer);
