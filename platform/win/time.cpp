#include "platform/win/time.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace win {
namespace win_time_detail {

// The override is rare (tests only); the flag keeps the common path lock-free.
std::atomic<bool> g_counterOverridden{false};

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<std::int64_t()>& OverrideSource() {
    static std::function<std::int64_t()> source;
    return source;
}

std::int64_t ReadCounter() {
    if (g_counterOverridden.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(OverrideMutex());
        if (OverrideSource()) return OverrideSource()();
    }
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kPerformanceFrequency>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace win_time_detail

bool QueryPerformanceCounter(std::int64_t* count) {
    if (count == nullptr) return false;
    *count = win_time_detail::ReadCounter();
    return true;
}

bool QueryPerformanceFrequency(std::int64_t* frequency) {
    if (frequency == nullptr) return false;
    *frequency = kPerformanceFrequency;
    return true;
}

std::uint32_t GetTickCount() {
    return static_cast<std::uint32_t>(win_time_detail::ReadCounter() / (kPerformanceFrequency / 1000));
}

std::uint32_t timeGetTime() { return GetTickCount(); }

void Sleep(std::uint32_t milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool SwitchToThread() {
    std::this_thread::yield();
    return true;
}

std::uint32_t GetCurrentThreadId() {
    thread_local const std::uint32_t id = static_cast<std::uint32_t>(::syscall(SYS_gettid));
    return id;
}

void SetPerformanceCounterOverride(std::function<std::int64_t()> source) {
    std::lock_guard<std::mutex> lock(win_time_detail::OverrideMutex());
    const bool set = static_cast<bool>(source);
    win_time_detail::OverrideSource() = std::move(source);
    win_time_detail::g_counterOverridden.store(set, std::memory_order_release);
}

struct ManualPerformanceCounter::State {
    std::atomic<std::int64_t> count;
};

ManualPerformanceCounter::ManualPerformanceCounter(std::int64_t start) : m_state(new State) {
    m_state->count.store(start);
    State* state = m_state.get();
    SetPerformanceCounterOverride([state] { return state->count.load(); });
}

ManualPerformanceCounter::~ManualPerformanceCounter() { SetPerformanceCounterOverride(nullptr); }

void ManualPerformanceCounter::Set(std::int64_t count) { m_state->count.store(count); }

void ManualPerformanceCounter::Advance(std::int64_t counts) { m_state->count.fetch_add(counts); }

void ManualPerformanceCounter::AdvanceMilliseconds(std::int64_t milliseconds) {
    Advance(milliseconds * (kPerformanceFrequency / 1000));
}

std::int64_t ManualPerformanceCounter::Now() const { return m_state->count.load(); }

}  // namespace win
