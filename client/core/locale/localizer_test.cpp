#include "client/core/locale/localizer.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/zat_interface.h"
#include "client/core/locale/locale_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_value.h"
#include "platform/ui/kit_translator.h"
#include "platform/win/shell_folders.h"
#include "platform/win/win_testutil.h"

namespace {

// The game-object interface as far as the tokens need it: the local
// character 7 controls object 8, whose selection target is 9.
class TokenGameObjects : public ZatInterface {
public:
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id == GetLocalCharacterIDRequest::kId) {
            static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = 7;
            return true;
        }
        if (message->m_id == GetControlledIDRequest::kId) {
            auto* controlled = static_cast<GetControlledIDRequest*>(message);
            controlled->m_objectId = controlled->m_objectId == 7 ? 8 : 0;
            return true;
        }
        return false;
    }
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return 4; }
    void ReloadData(std::uint64_t, std::int32_t) override {}
};

std::u16string NameOfObject(std::uint64_t id) {
    if (id == 7) return u"Hero";
    if (id == 9) return u"Spider";
    return u"";
}

std::uint64_t TargetOfObject(std::uint64_t id) { return id == 8 ? 9 : 0; }

class LocalizerTest : public ::testing::Test {
protected:
    void Load(const std::vector<LocaleTestPhrase>& phrases, const std::vector<LocaleTestPhrase>& fonts = {},
              const char16_t* locale = nullptr) {
        folder.WriteFile("locale.xml", LocaleMLDocument({"en_US", "de_DE"}, phrases, fonts));
        ASSERT_TRUE(localizer.LoadLocaleFile(folder.Win("locale.xml").c_str(), locale));
    }

    std::u16string Text(const char16_t* key, const NameValue* params = nullptr) {
        return localizer.GetText(key, params, nullptr);
    }

    wintest::TempFolder folder;
    Localizer localizer;
};

TEST_F(LocalizerTest, AMissingKeyReturnsTheKeyItself) {
    const char16_t* key = u"NOT_THERE";
    EXPECT_EQ(localizer.GetText(key, nullptr, nullptr), key);  // no locale at all
    Load({{"HELLO", {{"en_US", "Hello"}}}});
    EXPECT_EQ(localizer.GetText(key, nullptr, nullptr), key);
    EXPECT_EQ(localizer.GetText(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(Text(u"HELLO"), u"Hello");
}

TEST_F(LocalizerTest, TokensNamedValuesAndBuiltIns) {
    TokenGameObjects gameObjects;
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&gameObjects));
    localizer.SetObjectQueries({NameOfObject, TargetOfObject});
    Load({{"GREET", {{"en_US", "Hello %(PlayerName)!"}}},
          {"TARGET", {{"en_US", "You see %(TargetName)."}}},
          {"NOBODY", {{"en_US", "%(Nobody) x"}}},
          {"OPEN", {{"en_US", "50%( off"}}},
          {"VALUE", {{"en_US", "Got %(count) %(item)"}}},
          {"SWORD", {{"en_US", "swords"}}}});
    EXPECT_EQ(Text(u"GREET"), u"Hello Hero!");
    EXPECT_EQ(Text(u"TARGET"), u"You see Spider.");
    EXPECT_EQ(Text(u"NOBODY"), u"%(Nobody) x");
    EXPECT_EQ(Text(u"OPEN"), u"50%( off");

    NameValue params;
    params.SetInt32(u"count", 3);
    params.SetWString(u"item", u"SWORD");  // a phrase key becomes its phrase
    EXPECT_EQ(Text(u"VALUE", &params), u"Got 3 swords");
    params.SetWString(u"PlayerName", u"Override");
    EXPECT_EQ(Text(u"GREET", &params), u"Hello Override!");
    ZatInterfaceManager::Get()->RemoveInterface(4);
}

TEST_F(LocalizerTest, AnEmptyResultGivesThePhraseBackAndKeepsTheWorkIndex) {
    Load({{"ONLY", {{"en_US", "%(PlayerName)"}}}});  // nobody answers: the name is empty
    const std::uint16_t before = localizer.WorkIndex();
    EXPECT_EQ(Text(u"ONLY"), u"%(PlayerName)");
    EXPECT_EQ(localizer.WorkIndex(), before);
}

TEST_F(LocalizerTest, TheEleventhSubstitutionReusesTheFirstBuffer) {
    NameValue params;
    std::vector<const char16_t*> results;
    for (int i = 0; i < 11; ++i) {
        params.SetInt32(u"n", i);
        results.push_back(localizer.SubstituteTokens(u"#%(n)", &params));
    }
    EXPECT_EQ(results[10], results[0]);
    EXPECT_NE(results[1], results[0]);
    EXPECT_EQ(std::u16string(results[0]), u"#10");
    EXPECT_EQ(std::u16string(results[9]), u"#9");
}

