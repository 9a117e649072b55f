// The process-wide pseudo-random generator: MT19937 (32-bit words, 624-word
// state), seeded once from the clock on first use. It takes no lock; use it
// from one thread at a time.
#pragma once

#include <array>
#include <cstdint>

class RandomGenerator {
public:
    static constexpr std::uint32_t kStateSize = 624;

    // The shared generator, made and seeded from the clock on first use.
    static RandomGenerator& Get();

    // Seeded from the clock (ClockSeed with the current time and the shared
    // seed counter, which then counts up).
    RandomGenerator();

    // Uniform over 0..4294967295.
    std::uint32_t NextInt();
    // Uniform over 0..n, both ends included.
    std::uint32_t NextUpTo(std::uint32_t n);
    // Uniform over [0, 1], both ends included.
    double NextUnit();
    // Uniform over [0, max], both ends included.
    double NextScaled(double max);

    // Restarts the sequence: the same seed gives the published MT19937 sequence.
    void Seed(std::uint32_t seed);

    // The draw NextUnit makes of one NextInt value: 0 maps to 0.0, the largest
    // value to 1.0.
    static double ToUnit(std::uint32_t draw);
    // The clock seed: a byte hash (h = h * 257 + byte, least significant byte
    // first) over the 8 bytes of the seconds since 1970 gives h1 and over the
    // 4 bytes of the processor time h2; the seed is (h1 + counter) XOR h2.
    static std::uint32_t ClockSeed(std::int64_t seconds, std::uint32_t processorTime, std::uint32_t counter);

private:
    void Refill();

    std::array<std::uint32_t, kStateSize> m_state{};
    std::uint32_t m_next = 0;  // index of the next word to temper
    std::uint32_t m_left = 0;  // words left before the next refill
};
