#include "client/core/util/dotted_quad.h"
#include "client/core/util/local_time.h"
#include "client/core/util/xml_attributes.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

TEST(DottedQuad, ScanRules) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"10.0.0.1", true},
        {"255.255.255.255", true},
        {"0.0.0.0", true},
        {"1.2.3.4x", true},
        {" 1. 2.\t3.4", true},
        {"+1.2.3.4", true},
        {"256.0.0.1", false},
        {"1.2.3", false},
        {"a.b.c.d", false},
        {"1 .2.3.4", false},
        {"-1.2.3.4", false},
        {"", false},
        {nullptr, false},
        {"4294967297.0.0.1", false},
        {"99999999999999999999999.1.1.1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDottedQuad(c.text), c.expected) << (c.text ? c.text : "null");
}

// Runs the local-time checks with the time zone fixed to UTC.
class FormatLocalTimeUtc : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz != nullptr) previous_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST_F(FormatLocalTimeUtc, FormatsAndRefuses) {
    char16_t buffer[64];
    EXPECT_TRUE(FormatLocalTime(0, buffer, 64, u"%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(std::u16string(buffer), u"1970-01-01 00:00:00");
    EXPECT_TRUE(FormatLocalTime(32535215999, buffer, 64, u"%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(std::u16string(buffer), u"3000-12-31 23:59:59");
    EXPECT_TRUE(FormatLocalTime(86400, buffer, 64, u"\U0001F600 %d"));
    EXPECT_EQ(std::u16string(buffer), u"\U0001F600 02");

    EXPECT_FALSE(FormatLocalTime(32535216000, buffer, 64, u"%Y"));
    EXPECT_FALSE(FormatLocalTime(-1, buffer, 64, u"%Y"));
    EXPECT_FALSE(FormatLocalTime(0, buffer, 64, nullptr));
    EXPECT_FALSE(FormatLocalTime(0, nullptr, 64, u"%Y"));
    EXPECT_FALSE(FormatLocalTime(0, buffer, 0, u"%Y"));
    EXPECT_FALSE(FormatLocalTime(0, buffer, 64, u""));
    EXPECT_FALSE(FormatLocalTime(0, buffer, 4, u"%Y"));  // needs 5 with the terminator
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_TRUE(FormatLocalTime(0, buffer, 5, u"%Y"));
    EXPECT_EQ(std::u16string(buffer), u"1970");
    // A surrogate pair that would not fit whole is refused, never split.
    EXPECT_FALSE(FormatLocalTime(0, buffer, 3, u"a\U0001F600"));
    EXPECT_TRUE(FormatLocalTime(0, buffer, 4, u"a\U0001F600"));
}

TEST(XmlAttributes, Readers) {
    TiXmlDocument document;
    document.Parse(
        "<e s=\"t\xE9xt\" n=\"12\" neg=\"-1\" big=\"4294967296\" junk=\"x1\" lead=\" 7z\" "
        "f=\"2.5\" huge=\"1e300\" />");
    ASSERT_FALSE(document.Error());
    const TiXmlElement* element = document.RootElement();
    ASSERT_NE(element, nullptr);

    std::string text;
    EXPECT_TRUE(XmlReadString(element, "s", text));
    EXPECT_EQ(text, "t\xE9xt");
    EXPECT_FALSE(XmlReadString(element, "missing", text));
    EXPECT_FALSE(XmlReadString(nullptr, "s", text));

    std::u16string wide;
    EXPECT_TRUE(XmlReadWString(element, "s", wide));
    EXPECT_EQ(wide, u"t\u00E9xt");
    EXPECT_FALSE(XmlReadWString(element, "missing", wide));

    struct IntCase {
        const char* name;
        bool ok;
        std::uint32_t value;
    };
    const IntCase ints[] = {{"n", true, 12},    {"neg", false, 0}, {"big", false, 0},
                            {"junk", false, 0}, {"lead", true, 7}, {"missing", false, 0}};
    for (const auto& c : ints) {
        std::uint32_t value = 99;
        EXPECT_EQ(XmlReadNonNegativeInt(element, c.name, value), c.ok) << c.name;
        EXPECT_EQ(value, c.ok ? c.value : 99u) << c.name;
    }
    std::uint32_t value = 0;
    EXPECT_FALSE(XmlReadNonNegativeInt(nullptr, "n", value));

    EXPECT_FLOAT_EQ(XmlReadFloat(element, "f"), 2.5f);
    EXPECT_FLOAT_EQ(XmlReadFloat(element, "n"), 12.0f);
    EXPECT_FLOAT_EQ(XmlReadFloat(element, "junk"), 0.0f);
    EXPECT_FLOAT_EQ(XmlReadFloat(element, "missing"), 0.0f);
    EXPECT_FLOAT_EQ(XmlReadFloat(nullptr, "f"), 0.0f);
    EXPECT_TRUE(std::isinf(XmlReadFloat(element, "huge")));
}

}  // namespace
