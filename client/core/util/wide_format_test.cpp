#include "client/core/util/wide_format.h"

#include "client/core/util/text_convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// The C library's narrow printf in the "C" locale is the reference for numbers.
template <typename T>
std::u16string PrintfReference(const char* format, T value) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, value);
    return WidenAsciiString(buffer);
}

TEST(WideFormat, IntegersMatchTheCLibrary) {
    const char* formats[] = {"%d",   "%i",    "%5d",    "%-5d|", "%05d", "%+d",     "% d",  "%.3d",
                             "%.0d", "%8.3d", "%-08d|", "%x",    "%#x",  "%#X",     "%08x", "%#010x",
                             "%o",   "%#o",   "%.0o",   "%#.0o", "%u",   "%-#10x|", "%hd",  "%hhd",
                             "%hu",  "%hhx",  "%+.0d",  "% 05d", "%.5x", "%#.5o"};
    const int values[] = {0, 1, -1, 42, -129, 65537, INT_MIN, INT_MAX};
    for (const char* format : formats) {
        const std::u16string wideFormat = WidenAsciiString(format);
        for (const int value : values)
            EXPECT_EQ(FormatWide(wideFormat.c_str(), value), PrintfReference(format, value))
                << format << " " << value;
    }
}

TEST(WideFormat, SixtyFourBitIntegers) {
    const long long values[] = {0, -1, LLONG_MIN, LLONG_MAX, 1234567890123LL};
    for (const long long value : values) {
        EXPECT_EQ(FormatWide(u"%lld", value), PrintfReference("%lld", value));
        EXPECT_EQ(FormatWide(u"%I64d", value), PrintfReference("%lld", value));
        EXPECT_EQ(FormatWide(u"%I64u", value), PrintfReference("%llu", value));
        EXPECT_EQ(FormatWide(u"%llx", value), PrintfReference("%llx", value));
        EXPECT_EQ(FormatWide(u"%I64X", value), PrintfReference("%llX", value));
    }
    EXPECT_EQ(FormatWide(u"%*I64d|", 8, std::int64_t{-42}), u"     -42|");
    EXPECT_EQ(FormatWide(u"%-*I64d|", 6, std::int64_t{7}), u"7     |");
    EXPECT_EQ(FormatWide(u"%zu %Iu", std::size_t{1} << 40, std::size_t{5}), u"1099511627776 5");
    // "l" is 32 bits, as on the original platform; I32 likewise.
    EXPECT_EQ(FormatWide(u"%ld %lu %lx %I32d", std::int32_t{-5}, std::uint32_t{4000000000u},
                         std::uint32_t{0xBEEF}, std::int32_t{9}),
              u"-5 4000000000 beef 9");
}

TEST(WideFormat, FloatsMatchTheCLibrary) {
    const char* formats[] = {"%f",   "%.0f",  "%#.0f", "%e",     "%.3E",     "%g",   "%G",    "%#g",
                             "%.0g", "%#.0g", "%.10g", "%10.3f", "%-10.2e|", "%+g",  "% f",   "%010.2f",
                             "%F",   "%.1e",  "%#.0e", "%.17g",  "%-+8.1f|", "%08g", "%.30f", "%.3g"};
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.5,
                             0.1,
                             2.5,
                             0.5,
                             123456789.0,
                             1e-5,
                             1e-4,
                             0.0001234,
                             9.9999999,
                             999999.5,
                             1e15,
                             1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const char* format : formats) {
        const std::u16string wideFormat = WidenAsciiString(format);
        for (const double value : values) {
            // glibc drops the zeros that "#" keeps when %g rounds up to the next power
            // of ten; the C standard keeps them (checked below).
            if (std::string(format) == "%#g" && value == 999999.5) continue;
            EXPECT_EQ(FormatWide(wideFormat.c_str(), value), PrintfReference(format, value))
                << format << " " << value;
        }
    }
    EXPECT_EQ(FormatWide(u"%#g", 999999.5), u"1.00000e+06");
    EXPECT_EQ(FormatWide(u"%.2f", 1.0f), u"1.00");  // a float is promoted
}

TEST(WideFormat, IgnoresTheCLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
    const std::u16string text = FormatWide(u"%.1f %g", 1.5, 2.25);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, u"1.5 2.25");
}

