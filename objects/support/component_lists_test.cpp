// The driving-animation queue, buff parameters and the faction table.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

#include "client/core/util/global_pointer_set.h"
#include "objects/support/buff_parameters.h"
#include "objects/support/driving_animation_queue.h"
#include "objects/support/faction_relation_table.h"
#include "objects/support/support_database_testutil.h"

TEST(DrivingAnimationQueue, TopIsTheGreatestPriorityAndTheQueueEmpties) {
    DrivingAnimationQueue queue;
    queue.push({0.5f, 1});
    queue.push({2.0f, 8});
    queue.push({1.0f, 4});
    std::uint32_t animation = 99;
    ASSERT_TRUE(TakeTopDrivingAnimation(queue, animation));
    EXPECT_EQ(animation, 8u);
    EXPECT_STREQ(DrivingAnimationName(animation), "driving-in-air");
    EXPECT_TRUE(queue.empty());

    queue.push({1.0f, 2});
    queue.push({1.0f, 3});
    ASSERT_TRUE(TakeTopDrivingAnimation(queue, animation));
    EXPECT_TRUE(animation == 2u || animation == 3u);
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(TakeTopDrivingAnimation(queue, animation));
}

TEST(DrivingAnimationQueue, NamesByIndex) {
    EXPECT_STREQ(DrivingAnimationName(0), "driving-idle");
    EXPECT_STREQ(DrivingAnimationName(7), "driving-hard-turn-r");
    EXPECT_STREQ(DrivingAnimationName(11), "driving-reverse-r");
    EXPECT_EQ(DrivingAnimationName(12), nullptr);
}

TEST(BuffParameters, LaterRowOfANameReplacesTheEarlier) {
    SupportDatabase world;
    FakeDBTable& table = world.Database().AddTable(
        "BuffParameters", {"BuffID", "ParameterName", "NumberValue", "StringValue", "EffectID"});
    DBRow& first = table.AddRow(7);
    FakeDBTable::SetText(first, "ParameterName", "speed");
    FakeDBTable::SetFloat(first, "NumberValue", 2.5f);
    FakeDBTable::SetInteger(first, "EffectID", 40);
    DBRow& second = table.AddRow(7);
    FakeDBTable::SetText(second, "ParameterName", "speed");
    FakeDBTable::SetText(second, "StringValue", "fast");
    DBRow& other = table.AddRow(7);
    FakeDBTable::SetText(other, "ParameterName", "armor");
    FakeDBTable::SetText(other, "NumberValue", "not a float");  // wrong type: default
    FakeDBTable::SetText(table.AddRow(8), "ParameterName", "other buff");

    BuffParameterMap parameters;
    ASSERT_TRUE(ReadBuffParameters(7, parameters));
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters.begin()->first, "armor");
    EXPECT_EQ(parameters["armor"].m_numberValue, 0.0f);
    const BuffParameter& speed = parameters["speed"];
    EXPECT_EQ(speed.m_numberValue, 0.0f);
    EXPECT_EQ(speed.m_stringValue, "fast");
    EXPECT_EQ(speed.m_effectId, -1);
}

TEST(FactionRelationTable, ListsSkipEmptyAndRepeatedParts) {
    EXPECT_EQ(ParseFactionList(u"3,3,,5"), (std::unordered_set<std::int32_t>{3, 5}));
    EXPECT_TRUE(ParseFactionList(u"").empty());
    EXPECT_EQ(ParseFactionList(u" 7 ,-2"), (std::unordered_set<std::int32_t>{7, -2}));
}

TEST(FactionRelationTable, PartsThatAreNotNumbersAreSkippedNotFactionZero) {
    EXPECT_EQ(ParseFactionList(u"x,4,3a,99999999999,\u0663"), (std::unordered_set<std::int32_t>{4}));
}

TEST(FactionRelationTable, ResetReadsFactionsAgain) {
    SupportDatabase world;
    FakeDBTable& table = world.Database().AddTable("Factions", {"faction", "friendList", "enemyList"});
    DBRow& one = table.AddRow(1);
    FakeDBTable::SetInteger(one, "faction", 1);
    FakeDBTable::SetText(one, "friendList", "3,3,,5");
    FakeDBTable::SetText(one, "enemyList", "");
    DBRow& again = table.AddRow(1);
    FakeDBTable::SetInteger(again, "faction", 1);
    FakeDBTable::SetText(again, "friendList", "9");

    FactionRelationTable factions;
    EXPECT_TRUE(GlobalPointerSet::Get().Contains(&factions));
    EXPECT_EQ(factions.Size(), 0u);
    GlobalPointerSet::Get().NotifyAll();
    ASSERT_EQ(factions.Size(), 1u);
    const FactionRelation* relation = factions.Find(1);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->m_friends, (std::unordered_set<std::int32_t>{3, 5}));
    EXPECT_TRUE(relation->m_enemies.empty());
    EXPECT_EQ(factions.Find(2), nullptr);

    DBRow& added = table.AddRow(2);
    FakeDBTable::SetInteger(added, "faction", 2);
    factions.Reset();
    EXPECT_EQ(factions.Size(), 2u);
}
