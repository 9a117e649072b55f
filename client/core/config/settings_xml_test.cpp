#include "client/core/config/settings_xml.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "client/core/config/zat_cfg_interface.h"
#include "client/core/log/log_testutil.h"
#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "platform/win/win_testutil.h"

namespace {

class SettingsXmlTest : public ::testing::Test {
protected:
    std::u16string Path(const std::string& name = "zat.xml") const { return m_folder.Win(name); }
    std::string Text(const std::string& name = "zat.xml") const {
        return wintest::ReadFile(m_folder.Host(name)).value_or("<missing>");
    }
    bool Write(const NameValue& store, const std::string& name = "zat.xml") {
        return ZatCFGInterface::WriteXmlConfig(Path(name), store);
    }
    NameValue Read(const std::string& name = "zat.xml", bool* result = nullptr) {
        NameValue store;
        const bool read = ZatCFGInterface::ReadXmlConfig(Path(name), store);
        if (result != nullptr) *result = read;
        return store;
    }

    wintest::TempFolder m_folder;
};

// The options of a document as "name|type|set;set" lines, values joined by ",".
std::string DescribeSettingsXmlOptions(const TiXmlDocument& document) {
    std::string out;
    const TiXmlElement* settings = document.FirstChildElement("CharacterSettings");
    const TiXmlElement* options = settings ? settings->FirstChildElement("ConfigurableOptions") : nullptr;
    for (const TiXmlElement* option = options ? options->FirstChildElement() : nullptr; option != nullptr;
         option = option->NextSiblingElement()) {
        out += std::string(option->Value()) + " " + option->Attribute("name") + "|" +
               option->Attribute("type") + "|";
        for (const TiXmlElement* set = option->FirstChildElement(); set != nullptr;
             set = set->NextSiblingElement()) {
            out += std::string(set->Value()) + "(";
            for (const TiXmlElement* value = set->FirstChildElement(); value != nullptr;
                 value = value->NextSiblingElement()) {
                out += std::string(value->Value()) + "=" + (value->GetText() ? value->GetText() : "") + ",";
            }
            out += ")";
        }
        out += "\n";
    }
    return out;
}

TEST_F(SettingsXmlTest, WritesOptionsInKeyOrderAndReadsThemBack) {
    NameValue store;
    store.SetInt32(u"B", 2);
    store.SetWString(u"A", u"one+two|three");
    store.SetFloat(u"F", 0.5f);
    store.SetNone(u"N");
    store.SetString(u"S", "&<>\"' \x01\r");
    store.SetWString(u"W", u"caf\u00E9 \u20AC");
    ASSERT_TRUE(Write(store));

    const std::string text = Text();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u);
    EXPECT_NE(text.find("<!-- Custom settings for this character -->"), std::string::npos);
    EXPECT_LT(text.find("name=\"A\""), text.find("name=\"B\""));

    TiXmlDocument document;
    ASSERT_EQ(LoadSettingsXml(Path(), document), SettingsXmlLoad::kLoaded);
    const std::string options = DescribeSettingsXmlOptions(document);
    EXPECT_NE(options.find("ConfigurableOption A|0|ValueSet(Value=one,Value=two,)ValueSet(Value=three,)"),
              std::string::npos)
        << options;
    EXPECT_NE(options.find("ConfigurableOption N|11|ValueSet(Value=,)"), std::string::npos) << options;

