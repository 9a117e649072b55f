#include "client/core/util/base64.h"

#include "client/core/util/text_convert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Base64Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10, plus bytes whose encoding uses "+" and "/".
const Base64Vector kBase64Vectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xFB\xFF", "+/8="},
    {std::string("\0\0\0", 3), "AAAA"},
};

TEST(Base64, EncodesAndDecodesVectors) {
    for (const auto& v : kBase64Vectors) {
        EXPECT_EQ(Base64Encode(v.bytes.data(), static_cast<std::uint32_t>(v.bytes.size())), v.text);
        const std::u16string wide = WidenAsciiString(v.text);
        EXPECT_EQ(Base64Decode(wide.data(), static_cast<std::uint32_t>(wide.size())), v.bytes) << v.text;
    }
}

TEST(Base64, UrlEscapedEncoding) {
    EXPECT_EQ(Base64EncodeUrlEscaped("\xFB\xFF", 2), "%2B%2F8=");
    EXPECT_EQ(Base64EncodeUrlEscaped("f", 1), "Zg==");
}

TEST(Base64, DecodeStopsAndTolerates) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"aGVsbG8=", "hello"},
        {u"aGVs!bG8", "hel"},
        {u"aGVsbG8", "hello"},  // missing fill
        {u"aGVsb", "hel"},      // a single leftover character gives nothing
        {u"Zg==Zm9v", "f"},     // stops at the first "="
        {u"\u0100Zg==", ""},    // a character outside the alphabet
        {std::u16string(u"Zm\0v", 4), "f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64Decode(c.text.data(), static_cast<std::uint32_t>(c.text.size())), c.bytes);

    // The length bounds the read even without a terminator.
    const char16_t unterminated[] = {u'Z', u'm', u'9', u'v'};
    EXPECT_EQ(Base64Decode(unterminated, 2), "f");
    EXPECT_EQ(Base64Decode(nullptr, 10), "");

    std::string out = "old";
    Base64Decode(u"Zm9v", 4, out);
    EXPECT_EQ(out, "foo");
}

TEST(Base64, RoundTripsAllByteValues) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    for (std::size_t len = 0; len <= bytes.size(); len += 37) {
        const std::u16string wide =
            WidenAsciiString(Base64Encode(bytes.data(), static_cast<std::uint32_t>(len)));
        EXPECT_EQ(Base64Decode(wide.data(), static_cast<std::uint32_t>(wide.size())), bytes.substr(0, len));
    }
}

}  // namespace
