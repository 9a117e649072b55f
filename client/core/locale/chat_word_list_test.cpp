#include "client/core/locale/chat_word_list.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>

#include "platform/win/win_testutil.h"

namespace {

using Words = std::set<std::u16string>;

TEST(ChatWordList, AffixTable) {
    struct Row {
        const char16_t* word;
        char16_t affix;
        const char16_t* result;
    };
    const Row rows[] = {
        {u"clear", u'A', u"reclear"},
        {u"active", u'I', u"inactive"},
        {u"do", u'U', u"undo"},
        {u"walk", u'D', u"walked"},
        {u"bake", u'D', u"baked"},
        {u"carry", u'D', u"carried"},
        {u"play", u'D', u"played"},
        {u"make", u'G', u"making"},
        {u"walk", u'G', u"walking"},
        {u"twenty", u'H', u"twentieth"},
        {u"four", u'H', u"fourth"},
        {u"make", u'J', u"makings"},
        {u"quick", u'L', u"quickly"},
        {u"dog", u'M', u"dog's"},
        {u"create", u'N', u"creation"},
        {u"multiply", u'N', u"multiplication"},
        {u"fall", u'N', u"fallen"},
        {u"sunny", u'P', u"sunniness"},
        {u"grey", u'P', u"greyness"},
        {u"bake", u'R', u"baker"},
        {u"dry", u'R', u"drier"},
        {u"fly", u'S', u"flies"},
        {u"box", u'S', u"boxes"},
        {u"toy", u'S', u"toys"},
        {u"kiss", u'S', u"kisses"},
        {u"y", u'S', u"ys"},
        {u"late", u'T', u"latest"},
        {u"happy", u'T', u"happiest"},
        {u"create", u'V', u"creative"},
        {u"create", u'X', u"creations"},
        {u"multiply", u'X', u"multiplications"},
        {u"fall", u'X', u"fallens"},
        {u"salt", u'Y', u"salty"},
        {u"bake", u'Z', u"bakers"},
        {u"fly", u'Z', u"fliers"},
        {u"walk", u'Q', u"walk"},
        {u"Walk", u'd', u"walked"},
        {u"", u'S', u""},
        {u"y", u'D', u"yed"},
    };
    for (const Row& row : rows) {
        std::u16string word = row.word;
        ChatWordList::ApplyAffix(word, row.affix);
        EXPECT_EQ(word, row.result) << std::string(word.begin(), word.end()) << " "
                                    << static_cast<char>(row.affix);
    }
}

Words Expand(const std::u16string& entry) {
    ChatWordList list;
    list.AddEntry(entry);
    return list.ListWords();
}

TEST(ChatWordList, EntriesExpandToEveryForm) {
    EXPECT_EQ(Expand(u"walk/DGS"), (Words{u"walked", u"walking", u"walks", u"walk"}));
    EXPECT_EQ(Expand(u"do/UG"), (Words{u"undo", u"undoing", u"doing", u"do"}));
    EXPECT_EQ(Expand(u"clear/AD"), (Words{u"reclear", u"recleared", u"cleared", u"clear"}));
    EXPECT_EQ(Expand(u"Sunny/P"), (Words{u"sunniness", u"sunny"}));
    EXPECT_EQ(Expand(u"fly/S"), (Words{u"flies", u"fly"}));
    EXPECT_EQ(Expand(u"/abc"), (Words{u"/abc"}));
    EXPECT_EQ(Expand(u"a/b/S"), (Words{u"a/bs", u"a/b"}));  // the last slash splits
    EXPECT_EQ(Expand(u"walk/"), (Words{u"walk"}));
    EXPECT_EQ(Expand(u"walk/d"), (Words{u"walked", u"walk"}));  // a lower-case letter is a suffix
}

TEST(ChatWordList, LoadsAFileLineByLine) {
    wintest::TempFolder folder;
    std::string content = "Hello\r\n\n\twalk/DS\nbad\xFF\xFEword\n\xC3\x84rger\n";
    // A line longer than 127 bytes arrives in pieces.
    content += std::string(127, 'x') + "yz\n";
    folder.WriteFile("words.txt", content);
    ChatWordList list;
    list.AddWord(u"kept", true);
    ASSERT_TRUE(list.LoadFromFile(folder.Win("words.txt")));
    EXPECT_EQ(list.ListWords(), (Words{u"kept", u"hello", u"walk", u"walked", u"walks", u"\u00E4rger",
                                       std::u16string(127, u'x'), u"yz"}));
    EXPECT_FALSE(list.LoadFromFile(folder.Win("missing.txt")));
    EXPECT_EQ(list.ListWords().size(), 8u);
}

TEST(ChatWordList, KnownWordsIgnoreCase) {
    ChatWordList list;
    list.AddWord(u"hello", true);
    list.AddWord(u"Approved", false);
    list.AddWord(u"", true);
    EXPECT_TRUE(list.IsKnown(u"Hello"));
    EXPECT_TRUE(list.IsKnown(u"approved"));
    EXPECT_FALSE(list.IsKnown(u"hell"));
    EXPECT_FALSE(list.IsKnown(u""));
    list.Clear();
    EXPECT_FALSE(list.IsKnown(u"hello"));
    EXPECT_FALSE(list.IsKnown(u"approved"));
}

TEST(ChatWordList, SuggestionsComeFromTheListWordsInOrder) {
    ChatWordList list;
    for (const char16_t* w : {u"walk", u"walking", u"walked", u"wall", u"water"}) list.AddWord(w, true);
    list.AddWord(u"walkabout", false);  // approved words are not suggested
    std::list<std::u16string> out;
    list.Suggest(u"WAL", 3, out);
    EXPECT_EQ(out, (std::list<std::u16string>{u"walk", u"walked", u"walking"}));
    out = {u"already"};
    list.Suggest(u"wal", 2, out);
    EXPECT_EQ(out, (std::list<std::u16string>{u"already", u"walk"}));
    out.clear();
    list.Suggest(u"wal", 0, out);
    EXPECT_TRUE(out.empty());
}

TEST(ChatWordList, TwoListsAndTheFileOfTheRegion) {
    ASSERT_NE(GetChatWordList(0), nullptr);
    ASSERT_NE(GetChatWordList(1), nullptr);
    EXPECT_NE(GetChatWordList(0), GetChatWordList(1));
    EXPECT_EQ(GetChatWordList(2), nullptr);
    EXPECT_EQ(std::u16string(ChatWordListFileName(2)), u"german_whitelist.txt");
    EXPECT_EQ(std::u16string(ChatWordListFileName(0)), u"chatminus_en_US.txt");
    EXPECT_EQ(ChatWordLowerCase(u"\u00C4\u0178\u0391\u0416"), u"\u00E4\u00FF\u03B1\u0436");
}

}  // namespace
