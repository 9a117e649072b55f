#include "client/core/util/high_res_timer.h"

#include "platform/win/time.h"

namespace high_res_timer_detail {

std::int64_t CounterNow() {
    std::int64_t count = 0;
    win::QueryPerformanceCounter(&count);
    return count;
}

}  // namespace high_res_timer_detail

HighResTimer::HighResTimer() {
    win::QueryPerformanceFrequency(&m_frequency);
    m_start = high_res_timer_detail::CounterNow();
}

void HighResTimer::Reset() {
    m_start = 0;
    m_stop = 0;
    m_stopped = false;
}

void HighResTimer::Start() {
    m_start = high_res_timer_detail::CounterNow();
    // A restart ends an earlier Stop; otherwise the frozen stop value would
    // lie before the new start and the reading would turn negative.
    m_stopped = false;
}

void HighResTimer::Stop() {
    m_stop = high_res_timer_detail::CounterNow();
    m_stopped = true;
}

std::int64_t HighResTimer::EndCount() const {
    return m_stopped ? m_stop : high_res_timer_detail::CounterNow();
}

double HighResTimer::ElapsedSeconds() const {
    if (m_frequency <= 0) return 0.0;
    return static_cast<double>(EndCount() - m_start) / static_cast<double>(m_frequency);
}

std::uint64_t HighResTimer::ElapsedMilliseconds() const {
    if (m_frequency <= 0) return 0;
    const double ms = static_cast<double>(EndCount() - m_start) / (static_cast<double>(m_frequency) / 1000.0);
    // A negative reading (a counter set back by hand) would not fit the result.
    if (!(ms > 0.0)) return 0;
    return static_cast<std::uint64_t>(ms);
}
