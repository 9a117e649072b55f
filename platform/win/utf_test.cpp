#include "platform/win/utf.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u16string text;
    bool valid;
};

TEST(WinUtf, DecodesAndEscapesByteByByte) {
    const Utf8Case cases[] = {
        {"empty", "", u"", true},
        {"ascii", "abc", u"abc", true},
        {"two bytes", "\xC3\xA9", u"\u00E9", true},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC", true},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"lone E9", "\xE9", u"\xDCE9", false},
        {"overlong C0 80", std::string("\xC0\x80", 2), u"\xDCC0\xDC80", false},
        {"encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80", false},
        {"cut sequence", "a\xE2\x82", u"a\xDCE2\xDC82", false},
        {"bad then good", "\xFF\xC3\xA9", u"\xDCFF\u00E9", false},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win::utf::FromUtf8(c.bytes), c.text);
        EXPECT_EQ(win::utf::IsValid(c.bytes), c.valid);
        EXPECT_EQ(win::utf::ToUtf8(c.text), c.bytes);  // every byte comes back
    }
}

TEST(WinUtf, LoneSurrogatesOutsideTheEscapeRangeBecomeReplacementCharacters) {
    EXPECT_EQ(win::utf::ToUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
    EXPECT_EQ(win::utf::ToUtf8(u"\xDC10z"), "\xEF\xBF\xBDz");
    EXPECT_EQ(win::utf::ToUtf8(u"\xDBFF\xDFFF"), "\xF4\x8F\xBF\xBF");
}

TEST(WinUtf, WidensEachByte) {
    EXPECT_EQ(win::utf::Widen("a\xE9"), u"a\u00E9");
    EXPECT_EQ(win::utf::Widen(std::string("\0x", 2)), std::u16string(u"\0x", 2));
}

}  // namespace
