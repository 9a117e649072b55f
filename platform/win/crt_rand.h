#pragma once
// The C runtime's rand of the original platform: values 0..32767 from a
// linear congruential generator with one state per thread, seeded with 1.
#include <cstdint>

namespace win {

inline constexpr int kRandMax = 0x7FFF;

// The next value, 0..kRandMax.
int rand();
// Restarts the calling thread's sequence.
void srand(std::uint32_t seed);

}  // namespace win
