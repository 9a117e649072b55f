#include "platform/win/shell_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/win/host_path.h"
#include "platform/win/last_error.h"
#include "platform/win/win_testutil.h"

namespace {

using wintest::ScopedEnv;
using wintest::TempFolder;

TEST(WinKnownFolders, LocalAppDataFollowsXdgDataHome) {
    TempFolder home, data;
    ScopedEnv homeVar("HOME", home.Host());
    std::u16string path;
    {
        ScopedEnv dataVar("XDG_DATA_HOME", data.Host("deep/share"));
        ASSERT_TRUE(win::SHGetFolderPathW(win::CSIDL_LOCAL_APPDATA, path));
        EXPECT_EQ(path, data.Win("deep/share"));
        struct stat info {};
        ASSERT_EQ(::stat(data.Host("deep/share").c_str(), &info), 0);  // made when missing
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("relative/x"),
          std::optional<std::string>("")}) {
        ScopedEnv dataVar("XDG_DATA_HOME", value);
        ASSERT_TRUE(win::SHGetFolderPathW(28, path));
        EXPECT_EQ(path, home.Win(".local/share"));
    }
}

TEST(WinKnownFolders, DocumentsFollowUserDirs) {
    TempFolder home, config;
    ScopedEnv homeVar("HOME", home.Host());
    const struct {
        const char* name;
        std::optional<std::string> file;  // content of user-dirs.dirs, nullopt for no file
        std::string expected;             // below home, or absolute when it starts with "/"
    } cases[] = {
        {"no file", std::nullopt, "Documents"},
        {"home form", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "Dokumente"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"escaped", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", "My \"Docs\""},
        {"commented out", "#XDG_DOCUMENTS_DIR=\"$HOME/Other\"\n", "Documents"},
        {"last wins", "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", "B"},
        {"not absolute", "XDG_DOCUMENTS_DIR=\"docs\"\n", "Documents"},
        {"non-ASCII", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n", "Документы"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv configVar("XDG_CONFIG_HOME", config.Host());
        ::unlink(config.Host("user-dirs.dirs").c_str());
        if (c.file) config.WriteFile("user-dirs.dirs", *c.file);
        std::u16string path;
        ASSERT_TRUE(win::SHGetFolderPathW(win::CSIDL_PERSONAL, path));
        const std::u16string expected =
            c.expected[0] == '/' ? win::WindowsPath(c.expected) : home.Win(c.expected);
        EXPECT_EQ(path, expected);
    }
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    ScopedEnv configVar("XDG_CONFIG_HOME", std::nullopt);
    home.MakeFolder(".config");
    home.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    std::u16string path;
    ASSERT_TRUE(win::SHGetFolderPathW(5, path));
    EXPECT_EQ(path, home.Win("Docs"));
}

TEST(WinKnownFolders, UnknownFolderFails) {
    std::u16string path = u"kept";
    EXPECT_FALSE(win::SHGetFolderPathW(99, path));
    EXPECT_EQ(path, u"kept");
}

TEST(WinWorkingFolder, SetAndGetInWindowsForm) {
    TempFolder temp;
    wintest::ScopedCwd restore;
    temp.MakeFolder("R\xC3\xA9s");
    ASSERT_TRUE(win::SetCurrentDirectoryW(temp.Win("r\xC3\xA9S").c_str()));  // case ignored
    const std::u16string expected = temp.Win("R\xC3\xA9s");
    char16_t buffer[4096] = {};
    EXPECT_EQ(win::GetCurrentDirectoryW(4096, buffer), expected.size());
    EXPECT_EQ(std::u16string(buffer), expected);
    // Too small: the size needed, NUL included, and nothing written.
    char16_t small[4] = {u'x', 0, 0, 0};
    EXPECT_EQ(win::GetCurrentDirectoryW(4, small), expected.size() + 1);
    EXPECT_EQ(small[0], u'x');
    EXPECT_EQ(win::GetCurrentDirectoryW(0, nullptr), expected.size() + 1);
    char narrow[4096] = {};
    EXPECT_EQ(win::GetCurrentDirectoryA(4096, narrow), std::string(temp.Host("R\xC3\xA9s")).size());
    std::string expectedNarrow = temp.Host("R\xC3\xA9s");
    for (char& c : expectedNarrow) c = c == '/' ? '\\' : c;
    EXPECT_EQ(std::string(narrow), expectedNarrow);

    EXPECT_FALSE(win::SetCurrentDirectoryW(temp.Win("missing").c_str()));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(win::SetCurrentDirectoryW(nullptr));
}

TEST(WinSystemFolder, IsAFixedStandIn) {
    char16_t buffer[260] = {};
    EXPECT_EQ(win::GetSystemDirectoryW(buffer, 260), 8u);
    EXPECT_EQ(std::u16string(buffer), u"\\usr\\lib");
    EXPECT_EQ(win::GetSystemDirectoryW(buffer, 8), 9u);
}

TEST(WinModuleFileName, IsTheProgramPath) {
    char16_t buffer[4096] = {};
    const std::uint32_t len = win::GetModuleFileNameW(nullptr, buffer, 4096);
    ASSERT_GT(len, 0u);
    const std::u16string path(buffer, len);
    EXPECT_EQ(path[0], u'\\');
    EXPECT_EQ(path.substr(path.rfind(u'\\') + 1), u"platform_tests");
    char16_t small[5] = {};
    EXPECT_EQ(win::GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(small), path.substr(0, 4));
    int module = 0;
    EXPECT_EQ(win::GetModuleFileNameW(&module, buffer, 4096), 0u);
}

}  // namespace
