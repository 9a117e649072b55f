#include "client/core/util/random_generator.h"

#include <ctime>

namespace random_generator_detail {

constexpr std::uint32_t kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7FFFFFFFu;

// Counts the clock seeds handed out, so generators made within the same
// second still differ.
std::uint32_t g_seedCounter = 0;

}  // namespace random_generator_detail

RandomGenerator& RandomGenerator::Get() {
    static RandomGenerator generator;
    return generator;
}

RandomGenerator::RandomGenerator() {
    const std::int64_t seconds = static_cast<std::int64_t>(std::time(nullptr));
    const std::uint32_t processorTime = static_cast<std::uint32_t>(std::clock());
    Seed(ClockSeed(seconds, processorTime, random_generator_detail::g_seedCounter));
    ++random_generator_detail::g_seedCounter;
}

std::uint32_t RandomGenerator::ClockSeed(std::int64_t seconds, std::uint32_t processorTime,
                                         std::uint32_t counter) {
    const std::uint64_t t = static_cast<std::uint64_t>(seconds);
    std::uint32_t h1 = 0;
    for (int byte = 0; byte < 8; ++byte) h1 = h1 * 257u + static_cast<std::uint8_t>(t >> (8 * byte));
    std::uint32_t h2 = 0;
    for (int byte = 0; byte < 4; ++byte)
        h2 = h2 * 257u + static_cast<std::uint8_t>(processorTime >> (8 * byte));
    return (h1 + counter) ^ h2;
}

void RandomGenerator::Seed(std::uint32_t seed) {
    m_state[0] = seed;
    for (std::uint32_t i = 1; i < kStateSize; ++i) {
        const std::uint32_t prev = m_state[i - 1];
        m_state[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    Refill();
}

void RandomGenerator::Refill() {
    using namespace random_generator_detail;
    for (std::uint32_t i = 0; i < kStateSize; ++i) {
        const std::uint32_t y = (m_state[i] & kUpperBit) | (m_state[(i + 1) % kStateSize] & kLowerBits);
        m_state[i] = m_state[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    m_next = 0;
    m_left = kStateSize;
}

std::uint32_t RandomGenerator::NextInt() {
    if (m_left == 0) Refill();
    --m_left;
    std::uint32_t y = m_state[m_next++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

std::uint32_t RandomGenerator::NextUpTo(std::uint32_t n) {
    std::uint32_t mask = n | (n >> 1);
    mask |= mask >> 2;
    mask |= mask >> 4;
    mask |= mask >> 8;
    mask |= mask >> 16;
    std::uint32_t value;
    do {
        value = NextInt() & mask;
    } while (value > n);
    return value;
}

double RandomGenerator::ToUnit(std::uint32_t draw) {
    return static_cast<double>(draw) * (1.0 / 4294967295.0);
}

double RandomGenerator::NextUnit() { return ToUnit(NextInt()); }

double RandomGenerator::NextScaled(double max) { return NextUnit() * max; }
