#include "client/core/util/scan_decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ScanDecimal, SaturatesWithoutWrappingAround) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"  -42x", -42},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        // Twenty digits: a product that wraps 64 bits must not come back small.
        {"20000000000000000000", std::numeric_limits<std::int64_t>::max()},
        {"-20000000000000000000", std::numeric_limits<std::int64_t>::min()},
        {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        std::int64_t value = 0;
        std::size_t consumed = 0;
        ASSERT_TRUE(ScanDecimalInt(c.text, value, consumed)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    std::int64_t value = 7;
    std::size_t consumed = 0;
    EXPECT_FALSE(ScanDecimalInt("-x", value, consumed));
    EXPECT_FALSE(ScanDecimalInt(nullptr, value, consumed));
}

TEST(ScanDecimal, AtoiForms) {
    EXPECT_EQ(DecimalToInt32("123abc"), 123);
    EXPECT_EQ(DecimalToInt32("abc"), 0);
    EXPECT_EQ(DecimalToInt32(nullptr), 0);
    EXPECT_EQ(DecimalToInt32("3000000000"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(DecimalToInt32("-3000000000"), std::numeric_limits<std::int32_t>::min());

    EXPECT_EQ(DecimalToUInt32("4294967295"), 4294967295u);
    EXPECT_EQ(DecimalToUInt32("3000000000"), 3000000000u);
    EXPECT_EQ(DecimalToUInt32("5000000000"), 4294967295u);
    EXPECT_EQ(DecimalToUInt32("-1"), 4294967295u);
    EXPECT_EQ(DecimalToUInt32(""), 0u);
}

}  // namespace
