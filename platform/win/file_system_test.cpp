#include "platform/win/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/win/host_path.h"
#include "platform/win/last_error.h"
#include "platform/win/win_testutil.h"

namespace {

using wintest::TempFolder;

struct Found {
    std::u16string name;
    std::uint32_t attributes;
    std::uint64_t size;
    bool operator==(const Found&) const = default;
};

std::vector<Found> Search(const std::u16string& pattern, std::uint32_t* error = nullptr) {
    std::vector<Found> out;
    win::WIN32_FIND_DATAW data;
    win::HANDLE find = win::FindFirstFileW(pattern.c_str(), &data);
    if (find == win::INVALID_HANDLE_VALUE) {
        if (error != nullptr) *error = win::GetLastError();
        return out;
    }
    do {
        out.push_back({data.cFileName, data.dwFileAttributes,
                       (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    } while (win::FindNextFileW(find, &data));
    if (error != nullptr) *error = win::GetLastError();
    EXPECT_TRUE(win::FindClose(find));
    return out;
}

std::vector<std::u16string> Names(const std::vector<Found>& found) {
    std::vector<std::u16string> names;
    for (const Found& f : found) names.push_back(f.name);
    return names;
}

TEST(WinFindFiles, MatchesWildcardsWithoutRegardToCaseInNameOrder) {
    TempFolder temp;
    for (const char* name : {"b.TXT", "a.txt", "C.dds", "readme", "a.txtx", "ab.txt"})
        temp.WriteFile(name, "12345");
    temp.MakeFolder("sub.d");
    const struct {
        const char16_t* pattern;
        std::vector<std::u16string> names;
    } cases[] = {
        {u"*", {u"a.txt", u"a.txtx", u"ab.txt", u"b.TXT", u"C.dds", u"readme", u"sub.d"}},
        {u"*.*", {u"a.txt", u"a.txtx", u"ab.txt", u"b.TXT", u"C.dds", u"readme", u"sub.d"}},
        {u"*.txt", {u"a.txt", u"ab.txt", u"b.TXT"}},
        {u"?.txt", {u"a.txt", u"b.TXT"}},
        {u"A*", {u"a.txt", u"a.txtx", u"ab.txt"}},
        {u"README", {u"readme"}},
        {u"*.d*", {u"C.dds", u"sub.d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
        EXPECT_EQ(Names(Search(temp.Win() + u"\\" + c.pattern)), c.names);
    }
}

TEST(WinFindFiles, ReportsSizesAttributesAndTheEnd) {
    TempFolder temp;
    temp.WriteFile("f", std::string(70000, 'x'));
    temp.MakeFolder("d");
    temp.WriteFile("ro", "1");
    ::chmod(temp.Host("ro").c_str(), 0444);
    ASSERT_EQ(::symlink("d", temp.Host("link-d").c_str()), 0);
    ASSERT_EQ(::symlink("f", temp.Host("link-f").c_str()), 0);
    ASSERT_EQ(::symlink("missing", temp.Host("link-x").c_str()), 0);
    std::uint32_t end = 0;
    const std::vector<Found> found = Search(temp.Win() + u"/*", &end);
    const std::vector<Found> expected = {
        {u"d", win::FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"f", win::FILE_ATTRIBUTE_NORMAL, 70000},
        {u"link-d", win::FILE_ATTRIBUTE_REPARSE_POINT | win::FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"link-f", win::FILE_ATTRIBUTE_REPARSE_POINT, 0},
        {u"link-x", win::FILE_ATTRIBUTE_REPARSE_POINT, 0},
        {u"ro", win::FILE_ATTRIBUTE_READONLY, 1},
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(end, win::ERROR_NO_MORE_FILES);
}

TEST(WinFindFiles, FailuresSayWhy) {
    TempFolder temp;
    temp.WriteFile("file");
    std::uint32_t error = 0;
    EXPECT_TRUE(Search(temp.Win() + u"\\*.none", &error).empty());
    EXPECT_EQ(error, win::ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(Search(temp.Win() + u"\\missing\\*", &error).empty());
    EXPECT_EQ(error, win::ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(Search(temp.Win() + u"\\file\\*", &error).empty());
    EXPECT_EQ(error, win::ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(Search(temp.Win() + u"\\", &error).empty());
    EXPECT_EQ(error, win::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(win::FindNextFileW(win::INVALID_HANDLE_VALUE, nullptr));
    EXPECT_FALSE(win::FindClose(win::INVALID_HANDLE_VALUE));
}

TEST(WinFindFiles, UnreadableFolderIsAccessDenied) {
    TempFolder temp;
    temp.MakeFolder("locked");
    temp.WriteFile("locked/a");
    ::chmod(temp.Host().c_str(), 0755);
    ::chmod(temp.Host("locked").c_str(), 0);
    const std::u16string pattern = temp.Win("locked") + u"\\*";
    EXPECT_EQ(wintest::RunUnprivileged([&] {
                  std::uint32_t error = 0;
                  return Search(pattern, &error).empty() && error == win::ERROR_ACCESS_DENIED ? 0 : 1;
              }),
              0);
}

TEST(WinFindFiles, NamesThatAreNotUtf8SurviveTheRoundTrip) {
    TempFolder temp;
    temp.WriteFile("bad\xFF\xFEname", "x");
    temp.WriteFile("\xC3\xA9t\xC3\xA9.txt", "y");
    const std::vector<Found> found = Search(temp.Win() + u"\\*");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, u"bad\xDCFF\xDCFEname");
    EXPECT_EQ(found[1].name, u"\u00E9t\u00E9.txt");
    for (const Found& f : found) EXPECT_TRUE(win::DeleteFileW((temp.Win() + u"\\" + f.name).c_str()));
    EXPECT_FALSE(wintest::Exists(temp.Host("bad\xFF\xFEname")));
}

TEST(WinFileAttributes, OfEntriesThemselves) {
    TempFolder temp;
    temp.WriteFile("f");
    ASSERT_EQ(::symlink(temp.Host().c_str(), temp.Host("loop").c_str()), 0);
    EXPECT_EQ(win::GetFileAttributesW(temp.Win("F").c_str()), win::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(win::GetFileAttributesW(temp.Win().c_str()), win::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(win::GetFileAttributesW(temp.Win("loop").c_str()),
              win::FILE_ATTRIBUTE_REPARSE_POINT | win::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(win::GetFileAttributesW(temp.Win("missing").c_str()), win::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::GetFileAttributesW(u""), win::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(win::GetFileAttributesW(nullptr), win::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(win::GetFileAttributesA((temp.Host() + "/f").c_str()), win::FILE_ATTRIBUTE_NORMAL);
}

TEST(WinFileAttributes, ExtendedGivesSizeAndWriteTime) {
    TempFolder temp;
    temp.WriteFile("f", "12345");
    struct timespec times[2] = {{1'000'000'000, 250'000'000}, {1'234'567'890, 123'456'789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, temp.Host("f").c_str(), times, 0), 0);
    win::WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(win::GetFileAttributesExW(temp.Win("F").c_str(), win::GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, win::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    const std::uint64_t written =
        (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    EXPECT_EQ(written, (1'234'567'890ull + 11'644'473'600ull) * 10'000'000ull + 1'234'567ull);

    ASSERT_TRUE(win::GetFileAttributesExA((temp.Host() + "/f").c_str(), win::GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 5u);
    ASSERT_TRUE(win::GetFileAttributesExW(temp.Win().c_str(), win::GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, win::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(data.nFileSizeLow, 0u);

    EXPECT_FALSE(win::GetFileAttributesExW(temp.Win("missing").c_str(), win::GetFileExInfoStandard, &data));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(win::GetFileAttributesExW(temp.Win("f").c_str(), win::GetFileExInfoStandard, nullptr));
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
}

TEST(WinFolders, CreateAndRemove) {
    TempFolder temp;
    const std::u16string folder = temp.Win("n\u00E9w");
    EXPECT_TRUE(win::CreateDirectoryW(folder.c_str()));
    EXPECT_TRUE(wintest::Exists(temp.Host("n\xC3\xA9w")));
    EXPECT_FALSE(win::CreateDirectoryW(temp.Win("N\u00E9W").c_str()));  // the same folder, other case
    EXPECT_EQ(win::GetLastError(), win::ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(win::CreateDirectoryW(temp.Win("a\\b").c_str()));
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(win::CreateDirectoryA((temp.Host() + "\\narrow\xC3\xA9").c_str()));
    EXPECT_TRUE(wintest::Exists(temp.Host("narrow\xC3\xA9")));

    temp.WriteFile("n\xC3\xA9w/file");
    EXPECT_FALSE(win::RemoveDirectoryW(folder.c_str()));
    EXPECT_EQ(win::GetLastError(), win::ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(win::RemoveDirectoryW((folder + u"\\file").c_str()));
    EXPECT_EQ(win::GetLastError(), win::ERROR_DIRECTORY);
    EXPECT_TRUE(win::DeleteFileW((folder + u"\\FILE").c_str()));
    EXPECT_TRUE(win::RemoveDirectoryW((folder + u"\\").c_str()));
    EXPECT_FALSE(win::RemoveDirectoryW(folder.c_str()));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

TEST(WinFolders, LinksAreRemovedNotFollowed) {
    TempFolder temp;
    temp.MakeFolder("target");
    temp.WriteFile("target/keep", "k");
    ASSERT_EQ(::symlink("target", temp.Host("dirlink").c_str()), 0);
    ASSERT_EQ(::symlink("target/keep", temp.Host("filelink").c_str()), 0);
    EXPECT_FALSE(win::RemoveDirectoryW(temp.Win("filelink").c_str()));
    EXPECT_EQ(win::GetLastError(), win::ERROR_DIRECTORY);
    EXPECT_TRUE(win::DeleteFileW(temp.Win("filelink").c_str()));
    EXPECT_TRUE(win::RemoveDirectoryW(temp.Win("dirlink").c_str()));
    EXPECT_FALSE(wintest::Exists(temp.Host("dirlink")));
    EXPECT_EQ(wintest::ReadFile(temp.Host("target/keep")), "k");
    EXPECT_FALSE(win::DeleteFileW(temp.Win("target").c_str()));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
}

TEST(WinMoveFile, RenamesReplacesOrRefuses) {
    TempFolder temp;
    temp.WriteFile("a", "A");
    temp.WriteFile("b", "B");
    EXPECT_FALSE(win::MoveFileExW(temp.Win("a").c_str(), temp.Win("b").c_str(), 0));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ALREADY_EXISTS);
    EXPECT_EQ(wintest::ReadFile(temp.Host("b")), "B");
    EXPECT_TRUE(
        win::MoveFileExW(temp.Win("a").c_str(), temp.Win("b").c_str(), win::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(wintest::ReadFile(temp.Host("b")), "A");
    EXPECT_FALSE(wintest::Exists(temp.Host("a")));
    EXPECT_FALSE(win::MoveFileExW(temp.Win("a").c_str(), temp.Win("c").c_str(), 0));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    // Changing only the case of a name renames it.
    EXPECT_TRUE(win::MoveFileExW(temp.Win("b").c_str(), temp.Win("B").c_str(), 0));
    EXPECT_TRUE(wintest::Exists(temp.Host("B")));
    EXPECT_FALSE(wintest::Exists(temp.Host("b")));
    // A folder moves, but never replaces anything.
    temp.MakeFolder("d/inner");
    EXPECT_FALSE(
        win::MoveFileExW(temp.Win("d").c_str(), temp.Win("B").c_str(), win::MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(win::MoveFileExW(temp.Win("d").c_str(), temp.Win("e").c_str(), 0));
    EXPECT_TRUE(wintest::Exists(temp.Host("e/inner")));
    // A file never replaces a folder.
    EXPECT_FALSE(
        win::MoveFileExW(temp.Win("B").c_str(), temp.Win("e").c_str(), win::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
}

// A second file system for moves across devices, when the machine has one.
std::string OtherFileSystemFolder(const TempFolder& temp) {
    struct stat a {
    }, b{};
    if (::stat(temp.Host().c_str(), &a) != 0 || ::stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
        return {};
    if (::access("/dev/shm", W_OK) != 0) return {};
    return "/dev/shm";
}

TEST(WinMoveFile, AcrossFileSystemsCopiesAndDeletes) {
    TempFolder temp;
    const std::string shm = OtherFileSystemFolder(temp);
    if (shm.empty()) GTEST_SKIP() << "no second file system";
    char pattern[] = "/dev/shm/zat-move-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    temp.WriteFile("big", std::string(300000, 'q'));
    ::chmod(temp.Host("big").c_str(), 0640);
    temp.MakeFolder("folder");
    ASSERT_EQ(::symlink("big", temp.Host("link").c_str()), 0);
    const std::u16string otherWin = win::WindowsPath(other);

    EXPECT_FALSE(win::MoveFileExW(temp.Win("big").c_str(), (otherWin + u"\\big").c_str(), 0));
    EXPECT_EQ(win::GetLastError(), win::ERROR_NOT_SAME_DEVICE);
    EXPECT_TRUE(
        win::MoveFileExW(temp.Win("big").c_str(), (otherWin + u"\\big").c_str(), win::MOVEFILE_COPY_ALLOWED));
    EXPECT_FALSE(wintest::Exists(temp.Host("big")));
    EXPECT_EQ(wintest::ReadFile(other + "/big"), std::string(300000, 'q'));
    struct stat info {};
    ASSERT_EQ(::stat((other + "/big").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // Without the replace flag an existing target stays as it was.
    temp.WriteFile("again", "new");
    EXPECT_FALSE(win::MoveFileExW(temp.Win("again").c_str(), (otherWin + u"\\big").c_str(),
                                  win::MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(wintest::ReadFile(other + "/big"), std::string(300000, 'q'));
    EXPECT_EQ(wintest::ReadFile(temp.Host("again")), "new");
    EXPECT_TRUE(win::MoveFileExW(temp.Win("again").c_str(), (otherWin + u"\\big").c_str(),
                                 win::MOVEFILE_COPY_ALLOWED | win::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(wintest::ReadFile(other + "/big"), "new");

    // A link crosses as a link; a folder cannot cross.
    EXPECT_TRUE(win::MoveFileExW(temp.Win("link").c_str(), (otherWin + u"\\link").c_str(),
                                 win::MOVEFILE_COPY_ALLOWED));
    char target[16] = {};
    EXPECT_EQ(::readlink((other + "/link").c_str(), target, sizeof target - 1), 3);
    EXPECT_STREQ(target, "big");
    EXPECT_FALSE(win::MoveFileExW(temp.Win("folder").c_str(), (otherWin + u"\\folder").c_str(),
                                  win::MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(win::GetLastError(), win::ERROR_NOT_SAME_DEVICE);

    // No temporary file is left behind.
    EXPECT_EQ(Names(Search(otherWin + u"\\*")), (std::vector<std::u16string>{u"big", u"link"}));
    ::unlink((other + "/big").c_str());
    ::unlink((other + "/link").c_str());
    ::rmdir(other.c_str());
}

TEST(WinDiskSpace, ReportsTheFileSystemOfTheFolder) {
    TempFolder temp;
    std::uint64_t available = 0, total = 0, free = 0;
    EXPECT_TRUE(win::GetDiskFreeSpaceExW(temp.Win().c_str(), &available, &total, &free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, free);
    EXPECT_LE(free, total);
    EXPECT_TRUE(win::GetDiskFreeSpaceExW(nullptr, &available, nullptr, nullptr));
    EXPECT_FALSE(win::GetDiskFreeSpaceExW(temp.Win("missing").c_str(), &available, nullptr, nullptr));
}

TEST(WinAccess, ReadOnlyFilesAreDeniedForEveryone) {
    TempFolder temp;
    temp.WriteFile("rw");
    temp.WriteFile("ro");
    ::chmod(temp.Host("ro").c_str(), 0444);
    EXPECT_EQ(win::_waccess_s(temp.Win("rw").c_str(), 6), 0);
    EXPECT_EQ(win::_waccess_s(temp.Win("ro").c_str(), 6), EACCES);
    EXPECT_EQ(win::_waccess_s(temp.Win("ro").c_str(), 4), 0);
    EXPECT_EQ(win::_waccess_s(temp.Win("missing").c_str(), 6), ENOENT);
    EXPECT_EQ(win::_waccess_s(temp.Win().c_str(), 0), 0);
    if (::geteuid() != 0) return;  // another user's file needs a test run as root
    temp.WriteFile("secret");
    ::chmod(temp.Host().c_str(), 0755);
    ::chmod(temp.Host("secret").c_str(), 0600);
    const std::u16string secret = temp.Win("secret");
    EXPECT_EQ(wintest::RunUnprivileged([&] { return win::_waccess_s(secret.c_str(), 4) == EACCES ? 0 : 1; }),
              0);
}

}  // namespace
