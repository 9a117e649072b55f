#include "client/core/util/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/win/host_path.h"

namespace {

namespace fs = std::filesystem;

std::string ReplaceFileTestRead(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("zat_replace_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::u16string Win(const std::string& name) const { return win::WindowsPath((m_folder / name).string()); }

    fs::path m_folder;
};

TEST_F(ReplaceFileTest, ReplacesTheWholeFile) {
    std::ofstream(m_folder / "a.xml") << "old content that is longer";
    ASSERT_TRUE(WriteFileReplacing(Win("a.xml"), [](std::FILE* f) { return std::fputs("new", f) >= 0; }));
    EXPECT_EQ(ReplaceFileTestRead(m_folder / "a.xml"), "new");
    EXPECT_FALSE(fs::exists(m_folder / "a.xml.tmp"));

    // A new file is made as well.
    ASSERT_TRUE(WriteFileReplacing(Win("b.xml"), [](std::FILE* f) { return std::fputs("b", f) >= 0; }));
    EXPECT_EQ(ReplaceFileTestRead(m_folder / "b.xml"), "b");
}

TEST_F(ReplaceFileTest, FailedWriteKeepsTheOldFile) {
    std::ofstream(m_folder / "a.xml") << "old";
    EXPECT_FALSE(WriteFileReplacing(Win("a.xml"), [](std::FILE* f) {
        std::fputs("half", f);
        return false;
    }));
    EXPECT_EQ(ReplaceFileTestRead(m_folder / "a.xml"), "old");
    EXPECT_FALSE(fs::exists(m_folder / "a.xml.tmp"));

    // A folder that does not exist cannot take the temporary file.
    EXPECT_FALSE(WriteFileReplacing(Win("missing/a.xml"), [](std::FILE*) { return true; }));
}

}  // namespace
