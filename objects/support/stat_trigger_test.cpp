#include "objects/support/stat_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/support/overhead_icon_record.h"

namespace {

StatTrigger MakeTrigger(const char* name, std::int32_t stat, std::int32_t op = GREATER,
                        std::int32_t value = 0) {
    StatTrigger trigger;
    trigger.Name = name;
    trigger.Stat = stat;
    trigger.Operator = op;
    trigger.Value = value;
    return trigger;
}

std::vector<std::string> NamesOf(const StatTriggerSet& set, std::int32_t stat) {
    std::vector<std::string> names;
    auto [first, last] = set.Triggers().equal_range(stat);
    for (auto it = first; it != last; ++it) names.push_back(it->second.Name);
    return names;
}

}  // namespace

TEST(StatTriggerSet, SameNameOnOneStatIsReplaced) {
    StatTriggerSet set;
    EXPECT_TRUE(set.Add(MakeTrigger("low", HEALTH, LESS, 10)));
    EXPECT_TRUE(set.Add(MakeTrigger("low", HEALTH, LESS_EQUAL, 5)));
    ASSERT_EQ(set.Triggers().size(), 1u);
    EXPECT_EQ(set.Triggers().begin()->second.Operator, LESS_EQUAL);
    EXPECT_EQ(set.Triggers().begin()->second.Value, 5);

    EXPECT_TRUE(set.Add(MakeTrigger("low", ARMOR)));
    EXPECT_EQ(set.Triggers().size(), 2u);
}

TEST(StatTriggerSet, InvalidStatOrOperatorIsNeverStored) {
    StatTriggerSet set;
    set.Add(MakeTrigger("x", HEALTH));
    EXPECT_FALSE(set.Add(MakeTrigger("x", INVALID_STAT)));
    EXPECT_FALSE(set.Add(MakeTrigger("x", HEALTH, INVALID_OPER)));
    ASSERT_EQ(set.Triggers().size(), 1u);
    EXPECT_EQ(set.Triggers().begin()->second.Operator, GREATER);
}

TEST(StatTriggerSet, ReAddedNameMovesAfterTheOthers) {
    StatTriggerSet set;
    for (const char* name : {"A", "B", "C"}) set.Add(MakeTrigger(name, ARMOR));
    set.Add(MakeTrigger("Z", HEALTH));
    EXPECT_EQ(NamesOf(set, ARMOR), (std::vector<std::string>{"A", "B", "C"}));
    set.Add(MakeTrigger("B", ARMOR));
    EXPECT_EQ(NamesOf(set, ARMOR), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(NamesOf(set, HEALTH), (std::vector<std::string>{"Z"}));
}

TEST(StatTrigger, CopyOwnsItsName) {
    StatTrigger original = MakeTrigger("name", HEALTH);
    StatTrigger copy = original;
    original.Name[0] = 'N';
    EXPECT_EQ(copy.Name, "name");
}

TEST(OverheadIconRecord, CopyTakesItsOwnReference) {
    NiRefPtr<NiRefObject> object = new NiRefObject;
    OverheadIconRecord record;
    record.m_engineObject = object;
    ASSERT_EQ(object->GetRefCount(), 2u);
    {
        OverheadIconRecord copy = record;
        EXPECT_EQ(object->GetRefCount(), 3u);
        copy = record;  // the same object: no change
        EXPECT_EQ(object->GetRefCount(), 3u);
        const OverheadIconRecord& self = copy;
        copy = self;
        EXPECT_EQ(object->GetRefCount(), 3u);
    }
    EXPECT_EQ(object->GetRefCount(), 2u);

    OverheadIconRecord empty;
    OverheadIconRecord emptyCopy = empty;
    EXPECT_EQ(emptyCopy.m_engineObject.Get(), nullptr);
}

TEST(OverheadIconRecord, FirstRecordOfAnIdIsKept) {
    OverheadIconRecordMap records;
    EXPECT_TRUE(AddOverheadIconRecord(records, 77, 3));
    ASSERT_EQ(records[77].m_partCount, 3u);
    ASSERT_EQ(records[77].m_parts.size(), 3u);
    EXPECT_EQ(records[77].m_parts[2].m_asset.Get(), nullptr);
    records[77].m_word3 = 9;
    EXPECT_FALSE(AddOverheadIconRecord(records, 77, 1));
    EXPECT_EQ(records[77].m_partCount, 3u);
    EXPECT_EQ(records[77].m_word3, 9u);
}
