// Item sets: the set map, the item index, skills by count, duplicates and
// the reset.
#include "objects/tables/item_set_cache.h"

#include <gtest/gtest.h>

#include "client/core/log/log_capture_testutil.h"
#include "objects/tables/table_rig_testutil.h"

namespace {

using SetIds = std::vector<std::int32_t>;

DBRow& AddSet(FakeDBTable& table, std::int32_t setId, const char* items) {
    DBRow& row = table.AddRow(setId);
    FakeDBTable::SetInteger(row, "setID", setId);
    FakeDBTable::SetText(row, "itemIDs", items);
    return row;
}

class ItemSets : public ::testing::Test {
protected:
    void SetUp() override {
        FakeDBTable& sets =
            rig.AddTable("ItemSets", {"setID", "itemIDs", "description", "kitType", "kitRank", "kitImage",
                                      "kitID", "priority", "skillSetWith2", "skillSetWith3", "skillSetWith4",
                                      "skillSetWith5", "skillSetWith6"});
        DBRow& three = AddSet(sets, 3, "10,,20");
        FakeDBTable::SetText(three, "description", "Three");
        FakeDBTable::SetInteger(three, "kitType", 2);
        FakeDBTable::SetInteger(three, "kitID", 44);
        FakeDBTable::SetFloat(three, "priority", 1.5f);
        FakeDBTable::SetInteger(three, "skillSetWith2", 100);
        FakeDBTable::SetInteger(three, "skillSetWith3", -1);
        FakeDBTable::SetInteger(three, "skillSetWith4", 101);
        AddSet(sets, 5, "20,x30");
        AddSet(sets, 6, "");    // no items: not stored
        AddSet(sets, 6, "40");  // so this one is no duplicate
        AddSet(sets, 7, "50");
        AddSet(sets, 7, "60,50");  // a duplicate: ignored
        FakeDBTable& skills = rig.AddTable("ItemSetSkills", {"SkillSetID", "SkillID", "SkillCastType"});
        DBRow& first = skills.AddRow(100);
        FakeDBTable::SetInteger(first, "SkillID", 900);
        FakeDBTable::SetInteger(first, "SkillCastType", 1);
        DBRow& second = skills.AddRow(100);
        FakeDBTable::SetInteger(second, "SkillID", 901);  // no cast type
        DBRow& other = skills.AddRow(101);
        FakeDBTable::SetInteger(other, "SkillID", 902);
        FakeDBTable::SetInteger(other, "SkillCastType", 0);
    }

