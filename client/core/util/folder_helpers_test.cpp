#include "client/core/util/folder_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/host_path.h"
#include "platform/win/win_testutil.h"

namespace {

using wintest::Exists;
using wintest::TempFolder;

TEST(DirectoryOf, EndsWithTheLastSeparator) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"C:\\a/b\\c.txt", u"C:\\a/b\\"},
        {u"C:\\a\\b/c.txt", u"C:\\a\\b/"},
        {u"file.txt", u"file.txt"},
        {u"dir\\", u"dir\\"},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectoryOf(c.in), c.out);
}

TEST(CreateDirectories, DrivePathWithTrailingBackslash) {
    TempFolder temp;
    EXPECT_TRUE(CreateDirectories(u"C:" + temp.Win("one\\two") + u"\\", false));
    EXPECT_TRUE(Exists(temp.Host("one/two")));
    // Again: everything exists already.
    EXPECT_TRUE(CreateDirectories(u"C:" + temp.Win("one\\two"), false));
}

TEST(CreateDirectories, FilePathMakesOnlyTheFolders) {
    TempFolder temp;
    EXPECT_TRUE(CreateDirectories(u"C:" + temp.Win("one\\two") + u"\\file.txt", true));
    EXPECT_TRUE(Exists(temp.Host("one/two")));
    EXPECT_FALSE(Exists(temp.Host("one/two/file.txt")));
    // Forward slashes count as separators too.
    EXPECT_TRUE(CreateDirectories(temp.Win() + u"/x/y/z.bin", true));
    EXPECT_TRUE(Exists(temp.Host("x/y")));
    EXPECT_FALSE(Exists(temp.Host("x/y/z.bin")));
}

TEST(CreateDirectories, BareFileNameNeedsNoFolder) {
    TempFolder temp;
    wintest::ScopedCwd restore;
    ASSERT_EQ(::chdir(temp.Host().c_str()), 0);
    EXPECT_TRUE(CreateDirectories(u"file.txt", true));
    EXPECT_FALSE(Exists(temp.Host("file.txt")));
    EXPECT_TRUE(CreateDirectories(u"rel\\sub", false));
    EXPECT_TRUE(Exists(temp.Host("rel/sub")));
    EXPECT_FALSE(CreateDirectories(u"", false));
    EXPECT_TRUE(CreateDirectories(u"\\", false));
}

TEST(CreateDirectories, StopsAtAFileInTheMiddle) {
    TempFolder temp;
    temp.WriteFile("blocker", "x");
    EXPECT_FALSE(CreateDirectories(temp.Win("blocker\\a\\b"), false));
    EXPECT_EQ(wintest::ReadFile(temp.Host("blocker")), "x");
    EXPECT_FALSE(CreateDirectories(temp.Win("blocker"), false));
    EXPECT_FALSE(CreateDirectories(std::string(temp.Host() + "/blocker/a"), false));
}

TEST(CreateDirectories, NarrowPathsAreUtf8) {
    TempFolder temp;
    EXPECT_TRUE(CreateDirectories(temp.Host() + "\\\xC3\xA9t\xC3\xA9\\d\xC3\xA9j\xC3\xA0", false));
    EXPECT_TRUE(Exists(temp.Host("\xC3\xA9t\xC3\xA9/d\xC3\xA9j\xC3\xA0")));
    EXPECT_TRUE(CreateDirectories(temp.Host() + "/n/f.txt", true));
    EXPECT_TRUE(Exists(temp.Host("n")));
}

TEST(CreateDirectories, FolderThatCannotBeMadeFailsButTheWalkGoesOn) {
    TempFolder temp;
    temp.MakeFolder("ro");
    ::chmod(temp.Host().c_str(), 0755);
    ::chmod(temp.Host("ro").c_str(), 0555);
    const std::u16string path = temp.Win("ro\\new\\deeper");
    EXPECT_EQ(wintest::RunUnprivileged([&] { return CreateDirectories(path, false) ? 1 : 0; }), 0);
    EXPECT_FALSE(Exists(temp.Host("ro/new")));
}

TEST(CreateDirectories, LinksToFoldersCountAsFolders) {
    TempFolder temp;
    temp.MakeFolder("real");
    ASSERT_EQ(::symlink("real", temp.Host("link").c_str()), 0);
    EXPECT_TRUE(CreateDirectories(temp.Win("link\\inside"), false));
    EXPECT_TRUE(Exists(temp.Host("real/inside")));
}

TEST(DeleteFolder, WithoutDeletingFilesOnlyEmptyFoldersGo) {
    TempFolder temp;
    temp.MakeFolder("root/full/empty");
    temp.MakeFolder("root/empty2/empty3");
    temp.WriteFile("root/keep.txt");
    temp.WriteFile("root/full/keep2.txt");
    EXPECT_FALSE(DeleteFolder(temp.Win("root"), true, false));
    EXPECT_TRUE(Exists(temp.Host("root/keep.txt")));
    EXPECT_TRUE(Exists(temp.Host("root/full/keep2.txt")));
    EXPECT_FALSE(Exists(temp.Host("root/full/empty")));
    EXPECT_FALSE(Exists(temp.Host("root/empty2")));
}

TEST(DeleteFolder, WholeTree) {
    TempFolder temp;
    temp.MakeFolder("root/a/b");
    temp.WriteFile("root/a/b/f\xC3\xA9");
    temp.WriteFile("root/x");
    EXPECT_FALSE(DeleteFolder(temp.Win("root"), false, true));  // subfolder left: the root stays
    EXPECT_FALSE(Exists(temp.Host("root/x")));
    EXPECT_TRUE(Exists(temp.Host("root/a/b/f\xC3\xA9")));
    EXPECT_TRUE(DeleteFolder(temp.Win("ROOT"), true, true));
    EXPECT_FALSE(Exists(temp.Host("root")));
    EXPECT_FALSE(DeleteFolder(temp.Win("root"), true, true));  // missing
}

