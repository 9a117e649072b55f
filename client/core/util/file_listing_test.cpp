#include "client/core/util/file_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/win_testutil.h"

namespace {

using Paths = std::list<std::u16string>;
using wintest::TempFolder;

TEST(ListFiles, ExtensionAndRecursion) {
    TempFolder temp;
    temp.MakeFolder("f/s");
    temp.WriteFile("f/a.txt");
    temp.WriteFile("f/b.dds");
    temp.WriteFile("f/s/c.dds");
    const std::u16string folder = temp.Win("f");
    Paths out;
    ListFiles(out, folder.c_str(), u"dds", true, nullptr, false);
    EXPECT_EQ(out, (Paths{folder + u"\\b.dds", folder + u"\\s\\c.dds"}));
    out.clear();
    ListFiles(out, folder.c_str(), u"dds", false, nullptr, false);
    EXPECT_EQ(out, (Paths{folder + u"\\b.dds"}));
    out.clear();
    ListFiles(out, folder.c_str(), u"DDS", true, nullptr, false);
    EXPECT_TRUE(out.empty());
}

TEST(ListFiles, PatternAppliesToTheFolderItselfOnly) {
    TempFolder temp;
    temp.MakeFolder("f/s.txt.d");
    temp.WriteFile("f/a.txt");
    temp.WriteFile("f/b.dds");
    temp.WriteFile("f/s.txt.d/c.dds");
    temp.WriteFile("f/s.txt.d/d.txt");
    const std::u16string folder = temp.Win("f");
    Paths out;
    ListFiles(out, folder.c_str(), nullptr, false, u"*.txt", false);
    EXPECT_EQ(out, (Paths{folder + u"\\a.txt"}));
    out.clear();
    ListFiles(out, folder.c_str(), nullptr, true, u"*.txt*", false);
    EXPECT_EQ(out, (Paths{folder + u"\\a.txt", folder + u"\\s.txt.d\\c.dds", folder + u"\\s.txt.d\\d.txt"}));
}

TEST(ListFiles, SortTakesInWhatWasThere) {
    TempFolder temp;
    temp.WriteFile("b");
    temp.WriteFile("A");
    temp.WriteFile("\xC3\xA9");
    const std::u16string folder = temp.Win();
    Paths out = {u"zzz", u"\\"};
    ListFiles(out, folder.c_str(), nullptr, false, nullptr, true);
    EXPECT_EQ(out, (Paths{u"\\", folder + u"\\A", folder + u"\\b", folder + u"\\\u00E9", u"zzz"}));
}

TEST(ListFiles, LinksToFoldersAreNeitherListedNorEntered) {
    TempFolder temp, outside;
    outside.WriteFile("x.txt");
    temp.MakeFolder("f/sub");
    temp.WriteFile("f/sub/y.txt");
    temp.WriteFile("f/z.txt");
    ASSERT_EQ(::symlink(temp.Host("f").c_str(), temp.Host("f/sub/loop").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Host().c_str(), temp.Host("f/out").c_str()), 0);
    ASSERT_EQ(::symlink("z.txt", temp.Host("f/zlink.txt").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", temp.Host("f/dangling.txt").c_str()), 0);
    const std::u16string folder = temp.Win("f");
    Paths out;
    ListFiles(out, folder.c_str(), u"txt", true, nullptr, false);
    EXPECT_EQ(out, (Paths{folder + u"\\dangling.txt", folder + u"\\sub\\y.txt", folder + u"\\z.txt",
                          folder + u"\\zlink.txt"}));
}

TEST(ListFiles, MissingAndUnreadableFoldersGiveNothing) {
    TempFolder temp;
    Paths out;
    ListFiles(out, temp.Win("missing").c_str(), nullptr, true, nullptr, false);
    ListFiles(out, nullptr, nullptr, true, nullptr, false);
    EXPECT_TRUE(out.empty());

    temp.MakeFolder("f/locked");
    temp.WriteFile("f/locked/secret");
    temp.WriteFile("f/open");
    ::chmod(temp.Host().c_str(), 0755);
    ::chmod(temp.Host("f/locked").c_str(), 0);
    const std::u16string folder = temp.Win("f");
    EXPECT_EQ(wintest::RunUnprivileged([&] {
                  Paths found;
                  ListFiles(found, folder.c_str(), nullptr, true, nullptr, false);
                  return found == Paths{folder + u"\\open"} ? 0 : 1;
              }),
              0);
}

TEST(ListFiles, PathsLongerThan259CharactersAreSkipped) {
    TempFolder temp;
    const std::u16string base = temp.Win();
    const std::size_t room = 259 - base.size() - 1;  // what a name may take to give exactly 259
    ASSERT_LT(room, 250u);
    const std::string fits(room, 'f');
    const std::string tooLong(room + 1, 'g');
    temp.WriteFile(fits);
    temp.WriteFile(tooLong);
    Paths out;
    ListFiles(out, base.c_str(), nullptr, false, nullptr, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front().size(), 259u);
    // A search text longer than 259 characters lists nothing at all.
    const std::u16string deep = base + u"\\" + std::u16string(260, u'd');
    out.clear();
    ListFiles(out, deep.c_str(), nullptr, false, nullptr, false);
    EXPECT_TRUE(out.empty());
}

TEST(ExtensionMatches, Table) {
    const struct {
        const char16_t* path;
        const char16_t* extension;
        bool matches;
    } cases[] = {
        {u"a.b\\c", u"b\\c", true},
        {u"readme", u"", true},
        {u"readme", u"txt", false},
        {u"a\\b.DDS", u"dds", false},
        {u"a\\b.dds", u"dds", true},
        {u"a\\b.dds", nullptr, true},
        {u"a\\b.", u"", true},
        {u"a.tar.gz", u"gz", true},
        {u"x.0123456789012345678901234567890", u"0123456789012345678901234567890", true},     // 31
        {u"x.01234567890123456789012345678901", u"01234567890123456789012345678901", false},  // 32
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMatches(c.path, c.extension), c.matches);
}

TEST(FolderSize, AddsFilesBelowAndNeverFollowsLinks) {
    TempFolder temp, outside;
    outside.WriteFile("big", std::string(5000, 'o'));
    temp.MakeFolder("f/a/b");
    temp.MakeFolder("f/empty");
    temp.WriteFile("f/one", std::string(100, '1'));
    temp.WriteFile("f/a/two", std::string(20, '2'));
    temp.WriteFile("f/a/b/three", std::string(3, '3'));
    ASSERT_EQ(::symlink(temp.Host("f").c_str(), temp.Host("f/a/loop").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Host("big").c_str(), temp.Host("f/biglink").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Host().c_str(), temp.Host("f/outlink").c_str()), 0);
    EXPECT_EQ(FolderSize(temp.Win("f").c_str()), 123u);
    EXPECT_EQ(FolderSize((temp.Win() + u"/F").c_str()), 123u);
    EXPECT_EQ(FolderSize(temp.Win("f/empty").c_str()), 0u);
    EXPECT_EQ(FolderSize(temp.Win("missing").c_str()), 0u);
    EXPECT_EQ(FolderSize(temp.Win("f/one").c_str()), 0u);
    EXPECT_EQ(FolderSize(nullptr), 0u);
}

TEST(FolderSize, UnreadableSubfolderCountsNothing) {
    TempFolder temp;
    temp.MakeFolder("f/locked");
    temp.WriteFile("f/locked/x", std::string(50, 'x'));
    temp.WriteFile("f/y", std::string(7, 'y'));
    ::chmod(temp.Host().c_str(), 0755);
    ::chmod(temp.Host("f/locked").c_str(), 0);
    const std::u16string folder = temp.Win("f");
    EXPECT_EQ(wintest::RunUnprivileged([&] { return FolderSize(folder.c_str()) == 7u ? 0 : 1; }), 0);
}

TEST(InstallFolderSizeMB, FindsTheClientFolderFromTheWorkingFolder) {
    TempFolder temp;
    wintest::ScopedCwd restore;
    temp.MakeFolder("Play/client/res/brickmodels/usermade");
    temp.MakeFolder("Play/patcher");
    temp.MakeFolder("Play/src");
    temp.MakeFolder("Play/res");
    temp.WriteFile("Play/client/game.bin", std::string(2 * 1048576, 'g'));
    temp.WriteFile("Play/client/res/brickmodels/usermade/m.kbml", std::string(1048576 + 10, 'm'));
    const struct {
        const char* cwd;
        std::uint32_t which;
        std::uint64_t mb;
    } cases[] = {
        {"Play/patcher", 0, 3}, {"Play/patcher", 1, 1}, {"Play/src", 0, 3},
        {"Play/client", 0, 3},  {"Play/client", 1, 1},  {"Play/res", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cwd);
        ASSERT_EQ(::chdir(temp.Host(c.cwd).c_str()), 0);
        EXPECT_EQ(InstallFolderSizeMB(c.which), c.mb);
    }
}

}  // namespace
