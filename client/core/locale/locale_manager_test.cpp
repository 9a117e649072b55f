#include "client/core/locale/locale_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/locale/locale_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"
#include "platform/win/win_testutil.h"

namespace {

class LocaleStore : public ::testing::Test {
protected:
    std::u16string Write(const std::string& content) {
        folder.WriteFile("locale.xml", content);
        return folder.Win("locale.xml");
    }

    void LoadTwoLocales(const char16_t* name = nullptr) {
        const auto path = Write(LocaleMLDocument({"en_US", "de_DE", "en_US"},
                                                 {{"HELLO", {{"en_US", "Hello"}, {"de_DE", "Hallo"}}},
                                                  {"SELF", {{"en_US", "a %[SELF] b"}}},
                                                  {"NAMED", {{"en_US", "%(who) found %(what)"}}},
                                                  {"ITEM", {{"en_US", "a sword"}}}}));
        ASSERT_TRUE(store.LoadLocaleFile(path.c_str(), name));
    }

    wintest::TempFolder folder;
    LocaleManager store;
};

TEST_F(LocaleStore, WithoutLocalesEveryKeyStandsForItself) {
    const char16_t* key = u"HELLO";
    EXPECT_EQ(store.LookupText(key, nullptr), key);
    EXPECT_EQ(store.FindLocale(nullptr), nullptr);
    EXPECT_EQ(std::u16string(store.GetCurrentLocaleName()), u"(none)");
    std::u16string out;
    EXPECT_FALSE(store.GetPhrase(&out, key, nullptr));
    std::u16string text = u"%[HELLO]";
    EXPECT_FALSE(store.ExpandReferences(text, nullptr));
}

TEST_F(LocaleStore, LoadsEveryLocaleTheFirstCurrent) {
    LoadTwoLocales();
    EXPECT_EQ(store.Locales().size(), 3u);
    EXPECT_EQ(std::u16string(store.GetCurrentLocaleName()), u"en_US");
    EXPECT_EQ(std::u16string(store.LookupText(u"HELLO", nullptr)), u"Hello");
    EXPECT_EQ(std::u16string(store.LookupText(u"HELLO", u"de_DE")), u"Hallo");
    EXPECT_EQ(std::u16string(store.LookupText(u"HELLO", u"xx_XX")), u"Hello");  // unknown name: the current
    const char16_t* missing = u"MISSING";
    EXPECT_EQ(store.LookupText(missing, nullptr), missing);
    std::u16string out = u"unchanged";
    EXPECT_FALSE(store.GetPhrase(&out, u"MISSING", nullptr));
    EXPECT_FALSE(store.GetPhrase(nullptr, u"HELLO", nullptr));
    EXPECT_TRUE(store.GetPhrase(&out, u"HELLO", u"de_DE"));
    EXPECT_EQ(out, u"Hallo");
}

TEST_F(LocaleStore, LoadingByNameKeepsOnlyThatLocaleOrNothingChanges) {
    LoadTwoLocales(u"de_DE");
    ASSERT_EQ(store.Locales().size(), 1u);
    EXPECT_EQ(std::u16string(store.GetCurrentLocaleName()), u"de_DE");

    const auto path = Write(LocaleMLDocument({"en_US"}, {{"HELLO", {{"en_US", "Hello"}}}}));
    EXPECT_FALSE(store.LoadLocaleFile(path.c_str(), u"fr_FR"));
    EXPECT_EQ(std::u16string(store.GetCurrentLocaleName()), u"de_DE");
    EXPECT_FALSE(store.LoadLocaleFile(nullptr, nullptr));
}

TEST_F(LocaleStore, MissingDamagedOrWrongVersionFilesLeaveTheStoreAndLogOneLine) {
    LoadTwoLocales();
    const struct {
        std::string content;
        bool write;
    } files[] = {{"", false},
                 {"<localization version=\"1.0\"><locales>", true},
                 {LocaleMLDocument({"en_US"}, {}, {}, "2.0"), true}};
    for (const auto& f : files) {
        GlobalLogCapture::Clear();
        std::u16string path = folder.Win("absent.xml");
        if (f.write) path = Write(f.content);
        EXPECT_FALSE(store.LoadLocaleFile(path.c_str(), nullptr));
        if (GlobalLogCapture::Available()) {
            EXPECT_EQ(GlobalLogCapture::AtLevel(3).size(), 1u) << f.content;
        }
        EXPECT_EQ(store.Locales().size(), 3u);
    }
}

struct ExpandRow {
    const char16_t* in;
    const char16_t* out;
};

TEST_F(LocaleStore, ExpandsReferencesWithNamedValuesAndNesting) {
    LoadTwoLocales();
    const ExpandRow rows[] = {
        {u"%[HELLO]", u"Hello"},
        {u"say %[HELLO]!", u"say Hello!"},
        {u"%[UNKNOWN_KEY]", u"UNKNOWN_KEY"},
        {u"100% sure", u"100% sure"},
        {u"%[NAMED,who=Bob,what=%[ITEM]]", u"Bob found a sword"},
        {u"%[NAMED,who='Bob, the tall',what='x']", u"Bob, the tall found x"},
        {u"%[NAMED,who=''", u"'' found %(what)"},  // two quotes alone are kept
        {u"%[]x", u"x"},
        {u"%[]%[HELLO]", u"%[HELLO]"},  // the empty reference goes, and the scan skips one character
        {u"%[HELLO\nnext", u"Hello\nnext"},
        {u"%[HELLO", u"Hello"},
    };
    for (const ExpandRow& row : rows) {
        std::u16string text = row.in;
        EXPECT_TRUE(store.ExpandReferences(text, nullptr)) << std::string(text.begin(), text.end());
        EXPECT_EQ(text, row.out);
    }
    std::u16string german = u"%[HELLO]";
    EXPECT_TRUE(store.ExpandReferences(german, u"de_DE"));
    EXPECT_EQ(german, u"Hallo");
}

TEST_F(LocaleStore, APhraseThatRefersToItselfStops) {
    LoadTwoLocales();
    std::u16string text = u"%[SELF]";
    EXPECT_TRUE(store.ExpandReferences(text, nullptr));
    // Each level adds "a " and " b" until the depth limit drops the innermost reference.
    EXPECT_EQ(text.find(u"%["), std::u16string::npos);
    EXPECT_EQ(text.substr(0, 2), u"a ");
    EXPECT_LT(text.size(), 100u);
}

TEST_F(LocaleStore, BranchingReferencesStopAtTheWorkLimit) {
    const auto path =
        Write(LocaleMLDocument({"en_US"}, {{"FOUR", {{"en_US", "%[FOUR]%[FOUR]%[FOUR]%[FOUR]"}}},
                                           {"PAIRS", {{"en_US", "%[PAIRS,a=%[PAIRS],b=%[PAIRS]]"}}}}));
    ASSERT_TRUE(store.LoadLocaleFile(path.c_str(), nullptr));
    for (const char16_t* start : {u"%[FOUR]", u"%[PAIRS]"}) {
        std::u16string text = start;
        store.ExpandReferences(text, nullptr);  // 4^8 references without the limit
        EXPECT_LE(text.size(), 65536u);
    }
}

TEST_F(LocaleStore, FindReferenceEndFollowsNesting) {
    const std::u16string text = u"%[A,b=%[C]]tail";
    EXPECT_EQ(LocaleManager::FindReferenceEnd(text, 0), 10u);
    EXPECT_EQ(LocaleManager::FindReferenceEnd(u"%[A\nB]", 0), 3u);
    EXPECT_EQ(LocaleManager::FindReferenceEnd(u"%[A", 0), 3u);
}

}  // namespace
