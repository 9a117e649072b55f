#include "BKR/Source/Storage/xml_dom.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Storage/storage_testutil.h"

namespace Orvo {
namespace {

std::string Text(const XMLDOMNodeAString& node) {
    AString text;
    node.GetText(text);
    return text.CStr();
}

TEST(XMLDOMTest, BuildsTheTree) {
    RefPointer<XMLDOMAString> doc(new XMLDOMAString);
    ASSERT_TRUE(doc->Parse(AString("<?xml version=\"1.0\"?><!-- c --><Root a=\"1\" b=\"&lt;x&gt;\">before"
                                   "<Item id=\"7\">\n   101\n  </Item>mid<item/><Item id=\"8\"/>after\r\n"
                                   "second line  \n   \n</Root>"),
                           nullptr));
    EXPECT_STREQ(doc->name.CStr(), "Root");
    AString value;
    ASSERT_TRUE(doc->GetAttribute("b", value));
    EXPECT_STREQ(value.CStr(), "<x>");
    EXPECT_FALSE(doc->GetAttribute("A", value));
    ASSERT_EQ(doc->children.Size(), 3u);
    auto* item = doc->FindChild("Item");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->GetAttribute("id", value));
    EXPECT_STREQ(value.CStr(), "7");  // the first of two
    EXPECT_EQ(Text(*item), "101");
    EXPECT_EQ(doc->FindChild("ITEM"), nullptr);
    EXPECT_EQ(Text(*doc), "beforemidafter\nsecond line");
}

TEST(XMLDOMTest, FailuresLeaveTheDocumentEmpty) {
    const char* bad[] = {"",         "   \n ",     "<a>", "<a></b>", "<a x='1' x='2'/>", "<a>&undefined;</a>",
                         "<a/><b/>", "<a>\xff</a>"};
    for (const char* text : bad) {
        RefPointer<XMLDOMAString> doc(new XMLDOMAString);
        doc->name = "old";
        doc->SetAttribute("k", "v");
        EXPECT_FALSE(doc->Parse(AString(text), nullptr)) << text;
        EXPECT_TRUE(doc->name.IsEmpty());
        EXPECT_TRUE(doc->attributes.IsEmpty());
        EXPECT_TRUE(doc->children.IsEmpty());
        RefPointer<XMLDOM> wide(new XMLDOM);
        EXPECT_FALSE(wide->Parse(AString(text))) << text;
    }
}

TEST(XMLDOMTest, DeepNestingAndEntityBombsAreRefused) {
    std::string deep;
    for (std::uint32_t i = 0; i < kXMLMaxDepth; ++i) deep += "<a>";
    for (std::uint32_t i = 0; i < kXMLMaxDepth; ++i) deep += "</a>";
    RefPointer<XMLDOMAString> doc(new XMLDOMAString);
    EXPECT_TRUE(doc->Parse(AString(deep.c_str()), nullptr));
    deep = "<a>" + deep + "</a>";
    EXPECT_FALSE(doc->Parse(AString(deep.c_str()), nullptr));

    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY e0 \"xxxxxxxxxxxxxxxx\">";
    for (int i = 1; i < 12; ++i) {
        bomb += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) bomb += "&e" + std::to_string(i - 1) + ";";
        bomb += "\">";
    }
    bomb += "]><l>&e11;</l>";
    RefPointer<XMLDOMAString> boom(new XMLDOMAString);
    EXPECT_FALSE(boom->Parse(AString(bomb.c_str()), nullptr));
}

class CountingTester : public XMLDOMNodeAStringTester {
public:
    explicit CountingTester(bool answer) : answer_(answer) {}
    bool Test(XMLDOMNodeAString* root) override {
        ++calls;
        AString v;
        seenAttribute = root->GetAttribute("version", v);
        seenChildren = root->children.Size();
        return answer_;
    }
    int calls = 0;
    bool seenAttribute = false;
    std::size_t seenChildren = 99;

private:
    bool answer_;
};

TEST(XMLDOMTest, TesterSeesOnlyTheRoot) {
    const AString text("<Model version=\"5\"><A/><B><C/></B></Model>");
    RefPointer<CountingTester> yes(new CountingTester(true));
    RefPointer<XMLDOMAString> doc(new XMLDOMAString);
    EXPECT_TRUE(doc->Parse(text, yes));
    EXPECT_EQ(yes->calls, 1);
    EXPECT_TRUE(yes->seenAttribute);
    EXPECT_EQ(yes->seenChildren, 0u);
    RefPointer<CountingTester> no(new CountingTester(false));
    RefPointer<XMLDOMAString> other(new XMLDOMAString);
    EXPECT_FALSE(other->Parse(text, no));
    EXPECT_TRUE(other->name.IsEmpty());
}

