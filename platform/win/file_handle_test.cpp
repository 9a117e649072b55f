#include "platform/win/file_handle.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/last_error.h"
#include "platform/win/process.h"
#include "platform/win/win_testutil.h"

namespace {

TEST(FileHandleTest, CreateAlwaysReplacesAndWritesReachTheFile) {
    wintest::TempFolder folder;
    folder.WriteFile("Trace.txt", "old content");
    // Another case finds the same file.
    win::HANDLE file = win::CreateFileW(folder.Win("TRACE.txt").c_str(), win::GENERIC_WRITE,
                                        win::FILE_SHARE_READ, nullptr, win::CREATE_ALWAYS, 0x80, nullptr);
    ASSERT_NE(file, win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ALREADY_EXISTS);
    std::uint32_t written = 0;
    EXPECT_TRUE(win::WriteFile(file, "line\r\n", 6, &written, nullptr));
    EXPECT_EQ(written, 6u);
    EXPECT_TRUE(win::FlushFileBuffers(file));
    EXPECT_EQ(wintest::ReadFile(folder.Host("Trace.txt")), "line\r\n");
    EXPECT_TRUE(win::CloseHandle(file));
    EXPECT_FALSE(win::IsFileHandle(file));
    EXPECT_FALSE(win::WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_HANDLE);
}

TEST(FileHandleTest, DispositionsAndReads) {
    wintest::TempFolder folder;
    const std::u16string path = folder.Win("data.bin");
    EXPECT_EQ(win::CreateFileW(path.c_str(), win::GENERIC_READ, 0, nullptr, win::OPEN_EXISTING, 0, nullptr),
              win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    win::HANDLE created =
        win::CreateFileW(path.c_str(), win::GENERIC_WRITE, 0, nullptr, win::CREATE_NEW, 0, nullptr);
    ASSERT_NE(created, win::INVALID_HANDLE_VALUE);
    EXPECT_TRUE(win::WriteFile(created, "abc", 3, nullptr, nullptr));
    win::CloseHandle(created);
    EXPECT_EQ(win::CreateFileW(path.c_str(), win::GENERIC_WRITE, 0, nullptr, win::CREATE_NEW, 0, nullptr),
              win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_EXISTS);
    win::HANDLE reader = win::CreateFileA((folder.Host() + "/data.bin").c_str(), win::GENERIC_READ,
                                          win::FILE_SHARE_READ, nullptr, win::OPEN_EXISTING, 0, nullptr);
    // CreateFileA takes a Windows path too; the host path reads as one under the root.
    ASSERT_NE(reader, win::INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    std::uint32_t read = 0;
    EXPECT_TRUE(win::ReadFile(reader, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "abc");
    EXPECT_TRUE(win::ReadFile(reader, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);
    win::CloseHandle(reader);
    EXPECT_EQ(
        win::CreateFileW(folder.Win().c_str(), win::GENERIC_READ, 0, nullptr, win::OPEN_EXISTING, 0, nullptr),
        win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
}

}  // namespace
