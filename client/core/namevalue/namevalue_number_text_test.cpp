#include "client/core/namevalue/namevalue_number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

// Inside the namespace so the names under test need no qualification.
namespace namevalue_number_text {
namespace {

struct NameValueNumberFormatRow {
    double value;
    const char16_t* text;
};

TEST(NameValueNumberText, GeneralNotationKeepsSixSignificantDigits) {
    const NameValueNumberFormatRow rows[] = {
        {0.0, u"0"},
        {-0.0, u"-0"},
        {0.5, u"0.5"},
        {1.0, u"1"},
        {-2.25, u"-2.25"},
        {100000.0, u"100000"},
        {1000000.0, u"1e+06"},
        {123456789.0, u"1.23457e+08"},
        {3.14159265358979, u"3.14159"},
        {0.0001, u"0.0001"},
        {0.00001234567, u"1.23457e-05"},
        {1e300, u"1e+300"},
        {static_cast<double>(0.1f), u"0.1"},
        {std::numeric_limits<double>::infinity(), u"inf"},
        {-std::numeric_limits<double>::infinity(), u"-inf"},
    };
    for (const NameValueNumberFormatRow& row : rows) {
        EXPECT_EQ(FormatGeneral(row.value), row.text) << row.value;
    }
}

// A decimal comma and digit grouping, as some user locales have.
struct NameValueCommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(NameValueNumberText, TextsIgnoreTheProcessLocale) {
    std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new NameValueCommaNumpunct));
    const char* cPrevious = std::setlocale(LC_NUMERIC, nullptr);
    std::string savedC = cPrevious != nullptr ? cPrevious : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // when the system has it

    EXPECT_EQ(FormatGeneral(0.5), u"0.5");
    EXPECT_EQ(FormatSigned(1234567), u"1234567");
    EXPECT_EQ(ReadDouble(u"2.5"), 2.5);
    EXPECT_EQ(ReadFloat(u"0,25"), 0.0f);
    EXPECT_EQ(ReadInt32(u"1.234"), 1);

    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(previous);
}

TEST(NameValueNumberText, IntegerTexts) {
    EXPECT_EQ(FormatSigned(-9223372036854775807 - 1), u"-9223372036854775808");
    EXPECT_EQ(FormatSigned(0), u"0");
    EXPECT_EQ(FormatUnsigned(18446744073709551615u), u"18446744073709551615");
}

struct NameValueInt32ReadRow {
    const char16_t* text;
    std::int32_t value;
};

TEST(NameValueNumberText, ReadInt32LikeAStreamExtraction) {
    const NameValueInt32ReadRow rows[] = {
        {u"42", 42},
        {u"  \t\r\n-17", -17},  // leading white space skipped
        {u"+8", 8},
        {u"12abc", 12},  // stops at the first character that does not fit
        {u"5\r", 5},     // a carriage return ends the number
        {u"1.9", 1},
        {u"1e5", 1},
        {u"abc", 0},  // nothing readable
        {u"", 0},
        {u"-", 0},
        {u" ", 0},
        {u"0x1F", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", 2147483647},  // beyond the range: the nearest limit
        {u"-2147483649", -2147483647 - 1},
        {u"99999999999999999999999", 2147483647},
        {u"\u0661", 0},   // a non-ASCII digit is not a digit
        {u"7\u0662", 7},  // nor does it continue a number
        {u"\u00A07", 0},  // non-ASCII space is not skipped
    };
    for (const NameValueInt32ReadRow& row : rows) {
        EXPECT_EQ(ReadInt32(row.text), row.value)
            << std::string(row.text, row.text + std::char_traits<char16_t>::length(row.text));
    }
}

TEST(NameValueNumberText, ReadOtherIntegerWidths) {
    EXPECT_EQ(ReadUInt32(u"4294967295"), 4294967295u);
    EXPECT_EQ(ReadUInt32(u"4294967296"), 4294967295u);
    EXPECT_EQ(ReadUInt32(u"-1"), 4294967295u);  // a minus sign negates modulo 2^32
    EXPECT_EQ(ReadUInt32(u"-2"), 4294967294u);
    EXPECT_EQ(ReadUInt32(u"x"), 0u);
    EXPECT_EQ(ReadInt64(u"-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ReadInt64(u"9223372036854775808"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ReadInt64(u" 5000000000 "), 5000000000);
    EXPECT_EQ(ReadUInt64(u"18446744073709551615"), 18446744073709551615u);
    EXPECT_EQ(ReadUInt64(u"18446744073709551616"), 18446744073709551615u);
    EXPECT_EQ(ReadUInt64(u"-1"), 18446744073709551615u);
}

TEST(NameValueNumberText, ReadFloatingNumbers) {
    EXPECT_EQ(ReadDouble(u"2.5"), 2.5);
    EXPECT_EQ(ReadDouble(u" -1.5e3x"), -1500.0);
    EXPECT_EQ(ReadDouble(u".5"), 0.5);
    EXPECT_EQ(ReadDouble(u"1.23457e-05"), 1.23457e-05);
    EXPECT_EQ(ReadDouble(u"7,5"), 7.0);  // a comma is not a decimal separator
    EXPECT_EQ(ReadDouble(u"abc"), 0.0);
    EXPECT_EQ(ReadDouble(u"1e"), 0.0);  // not a complete number
    EXPECT_EQ(ReadDouble(u"inf"), 0.0);
    EXPECT_EQ(ReadDouble(u"1e999"), std::numeric_limits<double>::max());
    EXPECT_EQ(ReadDouble(u"-1e999"), -std::numeric_limits<double>::max());
    EXPECT_EQ(ReadFloat(u"0.1"), 0.1f);
    EXPECT_EQ(ReadFloat(u"1e39"), std::numeric_limits<float>::max());
    // What the writer produces reads back.
    for (double v : {0.5, -2.25, 1e+06, 1.23457e-05, 3.14159}) EXPECT_EQ(ReadDouble(FormatGeneral(v)), v);
}

struct NameValueLeadingLongRow {
    const char16_t* text;
    std::int32_t value;
};

TEST(NameValueNumberText, ReadLeadingLongLikeWcstol) {
    const NameValueLeadingLongRow rows[] = {
        {u"1", 1},
        {u"13", 13},
        {u" -1", -1},
        {u"+14", 14},
        {u"abc", 0},
        {u"", 0},
        {u"12x", 12},
        {u"- 1", 0},
        {u"2147483647", 2147483647},
        {u"2147483648", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"-99999999999999", -2147483647 - 1},
        {u"00000000000000000000007", 7},
    };
    for (const NameValueLeadingLongRow& row : rows) EXPECT_EQ(ReadLeadingLong(row.text), row.value);
}

}  // namespace
}  // namespace namevalue_number_text
