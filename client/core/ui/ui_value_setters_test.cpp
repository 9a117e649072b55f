#include "client/core/ui/ui_value_setters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(SetUIValue, SixtyFourBitNumbersBecomeDecimalText) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    for (const Case& c : {Case{-1, "-1"}, Case{0, "0"}, Case{1234567890123, "1234567890123"},
                          Case{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
                          Case{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"}}) {
        UIValue v(nullptr);
        EXPECT_EQ(&SetUIValueInt64(v, c.value), &v);
        EXPECT_EQ(v.GetType(), ui::ValueType::String);
        EXPECT_STREQ(v.GetString(), c.text);
    }
    UIValue v(nullptr);
    SetUIValueUInt64(v, std::numeric_limits<std::uint64_t>::max());
    EXPECT_STREQ(v.GetString(), "18446744073709551615");
}

TEST(SetUIValue, ThirtyTwoBitNumbersStayExact) {
    UIValue v(nullptr);
    EXPECT_EQ(SetUIValueInt(v, -5).GetNumber(), -5.0);
    EXPECT_EQ(SetUIValueUInt(v, 0xFFFFFFFFu).GetNumber(), 4294967295.0);
    EXPECT_EQ(SetUIValueNumber(v, 0.25).GetNumber(), 0.25);
    EXPECT_EQ(v.GetType(), ui::ValueType::Number);
}

TEST(SetUIValue, BooleansAndTexts) {
    UIValue v(nullptr);
    EXPECT_TRUE(SetUIValueBool(v, true).GetBool());
    EXPECT_EQ(v.GetType(), ui::ValueType::Boolean);
    EXPECT_STREQ(SetUIValueString(v, "abc").GetString(), "abc");
    EXPECT_EQ(std::u16string(SetUIValueWString(v, u"\u00e9").GetWString()), u"\u00e9");
    EXPECT_EQ(v.GetType(), ui::ValueType::WideString);
    EXPECT_STREQ(SetUIValueString(v, nullptr).GetString(), "");
    EXPECT_EQ(SetUIValueWString(v, nullptr).GetType(), ui::ValueType::WideString);
}

}  // namespace
