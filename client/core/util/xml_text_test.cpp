#include "client/core/util/xml_text.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

TEST(XmlText, TextEndingInEachLeadByteIsRefusedOrStaysInside) {
    for (int lead = 0xC2; lead <= 0xF4; ++lead) {
        SCOPED_TRACE(lead);
        // The lead byte ends the text, a name and an attribute value: each is
        // a place where the reader steps over a whole sequence.
        for (const std::string& start : {std::string("<a/>"), std::string("<a"), std::string("<a b=\"")}) {
            const std::string text = start + static_cast<char>(lead);
            TiXmlDocument document;
            EXPECT_EQ(ParseXmlText(text, document), XmlTextParse::kNotUtf8);
            EXPECT_FALSE(document.Error());
            EXPECT_EQ(document.FirstChild(), nullptr);
            // Read as it stands the text is refused or read, never past its end
            // (the address sanitizer watches this).
            ParseXmlText(text, document, XmlTextUtf8::kAsItStands);
        }
    }
}

TEST(XmlText, OnlyTheTextBeforeTheFirstNulCounts) {
    TiXmlDocument document;
    const char parsed[] = "<a>\xE2\x82\xAC</a>\0\xFF";
    EXPECT_EQ(ParseXmlText(std::string(parsed, sizeof parsed - 1), document), XmlTextParse::kParsed);
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->GetText(), "\xE2\x82\xAC");

    const char truncated[] = "<a>\xE2\0\x82\xAC</a>";
    EXPECT_EQ(ParseXmlText(std::string(truncated, sizeof truncated - 1), document), XmlTextParse::kNotUtf8);
}

TEST(XmlText, XmlErrorsStayInTheDocument) {
    TiXmlDocument document;
    EXPECT_EQ(ParseXmlText("<a><b></a>", document), XmlTextParse::kXmlError);
    EXPECT_TRUE(document.Error());
    // A second parse starts from an empty document.
    EXPECT_EQ(ParseXmlText("<c/>", document), XmlTextParse::kParsed);
    EXPECT_FALSE(document.Error());
    EXPECT_STREQ(document.RootElement()->Value(), "c");
    EXPECT_EQ(document.RootElement()->NextSibling(), nullptr);
}

TEST(XmlText, LatinOneReadAsItStandsReachesTheDocument) {
    TiXmlDocument document;
    EXPECT_EQ(ParseXmlText("<a>t\xE9xt</a>", document), XmlTextParse::kNotUtf8);
    EXPECT_EQ(ParseXmlText("<a>t\xE9xt</a>", document, XmlTextUtf8::kAsItStands), XmlTextParse::kParsed);
    EXPECT_STREQ(document.RootElement()->GetText(), "t\xE9xt");
}

}  // namespace
