#include "BKR/Source/Foundation/text_conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cstdint>
#include <string>

#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Foundation/foundation_testutil.h"

namespace Orvo {
namespace {

using test::Bytes;
using test::Units;

TEST(TextConversionsTest, NumbersToText) {
    char16_t buffer[kNumberTextSize];
    EXPECT_EQ(std::u16string(UInt8ToText(255, buffer, 10)), u"255");
    EXPECT_EQ(std::u16string(Int32ToText(-2147483647 - 1, buffer, 10)), u"-2147483648");
    EXPECT_EQ(std::u16string(Int32ToText(0, buffer, 10)), u"0");
    EXPECT_EQ(std::u16string(UInt16ToText(65535, buffer, 16)), u"ffff");
    EXPECT_EQ(std::u16string(UInt32ToText(4294967295u, buffer, 10)), u"4294967295");
    EXPECT_EQ(std::u16string(UInt64ToText(18446744073709551615ull, buffer, 10)), u"18446744073709551615");
    EXPECT_EQ(std::u16string(UInt64ToText(35, buffer, 36)), u"z");
}

TEST(TextConversionsTest, DoubleTextIgnoresTheLocaleDecimalComma) {
    char16_t buffer[kNumberTextSize];
    EXPECT_EQ(std::u16string(DoubleToText(1.5, buffer, 30)), u"1.5");
    EXPECT_EQ(std::u16string(DoubleToText(1e300, buffer, 3)), u"1E+300");
    EXPECT_EQ(std::u16string(DoubleToText(-1.0 / 3.0, buffer, 5)), u"-0.33333");
    // A process locale with a decimal comma, where one is installed.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(std::u16string(DoubleToText(2.25, buffer, 30)), u"2.25");
        EXPECT_EQ(TextToFloat(u"2.25", nullptr), 2.25f);
    }
    std::setlocale(LC_NUMERIC, old.c_str());
}

TEST(TextConversionsTest, TextToUInt64FollowsTheRadixRules) {
    struct Case {
        const char16_t* text;
        int radix;
        std::uint64_t value;
        std::size_t end;
        bool rangeError;
    };
    for (const Case& c :
         {Case{u"0x1F", 0, 31, 4, false}, Case{u"0X1f", 16, 31, 4, false}, Case{u"017", 0, 15, 3, false},
          Case{u"19", 0, 19, 2, false}, Case{u"abc", 10, 0, 0, false},
          Case{u"  -1", 10, 18446744073709551615ull, 4, false},
          Case{u"18446744073709551616", 10, 18446744073709551615ull, 20, true},
          Case{u"-18446744073709551616", 10, 18446744073709551615ull, 21, true}, Case{u"0x", 0, 0, 1, false},
          Case{u"0xg", 16, 0, 1, false}, Case{u"zz", 36, 1295, 2, false}, Case{u"12", 1, 0, 0, false},
          Case{u"12", 37, 0, 0, false}, Case{u"", 10, 0, 0, false}, Case{u"+", 10, 0, 0, false},
          Case{u"\u00A07", 10, 0, 0, false}}) {
        const char16_t* end = nullptr;
        bool rangeError = !c.rangeError;
        EXPECT_EQ(TextToUInt64(c.text, &end, c.radix, &rangeError), c.value);
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.end);
        EXPECT_EQ(rangeError, c.rangeError);
    }
}

TEST(TextConversionsTest, TextToFloatReportsValuesPastTheLargestFloat) {
    bool rangeError = false;
    const char16_t* end = nullptr;
    EXPECT_EQ(TextToFloat(u"3.4028234e38", &end, &rangeError), 3.4028234e38f);
    EXPECT_FALSE(rangeError);
    TextToFloat(u"-3.5e38", &end, &rangeError);
    EXPECT_TRUE(rangeError);
    TextToFloat(u"1e999", &end, &rangeError);
    EXPECT_TRUE(rangeError);
    EXPECT_EQ(TextToFloat(u"inf", &end, &rangeError), 0.0f);  // no words, no hexadecimal
    EXPECT_EQ(*end, u'i');
}

