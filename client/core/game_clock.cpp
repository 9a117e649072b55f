#include "client/core/game_clock.h"

#include <ctime>

#include "client/core/util/high_res_timer.h"
#include "platform/win/time.h"

GameClock* GameClock::Get() {
    static GameClock clock;
    return &clock;
}

GameClock::GameClock() {
    Reset();
    win::QueryPerformanceFrequency(&m_frequency);
    m_secondsPerTick = m_frequency > 0 ? 1.0f / static_cast<float>(m_frequency) : 0.0f;
    m_clockStart = CounterNow();
}

std::int64_t GameClock::CounterNow() const {
    std::int64_t count = 0;
    win::QueryPerformanceCounter(&count);
    return count;
}

void GameClock::Reset() {
    for (std::uint32_t slot = 0; slot < kSlotCount; ++slot) {
        m_elapsed[slot] = 0.0f;
        m_nesting[slot] = 0;
    }
    UpdateGameTime();
}

void GameClock::UpdateGameTime() {
    const double ticks = static_cast<double>(CounterNow() - m_clockStart);
    m_gameSeconds = static_cast<float>(ticks * static_cast<double>(m_secondsPerTick));
}

void GameClock::StartSlot(std::uint32_t slot) {
    if (slot >= kSlotCount) return;
    if (m_nesting[slot] == 0) m_start[slot] = CounterNow();
    ++m_nesting[slot];
}

void GameClock::StopSlot(std::uint32_t slot) {
    if (slot >= kSlotCount) return;
    if (m_nesting[slot] > 0) --m_nesting[slot];
    if (m_nesting[slot] != 0) return;
    m_stop[slot] = CounterNow();
    const double ticks = static_cast<double>(m_stop[slot] - m_start[slot]);
    m_elapsed[slot] = static_cast<float>(ticks * static_cast<double>(m_secondsPerTick));
}

std::int64_t GameClock::GetTimeMs() const {
    return static_cast<std::int64_t>(static_cast<double>(m_gameSeconds) * 1000.0);
}

float GameClock::GetElapsed(std::uint32_t slot) const { return slot < kSlotCount ? m_elapsed[slot] : 0.0f; }

std::int64_t CurrentTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::int64_t CurrentDay() { return CurrentTime() / 86400; }

void RestartTimer(HighResTimer& timer) {
    timer.Reset();
    timer.Start();
}
