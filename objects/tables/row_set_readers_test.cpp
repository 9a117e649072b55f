// Single values out of a template's row set: the first pair of the table
// only, exact table names, and the accepted field types of each reader.
#include "objects/tables/row_set_readers.h"

#include <gtest/gtest.h>

#include "objects/tables/table_rig_testutil.h"

namespace {

class RowSetReaders : public ::testing::Test {
protected:
    void SetUp() override {
        DBRow& first = items.AddRow(1);
        FakeDBTable::SetInteger(first, "itemType", 7);
        FakeDBTable::SetText(first, "audioEventUse", "use");
        TableRig::SetLongText(first, "subItems", "a\xE9z");
        TableRig::SetBool(first, "isBOE", false);
        TableRig::SetInt64(first, "itemInfo", 0x123456789LL);
        DBRow& second = items.AddRow(2);
        FakeDBTable::SetInteger(second, "itemType", 9);
        FakeDBTable::SetInteger(second, "rarity", 4);
        rows = {DBResult{&render, render.m_rows.empty() ? nullptr : render.m_rows[0].get()},
                DBResult{&items, items.m_rows[0].get()}, DBResult{&items, items.m_rows[1].get()}};
    }

    FakeDBTable items{"ItemComponent",
                      {"id", "itemType", "rarity", "audioEventUse", "subItems", "isBOE", "itemInfo"}};
    FakeDBTable render{"RenderComponent", {"id"}};
    std::vector<DBResult> rows;
};

TEST_F(RowSetReaders, ReadsTheFirstPairOfTheTableOnly) {
    std::int32_t type = -1;
    ReadRowInt32Column(rows, "ItemComponent", "itemType", type);
    EXPECT_EQ(type, 7);
    // The second pair has the column, the first does not: nothing is read.
    std::int32_t rarity = -5;
    ReadRowInt32Column(rows, "ItemComponent", "rarity", rarity);
    EXPECT_EQ(rarity, -5);
}

TEST_F(RowSetReaders, TableNamesMatchExactly) {
    std::int32_t type = -1;
    ReadRowInt32Column(rows, "itemcomponent", "itemType", type);
    EXPECT_EQ(type, -1);
    ReadRowInt32Column({}, "ItemComponent", "itemType", type);
    EXPECT_EQ(type, -1);
    ReadRowInt32Column(rows, "ItemComponen", "itemType", type);
    EXPECT_EQ(type, -1);
}

TEST_F(RowSetReaders, EachReaderTakesOnlyItsTypes) {
    std::int32_t number = 3;
    ReadRowInt32Column(rows, "ItemComponent", "audioEventUse", number);  // text: untouched
    EXPECT_EQ(number, 3);
    std::string text = "default";
    ReadRowTextColumn(rows, "ItemComponent", "itemType", text);
    EXPECT_EQ(text, "default");
    ReadRowTextColumn(rows, "ItemComponent", "audioEventUse", text);
    EXPECT_EQ(text, "use");
    ReadRowTextColumn(rows, "ItemComponent", "subItems", text);  // the long-text type
    EXPECT_EQ(text, "a\xE9z");
    bool flag = true;
    ReadRowBoolColumn(rows, "ItemComponent", "isBOE", flag);
    EXPECT_FALSE(flag);
    ReadRowBoolColumn(rows, "ItemComponent", "itemType", flag = true);
    EXPECT_TRUE(flag);
    std::int64_t wide = 0;
    ReadRowInt64Column(rows, "ItemComponent", "itemInfo", wide);
    EXPECT_EQ(wide, 0x123456789LL);
    ReadRowInt64Column(rows, "ItemComponent", "itemType", wide = 1);
    EXPECT_EQ(wide, 1);
}

TEST_F(RowSetReaders, WideTextWidensEachByte) {
    std::u16string text = u"default";
    ReadRowWideTextColumn(rows, "ItemComponent", "subItems", text);
    EXPECT_EQ(text, u"a\u00E9z");
    ReadRowWideTextColumn(rows, "ItemComponent", "audioEventUse", text);
    EXPECT_EQ(text, u"use");
    ReadRowWideTextColumn(rows, "ItemComponent", "missing", text);
    EXPECT_EQ(text, u"use");
}

}  // namespace
