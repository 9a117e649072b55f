// Pack keys, the pack index, opening, repairing, compacting and reading packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"
#include "resources/pack/pack_catalog.h"
#include "resources/pack/pack_format.h"
#include "resources/pack/pack_writer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> PatternBytes(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

void WriteHostFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void PokeWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string WindowsPathOf(const fs::path& path) { return NarrowWideString(win::WindowsPath(path.string())); }

TEST(PackKeyTest, KeysIgnoreSlashesCaseAndWhatComesBeforeTheResourceFolder) {
    EXPECT_EQ(PackCrc("abc"), 0xC2D0806Cu);
    const std::uint32_t key = PackCrc("client\\res\\maps\\tree.nif");
    EXPECT_EQ(PackCrc("Client/Res/Maps/Tree.NIF"), key);
    EXPECT_EQ(PackCrc("..\\..\\game\\client\\res\\maps\\tree.nif"), key);
    EXPECT_EQ(PackCrc("client\\res\\\\maps\\tree.nif"), key);
    EXPECT_NE(PackCrc("client\\res\\maps\\tree2.nif"), key);
    EXPECT_EQ(ToPackPath("C:/Game/CLIENT/res/a.txt"), "client\\res\\a.txt");
    const std::uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc32Mpeg2(check, sizeof check), 0x0376E6E7u);
}

TEST(PackKeyTest, TheSearchTreeFindsEveryRecord) {
    for (std::uint32_t count : {0u, 1u, 2u, 7u, 64u, 100u}) {
        std::vector<PackIndexRecord> records(count);
        for (std::uint32_t i = 0; i < count; ++i) records[i].crc = (i * 2654435761u) ^ 0x5A5A5A5Au;
        LinkSearchTree(records);
        for (std::uint32_t i = 0; i < count; ++i)
            EXPECT_EQ(SearchTree(records, records[i].crc), static_cast<std::int32_t>(i));
        EXPECT_EQ(SearchTree(records, 0x12345678u), -1);
    }
    // Damaged links end the search instead of looping.
    std::vector<PackIndexRecord> cyclic(3);
    cyclic[1].crc = 10;
    cyclic[1].lowerChild = 1;
    EXPECT_EQ(SearchTree(cyclic, 5), -1);
}

TEST(PackKeyTest, AcceptablePackNames) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {{"client\\res\\pack\\a.pk", true},
                 {"client/res/pack/B.PK", true},
                 {"a.pk", true},
                 {"..\\a.pk", false},
                 {"client\\..\\..\\a.pk", false},
                 {"\\etc\\a.pk", false},
                 {"/etc/a.pk", false},
                 {"c:\\a.pk", false},
                 {"client\\res\\a.txt", false},
                 {"", false},
                 {".pk", false}};
    for (const auto& entry : cases) EXPECT_EQ(IsAcceptablePackName(entry.name), entry.ok) << entry.name;
}

class PackCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::path(::testing::TempDir()) /
                 ("packs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        m_catalog.SetPackBase(WindowsPathOf(m_root));
    }
    void TearDown() override {
        m_catalog.Reset();
        fs::remove_all(m_root);
    }

    fs::path PackFile(const std::string& name) const { return m_root / "client" / "res" / "pack" / name; }
    std::string IndexPath() const { return WindowsPathOf(m_root / "res" / "client.pki"); }

    // Writes the packs and their index, then loads the index.
    void Install(const std::vector<std::pair<std::string, BuiltPack>>& packs, bool openPacks = true) {
        std::vector<std::string> names;
        std::vector<PackIndexRecord> records;
        for (std::uint32_t i = 0; i < packs.size(); ++i) {
            names.push_back("client\\res\\pack\\" + packs[i].first);
            WriteHostFile(PackFile(packs[i].first), packs[i].second.bytes);
            const auto own = IndexRecordsOf(packs[i].second, i);
            records.insert(records.end(), own.begin(), own.end());
        }
        WriteHostFile(m_root / "res" / "client.pki", BuildPackIndex(names, records));
        m_catalog.LoadPackIndex(IndexPath(), openPacks);
    }

    fs::path m_root;
    PackCatalog m_catalog;
};

