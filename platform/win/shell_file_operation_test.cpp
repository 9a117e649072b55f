#include "platform/win/shell_file_operation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/win/host_path.h"
#include "platform/win/last_error.h"
#include "platform/win/win_testutil.h"

namespace {

using wintest::TempFolder;

int DeletePaths(const std::vector<std::u16string>& paths, std::uint16_t flags) {
    std::u16string list;
    for (const std::u16string& p : paths) {
        list += p;
        list += u'\0';
    }
    list += u'\0';
    win::SHFILEOPSTRUCTW op;
    op.wFunc = win::FO_DELETE;
    op.pFrom = list.c_str();
    op.fFlags = flags;
    return win::SHFileOperationW(&op);
}

constexpr std::uint16_t kRecycle = win::FOF_ALLOWUNDO | win::FOF_NOCONFIRMATION | win::FOF_WANTNUKEWARNING;

TEST(WinRecycleBin, MovesIntoTheTrashWithAnInfoFile) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    data.MakeFolder("Trash");
    home.WriteFile("my file.txt", "1");
    home.WriteFile("other", "2");
    home.MakeFolder("folder/inner");
    home.WriteFile("folder/inner/x", "3");
    ASSERT_EQ(DeletePaths({home.Win("my file.txt"), home.Win("folder"), home.Win("OTHER")}, kRecycle), 0);
    EXPECT_FALSE(wintest::Exists(home.Host("my file.txt")));
    EXPECT_EQ(wintest::ReadFile(data.Host("Trash/files/my file.txt")), "1");
    EXPECT_EQ(wintest::ReadFile(data.Host("Trash/files/folder/inner/x")), "3");
    EXPECT_EQ(wintest::ReadFile(data.Host("Trash/files/other")), "2");
    const auto info = wintest::ReadFile(data.Host("Trash/info/my file.txt.trashinfo"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->rfind("[Trash Info]\nPath=" + home.Host() + "/my%20file.txt\nDeletionDate=", 0), 0u)
        << *info;
    EXPECT_EQ(info->size(),
              std::string("[Trash Info]\nPath=" + home.Host() + "/my%20file.txt\nDeletionDate=").size() + 20);
}

TEST(WinRecycleBin, ATakenNameGetsANumber) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    data.MakeFolder("Trash/files");
    data.MakeFolder("Trash/info");
    data.WriteFile("Trash/info/a.trashinfo", "taken");
    home.WriteFile("a", "new");
    ASSERT_EQ(DeletePaths({home.Win("a")}, kRecycle), 0);
    EXPECT_EQ(wintest::ReadFile(data.Host("Trash/files/a.2")), "new");
    EXPECT_EQ(wintest::ReadFile(data.Host("Trash/info/a.trashinfo")), "taken");
    EXPECT_TRUE(wintest::Exists(data.Host("Trash/info/a.2.trashinfo")));
}

TEST(WinRecycleBin, WithoutATrashDeletesForGoodAndNeverFollowsLinks) {
    TempFolder home, data, outside;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    outside.WriteFile("precious", "p");
    home.MakeFolder("tree/sub");
    home.WriteFile("tree/sub/f");
    ASSERT_EQ(::symlink(outside.Host().c_str(), home.Host("tree/out").c_str()), 0);
    ASSERT_EQ(::symlink(home.Host("tree").c_str(), home.Host("tree/sub/loop").c_str()), 0);
    ASSERT_EQ(DeletePaths({home.Win("tree")}, kRecycle), 0);
    EXPECT_FALSE(wintest::Exists(home.Host("tree")));
    EXPECT_EQ(wintest::ReadFile(outside.Host("precious")), "p");
    EXPECT_FALSE(wintest::Exists(data.Host("Trash")));
}

TEST(WinRecycleBin, WithoutAllowUndoDeletesForGood) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    data.MakeFolder("Trash");
    home.WriteFile("a");
    ASSERT_EQ(DeletePaths({home.Win("a")}, win::FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(wintest::Exists(home.Host("a")));
    EXPECT_FALSE(wintest::Exists(data.Host("Trash/files/a")));
}

TEST(WinRecycleBin, ReportsTheFirstFailureAndGoesOn) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    home.WriteFile("b");
    EXPECT_EQ(DeletePaths({home.Win("missing"), home.Win("b")}, kRecycle),
              static_cast<int>(win::ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(wintest::Exists(home.Host("b")));

    win::SHFILEOPSTRUCTW copy;
    copy.wFunc = 2;
    copy.pFrom = u"x\0";
    EXPECT_EQ(win::SHFileOperationW(&copy), static_cast<int>(win::ERROR_INVALID_PARAMETER));
    EXPECT_EQ(win::SHFileOperationW(nullptr), static_cast<int>(win::ERROR_INVALID_PARAMETER));
}

TEST(WinRecycleBin, AFolderThatCannotBeEmptiedStays) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    home.MakeFolder("locked/inner");
    home.WriteFile("locked/inner/f");
    ::chmod(home.Host().c_str(), 0777);
    ::chmod(home.Host("locked").c_str(), 0777);
    ::chmod(home.Host("locked/inner").c_str(), 0555);
    const std::u16string locked = home.Win("locked");
    EXPECT_EQ(wintest::RunUnprivileged([&] {
                  return DeletePaths({locked}, kRecycle) == static_cast<int>(win::ERROR_ACCESS_DENIED) ? 0
                                                                                                       : 1;
              }),
              0);
    EXPECT_TRUE(wintest::Exists(home.Host("locked/inner/f")));
}

}  // namespace
