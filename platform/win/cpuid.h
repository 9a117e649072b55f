#pragma once
// Processor identification (the CPUID instruction). Tests can answer in its
// place.
#include <array>
#include <cstdint>
#include <functional>

namespace win {

// Fills info with EAX, EBX, ECX, EDX of the leaf.
void Cpuid(int info[4], int leaf);

using CpuidHook = std::function<std::array<std::uint32_t, 4>(int leaf)>;
void SetCpuidHook(CpuidHook hook);

}  // namespace win
