// Character-creation word lists: the language folder, letters and vowels,
// and the name words per language.
#include "objects/tables/character_name_lists.h"

#include <gtest/gtest.h>

#include "client/core/locale/localizer.h"
#include "resources/front/resources_testutil.h"

namespace {

using Words = std::vector<std::u16string>;

// The localiser's language number for the test, restored after it.
struct LanguageNumber {
    explicit LanguageNumber(std::int32_t number) : saved(Localizer::Get()->Region()) {
        Localizer::Get()->SetRegion(number);
    }
    ~LanguageNumber() { Localizer::Get()->SetRegion(saved); }
    std::int32_t saved;
};

class NameLists : public ::testing::Test {
protected:
    void SetUp() override {
        folder.WriteFile("characterCreationLetters.txt", "a\nab\n\n  \nc");
        folder.WriteFile("characterCreationVowels.txt", "e\r\ni\r\n");
        folder.WriteFile("_loc/de_DE/characterCreationLetters.txt", "\xC3\xA4\n\xC3\xB6\xC3\xBC\n");
        folder.WriteFile("names/pawnikname_first.txt", " Ann \n\nBo\n");
        folder.WriteFile("names/pawnikname_last.txt", "Cole\n");
        folder.WriteFile("_loc/de_DE/names/pawnikname_first.txt", "Hans\n");
        folder.WriteFile("_loc/pt_BR/names/pawnikname_middle.txt", "Jo\xC3\xA3o\n");
    }
    std::u16string Root() const { return folder.Wide("") + u"/"; }

    resources_test::ScratchFolder folder;
};

TEST_F(NameLists, LettersComeFromTheRootForOtherLanguageNumbers) {
    LanguageNumber language(0);
    CharacterNameLists lists(Root());
    EXPECT_EQ(lists.m_currentIndex, 0);
    // a, ab and an empty line give a, a; the blank line is dropped once trimmed.
    EXPECT_EQ(lists.m_letters, (std::vector<char16_t>{u'a', u'a', u'c'}));
    EXPECT_EQ(lists.m_vowels, (std::vector<char16_t>{u'e', u'i'}));
}

TEST_F(NameLists, LanguageNumberTwoReadsFromTheGermanFolder) {
    LanguageNumber language(2);
    CharacterNameLists lists(Root());
    EXPECT_EQ(lists.m_currentIndex, 1);
    EXPECT_EQ(lists.m_letters, (std::vector<char16_t>{u'\u00E4', u'\u00F6'}));
    EXPECT_TRUE(lists.m_vowels.empty());  // no vowels file there
}

TEST_F(NameLists, NameWordsPerLanguage) {
    LanguageNumber language(2);
    CharacterNameLists lists(Root());
    lists.LoadNameLists(0);
    ASSERT_EQ(lists.m_entries.size(), 1u);
    EXPECT_TRUE(lists.m_entries[0].loaded);
    EXPECT_EQ(lists.m_entries[0].firstNames, (Words{u"Ann", u"Bo"}));
    EXPECT_TRUE(lists.m_entries[0].middleNames.empty());
    EXPECT_EQ(lists.m_entries[0].lastNames, (Words{u"Cole"}));

    lists.LoadNameLists(11);
    ASSERT_EQ(lists.m_entries.size(), 12u);
    EXPECT_EQ(lists.m_entries[11].middleNames, (Words{u"Jo\u00E3o"}));
    EXPECT_FALSE(lists.m_entries[5].loaded);

    // 20 and a negative index load the current language (German here).
    for (const std::int32_t index : {20, 13, -1, -2147483647 - 1}) {
        lists.m_entries[1] = NameListEntry{};
        lists.LoadNameLists(index);
        EXPECT_TRUE(lists.m_entries[1].loaded) << index;
        EXPECT_EQ(lists.m_entries[1].firstNames, (Words{u"Hans"})) << index;
        EXPECT_EQ(lists.m_entries.size(), 12u);
    }
}

TEST_F(NameLists, ReadersClearTheirOutput) {
    std::vector<char16_t> letters = {u'z'};
    EXPECT_FALSE(ReadCharacterList(Root() + u"none.txt", letters));
    EXPECT_TRUE(letters.empty());
    Words words = {u"old"};
    EXPECT_TRUE(ReadNameWordList(Root() + u"names/pawnikname_last.txt", words));
    EXPECT_EQ(words, (Words{u"Cole"}));
}

TEST(NameListFolders, ByLanguageIndex) {
    EXPECT_EQ(CharacterNameLists::LanguageFolder(0), u"");
    EXPECT_EQ(CharacterNameLists::LanguageFolder(1), u"_loc/de_DE/");
    EXPECT_EQ(CharacterNameLists::LanguageFolder(12), u"_loc/sv_SE/");
    EXPECT_EQ(CharacterNameLists::LanguageFolder(13), u"");
}

}  // namespace
