// The XML form of the client database: reading, merging, bucket counts and
// the round trip XML -> database file -> load -> query.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "resources/fdb/client_database_xml.h"
#include "resources/fdb/data_cache.h"

namespace {

std::string Document(const std::string& tables) { return "<database>" + tables + "</database>"; }

std::string IntTable(const std::string& name, const std::vector<int>& keys) {
    std::string rows;
    for (int key : keys) rows += "<row id=\"" + std::to_string(key) + "\"/>";
    return "<table name=\"" + name + "\"><columns><column name=\"id\" type=\"int\"/></columns><rows>" + rows +
           "</rows></table>";
}

TEST(ClientDatabaseXmlTest, TypeNamesByTheirFirstThreeLetters) {
    const struct {
        const char* name;
        std::int32_t type;
    } cases[] = {{"INTEGER", 1}, {"Float", 3},    {"datetime2", 6}, {"image", 0}, {"bit", 5},
                 {"real", 3},    {"nvarchar", 4}, {"varchar", 4},   {"nchar", 4}, {"char", 4},
                 {"bigint", 6},  {"smallint", 1}, {"tinyint", 1},   {"text", 8},  {"xml", 8},
                 {"uuid", -1},   {"in", -1},      {"", -1}};
    for (const auto& entry : cases)
        EXPECT_EQ(ClientDatabaseXml::TypeOfName(entry.name), entry.type) << entry.name;
}

TEST(ClientDatabaseXmlTest, AColumnWithoutTypeIsSkippedAndTakesNoNumber) {
    ClientDatabaseXml xml;
    ASSERT_EQ(
        xml.LoadText(
            Document(
                "<table name=\"T\"><columns><column name=\"id\" type=\"int\"/>"
                "<column name=\"skipped\"/><column name=\"next\" type=\"bit\"/></columns>"
                "<rows><row id=\"1\" next=\"False\"/><row id=\"2\" next=\"0\"/><row id=\"3\" next=\"00\"/>"
                "<row id=\"4\" next=\"true\"/><row id=\"5\" next=\"1\"/><row id=\"6\" next=\"yes\"/>"
                "</rows></table>"),
            false),
        0);
    const ClientDatabaseXml::Table& table = xml.m_tables.at("T");
    EXPECT_EQ(table.columns.at("next").number, 1u);
    EXPECT_EQ(table.columns.count("skipped"), 0u);
    const std::uint32_t expected[] = {0, 0, 0, 1, 1, 1};
    for (int key = 1; key <= 6; ++key) {
        EXPECT_EQ(table.rows.at(std::to_string(key))[1].word, expected[key - 1]) << key;
    }
}

TEST(ClientDatabaseXmlTest, EntitiesAreDecodedOnce) {
    ClientDatabaseXml xml;
    ASSERT_EQ(
        xml.LoadText(Document("<table name=\"T\"><columns><column name=\"name\" type=\"nvarchar\"/></columns>"
                              "<rows><row name=\"a&amp;lt;b\"/><row name=\"&quot;q&apos;\"/></rows></table>"),
                     false),
        0);
    const ClientDatabaseXml::Table& table = xml.m_tables.at("T");
    ASSERT_EQ(table.rows.count("a&lt;b"), 1u);
    EXPECT_EQ(table.rows.at("a&lt;b")[0].text, "a&lt;b");
    EXPECT_EQ(table.rows.count("\"q'"), 1u);
}

TEST(ClientDatabaseXmlTest, FailuresGiveMinusOne) {
    const char* documents[] = {
        "<database><table name=\"T\"><columns><column name=\"id\" "
        "type=\"uuid\"/></columns></table></database>",
        "<database><table name=\"T\"><columns><column name=\"id\" "
        "type=\"image\"/></columns></table></database>",
        "<database><table name=\"T\">",
        "<notadatabase/>",
        "",
    };
    for (const char* document : documents) {
        ClientDatabaseXml xml;
        EXPECT_EQ(xml.LoadText(document, false), -1) << document;
    }
    ClientDatabaseXml xml;
    EXPECT_EQ(xml.Load("no/such/file.xml", false), -1);
}

TEST(ClientDatabaseXmlTest, AMergeMustAgreeWithTheColumns) {
    ClientDatabaseXml xml;
    ASSERT_EQ(xml.LoadText(Document(IntTable("T", {1, 2})), false), 0);
    EXPECT_EQ(xml.LoadText(Document(IntTable("T", {3})), true), 0);
    EXPECT_EQ(xml.m_tables.at("T").rows.size(), 3u);
    EXPECT_EQ(
        xml.LoadText(
            Document("<table name=\"T\"><columns><column name=\"id\" type=\"text\"/></columns></table>"),
            true),
        -1);
    EXPECT_EQ(xml.LoadText(Document(IntTable("U", {1})), true), -1);
}

TEST(ClientDatabaseXmlTest, BucketCounts) {
    const struct {
        std::vector<int> keys;
        std::uint32_t count;
    } cases[] = {{{0, 2, 4, 6}, 4},
                 {{0, 1, 2, 3}, 4},
                 {{0, 4, 8, 12}, 4},
                 {{}, 0},
                 {{5}, 1},
                 {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 32},
                 {{0, 1, 8, 9, 16, 17, 24, 25}, 2}};
    for (const auto& entry : cases) {
        ClientDatabaseXml xml;
        ASSERT_EQ(xml.LoadText(Document(IntTable("T", entry.keys)), false), 0);
        xml.ChooseBucketCounts();
        EXPECT_EQ(xml.m_tables.at("T").bucketCount, entry.count) << entry.keys.size();
    }
    ClientDatabaseXml texts;
    ASSERT_EQ(texts.LoadText(
                  Document("<table name=\"N\"><columns><column name=\"k\" type=\"varchar\"/></columns><rows>"
                           "<r k=\"a\"/><r k=\"b\"/><r k=\"c\"/><r k=\"d\"/><r k=\"e\"/></rows></table>"),
                  false),
              0);
    texts.ChooseBucketCounts();
    EXPECT_EQ(texts.m_tables.at("N").bucketCount, 8u);
}

TEST(ClientDatabaseXmlTest, XmlToDatabaseToQueryRoundTrip) {
    ClientDatabaseXml xml;
    ASSERT_EQ(
        xml.LoadText(
            Document(
                "<table name=\"Objects\"><columns><column name=\"id\" type=\"int\"/>"
                "<column name=\"name\" type=\"nvarchar\"/><column name=\"scale\" type=\"real\"/>"
                "<column name=\"stamp\" type=\"bigint\"/><column name=\"on\" type=\"bit\"/></columns><rows>"
                "<row id=\"7\" name=\"statue &amp; plinth\" scale=\"1.5\" stamp=\"-9000000000\" on=\"1\"/>"
                "<row id=\"8\" name=\"tree\" extra=\"ignored\"/>"
                "</rows></table>") +
                "",
            false),
        0);
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "round_trip.fdb";
    ASSERT_EQ(xml.WriteFdb(file.string()), 0);

    DataCache cache;
    ASSERT_EQ(cache.LoadClientDatabaseFile(file.string()), 0);
    const DBTable* objects = cache.LookupTable("Objects");
    ASSERT_NE(objects, nullptr);
    FdbRowView statue{objects, cache.FindRow(objects, 7)};
    std::string name;
    float scale = 0;
    std::int64_t stamp = 0;
    bool on = false;
    statue.Read("name", name);
    statue.Read("scale", scale);
    statue.Read("stamp", stamp);
    statue.Read("on", on);
    EXPECT_EQ(name, "statue & plinth");
    EXPECT_EQ(scale, 1.5f);
    EXPECT_EQ(stamp, -9000000000);
    EXPECT_TRUE(on);
    FdbRowView tree{objects, cache.FindRow(objects, 8)};
    EXPECT_EQ(tree.KindAt(2), -1);  // no value given: null
    EXPECT_EQ(cache.CountRows(objects, -1), 2u);
    std::filesystem::remove(file);
}

TEST(ClientDatabaseXmlTest, TextKeyedTablesAreFoundByTheirBucket) {
    ClientDatabaseXml xml;
    ASSERT_EQ(
        xml.LoadText(
            Document(
                "<table name=\"N\"><columns><column name=\"k\" type=\"varchar\"/>"
                "<column name=\"v\" type=\"int\"/></columns><rows>"
                "<r k=\"alpha\" v=\"1\"/><r k=\"beta\" v=\"2\"/><r k=\"gamma\" v=\"3\"/></rows></table>"),
            false),
        0);
    xml.ChooseBucketCounts();
    DataCache cache;
    ASSERT_EQ(cache.LoadImage(MakeFileBuffer(Flatten(xml.ToWriteTables()))), 0);
    const FdbTable* table = cache.GetTable(cache.FindTable("N"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->BucketCount(), 4u);
    // Each row lies in the bucket of its key text.
    for (FdbRowIterator it(&cache, table, -1); it != FdbQueryResult::End(); ++it) {
        const FdbRowView view = *it;
        DBField key;
        ASSERT_TRUE(table->FieldAt(view.m_row, 0, key));
        EXPECT_EQ(it.m_cursor.bucket, cache.BucketOf(key.type, key.word, 4)) << key.text;
    }
}

}  // namespace