    TableRig rig;
    ItemSetCache cache;
};

TEST_F(ItemSets, RecordsAndSkills) {
    LoggerCapture log;
    const ItemSetRecord& three = cache.GetItemSet(3);
    EXPECT_EQ(three.itemIds, (SetIds{10, 20}));
    EXPECT_EQ(three.description, u"Three");
    EXPECT_EQ(three.kitType, 2);
    EXPECT_EQ(three.kitRank, 0);
    EXPECT_EQ(three.kitId, 44);
    EXPECT_FLOAT_EQ(three.priority, 1.5f);
    EXPECT_FALSE(three.kitName.empty());
    ASSERT_EQ(three.skillsByCount[0].size(), 2u);
    EXPECT_EQ(three.skillsByCount[0][0].skillId, 900);
    EXPECT_EQ(three.skillsByCount[0][0].castType, 1);
    EXPECT_EQ(three.skillsByCount[0][1].skillId, 901);
    EXPECT_EQ(three.skillsByCount[0][1].castType, -1);
    EXPECT_TRUE(three.skillsByCount[1].empty());
    ASSERT_EQ(three.skillsByCount[2].size(), 1u);
    EXPECT_EQ(three.skillsByCount[2][0].skillId, 902);
    EXPECT_EQ(cache.GetItemSet(5).itemIds, (SetIds{20, 0}));  // not a number: 0

    EXPECT_TRUE(log.Contains("Skill index 100 missing or incomplete in ItemSetSkills table!"));
    EXPECT_TRUE(log.Contains("Duplicate ItemSet ID 7, ignoring second one"));
    EXPECT_FALSE(log.Contains("Duplicate ItemSet ID 6"));
    EXPECT_EQ(log.Lines().size(), 2u);

    const ItemSetRecord& missing = cache.GetItemSet(99);
    EXPECT_TRUE(missing.itemIds.empty());
    EXPECT_EQ(missing.kitId, -1);
    EXPECT_FLOAT_EQ(missing.priority, -1.0f);
}

TEST_F(ItemSets, ItemIndex) {
    EXPECT_EQ(cache.GetItemSetList(20), (SetIds{3, 5}));
    EXPECT_EQ(cache.GetItemSetList(50), (SetIds{7}));  // the duplicate added nothing
    EXPECT_TRUE(cache.GetItemSetList(60).empty());
    EXPECT_EQ(cache.GetItemSetList(40), (SetIds{6}));
    EXPECT_TRUE(cache.IsItemInAnySet(10));
    EXPECT_FALSE(cache.IsItemInAnySet(11));
    SetIds out = {-9};
    cache.GetItemSets(11, out);
    EXPECT_EQ(out, (SetIds{-9}));
    cache.GetItemSets(20, out);
    EXPECT_EQ(out, (SetIds{3, 5}));
}

TEST_F(ItemSets, ResetEmptiesAndTheNextLookupReloads) {
    EXPECT_TRUE(cache.IsItemInAnySet(10));
    FakeDBTable& sets = *rig.database->m_tables["ItemSets"];
    AddSet(sets, 8, "11");
    EXPECT_FALSE(cache.IsItemInAnySet(11));
    GlobalPointerSet::Get().NotifyAll();
    EXPECT_TRUE(cache.m_sets.empty());
    EXPECT_TRUE(cache.m_itemIndex.empty());
    EXPECT_TRUE(cache.IsItemInAnySet(11));
}

TEST(ItemSetsWithoutDatabase, LookupsFindNothing) {
    ItemSetCache cache;
    EXPECT_FALSE(cache.IsItemInAnySet(1));
    EXPECT_TRUE(cache.GetItemSetList(1).empty());
    EXPECT_EQ(cache.GetItemSet(1).kitId, -1);
}

}  // namespace

namespace {

TEST(ItemSetsOfAnotherType, ColumnsLeaveTheDefaults) {
    TableRig rig;
    FakeDBTable& sets = rig.AddTable(
        "ItemSets", {"setID", "itemIDs", "description", "kitType", "kitID", "priority", "skillSetWith2"});
    DBRow& row = AddSet(sets, 4, "70");
    FakeDBTable::SetInteger(row, "description", 3);
    FakeDBTable::SetText(row, "kitType", "2");
    FakeDBTable::SetFloat(row, "kitID", 9.0f);
    FakeDBTable::SetInteger(row, "priority", 2);
    FakeDBTable::SetText(row, "skillSetWith2", "100");
    DBRow& numbers = sets.AddRow(5);
    FakeDBTable::SetText(numbers, "setID", "5");      // the set id stays 0
    FakeDBTable::SetInteger(numbers, "itemIDs", 71);  // no items: not stored
    ItemSetCache cache;
    const ItemSetRecord& record = cache.GetItemSet(4);
    EXPECT_EQ(record.itemIds, (SetIds{70}));
    EXPECT_EQ(record.description, u"");
    EXPECT_EQ(record.kitType, 0);
    EXPECT_EQ(record.kitId, -1);
    EXPECT_FLOAT_EQ(record.priority, -1.0f);
    EXPECT_TRUE(record.skillsByCount[0].empty());
    EXPECT_FALSE(cache.IsItemInAnySet(71));
    EXPECT_EQ(cache.m_sets.size(), 1u);
}

}  // namespace
