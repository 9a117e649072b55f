#include "platform/win/timestamp_counter.h"

#include <chrono>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace win {

namespace {

std::function<std::uint64_t()>& TimeStampCounterHook() {
    static std::function<std::uint64_t()> hook;
    return hook;
}

}  // namespace

std::uint64_t ReadTimeStampCounter() {
    if (TimeStampCounterHook()) return TimeStampCounterHook()();
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
#endif
}

bool CanToggleCpuidFlag() {
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

void SetTimeStampCounterHook(std::function<std::uint64_t()> hook) {
    TimeStampCounterHook() = std::move(hook);
}

}  // namespace win