TEST(WideFormat, StringsAndCharacters) {
    struct Case {
        std::u16string expected;
        std::u16string actual;
    };
    const Case cases[] = {
        {u"wide \u00E9", FormatWide(u"%s", u"wide \u00E9")},
        {u"narrow \u00E9", FormatWide(u"%S", "narrow \xE9")},  // widened byte by byte
        {u"[  abc]", FormatWide(u"[%5s]", u"abc")},
        {u"[ab   ]", FormatWide(u"[%-5S]", "ab")},
        {u"[ab]", FormatWide(u"[%.2s]", u"abcdef")},
        {u"[  ab]", FormatWide(u"[%4.2S]", "abcdef")},
        {u"[ab]", FormatWide(u"[%.*s]", 2, u"abc")},
        {u"x y", FormatWide(u"%hs %ls", "x", u"y")},
        {u"x y", FormatWide(u"%hS %lS", "x", u"y")},
        {u"(null) (null)",
         FormatWide(u"%s %S", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr))},
        {u"\u20AC \u00E9", FormatWide(u"%c %C", u'\u20AC', '\xE9')},
        {u"[  a]", FormatWide(u"[%3c]", u'a')},
        {u"b \u20AC", FormatWide(u"%hc %lC", 'b', u'\u20AC')},
        {u"100%", FormatWide(u"%d%%", 100)},
        {u"no directives", FormatWide(u"no directives")},
        {u"", FormatWide(nullptr)},
        // A precision ending inside a surrogate pair drops the pair.
        {u"a", FormatWide(u"%.2s", u"a\U0001F600")},
        {u"a\U0001F600", FormatWide(u"%.3s", u"a\U0001F600b")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << WideToUtf8(c.expected);
}

TEST(WideFormat, PointersAsUpperCaseHex) {
    const void* p = reinterpret_cast<const void*>(std::uintptr_t{0x12FF7C});
    EXPECT_EQ(FormatWide(u"%p", p), u"000000000012FF7C");
    EXPECT_EQ(FormatWide(u"%p", nullptr), u"0000000000000000");
    EXPECT_EQ(FormatWide(u"[%20p]", p), u"[    000000000012FF7C]");
}

TEST(WideFormat, WidthAndPrecisionFromArguments) {
    EXPECT_EQ(FormatWide(u"[%*d]", -4, 7), u"[7   ]");
    EXPECT_EQ(FormatWide(u"[%.*d]", -1, 7), u"[7]");
    EXPECT_EQ(FormatWide(u"[%*.*f]", 8, 2, 3.14159), u"[    3.14]");
    EXPECT_EQ(FormatWide(u"[%08x]", 0xABCu), u"[00000abc]");
    EXPECT_EQ(FormatWide(u"%d", 1).size(), 1u);
    EXPECT_EQ(FormatWide(u"%99999999d", 1).size(), 65536u);  // capped width
}

TEST(WideFormat, UnknownDirectiveStopsReadingArguments) {
    EXPECT_EQ(FormatWide(u"%d %q %s", 5, u"never read"), u"5 %q %s");
    EXPECT_EQ(FormatWide(u"end %", 1), u"end %");
    EXPECT_EQ(FormatWide(u"%n%d", 1), u"%n%d");
}

TEST(WideFormat, BoundedFormatting) {
    char16_t buffer[8];
    EXPECT_EQ(FormatWideN(buffer, 8, u"%d-%s", 12, u"ab"), 5);
    EXPECT_EQ(std::u16string(buffer), u"12-ab");

    EXPECT_EQ(FormatWideN(buffer, 8, u"%s", u"abcdefghij"), -1);
    EXPECT_EQ(std::u16string(buffer), u"abcdefg");

    EXPECT_EQ(FormatWideN(buffer, 8, u"%s", u"abcdefg"), 7);  // exactly fits
    EXPECT_EQ(std::u16string(buffer), u"abcdefg");

    // The cut never splits a surrogate pair.
    EXPECT_EQ(FormatWideN(buffer, 8, u"abcdef%s", u"\U0001F600"), -1);
    EXPECT_EQ(std::u16string(buffer), u"abcdef");
    EXPECT_EQ(FormatWideN(buffer, 8, u"abcde\U0001F600x"), -1);
    EXPECT_EQ(std::u16string(buffer), u"abcde\U0001F600");

    EXPECT_EQ(FormatWideN(buffer, 1, u"x"), -1);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(FormatWideN(buffer, 1, u""), 0);
    buffer[0] = u'q';
    EXPECT_EQ(FormatWideN(buffer, 0, u"x"), -1);
    EXPECT_EQ(buffer[0], u'q');
    EXPECT_EQ(FormatWideN(nullptr, 8, u"x"), -1);
    EXPECT_EQ(FormatWideN(buffer, 8, nullptr), 0);
    EXPECT_EQ(buffer[0], u'\0');

    EXPECT_EQ(FormatWideN(buffer, 8, u"%10d", 1), -1);
    EXPECT_EQ(std::u16string(buffer), u"       ");
}

}  // namespace