TEST_F(PackCatalogTest, FilesAreReadFromTheirPack) {
    const auto big = PatternBytes(0x50000, 3);
    BuiltPack a = BuildPackFile({{"client\\res\\a.txt", PatternBytes(100, 1), false},
                                 {"client\\res\\big.bin", big, true},
                                 {"client\\res\\empty.txt", {}, false}});
    BuiltPack b = BuildPackFile({{"client\\res\\b.txt", PatternBytes(10, 2), true}});
    Install({{"a.pk", a}, {"b.pk", b}});
    ASSERT_EQ(m_catalog.PackCount(), 2u);
    EXPECT_TRUE(m_catalog.Pack(0)->valid);
    EXPECT_TRUE(m_catalog.Pack(1)->valid);

    std::vector<std::uint8_t> out;
    EXPECT_EQ(m_catalog.ReadFromPack("Client/Res/A.txt", out, false), 100);
    EXPECT_EQ(out, PatternBytes(100, 1));
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\big.bin", out, true), 0x50000);
    ASSERT_EQ(out.size(), 0x50001u);
    EXPECT_EQ(out.back(), 0);
    out.pop_back();
    EXPECT_EQ(out, big);
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\b.txt", out, false), 10);
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\empty.txt", out, true), 0);
    EXPECT_EQ(out, std::vector<std::uint8_t>{0});
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\missing.txt", out, false), -1);
    EXPECT_TRUE(m_catalog.PackFileExists("client\\res\\b.txt"));
    EXPECT_FALSE(m_catalog.PackFileExists("client\\res\\c.txt"));
    EXPECT_EQ(m_catalog.PackPath(1, false), "client\\res\\pack\\b.pk");
    EXPECT_EQ(m_catalog.PackPath(2, false), "");
}

TEST_F(PackCatalogTest, PreservedHandlesServeConcurrentReaders) {
    BuiltPack a = BuildPackFile({{"client\\res\\one", PatternBytes(5000, 1), true},
                                 {"client\\res\\two", PatternBytes(7000, 2), false}});
    Install({{"a.pk", a}});
    const std::string index = IndexPath();
    m_catalog.ConfigurePacks(&index, true, true);
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                std::vector<std::uint8_t> out;
                const bool one = (i + t) % 2 == 0;
                const std::int64_t size =
                    m_catalog.ReadFromPack(one ? "client\\res\\one" : "client\\res\\two", out, false);
                if (size == (one ? 5000 : 7000) && out == PatternBytes(one ? 5000 : 7000, one ? 1 : 2))
                    ++good;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(good.load(), 200);
    m_catalog.CloseAllPackHandles();
}

TEST_F(PackCatalogTest, ComparingRecords) {
    BuiltPack a = BuildPackFile({{"client\\res\\a.txt", PatternBytes(100, 1), true}});
    Install({{"a.pk", a}});
    PackFileInfo info;
    EXPECT_EQ(m_catalog.GetPackFileInfo("client\\res\\a.txt", info), 1);
    EXPECT_EQ(m_catalog.GetPackFileInfo("client\\res\\none.txt", info), -1);
    info.packPath = "client\\res\\a.txt";
    std::int32_t record = -5;
    EXPECT_EQ(m_catalog.ComparePackRecord(0, info, true, record), 1);
    EXPECT_EQ(record, 0);
    EXPECT_EQ(m_catalog.ComparePackRecord(0, info, false, record), 2);
    PackFileInfo otherRaw = info;
    otherRaw.rawMd5[0] = otherRaw.rawMd5[0] == 'a' ? 'b' : 'a';
    EXPECT_EQ(m_catalog.ComparePackRecord(0, otherRaw, true, record), 2);
    PackFileInfo absent = info;
    absent.packPath = "client\\res\\else.txt";
    EXPECT_EQ(m_catalog.ComparePackRecord(0, absent, true, record), 0);
    EXPECT_EQ(record, -1);
}

