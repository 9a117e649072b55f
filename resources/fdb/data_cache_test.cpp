// The client database image: its layout, its lookups, the query iteration
// over it and its refusal of damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/core/version_features.h"
#include "resources/fdb/data_cache.h"
#include "resources/fdb/fdb_layout.h"
#include "resources/fdb/fdb_writer.h"

namespace {

FileBufferRef BufferOf(const std::vector<std::uint8_t>& file) { return MakeFileBuffer(file); }

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes(words.size() * 4);
    std::size_t at = 0;
    for (std::uint32_t word : words) {
        PutWord(bytes, at, word);
        at += 4;
    }
    return bytes;
}

// One table "T" (id integer, name text), one bucket, the row {7, "abc"}.
std::vector<std::uint8_t> OneRowByHand() {
    std::vector<std::uint8_t> file = Words({
        1,  8,                  // 0: root
        16, 60,                 // 8: table entry
        2,  44,       28,       // 16: column header
        1,  48,       4,  52,   // 28: columns
        0,  0,        0,  0,    // 44: "T", 48: "id", 52: "name" (8)
        1,  68,                 // 60: bucket header
        72,                     // 68: bucket
        80, kFdbNone,           // 72: row-info
        2,  88,                 // 80: row
        1,  7,        4,  104,  // 88: fields
        0,                      // 104: "abc"
    });
    std::memcpy(&file[44], "T", 1);
    std::memcpy(&file[48], "id", 2);
    std::memcpy(&file[52], "name", 4);
    std::memcpy(&file[104], "abc", 3);
    return file;
}

FdbWriteTable OneRowTable() {
    FdbWriteTable table;
    table.name = "T";
    table.columns = {{1, "id"}, {4, "name"}};
    table.SetBucketCount(1);
    table.AddRow({FdbWriteField::Int(7), FdbWriteField::Text("abc")});
    return table;
}

class DataCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        VersionFeatures::Get().m_enabledFeatures.clear();
        VersionFeatures::Get().m_serverFeatures.clear();
    }

    void Load(const std::vector<FdbWriteTable>& tables) {
        ASSERT_EQ(cache.LoadImage(BufferOf(Flatten(tables))), 0);
    }

    std::vector<std::int32_t> Keys(const char* tableName, std::int32_t key) {
        FdbQueryResult result;
        result.m_database = &cache;
        result.m_table = cache.LookupTable(tableName);
        std::vector<std::int32_t> keys;
        for (auto it = result.Begin(key); it != result.End(); ++it) keys.push_back((*it).ReadInt32At(0));
        return keys;
    }

    DataCache cache;
};

TEST_F(DataCacheTest, TheWriterLaysOutAOneRowDatabaseByteForByte) {
    EXPECT_EQ(Flatten({OneRowTable()}), OneRowByHand());
}

TEST_F(DataCacheTest, AHandMadeFileLoadsAndAnswers) {
    ASSERT_EQ(cache.LoadImage(BufferOf(OneRowByHand())), 0);
    EXPECT_EQ(cache.FindTable("T"), 0u);
    EXPECT_EQ(cache.FindTable("U"), kFdbNone);
    const FdbTable* table = cache.GetTable(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(cache.GetTable(1), nullptr);
    const DBRow* row = cache.FindRow(table, 7);
    ASSERT_NE(row, nullptr);
    FdbRowView view{table, row};
    std::string name;
    view.Read("name", name);
    EXPECT_EQ(name, "abc");
    EXPECT_EQ(cache.FindRow(table, 8), nullptr);
    EXPECT_EQ(cache.CountRows(*table), 1u);
}

TEST_F(DataCacheTest, TheChecksumIsTheMd5OfTheFileAndItsNul) {
    ASSERT_EQ(cache.LoadImage(BufferOf(OneRowByHand())), 0);
    EXPECT_EQ(cache.ChecksumText().size(), 32u);
    DataCache again;
    ASSERT_EQ(again.LoadImage(BufferOf(OneRowByHand())), 0);
    EXPECT_EQ(again.ChecksumText(), cache.ChecksumText());
    EXPECT_TRUE(cache.IsImageUnchanged());
    // Changing the image after the load is seen.
    const_cast<std::uint8_t*>(cache.Image())[104] = 'x';
    EXPECT_FALSE(cache.IsImageUnchanged());
}

TEST_F(DataCacheTest, TextsArePaddedToWholeWords) {
    FdbWriteTable three = OneRowTable();
    FdbWriteTable four = OneRowTable();
    four.SetBucketCount(1);
    four.AddRow({FdbWriteField::Int(7), FdbWriteField::Text("abcd")});
    EXPECT_EQ(Flatten({four}).size(), Flatten({three}).size() + 4);
}

TEST_F(DataCacheTest, SuperFastHashOfKnownRuns) {
    EXPECT_EQ(SuperFastHash(nullptr, 0), 0u);
    // Every remainder length runs through its own step.
    const std::uint8_t bytes[] = {'a', 'b', 'c', 'd', 'e', 0xFF, 0x80};
    std::vector<std::uint32_t> hashes;
    for (std::size_t n = 1; n <= 7; ++n) hashes.push_back(SuperFastHash(bytes, n));
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        for (std::size_t j = i + 1; j < hashes.size(); ++j) EXPECT_NE(hashes[i], hashes[j]);
    }
    // The published function's value for "abc" (length 3, trailing-3 path).
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    std::uint32_t h = 3;
    h += 'a' | ('b' << 8);
    h ^= h << 16;
    h ^= std::uint32_t{'c'} << 18;
    h += h >> 11;
    h ^= h << 3;
    h += h >> 5;
    h ^= h << 4;
    h += h >> 17;
    h ^= h << 25;
    h += h >> 6;
    EXPECT_EQ(SuperFastHash(abc, 3), h);
}

