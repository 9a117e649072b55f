#include "client/core/util/string_replace.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/text_helpers.h"
#include "client/core/util/url_escape.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

struct StringSplitCase {
    std::string text;
    const char* separators;
    bool keepEmpty;
    std::vector<std::string> parts;
};

const StringSplitCase kSplitCases[] = {
    {"a,b\nc", ",\n", false, {"a", "b", "c"}},
    {"|", "|", false, {}},
    {"|", "|", true, {"", ""}},
    {"", "|", true, {}},
    {"a||b", "|", false, {"a", "b"}},
    {"a||b", "|", true, {"a", "", "b"}},
    {"|a|", "|", false, {"a"}},
    {"|a|", "|", true, {"", "a", ""}},
    {"a<>b", "<>", true, {"a", "", "b"}},  // each separator character counts alone
    {"abc", "", true, {"abc"}},
    {"abc", nullptr, false, {"abc"}},
};

TEST(StringSplit, NarrowAndWideFollowTheSameRules) {
    for (const auto& c : kSplitCases) {
        std::list<std::string> narrow = {"stale"};
        EXPECT_EQ(SplitString(narrow, c.text, c.separators, c.keepEmpty), c.parts.size()) << c.text;
        EXPECT_EQ(std::vector<std::string>(narrow.begin(), narrow.end()), c.parts) << c.text;

        std::list<std::u16string> wide = {u"stale"};
        const std::u16string wideSeparators = c.separators ? WidenAsciiString(c.separators) : u"";
        EXPECT_EQ(SplitWString(wide, WidenAsciiString(c.text),
                               c.separators ? wideSeparators.c_str() : nullptr, c.keepEmpty),
                  c.parts.size());
        std::vector<std::string> narrowed;
        for (const auto& part : wide) narrowed.push_back(NarrowWideString(part));
        EXPECT_EQ(narrowed, c.parts) << c.text;
    }
}

TEST(StringReplace, ReplaceAll) {
    struct Case {
        std::string text, find, replacement, expected;
        int count;
    };
    const Case cases[] = {
        {"a.b.c", ".", "::", "a::b::c", 2}, {"a.b.c", "", "::", "a.b.c", 0}, {"", "a", "b", "", 0},
        {"aaa", "a", "aa", "aaaaaa", 3},    {"abcabc", "abc", "", "", 2},    {"xyz", "q", "r", "xyz", 0},
        {"aXa", "a", "a", "aXa", 2},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.find, c.replacement), c.count) << c.text << " " << c.find;
        EXPECT_EQ(text, c.expected);
        std::u16string wide = WidenAsciiString(c.text);
        EXPECT_EQ(ReplaceAll(wide, WidenAsciiString(c.find), WidenAsciiString(c.replacement)), c.count);
        EXPECT_EQ(wide, WidenAsciiString(c.expected));
    }
    // Arguments that point into the text itself.
    std::string self = "abab";
    EXPECT_EQ(ReplaceAll(self, std::string_view(self).substr(0, 2), std::string_view(self).substr(1, 1)), 2);
    EXPECT_EQ(self, "bb");
}

TEST(StringReplace, ReplaceAllNoCase) {
    std::u16string out = u">";
    ReplaceAllNoCase(u"Hello HELLO hElLo hell", u"hello", u"bye", out);
    EXPECT_EQ(out, u">bye bye bye hell");
    out.clear();
    ReplaceAllNoCase(u"\u00C9t\u00E9", u"\u00E9", u"e", out);  // only A-Z fold
    EXPECT_EQ(out, u"\u00C9te");
    out = u"keep";
    ReplaceAllNoCase(u"", u"a", u"b", out);
    ReplaceAllNoCase(u"abc", u"", u"b", out);
    EXPECT_EQ(out, u"keep");
    out = u"aXa";
    ReplaceAllNoCase(out, u"x", u"-", out);
    EXPECT_EQ(out, u"aXaa-a");
}

TEST(TextHelpers, ClassesAndCase) {
    EXPECT_EQ(ToLowerAscii(u"AbZ\u00C9[@"), u"abz\u00C9[@");
    EXPECT_TRUE(IsAsciiLetter(u'a'));
    EXPECT_TRUE(IsAsciiLetter(u'Z'));
    EXPECT_FALSE(IsAsciiLetter(u'\u00E9'));
    EXPECT_FALSE(IsAsciiLetter(u'['));
    for (const char16_t c : {u'\t', u'\n', u'\r', u' '}) EXPECT_TRUE(IsAsciiSpace(c));
    for (const char16_t c : {u'\v', u'\f', u'\u00A0', u'x'}) EXPECT_FALSE(IsAsciiSpace(c));
}

TEST(TextHelpers, TrimStripAndArguments) {
    struct Case {
        std::u16string input, expected;
    };
    const Case trims[] = {
        {u"", u""}, {u"   ", u""}, {u"  a b  ", u"a b"}, {u"\t\r\na\n", u"a"}, {u"x", u"x"}};
    for (const auto& c : trims) EXPECT_EQ(TrimWhitespace(c.input), c.expected);

    const Case strips[] = {{u"a\tb\u2028c", u"abc"},
                           {std::u16string(u"\0\x1F\x7F\x80\x9F\xA0\u2029z", 8), u"\u00A0z"}};
    for (const auto& c : strips) EXPECT_EQ(StripControlChars(c.input), c.expected);

    const Case arguments[] = {
        {u"/who", u""}, {u"/w   x y", u"x y"}, {u"/addignore Some Name", u"Some Name"}, {u"/w   ", u""},
        {u"", u""},     {u" lead", u"lead"}};
    for (const auto& c : arguments) EXPECT_EQ(ArgumentsAfterFirstWord(c.input), c.expected);
}

TEST(UrlEscape, EscapesAllButLettersDigitsAndSlash) {
    struct Case {
        std::string input, expected;
        int count;
    };
    const Case cases[] = {
        {"dir/file name", "dir/file%20name", 1},
        {"abc/123", "abc/123", 0},
        {"a b.txt", "a%20b%2Etxt", 2},
        {"-_~\xE9", "%2D%5F%7E%E9", 4},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        EXPECT_EQ(UrlEscapePath(text), c.count);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
