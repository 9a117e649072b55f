// The in-memory texture file table and the engine's file opening through the
// file loader.
#include "resources/front/memory_file_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/util/text_convert.h"
#include "engine/system/file_stream.h"
#include "platform/win/host_path.h"
#include "resources/front/file_loader.h"
#include "resources/front/resources_testutil.h"

namespace {

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string ReadStream(NiBinaryStream& stream) {
    std::string text(static_cast<std::size_t>(stream.GetRemainingBytes()), '\0');
    stream.Read(text.data(), static_cast<std::uint32_t>(text.size()));
    return text;
}

// Leaves the process's table empty and idle.
class MemoryFileTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        MemoryFileTable& table = MemoryFileTable::Get();
        for (const char* name : {"terrain\\a.dds", "terrain\\b.dds"}) table.RemoveMemoryFile(name);
        while (table.BusyCount() > 0) table.LowerBusy();
        FileLoader::InstallEngineFileHooks(false);
    }
    MemoryFileTable& table = MemoryFileTable::Get();
};

TEST_F(MemoryFileTableTest, RegisterTakeAndRemove) {
    EXPECT_TRUE(table.RegisterMemoryFile("terrain\\a.dds", BytesOf("first")));
    // A second registration under the name keeps the first bytes.
    EXPECT_FALSE(table.RegisterMemoryFile("terrain\\a.dds", BytesOf("second")));
    EXPECT_TRUE(table.HasMemoryFile("terrain\\a.dds"));
    EXPECT_FALSE(table.HasMemoryFile("terrain\\A.dds"));
    const auto taken = table.TakeMemoryFile("terrain\\a.dds");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, BytesOf("first"));
    EXPECT_FALSE(table.TakeMemoryFile("terrain\\a.dds").has_value());
    EXPECT_TRUE(table.RegisterMemoryFile("terrain\\b.dds", BytesOf("b")));
    EXPECT_TRUE(table.RemoveMemoryFile("terrain\\b.dds"));
    EXPECT_FALSE(table.RemoveMemoryFile("terrain\\b.dds"));
    EXPECT_EQ(table.Count(), 0u);
}

TEST_F(MemoryFileTableTest, TheBusyCounterStopsAtZero) {
    table.LowerBusy();
    EXPECT_EQ(table.BusyCount(), 0u);
    {
        MemoryFileBusyScope outer;
        MemoryFileBusyScope inner;
        EXPECT_EQ(table.BusyCount(), 2u);
    }
    EXPECT_EQ(table.BusyCount(), 0u);
}

TEST_F(MemoryFileTableTest, TheLoaderServesTheTableOnlyWhileBusy) {
    LoggerCapture log;
    table.RegisterMemoryFile("terrain\\a.dds", BytesOf("texture"));
    // Idle: the table is not asked, and the file is nowhere else.
    EXPECT_FALSE(FileLoader::EngineFileExists("terrain\\a.dds", NiFileStream::READ_ONLY));
    EXPECT_EQ(FileLoader::OpenEngineFile("terrain\\a.dds", NiFileStream::READ_ONLY, 0), nullptr);
    EXPECT_TRUE(table.HasMemoryFile("terrain\\a.dds"));

    MemoryFileBusyScope busy;
    EXPECT_TRUE(FileLoader::EngineFileExists("terrain\\a.dds", NiFileStream::READ_ONLY));
    EXPECT_TRUE(table.HasMemoryFile("terrain\\a.dds"));  // a test leaves the entry
    std::unique_ptr<NiBinaryStream> stream(
        FileLoader::OpenEngineFile("terrain\\a.dds", NiFileStream::READ_ONLY, 0));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadStream(*stream), "texture");
    // Opening took the entry out.
    EXPECT_FALSE(table.HasMemoryFile("terrain\\a.dds"));
    EXPECT_EQ(FileLoader::OpenEngineFile("terrain\\a.dds", NiFileStream::READ_ONLY, 0), nullptr);
}

TEST_F(MemoryFileTableTest, AnEmptyEntryOrFileOpensNothing) {
    resources_test::ScratchFolder folder;
    folder.WriteFile("empty.bin", "");
    const std::string empty = NarrowWideString(win::WindowsPath((folder.Path() / "empty.bin").string()));
    EXPECT_TRUE(FileLoader::EngineFileExists(empty.c_str(), NiFileStream::READ_ONLY));
    EXPECT_EQ(FileLoader::OpenEngineFile(empty.c_str(), NiFileStream::READ_ONLY, 0), nullptr);
    table.RegisterMemoryFile("terrain\\b.dds", {});
    MemoryFileBusyScope busy;
    EXPECT_EQ(FileLoader::OpenEngineFile("terrain\\b.dds", NiFileStream::READ_ONLY, 0), nullptr);
}

TEST_F(MemoryFileTableTest, OtherModesUseDiskFiles) {
    resources_test::ScratchFolder folder;
    const std::string path = (folder.Path() / "written.bin").string();
    std::unique_ptr<NiBinaryStream> out(
        FileLoader::OpenEngineFile(path.c_str(), NiFileStream::WRITE_ONLY, 64));
    ASSERT_NE(dynamic_cast<NiFileStream*>(out.get()), nullptr);
    out->Write("abc", 3);
    out.reset();
    EXPECT_EQ(folder.ReadFile("written.bin"), "abc");
    EXPECT_TRUE(FileLoader::EngineFileExists(path.c_str(), NiFileStream::APPEND_ONLY));
    EXPECT_FALSE(FileLoader::EngineFileExists((folder.Path() / "no" / "such.bin").string().c_str(),
                                              NiFileStream::WRITE_ONLY));
}

TEST_F(MemoryFileTableTest, TheEngineOpensThroughTheLoaderOnceInstalled) {
    table.RegisterMemoryFile("terrain\\a.dds", BytesOf("hooked"));
    MemoryFileBusyScope busy;
    FileLoader::InstallEngineFileHooks(true);
    EXPECT_TRUE(NiFileStream::Access("terrain\\a.dds", NiFileStream::READ_ONLY));
    std::unique_ptr<NiBinaryStream> stream(NiFileStream::Open("terrain\\a.dds", NiFileStream::READ_ONLY));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadStream(*stream), "hooked");
    FileLoader::InstallEngineFileHooks(false);
    table.RegisterMemoryFile("terrain\\a.dds", BytesOf("again"));
    std::unique_ptr<NiBinaryStream> plain(NiFileStream::Open("terrain\\a.dds", NiFileStream::READ_ONLY));
    EXPECT_TRUE(plain == nullptr || !plain->IsUsable());
}

}  // namespace