TEST_F(LocalizerTest, TimeAndDateTokensHaveTwoDigitsEach) {
    const std::u16string time = localizer.GetTokenValue(2);
    ASSERT_EQ(time.size(), 8u);
    EXPECT_EQ(time[2], u':');
    EXPECT_EQ(time[5], u':');
    const std::u16string date = localizer.GetTokenValue(3);
    ASSERT_EQ(date.size(), 8u);
    EXPECT_EQ(date[2], u'/');
    EXPECT_EQ(localizer.GetTokenValue(4), u"");
    EXPECT_EQ(localizer.GetTokenValue(-1), u"");
}

TEST_F(LocalizerTest, PossessivesFollowTheLocalesRules) {
    Load({{"UGG_PROPMAN_owner_ownee", {{"en_US", "%(owner) %(ownee)"}, {"de_DE", "%(ownee) von %(owner)"}}}});
    struct Row {
        const char16_t* locale;
        const char16_t* owner;
        const char16_t* expected;
    };
    const Row rows[] = {
        {u"de_DE", u"Hans", u"Hans' house"},   {u"de_DE", u"Felice", u"Felice' house"},
        {u"de_DE", u"Anna", u"Annas house"},   {u"de_DE", u"Fritz", u"Fritz' house"},
        {u"de_DE", u"e", u"es house"},         {u"de_DE", u"", u"s house"},
        {u"en_US", u"James", u"James' house"}, {u"en_US", u"Tom", u"Tom's house"},
        {u"en_US", u"Max", u"Max's house"},    {nullptr, u"", u"'s house"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(localizer.FormatPossessive(row.owner, u"house", u"UGG_PROPMAN_owner_ownee", row.locale),
                  row.expected);
    }
}

TEST_F(LocalizerTest, DatabaseTextsUseTableRowAndColumnAsTheKey) {
    Load({{"Objects_1234_name", {{"en_US", "Brick"}}}, {"Skill_Behavior_-5_name", {{"en_US", "Jump"}}}});
    std::u16string out;
    localizer.GetDBText(u"Objects", u"name", 1234, out);
    EXPECT_EQ(out, u"Brick");
    localizer.GetDBText(u"Skill Behavior", u"name", -5, out);
    EXPECT_EQ(out, u"Jump");
    localizer.GetDBText(u"Objects", u"description", 1234, out);
    EXPECT_EQ(out, u"Objects_1234_description");
    localizer.GetDBTextOrEmpty(u"Objects", u"description", 1234, out);
    EXPECT_EQ(out, u"");
    localizer.GetDBTextOrEmpty(u"Objects", u"name", 1234, out);
    EXPECT_EQ(out, u"Brick");
}

TEST_F(LocalizerTest, LocalisedFileCandidates) {
    std::list<std::string> out;
    localizer.GetLocalizedFileCandidates("ui\\hud.swf", out, false);
    EXPECT_EQ(out, (std::list<std::string>{"ui\\_loc\\(none)\\hud.swf", "ui\\hud.swf"}));

    Load({}, {}, u"de_DE");
    out.clear();
    localizer.GetLocalizedFileCandidates("ui\\hud.swf", out, false);
    EXPECT_EQ(out, (std::list<std::string>{"ui\\_loc\\de_DE\\hud.swf", "ui\\hud.swf"}));
    out.clear();
    localizer.GetLocalizedFileCandidates("ui//menus/main.swf", out, false);
    EXPECT_EQ(out, (std::list<std::string>{"ui\\menus\\_loc\\de_DE\\main.swf", "ui//menus/main.swf"}));
    out.clear();
    localizer.GetLocalizedFileCandidates("hud.swf", out, false);
    EXPECT_EQ(out, (std::list<std::string>{"_loc\\de_DE\\hud.swf", "hud.swf"}));
    out.clear();
    localizer.GetLocalizedFileCandidates("ui/menus/main.swf", out, true);
    EXPECT_EQ(out, (std::list<std::string>{"ui\\menus\\_loc\\de_DE\\", "ui\\menus\\"}));
    out.clear();
    localizer.GetLocalizedFileCandidates("main.swf", out, true);
    EXPECT_EQ(out, (std::list<std::string>{"_loc\\de_DE\\"}));

    Load({});  // en_US first: no localised variant
    out.clear();
    localizer.GetLocalizedFileCandidates("ui\\hud.swf", out, false);
    EXPECT_EQ(out, (std::list<std::string>{"ui\\hud.swf"}));
}

TEST_F(LocalizerTest, FontMapAndFontLibrary) {
    Load({},
         {{"FONTMAP_BOLD_NAME", {{"de_DE", "Futura"}}},
          {"FONTMAP_BOLD_STYLE", {{"de_DE", "Bold"}}},
          {"FONTMAP_ITALIC_STYLE", {{"de_DE", "Italic"}}},
          {"FONTMAP_FONTLIB", {{"de_DE", "fonts_de.swf"}}}},
         u"de_DE");
    EXPECT_FALSE(localizer.SetupFontMap(nullptr));
    ui::FontMap map;
    ASSERT_TRUE(localizer.SetupFontMap(&map));
    ASSERT_EQ(map.Count(), 3u);
    EXPECT_EQ(map.Find(u"$Zu_Normalfont")->fontName, u"Arial Rounded MT Bold");
    EXPECT_EQ(map.Find(u"$Zu_Normalfont")->style, ui::FontMap::Style::Normal);
    EXPECT_EQ(map.Find(u"$Zu_Boldfont")->fontName, u"Futura");
    EXPECT_EQ(map.Find(u"$Zu_Boldfont")->style, ui::FontMap::Style::Bold);
    EXPECT_EQ(map.Find(u"$Zu_Italicfont")->style, ui::FontMap::Style::Italic);

    wintest::ScopedCwd cwd;
    folder.MakeFolder("res");
    ASSERT_TRUE(win::SetCurrentDirectoryW(folder.Win("res").c_str()));
    std::u16string path;
    localizer.GetFinalFontPath(path);
    EXPECT_EQ(path, u"ui\\fontlibs\\fonts_de.swf");

    Load({});
    GlobalLogCapture::Clear();
    localizer.GetFinalFontPath(path);
    EXPECT_EQ(path, u"ui\\fontlibs\\fonts_en.swf");
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(3),
                  std::vector<std::u16string>{
                      u"GetFinalFontPath couldn't find FONTMAP_FONTLIB, using default: fonts_en.swf"});
    }
}

