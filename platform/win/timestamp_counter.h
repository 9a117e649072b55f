#pragma once
// The processor's time-stamp counter (cycles since reset), and whether the
// processor has the CPUID instruction. Tests can answer in the counter's place.
#include <cstdint>
#include <functional>

namespace win {

// The counter; on a processor without one, nanoseconds of the monotonic clock.
std::uint64_t ReadTimeStampCounter();

// Whether bit 21 of the flags register can be toggled, which tells that CPUID
// exists: always so on x86-64, never on other processors.
bool CanToggleCpuidFlag();

// An empty function restores the real counter.
void SetTimeStampCounterHook(std::function<std::uint64_t()> hook);

}  // namespace win