TEST(XMLDOMTest, ParsingTwiceAppends) {
    RefPointer<XMLDOMAString> doc(new XMLDOMAString);
    ASSERT_TRUE(doc->Parse(AString("<r a=\"1\"><x/></r>"), nullptr));
    ASSERT_TRUE(doc->Parse(AString("<s a=\"2\" b=\"3\"><y/></s>"), nullptr));
    EXPECT_STREQ(doc->name.CStr(), "s");
    ASSERT_EQ(doc->attributes.Size(), 2u);
    EXPECT_STREQ(doc->attributes[0].second.CStr(), "2");
    ASSERT_EQ(doc->children.Size(), 2u);
    EXPECT_STREQ(doc->children[1]->name.CStr(), "y");
}

TEST(XMLDOMTest, WideFamilyAndDecodingForms) {
    const AString text("<r n=\"\xc3\xa9t\xc3\xa9\">\xe2\x82\xac 5 <c/> x</r>");
    RefPointer<XMLDOM> wide(new XMLDOM);
    ASSERT_TRUE(wide->Parse(text));
    String value;
    ASSERT_TRUE(wide->GetAttribute(u"n", value));
    EXPECT_EQ(std::u16string(value.CStr()), u"\u00e9t\u00e9");
    String joined;
    wide->GetText(joined);
    EXPECT_EQ(std::u16string(joined.CStr()), u"\u20ac 5  x");
    ASSERT_NE(wide->FindChild(u"c"), nullptr);

    RefPointer<XMLDOMAString> narrow(new XMLDOMAString);
    ASSERT_TRUE(narrow->Parse(text, nullptr));
    AString raw;
    ASSERT_TRUE(narrow->GetAttribute("n", raw));
    EXPECT_EQ(raw.Length(), 5u);  // UTF-8 bytes kept
    ASSERT_TRUE(GetAttribute(*narrow, "n", value));
    EXPECT_EQ(std::u16string(value.CStr()), u"\u00e9t\u00e9");
    String name;
    GetName(*narrow, name);
    EXPECT_EQ(std::u16string(name.CStr()), u"r");
    GetText(*narrow, joined);
    EXPECT_EQ(std::u16string(joined.CStr()), u"\u20ac 5  x");
}

TEST(XMLDOMTest, Utf16DocumentsAreReadByTheirSignature) {
    const char bytes[] = "\xff\xfe<\0a\0>\0z\0<\0/\0a\0>\0";
    RefPointer<XMLDOMAString> doc(new XMLDOMAString);
    ASSERT_TRUE(doc->Parse(AString(bytes, sizeof bytes - 1), nullptr));
    EXPECT_STREQ(doc->name.CStr(), "a");
    EXPECT_EQ(Text(*doc), "z");
}

TEST(XMLConversionsTest, ExpectWordAndValues) {
    struct Case {
        const char16_t* text;
        bool ok;
        std::uint32_t after;
    } cases[] = {
        {u"yes", true, 3}, {u"YES,1", true, 3}, {u"yes 1", true, 3}, {u"yesno", false, 0}, {u"ye", false, 0}};
    for (const Case& c : cases) {
        std::uint32_t position = 0;
        EXPECT_EQ(ExpectWord(String(u"yes"), String(c.text), position, u','), c.ok) << c.after;
        EXPECT_EQ(position, c.after);
    }
    float a = 0, b = 0, c = 0;
    std::uint32_t position = 0;
    ASSERT_TRUE(FromString(String(u"1.5,2,-3"), a, b, c, position));
    EXPECT_FLOAT_EQ(a, 1.5f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(c, -3.0f);
    std::uint32_t n = 0;
    EXPECT_TRUE(FromString(String(u"42"), n));
    EXPECT_EQ(n, 42u);
    std::uint8_t small = 0;
    EXPECT_FALSE(FromString(String(u"x"), small));
    bool flag = false;
    EXPECT_TRUE(FromString(String(u"true"), flag));
    EXPECT_TRUE(flag);
    String out;
    ToString(7u, out);
    ToString(String(u"-"), out);
    ToString("ab", out);
    EXPECT_EQ(std::u16string(out.CStr()), u"7-ab");
}

class XMLLoadTest : public test::MemoryTreeTest {};

TEST_F(XMLLoadTest, LoadsThroughPaths) {
    MakeFile("db/info.xml", "<Info><Bricks>  12 </Bricks></Info>");
    Path path;
    ASSERT_TRUE(path.Change(u"memory/db/info.xml"));
    RefPointer<XMLDOMAString> doc(new XMLDOMAString);
    ASSERT_TRUE(doc->Load(path, nullptr));
    ASSERT_NE(doc->FindChild("Bricks"), nullptr);
    EXPECT_EQ(Text(*doc->FindChild("Bricks")), "12");
    Path missing;
    ASSERT_TRUE(missing.Change(u"memory/db/none.xml"));
    EXPECT_FALSE(doc->Load(missing, nullptr));
}

}  // namespace
}  // namespace Orvo