TEST_F(PackCatalogTest, TheIndexSurvivesASaveAndLoad) {
    BuiltPack a = BuildPackFile({{"client\\res\\a.txt", PatternBytes(100, 1), false}});
    Install({{"a.pk", a}});
    const std::string saved = WindowsPathOf(m_root / "res" / "saved.pki");
    ASSERT_TRUE(m_catalog.SavePackIndex(saved));
    EXPECT_EQ(ReadHostFile(m_root / "res" / "saved.pki"), ReadHostFile(m_root / "res" / "client.pki"));
}

// ---- the index and the packs refused ----

TEST_F(PackCatalogTest, DamagedIndexesLeaveNoPackInUse) {
    BuiltPack a = BuildPackFile({{"client\\res\\a.txt", PatternBytes(100, 1), false}});
    Install({{"a.pk", a}});
    const std::vector<std::uint8_t> good = ReadHostFile(m_root / "res" / "client.pki");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool logged;
    };
    std::vector<Case> cases;
    cases.push_back({"version 2", good, false});
    PokeWord(cases.back().bytes, 0, 2);
    cases.push_back({"pack count beyond the file", good, true});
    PokeWord(cases.back().bytes, 4, 0x40000000);
    cases.push_back({"name beyond the file", good, true});
    PokeWord(cases.back().bytes, 8, 5000);
    cases.push_back({"record count beyond the file", good, true});
    PokeWord(cases.back().bytes, 12 + std::string("client\\res\\pack\\a.pk").size(), 0x10000000);
    cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 3), true});
    for (const Case& entry : cases) {
        m_catalog.Reset();
        WriteHostFile(m_root / "res" / "client.pki", entry.bytes);
        LoggerCapture log;
        m_catalog.LoadPackIndex(IndexPath(), true);
        EXPECT_EQ(m_catalog.PackCount(), 0u) << entry.name;
        EXPECT_EQ(log.Lines().size(), entry.logged ? 1u : 0u) << entry.name;
    }
    m_catalog.Reset();
    LoggerCapture log;
    m_catalog.LoadPackIndex(WindowsPathOf(m_root / "none.pki"), true);
    EXPECT_TRUE(log.Contains("Missing PackFile Index File"));
}

TEST_F(PackCatalogTest, RecordsOfUnknownPacksAndBadLinksAreMended) {
    BuiltPack a = BuildPackFile({{"client\\res\\a.txt", PatternBytes(100, 1), false},
                                 {"client\\res\\b.txt", PatternBytes(50, 2), false}});
    auto records = IndexRecordsOf(a, 0);
    PackIndexRecord stray;
    stray.crc = 1;
    stray.packNumber = 7;  // no such pack
    records.push_back(stray);
    for (auto& record : records) record.lowerChild = record.higherChild = 99;
    std::vector<std::uint8_t> index = BuildPackIndex({"client\\res\\pack\\a.pk"}, records);
    // Scramble the links the writer set.
    const std::size_t recordsAt = 4 + 4 + 4 + std::string("client\\res\\pack\\a.pk").size() + 4;
    for (std::size_t i = 0; i < records.size(); ++i) PokeWord(index, recordsAt + i * 20 + 4, 99);
    WriteHostFile(PackFile("a.pk"), a.bytes);
    WriteHostFile(m_root / "res" / "client.pki", index);
    m_catalog.LoadPackIndex(IndexPath(), true);
    EXPECT_EQ(m_catalog.IndexRecords().size(), 2u);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\a.txt", out, false), 100);
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\b.txt", out, false), 50);
}