TEST_F(LocalizerTest, AudioLanguageAndRegionCodes) {
    EXPECT_EQ(localizer.GetAudioLanguage(), 0);
    Load({{"AUDIO_LANGUAGE", {{"en_US", " 7"}, {"de_DE", "12"}}}});
    EXPECT_EQ(localizer.GetAudioLanguage(), 7);
    Load({{"AUDIO_LANGUAGE", {{"en_US", " 7"}, {"de_DE", "12"}}}}, {}, u"de_DE");
    EXPECT_EQ(localizer.GetAudioLanguage(), 0);
    EXPECT_STREQ(Localizer::GetRegionCountryCode(2), "DE");
    EXPECT_STREQ(Localizer::GetRegionCountryCode(3), "GB");
    EXPECT_STREQ(Localizer::GetRegionCountryCode(0), "US");
    EXPECT_STREQ(Localizer::GetRegionCountryCode(-1), "US");
}

TEST_F(LocalizerTest, UIStringsAndTheKitTranslator) {
    Load({{"QUEST", {{"en_US", "Find %(thing)"}}},
          {"PLAIN", {{"en_US", "Plain"}}},
          {"ITEM", {{"en_US", "the key"}}}});
    UIValue input(nullptr);
    UIValue key(nullptr);
    key.SetString("QUEST");
    input.SetMember("string", key);
    UIValue params(nullptr);
    UIValue thing(nullptr);
    thing.SetString("ITEM");
    params.SetMember("thing", thing);
    input.SetMember("params", params);
    UIValue output(nullptr);
    localizer.LocalizeUIString(input, output);
    UIValue result(nullptr);
    ASSERT_TRUE(output.GetMember("string", &result));
    EXPECT_EQ(std::u16string(result.GetWString()), u"Find the key");

    key.SetString("NO_SUCH_KEY");
    input.SetMember("string", key);
    localizer.LocalizeUIString(input, output);
    ASSERT_TRUE(output.GetMember("string", &result));
    EXPECT_EQ(std::string(result.GetString()), "NO_SUCH_KEY");

    ui::TranslateInfo info;
    info.source = u"%[PLAIN] text";
    localizer.Translate(&info);
    EXPECT_TRUE(info.hasResult);
    EXPECT_EQ(info.result, u"Plain text");
    ui::TranslateInfo other;
    other.source = u"plain %[PLAIN]";
    localizer.Translate(&other);
    EXPECT_FALSE(other.hasResult);
    EXPECT_EQ(localizer.GetCaps(), 2u);
}

}  // namespace
