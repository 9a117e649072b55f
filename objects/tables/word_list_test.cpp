// Word-list files: control characters, blank lines, line pieces, encodings.
#include "objects/tables/word_list.h"

#include <gtest/gtest.h>

#include "resources/front/resources_testutil.h"

namespace {

using Lines = std::vector<std::u16string>;

TEST(WordList, DropsControlCharactersAndEmptyLinesAndAppends) {
    resources_test::ScratchFolder folder;
    folder.WriteFile("words.txt",
                     "\xEF\xBB\xBFred\r\n   \r\n\r\n\tblue\x7F\nzw\xC3\xBC\x01lf\xE2\x80\xA8\n\x02\nlast");
    Lines list = {u"kept"};
    ASSERT_TRUE(ReadWordList(folder.Wide("words.txt"), list));
    EXPECT_EQ(list, (Lines{u"kept", u"red", u"   ", u"blue", u"zw\u00FClf", u"last"}));
}

TEST(WordList, MissingFileIsFalseAndLeavesTheList) {
    resources_test::ScratchFolder folder;
    Lines list = {u"kept"};
    EXPECT_FALSE(ReadWordList(folder.Wide("none.txt"), list));
    EXPECT_EQ(list, Lines{u"kept"});
    EXPECT_FALSE(ReadTextFileLines(folder.Wide("none.txt"), list));
    EXPECT_TRUE(list.empty());
}

TEST(WordList, LongLinesComeInPiecesAndBrokenUtf8ReadsByteByByte) {
    Lines lines;
    SplitTextLines(std::string(300, 'x') + "\n\xE9t\xE9", 255, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 255u);
    EXPECT_EQ(lines[1].size(), 45u);
    EXPECT_EQ(lines[2], u"\u00E9t\u00E9");
}

TEST(WordList, TrimmingReaderClearsTrimsAndDropsEmptyLines) {
    resources_test::ScratchFolder folder;
    folder.WriteFile("names.txt", "  Ann \r\n\r\n \t \nBo\n");
    Lines lines = {u"old"};
    ASSERT_TRUE(ReadTextFileLines(folder.Wide("names.txt"), lines));
    EXPECT_EQ(lines, (Lines{u"Ann", u"Bo"}));
}

}  // namespace
