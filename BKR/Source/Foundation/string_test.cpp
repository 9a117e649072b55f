#include "BKR/Source/Foundation/string.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BKR/Source/Foundation/foundation_testutil.h"
#include "BKR/Source/Foundation/object.h"

namespace Orvo {
namespace {

using test::Bytes;
using test::Units;

template <class F>
bool ThrowsRange(F f) {
    try {
        f();
    } catch (RangeException*) {
        return true;
    }
    return false;
}

TEST(StringTest, BlockSizeRuleSetsBitFive) {
    struct Case {
        std::uint32_t units;
        std::uint32_t capacity;
    };
    for (const Case& c : {Case{1, 33}, Case{31, 31}, Case{63, 95}, Case{40, 40}, Case{0, 32}}) {
        String s;
        if (c.units == 0) {
            s.Reserve(1, false);
            s.SetCapacity(0);
            s.Reallocate(0);
        } else {
            s.Append(std::u16string(c.units, u'x').c_str(), c.units);
        }
        EXPECT_EQ(s.Capacity(), c.capacity) << c.units;
    }
    AString a;
    a.Append('x');
    EXPECT_EQ(a.Capacity(), 33u);
}

TEST(StringTest, AppendGrowsToTwiceTheCapacity) {
    String s;
    s.Append(std::u16string(31, u'a').c_str(), 31);
    s.Append(u'b');  // 32 > 31: max(62, 32) units asked; 63 already has bit 5 set
    EXPECT_EQ(s.Capacity(), 62u);
    s.Append(std::u16string(31, u'c').c_str(), 31);  // 63 > 62: max(124, 63) -> 125 | 32 = 125
    EXPECT_EQ(s.Capacity(), 124u);
    EXPECT_EQ(s.Length(), 63u);
    EXPECT_EQ(s.CStr()[63], 0);
}

TEST(StringTest, CopiesShareAndWritersCopyFirst) {
    String a(u"hello");
    String b(a);
    EXPECT_EQ(a.CStr(), b.CStr());
    EXPECT_TRUE(a.IsShared());
    b.Append(u'!');
    EXPECT_EQ(Units(a), u"hello");
    EXPECT_EQ(Units(b), u"hello!");
    EXPECT_EQ(b.Capacity(), 6u | 32u);  // exactly the new length, size rule applied
    EXPECT_FALSE(a.IsShared());
    String c;
    c = a;
    c.Erase(0, 1);
    EXPECT_EQ(Units(a), u"hello");
    EXPECT_EQ(Units(c), u"ello");
}

TEST(StringTest, EmptyAssignmentReleasesAndEraseKeepsTheBlock) {
    String s(u"abc");
    s = String();
    EXPECT_EQ(s.Capacity(), 0u);
    EXPECT_TRUE(s.IsEmpty());
    s = u"abc";
    s.Erase(0, 3);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_NE(s.Capacity(), 0u);
    EXPECT_EQ(s.CStr()[0], 0);
}

TEST(StringTest, NarrowTextWidensByteByByte) {
    const char bytes[] = {'a', static_cast<char>(0xE9), 0};
    String s(bytes);
    EXPECT_EQ(Units(s), std::u16string(u"a\u00E9"));
    String t;
    t.Append(AString("xy"));
    EXPECT_EQ(Units(t), u"xy");
    String wide(u"a\u0141");
    AString narrow = wide.ToAString();
    EXPECT_EQ(Bytes(narrow), std::string("a\x41"));
    EXPECT_EQ(narrow.Capacity(), wide.Capacity());
    EXPECT_EQ(String().ToAString().Capacity(), 0u);
}

TEST(StringTest, SubstringAssignment) {
    String source(u"abcdef");
    EXPECT_EQ(Units(String(source, 2, 3)), u"cde");
    EXPECT_EQ(Units(String(source, 4, 100)), u"ef");
    EXPECT_TRUE(String(source, 7, 1).IsEmpty());
    EXPECT_EQ(String(source, 0, 6).CStr(), source.CStr());  // whole: shared
    String self(u"abcdef");
    self.Assign(self, 1, 3);
    EXPECT_EQ(Units(self), u"bcd");
    EXPECT_EQ(Units(source.Substring(3)), u"def");
}

TEST(StringTest, AppendFromItselfReadsTheSourceBeforeGrowing) {
    String s(u"abc");
    s.Append(s);
    EXPECT_EQ(Units(s), u"abcabc");
    String big(std::u16string(31, u'x').c_str());
    big.Append(big.CStr() + 1, 30);  // reallocates while the source is in the old block
    EXPECT_EQ(Units(big), std::u16string(61, u'x'));
    big.Append(big, 10, 5);
    EXPECT_EQ(big.Length(), 66u);
    AString a("12345");
    a.Append(a);
    EXPECT_EQ(Bytes(a), "1234512345");
}

TEST(StringTest, ReplaceFromItselfReadsTheSourceFirst) {
    String s(u"abcdef");
    s.Replace(0, 2, s.CStr() + 2, 4);  // "cdef" + "cdef"
    EXPECT_EQ(Units(s), u"cdefcdef");
    String t(u"abc");
    t.ReplaceAll(t.CStr(), 1, t.CStr(), 3);  // "a" -> "abc"
    EXPECT_EQ(Units(t), u"abcbc");
}

TEST(StringTest, AppendAppendsCountCopiesAndNumbers) {
    String s;
    s.Append(3, u'z');
    s.Append(0, u'y');
    s.Append(5, u'\0');
    EXPECT_EQ(Units(s), u"zzz");
    String n;
    n.AppendNumber(std::uint8_t{255});
    n.Append(u' ');
    n.AppendNumber(std::int32_t{-2147483647 - 1});
    n.Append(u' ');
    n.AppendNumber(std::uint64_t{18446744073709551615ull});
    n.Append(u' ');
    n.AppendNumber(std::uint16_t{0});
    EXPECT_EQ(Units(n), u"255 -2147483648 18446744073709551615 0");
}

TEST(StringTest, FloatTextUsesAFullStopAndDropsTinyValues) {
    struct Case {
        float value;
        std::u16string text;
    };
    for (const Case& c : {Case{0.000001f, u"0"}, Case{1.0f, u"1"}, Case{-2.5f, u"-2.5"}, Case{0.5f, u"0.5"},
                          Case{-0.000001f, u"0"}}) {
        String s;
        s.AppendNumber(c.value);
        EXPECT_EQ(Units(s), c.text) << c.value;
    }
    String third;
    third.AppendNumber(0.1f);
    EXPECT_EQ(Units(third).substr(0, 12), u"0.1000000014");  // the float's own digits, read back exactly
}

TEST(StringTest, RangeErrorsBeforeAnyWork) {
    String s(u"abc");
    EXPECT_TRUE(ThrowsRange([&] { s.Insert(4, 1, u'x'); }));
    EXPECT_TRUE(ThrowsRange([&] { s.Replace(4, 1, u"x", 1); }));
    // A length of 2^32 - 1 or more is refused before anything is read or allocated.
    EXPECT_TRUE(ThrowsRange([&] { s.Append(u"x", 0xFFFFFFFCu); }));
    EXPECT_TRUE(ThrowsRange([&] { s.Append(0xFFFFFFFCu, u'x'); }));
    EXPECT_TRUE(ThrowsRange([&] { s.Insert(1, 0xFFFFFFFCu, u'x'); }));
    EXPECT_TRUE(ThrowsRange([&] { s.Replace(0, 0, u"x", 0xFFFFFFFCu); }));
    EXPECT_EQ(Units(s), u"abc");
    s.Erase(4, 1);  // past the end: nothing
    EXPECT_EQ(Units(s), u"abc");
    s.Insert(3, 2, u'!');
    s.Insert(0, 1, u'<');
    EXPECT_EQ(Units(s), u"<abc!!");
}

TEST(StringTest, ReplaceGrowsShrinksAndEmpties) {
    String s(u"abcdef");
    s.Replace(1, 2, u"XYZW", 4);
    EXPECT_EQ(Units(s), u"aXYZWdef");
    s.Replace(1, 4, u"-", 1);
    EXPECT_EQ(Units(s), u"a-def");
    s.Replace(2, 100, nullptr, 0);
    EXPECT_EQ(Units(s), u"a-");
    s.Replace(0, 2, nullptr, 0);
    EXPECT_EQ(s.Capacity(), 0u);
    String shared(u"abc");
    String other(shared);
    other.Replace(3, 0, u"d", 1);
    EXPECT_EQ(Units(shared), u"abc");
    EXPECT_EQ(Units(other), u"abcd");
}

TEST(StringTest, ReplaceAllDoesNotSearchItsReplacements) {
    String s(u"aaa");
    s.ReplaceAll(String(u"a"), String(u"aa"));
    EXPECT_EQ(Units(s), u"aaaaaa");
    String x(u"a<b & \"c\"");
    EXPECT_EQ(Units(x.XmlEscape()), u"a&lt;b &amp; &quot;c&quot;");
    EXPECT_EQ(Units(String(u"'>").XmlEscape()), u"&apos;&gt;");
}

TEST(StringTest, Comparisons) {
    EXPECT_LT(String(u"ab").Compare(String(u"abc")), 0);
    EXPECT_GT(String(u"abc").Compare(String(u"ab")), 0);
    EXPECT_EQ(String(u"abc").Compare(String(u"abc")), 0);
    EXPECT_EQ(String().Compare(0, 5, u"", 0), 0);
    EXPECT_LT(String().Compare(0, 5, u"a", 1), 0);
    EXPECT_TRUE(String(u"abc").EqualsNoCase(u"ABC"));
    String abcd(u"abcd");
    EXPECT_TRUE(abcd.EqualsNoCase(0, 3, u"ABC", 3));
    EXPECT_FALSE(abcd.EqualsNoCase(u"ABC"));
    EXPECT_TRUE(abcd.EqualsNoCase(4, 1, u"", 0));
    EXPECT_EQ(String(u"ABC").CompareNoCase(String(u"abd")) < 0, true);
    EXPECT_EQ(String(u"ABC").CompareNoCase(String(u"abc")), 0);
    EXPECT_TRUE(String(u"a") < String(u"b"));
    EXPECT_TRUE(String(u"a") != String(u"b"));
    // Only A-Z fold.
    EXPECT_FALSE(String(u"\u00C9").EqualsNoCase(u"\u00E9"));
}

TEST(StringTest, CaseInsensitiveOrderFoldsToLowerCase) {
    StringCaseInsensitiveLess<String> less;
    EXPECT_FALSE(less(String(u"Apple"), String(u"apple")));
    EXPECT_FALSE(less(String(u"apple"), String(u"Apple")));
    EXPECT_TRUE(less(String(u"["), String(u"A")));
    EXPECT_TRUE(String(u"A") < String(u"["));
    EXPECT_TRUE(less(String(), String(u"a")));
    EXPECT_TRUE(less(String(u"a"), String(u"\u00E9")));  // unsigned units
    BasicMap<String, int, StringCaseInsensitiveLess<String>> map;
    map[String(u"Bricks")] = 1;
    EXPECT_EQ(map.count(String(u"BRICKS")), 1u);
    map[String(u"a.xml")] = 2;
    map[String(u"A.XML")] = 3;
    EXPECT_EQ(map.size(), 2u);
}

TEST(StringTest, Search) {
    String s(u"abcabc");
    EXPECT_EQ(s.Find(u"bc", 0, 2), 1u);
    EXPECT_EQ(s.Find(u"bc", 2, 2), 4u);
    EXPECT_EQ(s.Find(u"", 0, 0), kNoPosition);
    EXPECT_EQ(s.Find(u"abcabcd", 0, 7), kNoPosition);
    EXPECT_EQ(s.Find(u'c', 6), kNoPosition);
    EXPECT_EQ(s.FindNoCase(u"CA", 0, 2), 2u);
    EXPECT_EQ(s.ReverseFind(u"abc", kNoPosition, 3), 3u);
    EXPECT_EQ(s.ReverseFind(u"abc", 2, 3), 0u);
    EXPECT_EQ(s.ReverseFind(u"bc", 100, 2), 4u);  // starts at length - n
    EXPECT_EQ(s.ReverseFind(u'a'), 3u);
    EXPECT_EQ(s.FindFirstOf(u"cb", 0, 2), 1u);
    EXPECT_EQ(s.FindFirstOf(u"cb", 0, 0), kNoPosition);
    EXPECT_EQ(s.FindFirstNotOf(u"", 2, 0), 2u);
    EXPECT_EQ(s.FindFirstNotOf(u"ab"), 2u);
    EXPECT_EQ(s.FindFirstNotOf(u"abc"), kNoPosition);
    EXPECT_EQ(s.FindLastNotOf(u"c"), 4u);
    EXPECT_EQ(s.FindLastNotOf(u"", 3, 0), 3u);
    EXPECT_EQ(String().FindLastNotOf(u"a"), kNoPosition);
}

TEST(StringTest, AccessHelpers) {
    String s(u" a\t");
    EXPECT_TRUE(s.IsCharAt(1, u'a'));
    EXPECT_TRUE(s.IsCharAt(kNoPosition, u'\t'));
    EXPECT_FALSE(s.IsCharAt(3, u'\0'));
    EXPECT_TRUE(s.IsSpaceAt(0));
    EXPECT_FALSE(String().IsSpaceAt(0));
    EXPECT_TRUE(s.EndsWith(u'\t'));
    EXPECT_TRUE(s.IsAscii());
    EXPECT_FALSE(String(u"\u0080").IsAscii());
    s.Trim();
    EXPECT_EQ(Units(s), u"a");
    String spaces(u"\v\f\r\n x \u00A0");
    spaces.Trim();
    EXPECT_EQ(Units(spaces), u"x \u00A0");  // only the six ASCII spaces count
    AString a(" \tab \n");
    a.Trim();
    EXPECT_EQ(Bytes(a), "ab");
    EXPECT_TRUE(AString("file.xml").EndsWith(AString(".xml")));
}

TEST(StringTest, SplitAndJoin) {
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> pieces;
    };
    for (const Case& c :
         {Case{u"a,b", {u"a", u"b"}}, Case{u"a,,b", {u"a", u"", u"b"}}, Case{u",a", {u"", u"a"}},
          Case{u"a,", {u"a", u""}}, Case{u"a,b,", {u"a", u"b", u""}}, Case{u"a", {u"a"}}, Case{u"", {}}}) {
        BasicArray<String> pieces;
        pieces.PushBack(String(u"stale"));
        String(c.text).Split(u',', pieces);
        std::vector<std::u16string> got;
        for (const String& p : pieces) got.push_back(Units(p));
        EXPECT_EQ(got, c.pieces) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
    BasicArray<AString> parts;
    AString("x;y;;z").Split(';', parts);
    AString joined("old");
    Join('+', parts, joined);
    EXPECT_EQ(Bytes(joined), "x+y++z");
    Join('\0', parts, joined);
    EXPECT_EQ(Bytes(joined), "xyz");
}

TEST(StringTest, ParseUnsigned) {
    struct Case {
        const char16_t* text;
        std::uint32_t start;
        std::uint32_t value;
        bool result;
        std::uint32_t end;
    };
    for (const Case& c :
         {Case{u"4294967296", 0, 4294967295u, false, 10}, Case{u"-1", 0, 4294967295u, false, 2},
          Case{u"  42x", 0, 42, true, 4}, Case{u"x", 0, 0, false, 0},
          Case{u"99999999999999999999", 0, 4294967295u, false, 20}, Case{u"+7", 0, 7, true, 2},
          Case{u"a12", 1, 12, true, 3}, Case{u"0x1F", 0, 0, true, 1}}) {
        std::uint32_t value = 123, position = c.start;
        EXPECT_EQ(String(c.text).ParseAt(value, position), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(position, c.end);
    }
    std::uint8_t byte = 0;
    std::uint32_t position = 0;
    EXPECT_FALSE(String(u"256").ParseAt(byte, position));
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(position, 3u);
    std::uint32_t untouched = 5;
    position = 3;
    EXPECT_FALSE(String(u"abc").ParseAt(untouched, position));
    EXPECT_EQ(untouched, 5u);
    EXPECT_FALSE(String().ParseAt(untouched, position = 0));
}

TEST(StringTest, ParseFloat) {
    struct Case {
        const char16_t* text;
        float value;
        bool result;
        std::uint32_t end;
    };
    for (const Case& c :
         {Case{u" 1.5e2z", 150.0f, true, 6}, Case{u"-.25", -0.25f, true, 4}, Case{u"3e", 3.0f, true, 1},
          Case{u".", 0.0f, false, 0}, Case{u"1e39", 0.0f, false, 4}, Case{u"2,5", 2.0f, true, 1}}) {
        float value = -9.0f;
        std::uint32_t position = 0;
        EXPECT_EQ(String(c.text).ParseAt(value, position), c.result) << c.value;
        if (c.result || c.end == 0) EXPECT_EQ(value, c.value);
        EXPECT_EQ(position, c.end);
    }
}

TEST(StringTest, ParseBool) {
    struct Case {
        const char16_t* text;
        bool result;
        bool value;
        std::uint32_t end;
    };
    for (const Case& c :
         {Case{u"yesno", true, true, 3}, Case{u"0", true, false, 1}, Case{u"TRUE", true, true, 4},
          Case{u"No", true, false, 2}, Case{u"maybe", false, true, 0}, Case{u"", false, false, 0},
          Case{u"fals", false, true, 0}}) {
        bool value = true;
        std::uint32_t position = 0;
        EXPECT_EQ(String(c.text).ParseAt(value, position), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(position, c.end);
    }
}

TEST(StringTest, ReserveAndSetCapacity) {
    String s(u"abcdef");
    String other(s);
    EXPECT_TRUE(s.Reserve(3, false));  // shared: exactly 3 units, content kept (clipped)
    EXPECT_FALSE(s.IsShared());
    EXPECT_EQ(Units(other), u"abcdef");
    EXPECT_TRUE(s.Reserve(10, false));
    EXPECT_EQ(s.Capacity(), 35u);        // unshared, big enough: stays
    EXPECT_TRUE(s.Reserve(100, false));  // max(2 x 35, 100)
    EXPECT_EQ(s.Capacity(), 100u);
    EXPECT_EQ(Units(s), u"abc");
    EXPECT_TRUE(s.Reserve(300, true));
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_FALSE(s.Reserve(0, false));
    EXPECT_EQ(s.Capacity(), 0u);
    String t(u"abcdef");
    t.SetCapacity(3);
    EXPECT_EQ(Units(t), u"abc");
    t.SetCapacity(0);
    EXPECT_TRUE(t.IsEmpty());
}

TEST(StringTest, ThreadsCopyingOneSharedStringFreeItOnce) {
    const String shared(u"a name that worker threads copy");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                String copy(shared);
                String second;
                second = copy;
                if (i % 64 == 0) second.Append(u'!');
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(shared.IsShared());
    EXPECT_EQ(Units(shared), u"a name that worker threads copy");
}

}  // namespace
}  // namespace Orvo
