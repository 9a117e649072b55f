#include "client/core/util/path_text.h"

#include <gtest/gtest.h>

#include "platform/win/win_testutil.h"

namespace {

TEST(PathText, StripPath) {
    const struct {
        const char* path;
        bool folder, extension;
        const char* out;
    } cases[] = {
        {"C:/a/b.c.txt", true, true, "b.c"},
        {"C:/a/b.c.txt", true, false, "b.c.txt"},
        {"C:/a/b.c.txt", false, true, "C:/a/b.c"},
        {"a.dir\\file", false, true, "a.dir\\file"},
        {"a.dir\\file", true, true, "file"},
        {".hidden", false, true, ""},
        {"x/y\\z.e", false, false, "x/y\\z.e"},
        {"dir/", true, false, ""},
        {"dir/", true, true, ""},
        {"plain", true, true, "plain"},
        {"", true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StripPath(c.path, c.folder, c.extension), c.out);
        EXPECT_EQ(StripPathW(wintest::U16(c.path), c.folder, c.extension), wintest::U16(c.out));
    }
    EXPECT_EQ(StripPathW(u"C:\\\u00E9t\u00E9\\caf\u00E9.dds", true, true), u"caf\u00E9");
}

TEST(PathText, JoinPath) {
    const struct {
        const char* base;
        const char* relative;
        char sep;
        const char* out;
    } cases[] = {
        {"C:\\x\\", "\\y", '\\', "C:\\x\\y"},
        {"C:\\x", "", '\\', "C:\\x"},
        {"C:\\x", "y", '\\', "C:\\x\\y"},
        {"\\\\", "x", '\\', "x"},
        {"a", "\\\\", '\\', "a"},
        {"", "", '\\', ""},
        {"", "\\r", '\\', "\\r"},
        {"a//", "//b/c", '/', "a/b/c"},
        {"a/", "\\b", '\\', "a/\\b"},  // only the given separator is trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
        EXPECT_EQ(JoinPath(std::string(c.base), std::string(c.relative), c.sep), c.out);
        EXPECT_EQ(JoinPath(wintest::U16(c.base), wintest::U16(c.relative), static_cast<char16_t>(c.sep)),
                  wintest::U16(c.out));
    }
}

TEST(PathText, NormalizePath) {
    const struct {
        const char* path;
        bool lower;
        const char* out;
    } cases[] = {
        {"a/b", false, "a\\b"},
        {"a\\\\b", false, "a\\b"},
        {"a//b", false, "a\\\\b"},
        {"\\\\srv\\x", false, "\\\\srv\\x"},
        {"\\\\\\x", false, "\\\\x"},
        {"A/B", true, "a\\b"},
        {"A/B", false, "A\\B"},
        {"\xC3\x89t\xC3\xA9/X", true, "\xC3\x89t\xC3\xA9\\x"},  // only A-Z change
        {"a\\\\\\\\b\\", false, "a\\b\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(NormalizePath(std::string(c.path), c.lower), c.out);
        EXPECT_EQ(NormalizePath(wintest::U16(c.path), c.lower), wintest::U16(c.out));
    }
}

TEST(PathText, NormalizePathKeepsAtMost259CharactersAndWholeCharacters) {
    std::string longPath;
    for (int i = 0; i < 100; ++i) longPath += "Ab/";
    const std::string out = NormalizePath(longPath, true);
    ASSERT_EQ(out.size(), 259u);
    std::string expected;
    for (int i = 0; i < 100; ++i) expected += "ab\\";
    EXPECT_EQ(out, expected.substr(0, 259));

    // A two-byte character that would straddle the limit is left out entirely.
    const std::string narrow = std::string(258, 'a') + "\xC3\xA9";
    EXPECT_EQ(NormalizePath(narrow, false), std::string(258, 'a'));
    // So is a surrogate pair.
    const std::u16string wide = std::u16string(258, u'a') + u"\U0001F600";
    EXPECT_EQ(NormalizePath(wide, false), std::u16string(258, u'a'));
    const std::u16string fits = std::u16string(257, u'a') + u"\U0001F600";
    EXPECT_EQ(NormalizePath(fits, false), fits);
}

TEST(PathText, NormalizeDotSegments) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"file:///C:/a/b/../c.txt", "C:\\a\\c.txt"},
        {"../x/../y", "..\\y"},
        {"a/b/../../c", "c"},
        {"/a/./b", "/a/./b"},
        {"file:///a/./b", "/a/./b"},
        {"a/../", ""},
        {"C:\\a\\..\\..\\b\\", "b\\"},
        {"../../a", "..\\..\\a"},
        {"a/./../b/", "b\\"},
        {"\\a\\b\\..", "a"},
        {"x..y/z", "x..y\\z"},
        {"..", ".."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeDotSegments(c.in), c.out) << c.in;
}

TEST(PathText, RelativeToFolder) {
    const struct {
        const char* path;
        const char* out;
    } cases[] = {
        {"c:\\play\\RES\\a.txt", "a.txt"},
        {"C:\\Play\\res\\sub\\b.dds", "sub\\b.dds"},
        {"D:\\x", "D:\\x"},
        {"a.txt", "a.txt"},
        {"C:\\Play\\resources\\a", "C:\\Play\\resources\\a"},
        {"C:\\Play\\res", "C:\\Play\\res"},
        {"C:", "C:"},
    };
    for (const auto& c : cases) EXPECT_EQ(RelativeToFolder(c.path, "C:\\Play\\res"), c.out) << c.path;
}

TEST(PathText, RelativeToCurrentDirectoryOnlyTouchesDrivePaths) {
    wintest::TempFolder temp;
    wintest::ScopedCwd restore;
    ASSERT_EQ(::chdir(temp.Host().c_str()), 0);
    std::string cwd = temp.Host();
    for (char& c : cwd) c = c == '/' ? '\\' : c;
    // The working folder of this layer has no drive, so only drive paths are candidates, and none match.
    EXPECT_EQ(RelativeToCurrentDirectory(cwd + "\\a.txt"), cwd + "\\a.txt");
    EXPECT_EQ(RelativeToCurrentDirectory("C:" + cwd + "\\a.txt"), "C:" + cwd + "\\a.txt");
    EXPECT_EQ(RelativeToCurrentDirectory("a.txt"), "a.txt");
}

TEST(PathText, MakeMapsRelative) {
    const struct {
        const char16_t* in;
        bool changed;
        const char16_t* out;
    } cases[] = {
        {u"D:\\play\\res\\maps\\zone\\a.lvl", true, u"\\maps\\zone\\a.lvl"},
        {u"C:\\res\\maps\\x.txt", false, u"C:\\res\\maps\\x.txt"},
        {u"C:\\res\\maps\\x.zutriggers", true, u"\\maps\\x.zutriggers"},
        {u"C:\\maps.lvl\\a\\maps\\b", true, u"\\maps.lvl\\a\\maps\\b"},
        {u"C:/res/maps/x.lvl", false, u"C:/res/maps/x.lvl"},
        {u"C:\\res\\MAPS\\x.lvl", false, u"C:\\res\\MAPS\\x.lvl"},
    };
    for (const auto& c : cases) {
        std::u16string path = c.in;
        EXPECT_EQ(MakeMapsRelative(path), c.changed);
        EXPECT_EQ(path, c.out);
    }
}

TEST(PathText, SlashesToBackslashes) {
    EXPECT_EQ(SlashesToBackslashes(u"a/b\\c//"), u"a\\b\\c\\\\");
    EXPECT_EQ(SlashesToBackslashes(u""), u"");
}

}  // namespace
