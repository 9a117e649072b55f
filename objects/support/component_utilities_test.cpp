// The small shared routines: one text column of a row, joined id lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/db/fake_database_testutil.h"
#include "objects/support/join_object_ids.h"
#include "objects/support/table_text_column.h"

TEST(ReadTableTextColumn, TakesOnlyATextColumnOfAnExistingRow) {
    FakeGameObjDatabase database;
    FakeDBTable& table = database.AddTable("RenderComponent", {"id", "render_asset", "icon"});
    DBRow& row = table.AddRow(12);
    FakeDBTable::SetText(row, "render_asset", "mesh\\tree.nif");
    FakeDBTable::SetInteger(row, "icon", 4);

    std::string text = "keep";
    ReadTableTextColumn("RenderComponent", "render_asset", 12, text);
    EXPECT_EQ(text, "mesh\\tree.nif");

    const struct {
        const char* table;
        const char* column;
        std::int32_t key;
    } kMisses[] = {
        {"RenderComponent", "render_asset", 13},  // no row
        {"RenderComponent", "missing", 12},       // no column
        {"RenderComponent", "icon", 12},          // not text
        {"NoSuchTable", "render_asset", 12},      // no table
    };
    for (const auto& miss : kMisses) {
        std::string kept = "keep";
        ReadTableTextColumn(miss.table, miss.column, miss.key, kept);
        EXPECT_EQ(kept, "keep") << miss.table << " " << miss.column;
    }
}

TEST(ReadTableTextColumn, WithoutADatabaseLeavesTheText) {
    std::string text = "keep";
    ReadTableTextColumn("RenderComponent", "render_asset", 1, text);
    EXPECT_EQ(text, "keep");
}

TEST(JoinObjectIds, SeparatesOnlyBetweenIds) {
    const std::vector<std::uint64_t> ids = {1, 2, 3};
    std::string text = "old";
    JoinObjectIds(text, ',', ids.data(), ids.data() + ids.size());
    EXPECT_EQ(text, "1,2,3");
    JoinObjectIds(text, ',', ids.data(), ids.data() + 1);
    EXPECT_EQ(text, "1");
    JoinObjectIds(text, ',', ids.data(), ids.data());
    EXPECT_EQ(text, "");
    const std::uint64_t big = 18446744073709551615ull;
    JoinObjectIds(text, ';', &big, &big + 1);
    EXPECT_EQ(text, "18446744073709551615");
}
