#include "client/core/log/log_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/core/log/log_file_stream.h"
#include "client/core/log/log_testutil.h"
#include "platform/win/utf.h"

TEST(LogFolder, DeletesFilesButNotFoldersOrWhatLinksLeadTo) {
    LogTempFolder folder;
    LogTempFolder outside;
    WriteWholeFile(folder.HostFile("log_a.log"), "a");
    WriteWholeFile(folder.HostFile("ZATCrashLog_1.cl"), "c");
    WriteWholeFile(folder.HostFile("x.mdmp"), "m");
    std::filesystem::create_directory(folder.HostFile("sub"));
    WriteWholeFile(folder.HostFile("sub/keep.log"), "k");
    WriteWholeFile(outside.HostFile("target.log"), "t");
    std::filesystem::create_directory_symlink(outside.Host(), folder.HostFile("dirlink"));
    std::filesystem::create_symlink(outside.HostFile("target.log"), folder.HostFile("filelink"));

    EXPECT_EQ(DeleteLogFolderFiles(win::Utf8ToUtf16(folder.Host())), 4);
    EXPECT_EQ(FolderEntries(folder.Host()), (std::vector<std::string>{"dirlink", "sub"}));
    EXPECT_EQ(FolderEntries(folder.HostFile("sub")), std::vector<std::string>{"keep.log"});
    EXPECT_EQ(ReadWholeFile(outside.HostFile("target.log")), "t");
}

TEST(LogFolder, LeavesALogFileStillBeingWritten) {
    LogTempFolder folder;
    LogFileStream live;
    ASSERT_TRUE(live.OpenForAppend(folder.HostFile("live.log")));
    EXPECT_TRUE(IsLogFileInUse(folder.HostFile("live.log")));
    WriteWholeFile(folder.HostFile("old1.log"), "1");
    WriteWholeFile(folder.HostFile("old2.log"), "2");

    EXPECT_EQ(DeleteLogFolderFiles(win::Utf8ToUtf16(folder.Host()) + u"\\"), 2);
    EXPECT_EQ(FolderEntries(folder.Host()), std::vector<std::string>{"live.log"});

    ASSERT_TRUE(live.Close());
    EXPECT_FALSE(IsLogFileInUse(folder.HostFile("live.log")));
    EXPECT_EQ(DeleteLogFolderFiles(win::Utf8ToUtf16(folder.Host())), 1);
    EXPECT_TRUE(FolderEntries(folder.Host()).empty());
}

TEST(LogFolder, MissingOrEmptyFolderDeletesNothing) {
    LogTempFolder folder;
    EXPECT_EQ(DeleteLogFolderFiles(win::Utf8ToUtf16(folder.Host())), 0);
    EXPECT_EQ(DeleteLogFolderFiles(win::Utf8ToUtf16(folder.HostFile("none"))), 0);
}