TEST(TextConversionsTest, CaseInsensitiveComparison) {
    EXPECT_LT(CompareNoCase(u"ABC", u"abd"), 0);
    EXPECT_EQ(CompareNoCase(u"ABC", u"abc"), 0);
    EXPECT_EQ(CompareNoCase(u"abX", u"ABY", 2), 0);
    EXPECT_EQ(CompareNoCase(u"a", u"b", 0), 0);
    EXPECT_LT(CompareNoCase(u"ab", u"abc"), 0);
    EXPECT_TRUE(LessNoCase(u"[", u"A"));
    EXPECT_TRUE(EqualsNoCase(u"Hello", u"hELLo", 5));
}

TEST(EncodingsTest, CodePagesAreUTF8AndSizedByNeed) {
    const String text(u"a\u00E9\u4E2D\U0001F600");
    const AString bytes = ToCodePage(text, 0, kNoPosition, kCodePageUTF8);
    EXPECT_EQ(Bytes(bytes), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    const AString cjk = ToCodePage(String(u"\u4E2D\u4E2D\u4E2D"), 0, kNoPosition, kCodePageSystem);
    EXPECT_EQ(cjk.Length(), 9u);  // 3 bytes a unit, more than two
    EXPECT_EQ(Bytes(ToCodePage(text, 1, 1, kCodePageUTF8)), "\xC3\xA9");
    EXPECT_TRUE(ToCodePage(text, 9, 1, kCodePageUTF8).IsEmpty());
    EXPECT_TRUE(ToCodePage(text, 0, 3, 1252).IsEmpty());
    EXPECT_EQ(Units(FromCodePage(bytes.CStr(), bytes.Length(), kCodePageUTF8)), Units(text));
    EXPECT_TRUE(FromCodePage("abc", 0, kCodePageUTF8).IsEmpty());
}

TEST(EncodingsTest, EncodeAndDecodeUTF16BothWays) {
    const String text(u"A\u0102");
    EXPECT_EQ(Bytes(Encode(TextEncoding::UTF16BigEndian, text, 0, kNoPosition)),
              std::string("\0A\x01\x02", 4));
    EXPECT_EQ(Bytes(Encode(TextEncoding::UTF16LittleEndian, text, 0, kNoPosition)),
              std::string("A\0\x02\x01", 4));
    EXPECT_EQ(Bytes(Encode(TextEncoding::UTF8, text, 1, 1)), "\xC4\x82");
    EXPECT_TRUE(Encode(static_cast<TextEncoding>(7), text, 0, 2).IsEmpty());
    const unsigned char big[] = {0x00, 0x41, 0x01, 0x02, 0x7F};
    EXPECT_EQ(Units(Decode(TextEncoding::UTF16BigEndian, big, sizeof big / 2)), u"A\u0102");
    const unsigned char little[] = {0x41, 0x00, 0x02, 0x01};
    EXPECT_EQ(Units(Decode(TextEncoding::UTF16LittleEndian, little, 2)), u"A\u0102");
    EXPECT_EQ(Units(Decode(TextEncoding::UTF8, "\xC4\x82", 2)), u"\u0102");
    EXPECT_TRUE(Decode(TextEncoding::UTF8, "x", 0).IsEmpty());
    EXPECT_TRUE(Decode(static_cast<TextEncoding>(3), "xx", 1).IsEmpty());
    EXPECT_EQ(Bytes(ToUTF8(String(u"\u00FC"))), "\xC3\xBC");
    EXPECT_TRUE(ToUTF8(String()).IsEmpty());
}

TEST(EncodingsTest, Base64OfOneTwoAndThreeBytes) {
    struct Case {
        const char* bytes;
        std::size_t n;
        const char* text;
    };
    for (const Case& c : {Case{"M", 1, "TQ=="}, Case{"Ma", 2, "TWE="}, Case{"Man", 3, "TWFu"},
                          Case{"\xFF\xEF\x00\x10", 4, "/+8AEA=="}}) {
        EXPECT_EQ(Base64EncodedSize(c.n), std::strlen(c.text) + 1);
        char out[16];
        Base64Encode(c.bytes, c.n, out);
        EXPECT_STREQ(out, c.text);
        AString appended("x");
        EXPECT_TRUE(Base64Append(c.bytes, c.n, appended));
        EXPECT_EQ(Bytes(appended), std::string("x") + c.text);
    }
    AString untouched;
    EXPECT_TRUE(Base64Append("", 0, untouched));
    EXPECT_EQ(untouched.Capacity(), 0u);
}

}  // namespace
}  // namespace Orvo
