#include "engine/system/elapsed_seconds.h"

#include <chrono>

float NiGetElapsedSeconds() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point s_kFirst = Clock::now();
    return std::chrono::duration<float>(Clock::now() - s_kFirst).count();
}
