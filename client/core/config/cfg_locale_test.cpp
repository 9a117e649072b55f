#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/core/config/cfg_environment_testutil.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/locale/locale_testutil.h"
#include "client/core/locale/localizer.h"

namespace {

using cfgtest::CfgEnvironment;

class CfgLocale : public ::testing::Test {
protected:
    void TearDown() override {
        config.reset();
        Localizer::Get()->SetLocales({}, -1);
        Localizer::Get()->SetLocalizeDBStrings(true);
    }

    void WriteLocaleFile() {
        env.WriteFile(
            "client/locale/locale.xml",
            LocaleMLDocument({"en_US", "de_DE"}, {{"HELLO", {{"en_US", "Hello"}, {"de_DE", "Hallo"}}}}));
    }

    CfgEnvironment env;
    std::unique_ptr<ZatCFGInterface> config;
};

TEST_F(CfgLocale, TheConfiguredLocaleIsLoadedAtStartUp) {
    WriteLocaleFile();
    env.WriteFile("client/play.dll", "LOCALE=0:de_DE\nLOCALIZE_DB_STRINGS=7:0\n");
    config = std::make_unique<ZatCFGInterface>();
    EXPECT_EQ(std::u16string(Localizer::Get()->GetText(u"HELLO", nullptr, nullptr)), u"Hallo");
    EXPECT_EQ(Localizer::Get()->Locales().size(), 1u);
    EXPECT_FALSE(Localizer::Get()->LocalizeDBStrings());
}

TEST_F(CfgLocale, AnUnknownLocaleFallsBackToEnglish) {
    WriteLocaleFile();
    env.WriteFile("client/play.dll", "LOCALE=0:xx_XX\n");
    config = std::make_unique<ZatCFGInterface>();
    EXPECT_EQ(std::u16string(Localizer::Get()->GetText(u"HELLO", nullptr, nullptr)), u"Hello");
    EXPECT_TRUE(Localizer::Get()->LocalizeDBStrings());
}

TEST_F(CfgLocale, WithoutALocaleFileEveryKeyStandsForItself) {
    config = std::make_unique<ZatCFGInterface>();
    const char16_t* key = u"HELLO";
    EXPECT_EQ(Localizer::Get()->GetText(key, nullptr, nullptr), key);
}

}  // namespace
