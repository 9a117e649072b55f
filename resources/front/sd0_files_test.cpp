// SD0 files: chunk sizes, decoding by Python's zlib, saving decoded files,
// and whole files read from packs or from the disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"
#include "resources/front/file_loader.h"
#include "resources/front/memory_read_stream.h"
#include "resources/front/resources_testutil.h"
#include "resources/front/sd0_codec.h"
#include "resources/pack/pack_catalog.h"
#include "resources/pack/pack_writer.h"

namespace {

std::vector<std::uint8_t> Noisy(std::size_t n) {
    const std::string text = resources_test::NoisyBytes(n, 11);
    return {text.begin(), text.end()};
}

// The chunk lengths of an SD0 stream.
std::vector<std::uint32_t> ChunkLengths(const std::vector<std::uint8_t>& packed) {
    std::vector<std::uint32_t> lengths;
    for (std::size_t offset = kSD0MagicSize; offset + 4 <= packed.size();) {
        const std::uint32_t size = packed[offset] | packed[offset + 1] << 8 | packed[offset + 2] << 16 |
                                   static_cast<std::uint32_t>(packed[offset + 3]) << 24;
        lengths.push_back(size);
        offset += 4 + size;
    }
    return lengths;
}

TEST(SD0FilesTest, ChunksAtTheirBoundaries) {
    const struct {
        std::size_t size;
        std::size_t chunks;
    } cases[] = {{0, 0}, {1, 1}, {0x40000, 1}, {0x40001, 2}};
    for (const auto& entry : cases) {
        const std::vector<std::uint8_t> plain = Noisy(entry.size);
        std::vector<std::uint8_t> packed;
        ASSERT_TRUE(EncodeSD0(plain.data(), plain.size(), packed));
        EXPECT_EQ(ChunkLengths(packed).size(), entry.chunks) << entry.size;
        std::vector<std::uint8_t> back;
        ASSERT_EQ(DecodeSD0(packed.data(), packed.size(), back, plain.size()), SD0DecodeResult::kOk);
        EXPECT_EQ(back, plain) << entry.size;
    }
    std::vector<std::uint8_t> twoPieces;
    const std::vector<std::uint8_t> plain = Noisy(0x40001);
    ASSERT_TRUE(EncodeSD0(plain.data(), plain.size(), twoPieces));
    // The second chunk holds the one byte left.
    const std::vector<std::uint32_t> lengths = ChunkLengths(twoPieces);
    std::vector<std::uint8_t> second(kSD0Magic, kSD0Magic + kSD0MagicSize);
    second.insert(second.end(), twoPieces.end() - lengths[1] - 4, twoPieces.end());
    std::vector<std::uint8_t> last;
    ASSERT_EQ(DecodeSD0(second.data(), second.size(), last, 10), SD0DecodeResult::kOk);
    EXPECT_EQ(last, std::vector<std::uint8_t>{plain.back()});
}

TEST(SD0FilesTest, PythonsZlibDecodesOurFiles) {
    if (std::system("python3 -c 'import zlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    resources_test::ScratchFolder folder;
    for (std::size_t size : {std::size_t{0}, std::size_t{0x40000}, std::size_t{0x40001}, std::size_t{1000}}) {
        const std::vector<std::uint8_t> plain = Noisy(size);
        std::vector<std::uint8_t> packed;
        ASSERT_TRUE(EncodeSD0(plain.data(), plain.size(), packed));
        folder.WriteFile("file.sd0", std::string(packed.begin(), packed.end()));
        folder.WriteFile("file.raw", std::string(plain.begin(), plain.end()));
        const std::string script =
            "import sys, zlib, struct\n"
            "d = open(sys.argv[1], 'rb').read()\n"
            "assert d[:5] == b'sd0\\x01\\xff'\n"
            "o, out = 5, b''\n"
            "while o < len(d):\n"
            "    n = struct.unpack('<I', d[o:o+4])[0]; o += 4\n"
            "    piece = zlib.decompress(d[o:o+n]); assert len(piece) <= 0x40000\n"
            "    out += piece; o += n\n"
            "sys.exit(0 if out == open(sys.argv[2], 'rb').read() else 1)\n";
        folder.WriteFile("check.py", script);
        const std::string command = "python3 '" + (folder.Path() / "check.py").string() + "' '" +
                                    (folder.Path() / "file.sd0").string() + "' '" +
                                    (folder.Path() / "file.raw").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << size;
    }
}

TEST(SD0FilesTest, SavingADecodedFile) {
    resources_test::ScratchFolder folder;
    const std::vector<std::uint8_t> plain = Noisy(0x40001);
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(EncodeSD0(plain.data(), plain.size(), packed));
    const auto written = FileLoader::UncompressAndSaveSD0file(
        packed.data(), static_cast<std::uint32_t>(packed.size()), folder.Wide("out.bin"));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, 0x40001u);
    EXPECT_EQ(folder.ReadFile("out.bin"), std::string(plain.begin(), plain.end()));

    // An empty file is a success of 0 bytes (a stream with one empty chunk).
    std::vector<std::uint8_t> empty(kSD0Magic, kSD0Magic + kSD0MagicSize);
    empty.insert(empty.end(), {0, 0, 0, 0});
    const auto none = FileLoader::UncompressAndSaveSD0file(empty.data(), 9, folder.Wide("empty.bin"));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, 0u);
    EXPECT_EQ(folder.ReadFile("empty.bin"), "");
}

TEST(SD0FilesTest, AFailedSaveKeepsTheOlderFile) {
    resources_test::ScratchFolder folder;
    folder.WriteFile("kept.bin", "older good file");
    const std::vector<std::uint8_t> plain = Noisy(5000);
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(EncodeSD0(plain.data(), plain.size(), packed));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* logged;
    };
    std::vector<Case> cases = {
        {"the magic alone", std::vector<std::uint8_t>(kSD0Magic, kSD0Magic + kSD0MagicSize),
         "Unrecognized file header"},
        {"truncated chunk", std::vector<std::uint8_t>(packed.begin(), packed.end() - 10),
         "buffer size failure 2"},
        {"truncated length", std::vector<std::uint8_t>(packed.begin(), packed.begin() + 7),
         "buffer size failure 1"},
        {"corrupt chunk", packed, "unable to uncompress chunk at offset 9"},
    };
    cases.back().bytes[12] ^= 0xFF;
    for (const Case& entry : cases) {
        LoggerCapture log;
        EXPECT_FALSE(FileLoader::UncompressAndSaveSD0file(entry.bytes.data(),
                                                          static_cast<std::uint32_t>(entry.bytes.size()),
                                                          folder.Wide("kept.bin"))
                         .has_value())
            << entry.name;
        EXPECT_TRUE(log.Contains(entry.logged)) << entry.name;
        EXPECT_EQ(folder.ReadFile("kept.bin"), "older good file") << entry.name;
    }
    EXPECT_FALSE(FileLoader::UncompressAndSaveSD0file(nullptr, 10, folder.Wide("kept.bin")).has_value());
    std::size_t files = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path()))
        files += item.is_regular_file();
    EXPECT_EQ(files, 1u);
}

class FileLoaderPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::uint8_t> packed = {'p', 'a', 'c', 'k', 'e', 'd'};
        BuiltPack pack = BuildPackFile({{"client\\res\\both.txt", packed, true}});
        const std::filesystem::path packFile = m_folder.Path() / "client" / "res" / "pack" / "a.pk";
        std::filesystem::create_directories(packFile.parent_path());
        std::ofstream(packFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(pack.bytes.data()),
                   static_cast<std::streamsize>(pack.bytes.size()));
        const std::vector<std::uint8_t> index =
            BuildPackIndex({"client\\res\\pack\\a.pk"}, IndexRecordsOf(pack, 0));
        m_folder.WriteFile("client.pki", std::string(index.begin(), index.end()));
        std::filesystem::create_directories(m_folder.Path() / "client" / "res");
        std::ofstream(m_folder.Path() / "client" / "res" / "both.txt") << "loose";
        m_catalog.SetPackBase(NarrowWideString(win::WindowsPath(m_folder.Path().string())));
        m_catalog.LoadPackIndex(NarrowWideString(m_folder.Wide("client.pki")), true);
        m_loose =
            NarrowWideString(win::WindowsPath((m_folder.Path() / "client" / "res" / "both.txt").string()));
    }
    void TearDown() override {
        m_catalog.SetEnabled(false);
        m_catalog.Reset();
    }

    resources_test::ScratchFolder m_folder;
    PackCatalog& m_catalog = PackCatalog::Get();
    std::string m_loose;
};

TEST_F(FileLoaderPackTest, PacksComeFirstWhenTheCatalogIsOn) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(FileLoader::LoadFile(m_loose, out, false, true), 5);
    EXPECT_EQ(ResourceFileExists(m_loose), 2);
    m_catalog.SetEnabled(true);
    EXPECT_EQ(FileLoader::LoadFile(m_loose, out, true, true), 6);
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string("packed\0", 7));
    EXPECT_EQ(FileLoader::LoadFile(m_loose, out, false, false), 5);
    EXPECT_EQ(ResourceFileExists(m_loose), 1);
    EXPECT_EQ(ResourceFileExists("client\\res\\nowhere.txt"), 0);
}

TEST_F(FileLoaderPackTest, AMissingLooseFileIsLoggedOnce) {
    LoggerCapture log;
    std::vector<std::uint8_t> out = {1};
    EXPECT_EQ(FileLoader::LoadFile("client\\res\\nowhere.txt", out, false, true), -1);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Warning!  File missing [client\\res\\nowhere.txt]"));
}

}  // namespace

namespace {

std::string ReadAll(NiBinaryStream& stream) {
    std::string text(static_cast<std::size_t>(stream.GetRemainingBytes()), '\0');
    stream.Read(text.data(), static_cast<std::uint32_t>(text.size()));
    return text;
}

TEST_F(FileLoaderPackTest, EngineFilesOpenFromPacksAndTheDisk) {
    std::unique_ptr<NiBinaryStream> loose(
        FileLoader::OpenEngineFile(m_loose.c_str(), NiFileStream::READ_ONLY, 4096));
    ASSERT_NE(loose, nullptr);
    EXPECT_NE(dynamic_cast<MemoryReadStream*>(loose.get()), nullptr);
    EXPECT_EQ(ReadAll(*loose), "loose");

    m_catalog.SetEnabled(true);
    std::unique_ptr<NiBinaryStream> packed(
        FileLoader::OpenEngineFile(m_loose.c_str(), NiFileStream::READ_ONLY, 4096));
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(ReadAll(*packed), "packed");
    EXPECT_TRUE(FileLoader::EngineFileExists(m_loose.c_str(), NiFileStream::READ_ONLY));

    LoggerCapture log;
    EXPECT_EQ(FileLoader::OpenEngineFile("client\\res\\nowhere.txt", NiFileStream::READ_ONLY, 4096), nullptr);
    EXPECT_FALSE(FileLoader::EngineFileExists("client\\res\\nowhere.txt", NiFileStream::READ_ONLY));
}

}  // namespace
