#include "resources/front/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/core/log/log_capture_testutil.h"
#include "resources/front/file_loader.h"
#include "resources/front/resources_testutil.h"

namespace {

using resources_test::ScratchFolder;

TEST(WholeFileTest, ReadsTheWholeFileIntoStringOrBytes) {
    ScratchFolder folder;
    const std::string content("a\0b\xFFz", 5);
    folder.WriteFile("f.bin", content);
    std::string text = "old";
    ASSERT_TRUE(ReadResourceFileToString(folder.Wide("f.bin"), text, true));
    EXPECT_EQ(text, content);
    std::vector<std::uint8_t> bytes{9};
    ASSERT_TRUE(ReadResourceFileToBytes(folder.Wide("f.bin"), bytes, false));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);

    folder.WriteFile("empty.bin", "");
    ASSERT_TRUE(ReadResourceFileToString(folder.Wide("empty.bin"), text, true));
    EXPECT_TRUE(text.empty());
}

TEST(WholeFileTest, MissingFileIsLoggedAndFails) {
    ScratchFolder folder;
    LoggerCapture log;
    std::string text = "kept";
    EXPECT_FALSE(ReadResourceFileToString(folder.Wide("nope.bin"), text, true));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(log.Contains("Warning!  File missing ["));
}

TEST(WholeFileTest, WidePathsAreConvertedNotCut) {
    ScratchFolder folder;
    // U+0161 would become 0x61 'a' if each character were cut to its low byte.
    folder.WriteFile("\xC5\xA1.txt", "right");
    folder.WriteFile("a.txt", "wrong");
    std::string text;
    ASSERT_TRUE(ReadResourceFileToString(folder.Wide("\xC5\xA1.txt"), text, false));
    EXPECT_EQ(text, "right");
}

TEST(WholeFileTest, WriteCreatesFoldersAndReplacesTheFile) {
    ScratchFolder folder;
    const std::string path = (folder.Path() / "one" / "two" / "out.txt").string();
    ASSERT_TRUE(WriteStringToFile(path, "first"));
    EXPECT_EQ(folder.ReadFile("one/two/out.txt"), "first");
    ASSERT_TRUE(WriteStringToFileW(folder.Wide("one/two/out.txt"), std::string("sec\0nd", 6)));
    EXPECT_EQ(folder.ReadFile("one/two/out.txt"), std::string("sec\0nd", 6));
    ASSERT_TRUE(WriteStringToFileW(folder.Wide("one/two/out.txt"), ""));
    EXPECT_EQ(folder.ReadFile("one/two/out.txt"), "");
}

TEST(WholeFileTest, FailedWriteKeepsTheOldFile) {
    ScratchFolder folder;
    folder.WriteFile("blocker", "a file where a folder should be");
    EXPECT_FALSE(WriteStringToFileW(folder.Wide("blocker/out.txt"), "x"));
    // The target is a folder: the rename fails and the folder stays.
    std::filesystem::create_directories(folder.Path() / "dir");
    folder.WriteFile("dir/keep", "k");
    EXPECT_FALSE(WriteStringToFileW(folder.Wide("dir"), "x"));
    EXPECT_EQ(folder.ReadFile("dir/keep"), "k");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "dir.tmp"));
}

TEST(FileLoaderTest, LoadFileAddsTheNulOnRequest) {
    ScratchFolder folder;
    folder.WriteFile("f", "abc");
    std::vector<std::uint8_t> out;
    EXPECT_EQ(FileLoader::LoadFile((folder.Path() / "f").string(), out, true, false), 3);
    EXPECT_EQ(out, std::vector<std::uint8_t>({'a', 'b', 'c', 0}));
    EXPECT_EQ(FileLoader::LoadFile((folder.Path() / "F").string(), out, false, false), 3);  // case ignored
    EXPECT_EQ(FileLoader::LoadFile((folder.Path() / "g").string(), out, false, false), -1);
    EXPECT_TRUE(out.empty());
}

}  // namespace
