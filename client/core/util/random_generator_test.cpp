#include "client/core/util/random_generator.h"

#include <random>

#include <gtest/gtest.h>

namespace {

RandomGenerator SeededGenerator(std::uint32_t seed) {
    RandomGenerator generator;
    generator.Seed(seed);
    return generator;
}

TEST(RandomGenerator, PublishedReferenceValuesForTheDefaultSeed) {
    RandomGenerator generator = SeededGenerator(5489);
    const std::uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (std::uint32_t expected : first) EXPECT_EQ(generator.NextInt(), expected);
    for (int i = 5; i < 9999; ++i) generator.NextInt();
    EXPECT_EQ(generator.NextInt(), 4123659995u);  // the 10000th value
}

TEST(RandomGenerator, SameSeedGivesTheStandardSequence) {
    for (std::uint32_t seed : {0u, 1u, 19650218u, 0xFFFFFFFFu}) {
        RandomGenerator generator = SeededGenerator(seed);
        RandomGenerator twin = SeededGenerator(seed);
        std::mt19937 reference(seed);
        // Past two refills of the 624-word state.
        for (int i = 0; i < 1500; ++i) {
            const std::uint32_t value = generator.NextInt();
            ASSERT_EQ(value, reference()) << "seed " << seed << " draw " << i;
            ASSERT_EQ(twin.NextInt(), value);
        }
    }
}

TEST(RandomGenerator, NextUpToZeroDrawsOnceAndReturnsZero) {
    RandomGenerator generator = SeededGenerator(42);
    std::mt19937 reference(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(generator.NextUpTo(0), 0u);
        reference();
    }
    EXPECT_EQ(generator.NextInt(), reference());
}

TEST(RandomGenerator, NextUpToFullRangeIsAPlainDraw) {
    RandomGenerator generator = SeededGenerator(7);
    std::mt19937 reference(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(generator.NextUpTo(0xFFFFFFFFu), reference());
}

// Draws are masked to the smallest all-ones mask covering n; a draw above n
// is thrown away and the next one taken.
TEST(RandomGenerator, NextUpToMasksAndRejects) {
    for (std::uint32_t n : {1u, 5u, 8u, 1000u, 0x80000000u}) {
        RandomGenerator generator = SeededGenerator(n);
        std::mt19937 reference(n);
        std::uint32_t mask = 1;
        while (mask < n) mask = (mask << 1) | 1;
        for (int i = 0; i < 200; ++i) {
            std::uint32_t expected;
            do {
                expected = reference() & mask;
            } while (expected > n);
            const std::uint32_t value = generator.NextUpTo(n);
            ASSERT_EQ(value, expected) << "n " << n << " draw " << i;
            ASSERT_LE(value, n);
        }
    }
}

TEST(RandomGenerator, UnitIntervalIncludesBothEnds) {
    EXPECT_EQ(RandomGenerator::ToUnit(0), 0.0);
    EXPECT_EQ(RandomGenerator::ToUnit(0xFFFFFFFFu), 1.0);
    EXPECT_DOUBLE_EQ(RandomGenerator::ToUnit(0x80000000u), 2147483648.0 / 4294967295.0);

    RandomGenerator generator = SeededGenerator(99);
    std::mt19937 reference(99);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(generator.NextUnit(), RandomGenerator::ToUnit(reference()));
        const double scaled = generator.NextScaled(2.5);
        EXPECT_EQ(scaled, RandomGenerator::ToUnit(reference()) * 2.5);
        EXPECT_GE(scaled, 0.0);
        EXPECT_LE(scaled, 2.5);
    }
}

TEST(RandomGenerator, ClockSeedHashesTimeAndProcessorTime) {
    EXPECT_EQ(RandomGenerator::ClockSeed(0, 0, 0), 0u);
    EXPECT_EQ(RandomGenerator::ClockSeed(0x0102030405060708, 0xA1B2C3D4u, 3), 775495373u);
    EXPECT_EQ(RandomGenerator::ClockSeed(1'700'000'000, 12'345, 0), 2149568960u);
    // The counter separates generators seeded within the same clock reading.
    EXPECT_NE(RandomGenerator::ClockSeed(1'700'000'000, 12'345, 1),
              RandomGenerator::ClockSeed(1'700'000'000, 12'345, 0));
}

TEST(RandomGenerator, SharedGeneratorIsOneInstance) {
    EXPECT_EQ(&RandomGenerator::Get(), &RandomGenerator::Get());
}

}  // namespace
