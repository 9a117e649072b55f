#include "client/core/locale/locale_ml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/locale/locale_ml_importer.h"
#include "client/core/locale/locale_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"
#include "platform/win/win_testutil.h"

namespace {

// Writes down every event as one line.
class EventLog : public LocaleMLHandler {
public:
    void OnError(const char* m) override { Add("error", m); }
    void SetLocaleCount(std::int32_t c) override { lines.push_back("count " + std::to_string(c)); }
    void AddLocale(const char* n) override { Add("locale", n); }
    void BeginPhrase(const char* id) override { Add("begin", id); }
    void AddTranslation(const char* l, const char* t) override { Add("tr", l, t); }
    void EndPhrase() override { lines.push_back("end"); }
    void BeginFontPhrase(const char* id) override { Add("font", id); }
    void AddFontTranslation(const char* l, const char* t) override { Add("ftr", l, t); }
    void EndFontPhrase() override { lines.push_back("fend"); }

    std::vector<std::string> lines;

private:
    void Add(const char* what, const char* a, const char* b = "") {
        lines.push_back(std::string(what) + " " + (a != nullptr ? a : "(null)") +
                        (b == nullptr ? " (null)"
                         : b[0]       ? std::string(" ") + b
                                      : ""));
    }
};

std::vector<std::string> Events(const std::string& document) {
    EventLog log;
    ParseLocaleMLText(document.data(), document.size(), log);
    return log.lines;
}

TEST(LocaleML, VersionsFromOneToOnePointTwoAreAccepted) {
    struct Row {
        const char* version;
        const char* error;  // null when accepted
    };
    const Row rows[] = {
        {"1.2", nullptr},
        {"1", nullptr},
        {"1.0", nullptr},
        {"1.1", nullptr},
        {"1.3", "Bad/Unsupported version detected."},
        {"0.9", "Bad/Unsupported version detected."},
        {"nan", "Bad/Unsupported version detected."},
        {"inf", "Bad/Unsupported version detected."},
        {"1e300", "Bad/Unsupported version detected."},
        {"abc", "Malformed LocaleML, failed to parse version."},
    };
    for (const Row& row : rows) {
        const std::string doc = std::string("<localization version=\"") + row.version + "\"/>";
        EventLog log;
        EXPECT_EQ(ParseLocaleMLText(doc.data(), doc.size(), log), row.error == nullptr) << row.version;
        if (row.error != nullptr) {
            EXPECT_EQ(log.lines, std::vector<std::string>{std::string("error ") + row.error}) << row.version;
        } else {
            EXPECT_TRUE(log.lines.empty()) << row.version;
        }
    }
    EXPECT_EQ(Events("<localization/>"),
              std::vector<std::string>{"error Malformed LocaleML, failed to parse version."});
}

TEST(LocaleML, DamagedDocumentsAreRefusedWithOneError) {
    EXPECT_EQ(Events("<other version=\"1.0\"/>"),
              std::vector<std::string>{"error Malformed LocaleML, localization tag not present."});
    EXPECT_EQ(Events("<localization version=\"1.0\">"),
              std::vector<std::string>{"error TinyXML failed to load locale file."});
    EXPECT_EQ(Events(""), std::vector<std::string>{"error TinyXML failed to load locale file."});
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_EQ(Events("<localization version=\"1.0\">" + deep),
              std::vector<std::string>{"error TinyXML failed to load locale file."});
    EventLog log;
    EXPECT_FALSE(ParseLocaleML("\\no\\such\\folder\\locale.xml", log));
    EXPECT_EQ(log.lines, std::vector<std::string>{"error TinyXML failed to load locale file."});
}

TEST(LocaleML, EventsFollowTheFile) {
    const std::string doc =
        "<localization version=\"1.2\">"
        "<locales count=\"2\"><first>en_US</first><other>xx</other><locale>de_DE</locale><locale/></locales>"
        "<phrases>"
        "<phrase><translation locale=\"en_US\">ignored</translation></phrase>"
        "<phrase id=\"HELLO\"><translation locale=\"en_US\">Hello</translation>"
        "<translation>no locale</translation><translation locale=\"de_DE\"></translation></phrase>"
        "</phrases>"
        "<phrases><phrase id=\"SECOND_SECTION\"/></phrases>"
        "<fonts><phrase id=\"FONTMAP_FONTLIB\"><translation "
        "locale=\"de_DE\">fonts_de.swf</translation></phrase></fonts>"
        "</localization>";
    EXPECT_EQ(Events(doc), (std::vector<std::string>{
                               "count 2", "locale en_US", "locale de_DE", "locale (null)", "begin HELLO",
                               "tr en_US Hello", "tr (null) no locale", "tr de_DE (null)", "end",
                               "font FONTMAP_FONTLIB", "ftr de_DE fonts_de.swf", "fend"}));
}

TEST(LocaleML, AUtf8LeadByteBeforeTheEndDoesNotTakeTheReaderPastIt) {
    // Found by the fuzz target: the XML reader stepped over the terminator.
    const std::string doc =
        "\x3c\x3f\x78\x6d\x6c\x20\x76\x65\x72\x73\x69\x55\x54\x46\x2d\x38\x22\x3f\x3e\x0a\x3c\x6c\x6f\x63"
        "\x61\x6c\x69\x7a\x61\x74\x69\x6f\x6c\x20\x76\x65\x72\x73\x69\x6f\x6e\x3d\x22\x31\x2e\x7b\xde\xde"
        "\xde\x27\x21\x21\x21\x21\x21\x21\x21\xde\x2c\xde\xde\xde\xde\xde\x31\x55\xde\xde\xde\x27\xd9\xd9"
        "\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9"
        "\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9"
        "\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\x88\xd9"
        "\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf"
        "\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf"
        "\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf"
        "\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf"
        "\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\x3c\x3e\x6e\x5f\x15\x53\x3c\x2f"
        "\x78\x3e\x3c\x2f\x6c\x41\x61\x6e\xcf\x3e\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9"
        "\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\xd9\x3c\xb4\x2f\x6c\x6f\x6a"
        "\x6c\x65\x73\x73\x94\x90\x91\xc2\x22\xd9";
    EventLog log;
    ParseLocaleMLText(doc.data(), doc.size(), log);
    EXPECT_FALSE(log.lines.empty());
}

TEST(LocaleMLImporter, BuildsOneRecordPerLocaleAndLogsBadEntries) {
    GlobalLogCapture::Clear();
    const std::string doc =
        LocaleMLDocument({"en_US", "de_DE"},
                         {{"HELLO", {{"en_US", "Hello"}, {"de_DE", "Hallo"}, {"fr_FR", "Bonjour"}}},
                          {"HELLO", {{"en_US", "Hi"}}},
                          {"EMPTY", {{"en_US", ""}}},
                          {"UTF",
                           {{"de_DE",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e"}}}},
                         {{"FONTMAP_NORMAL_NAME", {{"de_DE", "Futura"}}}});
    LocaleMLImporter importer;
    ASSERT_TRUE(ParseLocaleMLText(doc.data(), doc.size(), importer));
    const auto& locales = importer.Locales();
    ASSERT_EQ(locales.size(), 2u);
    EXPECT_EQ(locales[0].name, u"en_US");
    EXPECT_EQ(locales[0].phrases.at(u"HELLO"), u"Hi");  // the second phrase of the id wins
    EXPECT_EQ(locales[1].phrases.at(u"HELLO"), u"Hallo");
    EXPECT_EQ(locales[1].phrases.at(u"UTF"), u"Gr\u00FC\u00DFe");
    EXPECT_EQ(locales[0].phrases.count(u"EMPTY"), 0u);
    EXPECT_EQ(locales[1].fonts.at(u"FONTMAP_NORMAL_NAME"), u"Futura");
    // Only the empty text was worth a line; the French one went silently.
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(3),
                  std::vector<std::u16string>{
                      u"LocaleML Import: Error: trying to AddTranslation() with invalid text pointer"});
    }
}

TEST(LocaleMLImporter, InvalidUtf8GivesAnEmptyText) {
    const std::string doc = LocaleMLDocument({"en_US"}, {{"BAD", {{"en_US", "ab\xFF"}}}});
    LocaleMLImporter importer;
    ASSERT_TRUE(ParseLocaleMLText(doc.data(), doc.size(), importer));
    EXPECT_EQ(importer.Locales()[0].phrases.at(u"BAD"), u"");
}

TEST(LocaleMLImporter, CountHintsThatCannotBeRightAreIgnored) {
    LocaleMLImporter importer;
    importer.SetLocaleCount(-5);
    importer.SetLocaleCount(2000000000);
    importer.AddLocale("en_US");
    EXPECT_EQ(importer.Locales().size(), 1u);
}

}  // namespace
