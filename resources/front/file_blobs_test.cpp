#include "resources/front/file_blobs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/core/log/log_capture_testutil.h"
#include "engine/main/ref_ptr.h"
#include "resources/front/resources_testutil.h"
#include "resources/front/sd0_codec.h"

namespace {

using resources_test::ScratchFolder;

std::string Decoded(const std::uint8_t* data, std::uint32_t size) {
    std::vector<std::uint8_t> plain;
    EXPECT_EQ(DecodeSD0(data, size, plain, 1 << 24), SD0DecodeResult::kOk);
    return {plain.begin(), plain.end()};
}

class FileBlobTest : public ::testing::Test {
protected:
    ScratchFolder m_folder;
};

TEST_F(FileBlobTest, OutgoingBlobPacksTheWholeFile) {
    const std::string content = resources_test::NoisyBytes(0x41000, 5);
    m_folder.WriteFile("a.raw", content);
    NiRefPtr<OutgoingFileBlob> blob = new OutgoingFileBlob(m_folder.Wide("a.raw"));
    ASSERT_NE(blob->Data(), nullptr);
    EXPECT_EQ(Decoded(blob->Data(), blob->Size()), content);
    EXPECT_EQ(blob->Path(), m_folder.Wide("a.raw"));
    EXPECT_EQ(blob->PathLength(), blob->Path().size());
}

TEST_F(FileBlobTest, EmptyFileGivesTheMagicAlone) {
    m_folder.WriteFile("empty.raw", "");
    OutgoingFileBlob blob(m_folder.Wide("empty.raw"));
    ASSERT_NE(blob.Data(), nullptr);
    EXPECT_EQ(blob.Size(), 5u);
    EXPECT_EQ(std::vector<std::uint8_t>(blob.Data(), blob.Data() + 5),
              std::vector<std::uint8_t>({'s', 'd', '0', 0x01, 0xFF}));
}

TEST_F(FileBlobTest, MissingFileLeavesTheBlobEmpty) {
    OutgoingFileBlob blob(m_folder.Wide("missing.raw"));
    EXPECT_EQ(blob.Data(), nullptr);
    EXPECT_EQ(blob.Size(), 0u);
    // A folder is no file either.
    blob.Load(m_folder.Wide(""));
    EXPECT_EQ(blob.Data(), nullptr);
}

TEST_F(FileBlobTest, FileThatOpensButCannotBeReadIsNoFile) {
    // /proc/self/mem opens, and reading its first page fails.
    LoggerCapture log;
    OutgoingFileBlob blob(u"/proc/self/mem");
    EXPECT_EQ(blob.Data(), nullptr);
    EXPECT_EQ(blob.Size(), 0u);
    EXPECT_TRUE(log.Contains("could not read"));
}

TEST_F(FileBlobTest, FileShorterThanItsSizeIsNoFile) {
    // A sysfs file reports 4096 bytes and reads fewer.
    const char* path = "/sys/kernel/mm/transparent_hugepage/enabled";
    std::error_code error;
    if (!std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) != 4096) {
        GTEST_SKIP() << "no sysfs file of that kind here";
    }
    OutgoingFileBlob blob(u"/sys/kernel/mm/transparent_hugepage/enabled");
    EXPECT_EQ(blob.Data(), nullptr);
}

TEST_F(FileBlobTest, OutgoingPathKeepsWideCharactersAndIsCut) {
    m_folder.WriteFile("\xC3\xA9t\xC3\xA9_\xE2\x82\xAC.raw", "abc");  // "été_€.raw"
    OutgoingFileBlob blob(m_folder.Wide("\xC3\xA9t\xC3\xA9_\xE2\x82\xAC.raw"));
    ASSERT_NE(blob.Data(), nullptr);
    EXPECT_EQ(Decoded(blob.Data(), blob.Size()), "abc");

    // A path beyond 259 characters is not cut into another file's path.
    const std::string name(250, 'n');
    m_folder.WriteFile(name, "abc");
    std::u16string longPath = m_folder.Wide(name);
    const std::u16string cut = longPath.substr(0, 259);
    m_folder.WriteFile(name.substr(0, name.size() - (longPath.size() - 259)), "other file");
    if (longPath.size() <= 259) GTEST_SKIP() << "temporary folder path too short";
    OutgoingFileBlob tooLong(longPath);
    EXPECT_EQ(tooLong.PathLength(), 259u);
    EXPECT_EQ(tooLong.Path(), cut);
    EXPECT_EQ(tooLong.Data(), nullptr);
}

TEST(IncomingFileBlobTest, SetPathTakesCharactersFromTheByteCount) {
    const std::u16string source = u"maps\\a.raw";
    struct Row {
        std::uint32_t byteCount;
        std::u16string expected;
    };
    const Row rows[] = {
        {0, u""}, {2, u""}, {3, u""}, {4, u"m"}, {22, u"maps\\a.raw"},
    };
    for (const Row& row : rows) {
        IncomingFileBlob blob;
        blob.SetPath(u"old", 8);
        blob.SetPath(source.c_str(), row.byteCount);
        EXPECT_EQ(blob.Path(), row.expected) << row.byteCount;
    }
    const std::u16string longSource(400, u'y');
    IncomingFileBlob blob;
    blob.SetPath(longSource.c_str(), 800);
    EXPECT_EQ(blob.Path(), std::u16string(259, u'y'));
    blob.SetPath(nullptr, 10);
    EXPECT_EQ(blob.Path().size(), 259u);
}