TEST(DeleteFolder, NeverFollowsLinks) {
    TempFolder temp, outside;
    outside.WriteFile("precious", "p");
    temp.MakeFolder("root/sub");
    ASSERT_EQ(::symlink(outside.Host().c_str(), temp.Host("root/out").c_str()), 0);
    ASSERT_EQ(::symlink(temp.Host("root").c_str(), temp.Host("root/sub/loop").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Host("precious").c_str(), temp.Host("root/filelink").c_str()), 0);

    EXPECT_FALSE(DeleteFolder(temp.Win("root"), true, false));  // links are kept like files
    EXPECT_TRUE(Exists(temp.Host("root/sub/loop")));
    EXPECT_TRUE(Exists(temp.Host("root/out")));

    EXPECT_TRUE(DeleteFolder(temp.Win("root"), true, true));
    EXPECT_FALSE(Exists(temp.Host("root")));
    EXPECT_EQ(wintest::ReadFile(outside.Host("precious")), "p");

    // A path that is itself a link is not entered.
    ASSERT_EQ(::symlink(outside.Host().c_str(), temp.Host("toplink").c_str()), 0);
    EXPECT_FALSE(DeleteFolder(temp.Win("toplink"), true, false));
    EXPECT_TRUE(Exists(temp.Host("toplink")));
    EXPECT_TRUE(DeleteFolder(temp.Win("toplink"), true, true));
    EXPECT_FALSE(Exists(temp.Host("toplink")));
    EXPECT_EQ(wintest::ReadFile(outside.Host("precious")), "p");
}

TEST(DeleteFolder, PermissionDeniedLeavesWhatItCannotRemove) {
    TempFolder temp;
    temp.MakeFolder("root/locked");
    temp.WriteFile("root/locked/f");
    temp.WriteFile("root/g");
    ::chmod(temp.Host().c_str(), 0777);
    ::chmod(temp.Host("root").c_str(), 0777);
    ::chmod(temp.Host("root/locked").c_str(), 0555);
    const std::u16string root = temp.Win("root");
    EXPECT_EQ(wintest::RunUnprivileged([&] { return DeleteFolder(root, true, true) ? 1 : 0; }), 0);
    EXPECT_TRUE(Exists(temp.Host("root/locked/f")));
    EXPECT_FALSE(Exists(temp.Host("root/g")));
}

TEST(MoveFolderContents, MovesEveryFileKeepingRelativePaths) {
    TempFolder temp;
    temp.MakeFolder("old/Screenshots/2024");
    temp.WriteFile("old/a.txt", "a");
    temp.WriteFile("old/Screenshots/s1.png", "1");
    temp.WriteFile("old/Screenshots/2024/s2.png", "2");
    temp.MakeFolder("new/Screenshots");
    temp.WriteFile("new/Screenshots/s1.png", "old copy");
    temp.WriteFile("new/other", "stays");
    MoveFolderContents(temp.Win("old"), temp.Win("new"), true, nullptr);
    EXPECT_EQ(wintest::ReadFile(temp.Host("new/a.txt")), "a");
    EXPECT_EQ(wintest::ReadFile(temp.Host("new/Screenshots/s1.png")), "1");  // replaced
    EXPECT_EQ(wintest::ReadFile(temp.Host("new/Screenshots/2024/s2.png")), "2");
    EXPECT_EQ(wintest::ReadFile(temp.Host("new/other")), "stays");
    EXPECT_FALSE(Exists(temp.Host("old/a.txt")));
    EXPECT_TRUE(Exists(temp.Host("old/Screenshots/2024")));  // folders stay
    EXPECT_TRUE(DeleteFolder(temp.Win("old"), true, false));
}

TEST(MoveFolderContents, PatternRecurseAndMissingSource) {
    TempFolder temp;
    temp.MakeFolder("src/sub");
    temp.WriteFile("src/a.png", "a");
    temp.WriteFile("src/b.txt", "b");
    temp.WriteFile("src/sub/c.txt", "c");
    MoveFolderContents(temp.Win("src"), temp.Win("dst"), false, u"*.png");
    EXPECT_TRUE(Exists(temp.Host("dst/a.png")));
    EXPECT_TRUE(Exists(temp.Host("src/b.txt")));
    EXPECT_FALSE(Exists(temp.Host("dst/sub")));
    MoveFolderContents(temp.Win("missing"), temp.Win("dst2"), true, nullptr);
    EXPECT_FALSE(Exists(temp.Host("dst2")));
}

TEST(MoveFolderContents, AcrossFileSystems) {
    TempFolder temp;
    struct stat a {
    }, b{};
    if (::stat("/dev/shm", &b) != 0 || ::stat(temp.Host().c_str(), &a) != 0 || a.st_dev == b.st_dev ||
        ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second file system";
    }
    char pattern[] = "/dev/shm/zat-movefolder-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    temp.MakeFolder("src/d\xC3\xA9j\xC3\xA0");
    temp.WriteFile("src/d\xC3\xA9j\xC3\xA0/f", "moved");
    MoveFolderContents(temp.Win("src"), win::WindowsPath(other) + u"\\target", true, nullptr);
    EXPECT_EQ(wintest::ReadFile(other + "/target/d\xC3\xA9j\xC3\xA0/f"), "moved");
    EXPECT_FALSE(Exists(temp.Host("src/d\xC3\xA9j\xC3\xA0/f")));
    DeleteFolder(win::WindowsPath(other), true, true);
    EXPECT_FALSE(Exists(other));
}

}  // namespace