    bool read = false;
    NameValue back = Read("zat.xml", &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(back.ToText(), store.ToText());
}

TEST_F(SettingsXmlTest, NewAndExistingFilesHoldTheSameOptions) {
    NameValue store;
    store.SetWString(u"A", u"x+y|z");
    store.SetInt32(u"B", 1);
    store.SetString(u"C", "<&>");
    store.SetNone(u"D");
    ASSERT_TRUE(Write(store));  // a new file
    TiXmlDocument created;
    ASSERT_EQ(LoadSettingsXml(Path(), created), SettingsXmlLoad::kLoaded);
    ASSERT_TRUE(Write(store));  // the same store over the existing file
    TiXmlDocument rewritten;
    ASSERT_EQ(LoadSettingsXml(Path(), rewritten), SettingsXmlLoad::kLoaded);
    EXPECT_EQ(DescribeSettingsXmlOptions(created), DescribeSettingsXmlOptions(rewritten));
    EXPECT_FALSE(DescribeSettingsXmlOptions(created).empty());
}

TEST_F(SettingsXmlTest, ExistingFileKeepsForeignElements) {
    m_folder.WriteFile("zat.xml",
                       "<?xml version=\"1.0\" ?>\n<!-- mine -->\n<Other a=\"1\"/>\n<CharacterSettings>\n"
                       "  <Extra>kept</Extra>\n  <ConfigurableOptions>\n"
                       "    <ConfigurableOption name=\"OLD\" type=\"1\"><ValueSet><Value>1</Value></ValueSet>"
                       "</ConfigurableOption>\n  </ConfigurableOptions>\n</CharacterSettings>\n");
    NameValue store;
    store.SetInt32(u"NEW", 2);
    ASSERT_TRUE(Write(store));
    const std::string text = Text();
    EXPECT_NE(text.find("<!-- mine -->"), std::string::npos);
    EXPECT_NE(text.find("<Other a=\"1\""), std::string::npos);
    EXPECT_NE(text.find("<Extra>kept</Extra>"), std::string::npos);
    EXPECT_EQ(text.find("OLD"), std::string::npos);
    EXPECT_EQ(text.find("Custom settings"), std::string::npos);
    NameValue back = Read();
    EXPECT_EQ(back.ToText(), u"NEW=1:2");
}

TEST_F(SettingsXmlTest, EmptyPiecesAreDropped) {
    NameValue store;
    store.SetWString(u"T", u"a|b|");
    store.SetWString(u"P", u"+a++b+");
    ASSERT_TRUE(Write(store));
    NameValue back = Read();
    EXPECT_EQ(back.GetWStringValue(u"T"), u"a|b");
    EXPECT_EQ(back.GetWStringValue(u"P"), u"a+b");
}

TEST_F(SettingsXmlTest, ReadingIsLenientAboutWhatItDoesNotKnow) {
    m_folder.WriteFile(
        "zat.xml",
        "<CharacterSettings><ConfigurableOptions>"
        "<ConfigurableOption name=\"NOTYPE\"><ValueSet><Value>1</Value></ValueSet></ConfigurableOption>"
        "<ConfigurableOption type=\"1\"><ValueSet><Value>1</Value></ValueSet></ConfigurableOption>"
        "<ConfigurableOption name=\"GAP\" type=\"0\"><ValueSet><Value>a</Value><Value/>"
        "<Value><b/></Value><Value>c</Value></ValueSet><ValueSet/></ConfigurableOption>"
        "<Other name=\"ANY\" type=\"1\"><Set><Value>7</Value></Set></Other>"
        "<ConfigurableOption name=\"EMPTY\" type=\"0\"/>"
        "</ConfigurableOptions></CharacterSettings>");
    bool read = false;
    NameValue store = Read("zat.xml", &read);
    EXPECT_TRUE(read);
    EXPECT_FALSE(store.Has(u"NOTYPE"));
    EXPECT_EQ(store.GetWStringValue(u"GAP"), u"a+c|");  // values without text add nothing
    EXPECT_EQ(store.GetTypeCode(u"ANY"), 1);            // every sibling is an option, by any name
    EXPECT_EQ(store.GetInt32Value(u"ANY"), 0);          // its value set is not a ValueSet
    EXPECT_EQ(store.GetWStringValue(u"EMPTY"), u"");
    EXPECT_EQ(store.Count(), 3);

    m_folder.WriteFile("other.xml", "<CharacterSettings><Nothing/></CharacterSettings>");
    store = Read("other.xml", &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(store.Count(), 0);
}

TEST_F(SettingsXmlTest, OldKeyTableIsDropped) {
    m_folder.WriteFile("zat.xml", "<VirtualKeys><Key name=\"JUMP\" code=\"32\"/></VirtualKeys>\n<Other/>\n");
    bool read = false;
    NameValue store = Read("zat.xml", &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(Text().find("VirtualKeys"), std::string::npos);
    EXPECT_NE(Text().find("<Other"), std::string::npos);
}

TEST_F(SettingsXmlTest, MalformedFileIsKeptAsBadAndReplaced) {
    RecordingSink* sink = nullptr;
    if (!Logger::Get()->IsDisabled()) {
        sink = new RecordingSink(0, kLogAllChannels);
        Logger::Get()->AddSink(sink);
    }
    const std::string broken = "<CharacterSettings><ConfigurableOptions><Config";
    m_folder.WriteFile("zat.xml", broken);
    bool read = true;
    NameValue store = Read("zat.xml", &read);
    EXPECT_FALSE(read);
    EXPECT_FALSE(wintest::Exists(m_folder.Host("zat.xml")));
    EXPECT_EQ(Text("zat.xml.bad"), broken);
    if (sink != nullptr) {
        ASSERT_FALSE(sink->entries.empty());
        EXPECT_EQ(sink->entries.back().level, 3);
        EXPECT_NE(sink->entries.back().text.find(u"zat.xml.bad"), std::u16string::npos);
    }

    // The next write makes a new file; the damaged one is kept.
    store.SetInt32(u"A", 1);
    ASSERT_TRUE(Write(store));
    EXPECT_EQ(Read().ToText(), u"A=1:1");
    EXPECT_EQ(Text("zat.xml.bad"), broken);
}

TEST_F(SettingsXmlTest, HostileTextsAreRefusedBeforeTinyXmlSeesThem) {
    TiXmlDocument document;
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_EQ(ParseSettingsXml(deep, document), SettingsXmlLoad::kMalformed);
    EXPECT_EQ(ParseSettingsXml(std::string("<a>\0</a>", 8), document), SettingsXmlLoad::kMalformed);
    EXPECT_EQ(ParseSettingsXml("", document), SettingsXmlLoad::kMalformed);
    EXPECT_EQ(ParseSettingsXml(std::string(kSettingsXmlMaxBytes + 1, ' '), document),
              SettingsXmlLoad::kMalformed);

    std::string nested = "<CharacterSettings>";
    for (int i = 0; i < kSettingsXmlMaxDepth - 1; ++i) nested += "<a x='>'>";
    for (int i = 0; i < kSettingsXmlMaxDepth - 1; ++i) nested += "</a>";
    nested += "<!-- <b><b><b> --><![CDATA[<c><c>]]></CharacterSettings>";
    EXPECT_EQ(ParseSettingsXml(nested, document), SettingsXmlLoad::kLoaded);
}

TEST_F(SettingsXmlTest, TextEndingInsideAUtf8SequenceIsMalformed) {
    // TinyXML steps over a whole sequence at a lead byte, the terminator too.
    TiXmlDocument document;
    for (int lead = 0xC2; lead <= 0xF4; ++lead) {
        SCOPED_TRACE(lead);
        const std::string text = "<CharacterSettings/>" + std::string(1, static_cast<char>(lead));
        EXPECT_EQ(ParseSettingsXml(text, document), SettingsXmlLoad::kMalformed);
        EXPECT_EQ(document.FirstChild(), nullptr);
    }
}

TEST_F(SettingsXmlTest, TextThatIsNotUtf8IsKeptAsBad) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"lone continuation", "<CharacterSettings a=\"\x80\"/>"},
        {"overlong slash", "<CharacterSettings a=\"\xC0\xAF\"/>"},
        {"truncated inside", "<CharacterSettings a=\"\xE2\x82\"/>"},
        {"encoded surrogate", "<CharacterSettings a=\"\xED\xA0\x80\"/>"},
        {"above U+10FFFF", "<CharacterSettings a=\"\xF4\x90\x80\x80\"/>"},
        {"Latin-1 by hand", "<CharacterSettings a=\"t\xE9xt\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.WriteFile("zat.xml", c.bytes);
        bool read = true;
        Read("zat.xml", &read);
        EXPECT_FALSE(read);
        EXPECT_EQ(Text("zat.xml.bad"), c.bytes);
    }
    // Four-byte and three-byte sequences that are whole still read.
    m_folder.WriteFile("zat.xml",
                       "<CharacterSettings><ConfigurableOptions><ConfigurableOption name=\"U\" type=\"0\">"
                       "<ValueSet><Value>\xE2\x82\xAC\xF0\x9F\x98\x80</Value></ValueSet>"
                       "</ConfigurableOption></ConfigurableOptions></CharacterSettings>");
    bool read = false;
    NameValue store = Read("zat.xml", &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(store.GetWStringValue(u"U"), u"\u20AC\U0001F600");
}

TEST_F(SettingsXmlTest, FailedWriteKeepsTheOldFile) {
    NameValue store;
    store.SetInt32(u"A", 1);
    ASSERT_TRUE(Write(store));
    const std::string before = Text();
    // A path below a file cannot be written.
    m_folder.WriteFile("blocker", "x");
    EXPECT_FALSE(ZatCFGInterface::WriteXmlConfig(m_folder.Win("blocker/zat.xml"), store));
    EXPECT_EQ(Text(), before);
}

TEST_F(SettingsXmlTest, SerializeXmlWithoutElementDoesNothing) {
    NameValue store;
    store.SetInt32(u"A", 1);
    store.SerializeXML(nullptr);  // logged, no crash

    TiXmlElement options("ConfigurableOptions");
    store.SerializeXML(&options);
    store.SetWString(u"A", u"");  // the same option refreshed, now a text
    store.SerializeXML(&options);
    const TiXmlElement* option = options.FirstChildElement();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->NextSiblingElement(), nullptr);
    EXPECT_STREQ(option->Attribute("type"), "0");
}

}  // namespace