TEST(IncomingFileBlobTest, SetDataCopiesAndClears) {
    IncomingFileBlob blob;
    const std::uint8_t bytes[] = {1, 2, 3};
    blob.SetData(bytes, 3);
    ASSERT_NE(blob.Data(), nullptr);
    EXPECT_NE(blob.Data(), bytes);
    EXPECT_EQ(blob.Size(), 3u);
    blob.SetData(bytes, 0);
    EXPECT_EQ(blob.Data(), nullptr);
    EXPECT_EQ(blob.Size(), 0u);
}

TEST(IncomingFileBlobTest, RebaseIntoFolderKeepsTheFileName) {
    const std::pair<std::u16string, std::u16string> rows[] = {
        {u"C:\\work\\level\\a.raw", u"maps/a.raw"},
        {u"some/folder/a.raw", u"maps/a.raw"},
        {u"a.raw", u"maps/a.raw"},
        {u"folder\\", u"maps/"},
    };
    for (const auto& [path, expected] : rows) {
        IncomingFileBlob blob;
        blob.SetPath(path.c_str(), static_cast<std::uint32_t>((path.size() + 1) * 2));
        blob.RebaseIntoFolder(u"maps/");
        EXPECT_EQ(blob.Path(), expected);
    }
}

TEST(IncomingFileBlobTest, SafeRelativePaths) {
    const std::pair<std::u16string, bool> rows[] = {
        {u"maps/a.raw", true},
        {u"zones\\sub\\b.luz", true},
        {u"a.raw", true},
        {u"", false},
        {u"maps/", false},
        {u"maps/..", false},
        {u"../a.raw", false},
        {u"maps/./a", false},
        {u"/etc/passwd", false},
        {u"\\a.raw", false},
        {u"C:a.raw", false},
        {u"maps//a.raw", false},
        {u"maps/a\x01.raw", false},
        {u"maps/a\x7F", false},
        {u"a:b", false},
    };
    for (const auto& [path, safe] : rows) EXPECT_EQ(IsSafeRelativeBlobPath(path), safe);
}

TEST_F(FileBlobTest, SaveWritesTheDecodedFileInsideTheDataFolder) {
    const std::string content = "terrain bytes";
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(EncodeSD0(reinterpret_cast<const std::uint8_t*>(content.data()), content.size(), packed));
    std::filesystem::create_directories(m_folder.Path() / "data" / "maps");

    IncomingFileBlob blob;
    const std::u16string received = u"D:\\editor\\a.raw";
    blob.SetPath(received.c_str(), static_cast<std::uint32_t>((received.size() + 1) * 2));
    blob.SetData(packed.data(), static_cast<std::uint32_t>(packed.size()));
    blob.RebaseIntoFolder(u"maps/");
    ASSERT_TRUE(blob.Save(m_folder.Wide("data")));
    EXPECT_EQ(m_folder.ReadFile("data/maps/a.raw"), content);

    // Over a read-only file.
    std::filesystem::permissions(m_folder.Path() / "data/maps/a.raw", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const std::string newer = "newer terrain bytes";
    ASSERT_TRUE(EncodeSD0(reinterpret_cast<const std::uint8_t*>(newer.data()), newer.size(), packed));
    blob.SetData(packed.data(), static_cast<std::uint32_t>(packed.size()));
    ASSERT_TRUE(blob.Save(m_folder.Wide("data")));
    EXPECT_EQ(m_folder.ReadFile("data/maps/a.raw"), newer);
}

TEST_F(FileBlobTest, SaveRefusesEmptyBlobsUnsafeNamesAndBadData) {
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(EncodeSD0(reinterpret_cast<const std::uint8_t*>("x"), 1, packed));
    const std::u16string data = m_folder.Wide("data");
    std::filesystem::create_directories(m_folder.Path() / "data");

    IncomingFileBlob blob;
    EXPECT_FALSE(blob.Save(data));  // no data, no path
    blob.SetData(packed.data(), static_cast<std::uint32_t>(packed.size()));
    EXPECT_FALSE(blob.Save(data));  // no path

    LoggerCapture log;
    for (const std::u16string name : {u"..", u"../escape.raw", u"/tmp/abs.raw", u"c:x.raw", u"a\nb"}) {
        blob.SetPath(name.c_str(), static_cast<std::uint32_t>((name.size() + 1) * 2));
        EXPECT_FALSE(blob.Save(data));
    }
    EXPECT_TRUE(log.Contains("refused the path"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "escape.raw"));

    // A good name with data that is no SD0 stream: nothing is written.
    blob.SetPath(u"good.raw", 18);
    const std::uint8_t junk[] = {'s', 'd', '0', 1, 0xFF, 9, 0, 0, 0, 1};
    blob.SetData(junk, sizeof(junk));
    EXPECT_FALSE(blob.Save(data));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "data/good.raw"));
}

}  // namespace