TEST_F(PackCatalogTest, PackValidationTable) {
    const BuiltPack good = BuildPackFile({{"client\\res\\a.txt", PatternBytes(100, 1), false}});
    const std::size_t size = good.bytes.size();
    const std::size_t table = size - 8 - 4 - kPackRecordSize;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool valid;
    };
    std::vector<Case> cases;
    cases.push_back({"good", good.bytes, true});
    cases.push_back(
        {"15 bytes", std::vector<std::uint8_t>(good.bytes.begin(), good.bytes.begin() + 15), false});
    cases.push_back({"bad magic", good.bytes, false});
    cases.back().bytes[2] = 'x';
    cases.push_back({"table offset below 7", good.bytes, false});
    PokeWord(cases.back().bytes, size - 8, 6);
    cases.push_back({"table offset at the end", good.bytes, false});
    PokeWord(cases.back().bytes, size - 8, static_cast<std::uint32_t>(size));
    cases.push_back({"record count 0", good.bytes, false});
    PokeWord(cases.back().bytes, table, 0);
    cases.push_back({"record count 50000", good.bytes, false});
    PokeWord(cases.back().bytes, table, 50000);
    cases.push_back({"records past the trailer", good.bytes, false});
    PokeWord(cases.back().bytes, table, 2);
    cases.push_back({"block offset above the table", good.bytes, false});
    PokeWord(cases.back().bytes, table + 4 + 92, static_cast<std::uint32_t>(table + 1));
    cases.push_back({"block offset at the table: dropped, nothing left", good.bytes, false});
    PokeWord(cases.back().bytes, table + 4 + 92, static_cast<std::uint32_t>(table));
    cases.push_back({"block larger than the data area", good.bytes, false});
    PokeWord(cases.back().bytes, table + 4 + 12, 0x7FFFFFFF);
    for (const Case& entry : cases) {
        m_catalog.Reset();
        fs::remove_all(m_root / "client");
        Install({{"a.pk", good}}, false);
        WriteHostFile(PackFile("a.pk"), entry.bytes);
        EXPECT_EQ(m_catalog.OpenPackFile(0), entry.valid) << entry.name;
        EXPECT_EQ(fs::exists(PackFile("a.pk")), entry.valid) << entry.name;
        // An invalid pack is set aside, not deleted.
        EXPECT_EQ(fs::exists(PackFile("a.pk.invalid")), !entry.valid) << entry.name;
        std::vector<std::uint8_t> out;
        EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\a.txt", out, false), entry.valid ? 100 : -1)
            << entry.name;
    }
}

