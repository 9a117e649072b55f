#include "client/core/util/text_convert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u16string wide;  // empty: the conversion must fail
};

const Utf8Case kUtf8Cases[] = {
    {"ascii", "abc", u"abc"},
    {"two byte", "\xC3\xA9", u"\u00E9"},
    {"three byte", "\xE2\x82\xAC", u"\u20AC"},
    {"four byte", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"last before surrogates", "\xED\x9F\xBF", u"\uD7FF"},
    {"first after surrogates", "\xEE\x80\x80", u"\uE000"},
    {"empty", "", u""},
    {"lone E9", "\xE9", u""},
    {"lone E9 inside text", "ab\xE9z", u""},
    {"stray continuation", "a\x80", u""},
    {"overlong NUL", "\xC0\x80", u""},
    {"overlong slash C1", "\xC1\xAF", u""},
    {"overlong three byte", "\xE0\x80\xAF", u""},
    {"overlong four byte", "\xF0\x80\x80\xAF", u""},
    {"encoded high surrogate", "\xED\xA0\x80", u""},
    {"encoded low surrogate", "\xED\xBF\xBF", u""},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u""},
    {"F5 lead", "\xF5\x80\x80\x80", u""},
    {"FF byte", "\xFF", u""},
    {"truncated two byte", "\xC3", u""},
    {"truncated three byte", "\xE2\x82", u""},
    {"truncated four byte", "\xF0\x9F\x98", u""},
    {"lead then ascii",
     "\xE2"
     "a\xAC",
     u""},
};

TEST(TextConvert, Utf8ToWideTable) {
    for (const auto& c : kUtf8Cases) {
        EXPECT_EQ(Utf8ToWide(c.bytes.c_str()), c.wide) << c.name;
        EXPECT_EQ(Utf8StringToWide(c.bytes), c.wide) << c.name;
    }
}

TEST(TextConvert, Utf8ToWideNullAndEmbeddedNul) {
    EXPECT_EQ(Utf8ToWide(nullptr), u"");
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Utf8StringToWide(withNul), std::u16string(u"a\0b", 3));
    EXPECT_EQ(Utf8ToWide(withNul.c_str()), u"a");  // stops at the NUL
}

TEST(TextConvert, RoundTripValidText) {
    const std::u16string texts[] = {u"",
                                    u"plain",
                                    u"\u00E9t\u00E9 \u20AC",
                                    u"\U0001F600x\U0010FFFF",
                                    std::u16string(u"a\0b", 3),
                                    u"\uFFFF\uFFFE"};
    for (const auto& text : texts) EXPECT_EQ(Utf8StringToWide(WideToUtf8(text)), text);
}

TEST(TextConvert, WideToUtf8ReplacesUnpairedSurrogates) {
    struct Case {
        std::u16string wide;
        std::string utf8;
    };
    const Case cases[] = {
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string{char16_t(0xD83D)}, "\xEF\xBF\xBD"},
        {std::u16string{char16_t(0xDE00)}, "\xEF\xBF\xBD"},
        {std::u16string{u'a', char16_t(0xD83D), u'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
    EXPECT_EQ(WideToUtf8(static_cast<const char16_t*>(nullptr)), "");
    EXPECT_EQ(WideToUtf8(u"x"), "x");
}

TEST(TextConvert, WidenAndNarrowKeepBytes) {
    EXPECT_EQ(WidenAsciiString("\xE9"), u"\u00E9");
    EXPECT_EQ(NarrowWideString(u"\u20AC"), "\xAC");
    EXPECT_EQ(WidenAsciiString(std::string("a\0\xFF", 3)), std::u16string(u"a\0\u00FF", 3));
    EXPECT_EQ(NarrowWideString(WidenAsciiString("\x01\x80\xFF")), "\x01\x80\xFF");
}

TEST(TextConvert, CopiesCutAndTerminate) {
    char narrow[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(NarrowCopy(narrow, 4, u"ab\u20ACdef"), narrow);
    EXPECT_STREQ(narrow, "ab\xAC");
    NarrowCopy(narrow, 1, u"abc");
    EXPECT_STREQ(narrow, "");
    narrow[0] = 'q';
    NarrowCopy(narrow, 0, u"abc");
    EXPECT_EQ(narrow[0], 'q');
    NarrowCopy(narrow, 4, nullptr);
    EXPECT_STREQ(narrow, "");

    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(WidenCopy(wide, 4,
                        "\xE9"
                        "bcdef"),
              wide);
    EXPECT_EQ(std::u16string(wide),
              u"\u00E9"
              "bc");
    WidenCopy(wide, 3, "z");
    EXPECT_EQ(std::u16string(wide), u"z");
    wide[0] = u'q';
    WidenCopy(wide, 0, "abc");
    EXPECT_EQ(wide[0], u'q');
}

}  // namespace