TEST_F(DataCacheTest, RowsOfOneKeyComeInChainOrderAndSkipOtherKeys) {
    FdbWriteTable table;
    table.name = "Items";
    table.columns = {{1, "id"}, {1, "value"}};
    table.SetBucketCount(2);
    table.AddRow({FdbWriteField::Int(4), FdbWriteField::Int(1)});
    table.AddRow({FdbWriteField::Int(2), FdbWriteField::Int(2)});  // same bucket, other key
    table.AddRow({FdbWriteField::Int(4), FdbWriteField::Int(3)});
    table.AddRow({FdbWriteField::Int(1), FdbWriteField::Int(4)});
    Load({table});
    FdbQueryResult result{cache.LookupTable("Items"), nullptr, &cache, 4};
    std::vector<std::int32_t> values;
    for (FdbRowView view : result) {
        std::int32_t value = 0;
        view.Read("value", value);
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(result.CountRows(4), 2u);
    EXPECT_EQ(result.CountRows(-1), 4u);
    // Whole table: bucket order, then chain order.
    EXPECT_EQ(Keys("Items", -1), (std::vector<std::int32_t>{4, 2, 4, 1}));
    EXPECT_EQ(Keys("Items", 9), std::vector<std::int32_t>{});
}

TEST_F(DataCacheTest, WholeTableIterationStartsAtTheFirstNonEmptyBucket) {
    FdbWriteTable table;
    table.name = "Sparse";
    table.columns = {{1, "id"}};
    table.SetBucketCount(8);
    table.AddRow({FdbWriteField::Int(6)});
    table.AddRow({FdbWriteField::Int(3)});
    Load({table});
    EXPECT_EQ(Keys("Sparse", -1), (std::vector<std::int32_t>{3, 6}));
}

TEST_F(DataCacheTest, AnEmptyTableWithNoBucketsHasNoRows) {
    FdbWriteTable table;
    table.name = "Empty";
    table.columns = {{1, "id"}};
    Load({table});
    const DBTable* empty = cache.LookupTable("Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(cache.FindRow(empty, 0), nullptr);
    EXPECT_EQ(Keys("Empty", -1), std::vector<std::int32_t>{});
    EXPECT_EQ(cache.CountRows(empty, -1), 0u);
}

TEST_F(DataCacheTest, ARepeatedTableNameKeepsTheLowerNumber) {
    FdbWriteTable first = OneRowTable();
    FdbWriteTable second = OneRowTable();
    Load({first, second});
    EXPECT_EQ(cache.FindTable("T"), 0u);
}

TEST_F(DataCacheTest, TheIntegerReaderTakesOnlyType1) {
    FdbWriteTable table;
    table.name = "Kinds";
    table.columns = {{1, "id"},  {2, "two"},  {5, "flag"}, {3, "real"},
                     {6, "big"}, {7, "ubig"}, {8, "long"}, {0, "nothing"}};
    table.SetBucketCount(1);
    FdbWriteField two = FdbWriteField::Int(9);
    two.type = 2;
    table.AddRow({FdbWriteField::Int(1), two, FdbWriteField::Bool(true), FdbWriteField::Float(2.5f),
                  FdbWriteField::Int64(-5), FdbWriteField::Int64(-1, 7), FdbWriteField::Text("long text", 8),
                  FdbWriteField::Null()});
    Load({table});
    const DBTable* kinds = cache.LookupTable("Kinds");
    FdbRowView view{kinds, cache.FindRow(kinds, 1)};
    ASSERT_FALSE(view.IsEmpty());

    std::int32_t integer = -3;
    view.Read("two", integer);
    EXPECT_EQ(integer, -3);
    view.Read("id", integer);
    EXPECT_EQ(integer, 1);
    bool flag = false;
    view.Read("flag", flag);
    EXPECT_TRUE(flag);
    float real = 0;
    view.Read("real", real);
    EXPECT_EQ(real, 2.5f);
    std::int64_t big = 0;
    view.Read("big", big);
    EXPECT_EQ(big, -5);
    std::uint64_t ubig = 0;
    view.Read("ubig", ubig);
    EXPECT_EQ(ubig, ~std::uint64_t{0});
    std::u16string wide;
    view.Read("long", wide);
    EXPECT_EQ(wide, u"long text");
    std::string kept = "kept";
    view.Read("nothing", kept);
    view.Read("missing", kept);
    view.Read("id", kept);
    EXPECT_EQ(kept, "kept");

    // By number.
    EXPECT_EQ(view.FieldCount(), 8u);
    EXPECT_STREQ(view.ColumnName(3), "real");
    EXPECT_EQ(view.ColumnName(8), nullptr);
    EXPECT_EQ(view.KindAt(0), 2);
    EXPECT_EQ(view.KindAt(1), 2);
    EXPECT_EQ(view.KindAt(2), 1);
    EXPECT_EQ(view.KindAt(3), 6);
    EXPECT_EQ(view.KindAt(4), 4);
    EXPECT_EQ(view.KindAt(5), 5);
    EXPECT_EQ(view.KindAt(6), 8);
    EXPECT_EQ(view.KindAt(7), -1);
    EXPECT_EQ(view.KindAt(99), -1);
    EXPECT_EQ(view.KindOf("long"), 8);
    EXPECT_EQ(view.KindOf("missing"), -1);
    EXPECT_EQ(view.ReadInt32At(1), 9);
    EXPECT_EQ(view.ReadDoubleAt(3), 2.5);
    EXPECT_EQ(view.ReadStringAt(6), "long text");
}

TEST_F(DataCacheTest, IntegerKeysNeverMatchTextKeys) {
    FdbWriteTable table;
    table.name = "Named";
    table.columns = {{4, "key"}};
    table.SetBucketCount(1);
    table.AddRow({FdbWriteField::Text("x")});
    Load({table});
    const DBTable* named = cache.LookupTable("Named");
    // The text's offset as a key finds nothing.
    DBField field;
    ASSERT_TRUE(named->FieldAt(cache.FindRow(named, -1), 0, field));
    EXPECT_EQ(cache.FindRow(named, static_cast<std::int32_t>(field.word)), nullptr);
}

class GateTest : public DataCacheTest {
protected:
    void SetUp() override {
        FdbWriteTable gated;
        gated.name = "Gated";
        gated.columns = {{1, "id"}, {4, "gate_version"}};
        gated.SetBucketCount(1);
        gated.AddRow({FdbWriteField::Int(1), FdbWriteField::Text("off")});
        gated.AddRow({FdbWriteField::Int(1), FdbWriteField::Null()});
        gated.AddRow({FdbWriteField::Int(2), FdbWriteField::Text("")});
        gated.AddRow({FdbWriteField::Int(3), FdbWriteField::Text("on")});
        gated.AddRow({FdbWriteField::Int(4), FdbWriteField::Int(12345)});  // not a text: no gate
        FdbWriteTable plain;
        plain.name = "Plain";
        plain.columns = {{1, "id"}, {4, "gate"}};
        plain.SetBucketCount(1);
        plain.AddRow({FdbWriteField::Int(1), FdbWriteField::Text("off")});
        Load({gated, plain});
        VersionFeatures::Get().m_enabledFeatures.insert("on");
    }
};

TEST_F(GateTest, RowsOfDisabledGatesAreSkipped) {
    // Row 1 "off" hidden, row 1 null visible, "" hidden, "on" visible, an integer gate visible.
    EXPECT_EQ(Keys("Gated", -1), (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(Keys("Gated", 2), std::vector<std::int32_t>{});
    EXPECT_EQ(Keys("Plain", -1), std::vector<std::int32_t>{1});
    const FdbTable* gated = cache.GetTable(cache.FindTable("Gated"));
    EXPECT_EQ(cache.FindGateColumn(*gated), 1);
    EXPECT_EQ(cache.FindGateColumn(*cache.GetTable(cache.FindTable("Plain"))), -1);
    // The key's first row is hidden: the walk moves on to the next row of the key.
    const DBRow* first = cache.FindVisibleRow(*gated, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, cache.FindRow(gated, 1));
    EXPECT_TRUE(cache.IsRowHidden(*gated, cache.FindRow(gated, 1)));
    EXPECT_EQ(cache.FindVisibleRow(*gated, 2), nullptr);
    // Counting includes hidden rows.
    EXPECT_EQ(cache.CountRows(gated, -1), 5u);
    // The empty gate is looked up like any name.
    VersionFeatures::Get().m_serverFeatures.insert("");
    EXPECT_EQ(Keys("Gated", 2), std::vector<std::int32_t>{2});
}

TEST_F(DataCacheTest, RowViewListFindsTablesIgnoringCase) {
    Load({OneRowTable()});
    const DBTable* table = cache.LookupTable("T");
    RowViewList list;
    list.Add(FdbRowView{table, nullptr});
    EXPECT_TRUE(list.IsEmpty());
    list.Add(FdbRowView{table, cache.FindRow(table, 7)});
    EXPECT_TRUE(list.Contains("t"));
    EXPECT_FALSE(list.Contains("u"));
    EXPECT_EQ(list.Find("t").m_row, cache.FindRow(table, 7));
    EXPECT_TRUE(list.Find("u").IsEmpty());
}

// ---- damaged files ----

struct DamageCase {
    const char* name;
    std::size_t at;  // byte offset of the word to change in OneRowByHand
    std::uint32_t value;
};

TEST(DataCacheDamageTest, DamagedFilesAreRefusedWithMinusOne) {
    const DamageCase cases[] = {
        {"table count beyond the file", 0, 1000},
        {"table array outside", 4, 4000},
        {"column header outside", 8, 107},
        {"bucket header outside", 12, 0xFFFFFFF0},
        {"column count beyond the file", 16, 100},
        {"table name outside", 20, 5000},
        {"column name outside", 32, 109},
        {"bucket count not a power of two", 60, 3},
        {"bucket array outside", 64, 106},
        {"chain into itself", 76, 72},
        {"row outside", 72, 105},
        {"too many fields", 80, 1000},
        {"field array outside", 84, 0xFFFFFFFC},
        {"text outside", 100, 109},
    };
    for (const DamageCase& damage : cases) {
        std::vector<std::uint8_t> file = OneRowByHand();
        PutWord(file, damage.at, damage.value);
        DataCache cache;
        EXPECT_EQ(cache.LoadImage(BufferOf(file)), -1) << damage.name;
        EXPECT_FALSE(cache.IsLoaded()) << damage.name;
    }
    DataCache cache;
    EXPECT_EQ(cache.LoadImage(nullptr), -1);
    EXPECT_EQ(cache.LoadImage(FileBufferRef(new FileBuffer)), -1);
    EXPECT_EQ(cache.LoadImage(BufferOf(Words({0}))), -1);
    EXPECT_EQ(cache.LoadClientDatabaseFile("no/such/file.fdb"), -1);
}

TEST(DataCacheDamageTest, RowsWithFewerFieldsThanColumnsReadAsMissing) {
    std::vector<std::uint8_t> file = OneRowByHand();
    PutWord(file, 80, 1);  // the row keeps only its key
    DataCache cache;
    ASSERT_EQ(cache.LoadImage(BufferOf(file)), 0);
    const DBTable* table = cache.LookupTable("T");
    FdbRowView view{table, cache.FindRow(table, 7)};
    std::string name = "kept";
    view.Read("name", name);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(view.ColumnName(1), nullptr);
    EXPECT_EQ(view.KindAt(1), -1);
}

TEST(DataCacheDamageTest, ARowWithNoFieldsHasNoKey) {
    std::vector<std::uint8_t> file = OneRowByHand();
    PutWord(file, 80, 0);
    DataCache cache;
    ASSERT_EQ(cache.LoadImage(BufferOf(file)), 0);
    const DBTable* table = cache.LookupTable("T");
    EXPECT_EQ(cache.FindRow(table, 7), nullptr);
    EXPECT_EQ(cache.FindRow(table, 0), nullptr);
}

TEST(DataCacheFileTest, TheHookServesTheFile) {
    const std::vector<std::uint8_t> file = OneRowByHand();
    std::string asked;
    SetFileReadHook([&](const std::string& path, bool addNul) {
        asked = path;
        EXPECT_TRUE(addNul);
        return BufferOf(file);
    });
    DataCache cache;
    EXPECT_EQ(cache.LoadClientDatabaseFile("duzozedu.fdb"), 0);
    EXPECT_EQ(asked, "duzozedu.fdb");
    SetFileReadHook(nullptr);
}

}  // namespace