TEST_F(PackCatalogTest, AnIndexNamingAFileOutsideThePacksTouchesNothing) {
    const fs::path victim = m_root / "victim.pk";
    WriteHostFile(victim, {1, 2, 3});
    WriteHostFile(m_root / "res" / "client.pki",
                  BuildPackIndex({"..\\victim.pk", "\\" + victim.string(), "client\\res\\x.txt"}, {}));
    m_catalog.SetPackBase(WindowsPathOf(m_root / "client"));
    m_catalog.LoadPackIndex(IndexPath(), true);
    EXPECT_EQ(m_catalog.PackCount(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_FALSE(m_catalog.Pack(i)->valid);
    EXPECT_TRUE(fs::exists(victim));
}

TEST_F(PackCatalogTest, RecordsThatTheIndexPlacesElsewhereAreDropped) {
    BuiltPack a = BuildPackFile({{"client\\res\\a.txt", PatternBytes(100, 1), false},
                                 {"client\\res\\b.txt", PatternBytes(100, 2), false}});
    std::vector<PackIndexRecord> records = IndexRecordsOf(a, 0);
    records.pop_back();
    WriteHostFile(PackFile("a.pk"), a.bytes);
    WriteHostFile(m_root / "res" / "client.pki", BuildPackIndex({"client\\res\\pack\\a.pk"}, records));
    m_catalog.LoadPackIndex(IndexPath(), true);
    ASSERT_TRUE(m_catalog.Pack(0)->valid);
    EXPECT_EQ(m_catalog.Pack(0)->records.size(), 1u);
}

TEST_F(PackCatalogTest, PacksWithLittleLiveDataAreCompacted) {
    // Live share = (7 + live + 5) / T; the dead block fills the rest.
    const auto run = [&](std::size_t live, std::size_t dead) {
        BuiltPack pack = BuildPackFile({{"client\\res\\live", PatternBytes(live, 1), false},
                                        {"client\\res\\dead", PatternBytes(dead, 2), false}});
        std::vector<PackIndexRecord> records = IndexRecordsOf(pack, 0);
        records.erase(
            std::remove_if(records.begin(), records.end(),
                           [](const PackIndexRecord& r) { return r.crc == PackCrc("client\\res\\dead"); }),
            records.end());
        m_catalog.Reset();
        WriteHostFile(PackFile("a.pk"), pack.bytes);
        WriteHostFile(m_root / "res" / "client.pki", BuildPackIndex({"client\\res\\pack\\a.pk"}, records));
        m_catalog.LoadPackIndex(IndexPath(), true);
        return m_catalog.Pack(0)->revision;
    };
    // T = 7 + (live + 5) + (dead + 5). 69 %: rewritten; 70 %: kept.
    EXPECT_EQ(run(681, 300), 1u);  // (7 + 686) / 998 = 0.694
    EXPECT_EQ(run(688, 288), 0u);  // (7 + 693) / 993 = 0.705
    std::vector<std::uint8_t> out;
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\live", out, false), 688);
    run(681, 300);
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\live", out, false), 681);
    EXPECT_EQ(out, PatternBytes(681, 1));
    // The rewritten pack opens as it is.
    const auto before = ReadHostFile(PackFile("a.pk"));
    EXPECT_EQ(before.size(), 7u + 686 + 4 + 100 + 8);
    m_catalog.LoadPackIndex(IndexPath(), true);
    EXPECT_EQ(m_catalog.Pack(0)->revision, 1u);
    EXPECT_EQ(ReadHostFile(PackFile("a.pk")), before);
}

TEST_F(PackCatalogTest, AFailedCompactionKeepsThePack) {
    BuiltPack pack = BuildPackFile({{"client\\res\\live", PatternBytes(100, 1), false}});
    Install({{"a.pk", pack}});
    // The pack loses its blocks after it was opened: the copy cannot read them.
    const std::vector<std::uint8_t> cut(pack.bytes.begin(), pack.bytes.begin() + 50);
    WriteHostFile(PackFile("a.pk"), cut);
    EXPECT_FALSE(m_catalog.CompactPackFile(0));
    EXPECT_EQ(ReadHostFile(PackFile("a.pk")), cut);
    EXPECT_EQ(m_catalog.Pack(0)->revision, 0u);
    EXPECT_EQ(m_catalog.Pack(0)->records.front().offset, 7u);
    // Nothing is left beside the pack.
    std::size_t files = 0;
    for (const auto& item : fs::directory_iterator(PackFile("a.pk").parent_path()))
        files += item.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(PackCatalogTest, ADamagedCompressedBlockIsAReadError) {
    BuiltPack pack = BuildPackFile({{"client\\res\\z", PatternBytes(1000, 1), true}});
    pack.bytes[7 + 5 + 4 + 3] ^= 0xFF;  // inside the zlib stream
    Install({{"a.pk", pack}});
    LoggerCapture log;
    std::vector<std::uint8_t> out = {9};
    EXPECT_EQ(m_catalog.ReadFromPack("client\\res\\z", out, false), -1);
    EXPECT_EQ(out, std::vector<std::uint8_t>{9});
    EXPECT_TRUE(log.Contains("Warning!  Unable to decompress Pack data"));
}

}  // namespace
