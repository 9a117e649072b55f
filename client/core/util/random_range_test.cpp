#include "client/core/util/random_range.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>

#include "client/core/util/random_generator.h"

namespace {

// The shared generator restarted at a known seed, with a reference copy.
class RandomRangeTest : public ::testing::Test {
protected:
    void SetUp() override { RandomGenerator::Get().Seed(2024); }
    std::mt19937 reference{2024};
};

TEST_F(RandomRangeTest, IntegerRanges) {
    EXPECT_EQ(RandomIntInRange(5, 5), 5);
    EXPECT_EQ(RandomIntInRange(6, 5), 0);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t value = RandomIntInRange(0, 1);
        ASSERT_TRUE(value == 0 || value == 1);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 2u);
    for (int i = 0; i < 200; ++i) {
        const std::int32_t value = RandomIntInRange(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
    }
}

TEST_F(RandomRangeTest, TheWholeIntegerRangeIsAPlainDraw) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    for (int i = 0; i < 50; ++i) {
        const std::uint32_t draw = reference();
        EXPECT_EQ(RandomIntInRange(kMin, kMax), static_cast<std::int32_t>(draw + 0x80000000u));
    }
    for (int i = 0; i < 50; ++i) {
        const std::int32_t value = RandomIntInRange(kMax - 1, kMax);
        ASSERT_GE(value, kMax - 1);
    }
}

TEST_F(RandomRangeTest, FloatRanges) {
    EXPECT_EQ(RandomFloatInRange(2.5, 2.5), 2.5f);
    EXPECT_EQ(RandomFloatInRange(3.0, 2.0), 0.0f);
    for (int i = 0; i < 20; ++i) {
        const double unit = RandomGenerator::ToUnit(reference());
        EXPECT_EQ(RandomFloatInRange(-1.0, 3.0), static_cast<float>(-1.0 + 4.0 * unit));
    }
}

TEST_F(RandomRangeTest, JitterMovesOnlyXAndZ) {
    const NiPoint3 p(10.0f, 20.0f, 30.0f);
    EXPECT_EQ(JitterXZ(p, 0.0f), p);
    EXPECT_EQ(JitterXZ(p, -1.0f), p);
    const float dx = static_cast<float>(-2.0 + 4.0 * RandomGenerator::ToUnit(reference()));
    const float dz = static_cast<float>(-2.0 + 4.0 * RandomGenerator::ToUnit(reference()));
    const NiPoint3 moved = JitterXZ(p, 2.0f);
    EXPECT_EQ(moved, NiPoint3(10.0f + dx, 20.0f, 30.0f + dz));
}

}  // namespace
