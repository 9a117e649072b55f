#include "objects/support/guild_roster.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/core/types/guid.h"
#include "client/core/util/text_helpers.h"
#include "objects/support/component_record_layouts.h"

namespace {

GuildRosterEntry Member(const char16_t* name, bool online) {
    GuildRosterEntry entry;
    entry.m_playerName = name;
    entry.m_online = online;
    return entry;
}

std::vector<std::u16string> ListedNames(const GuildRoster& roster) {
    std::vector<std::u16string> names;
    for (const GuildRosterEntry& entry : roster.List()) names.push_back(entry.m_playerName);
    return names;
}

}  // namespace

TEST(GuildRoster, OnlineFirstThenNamesWithoutRegardToCase) {
    GuildRoster roster;
    roster.AddPlayer(1, Member(u"fern", false));
    roster.AddPlayer(2, Member(u"Pine", true));
    roster.AddPlayer(3, Member(u"oak", true));
    EXPECT_EQ(ListedNames(roster), (std::vector<std::u16string>{u"oak", u"Pine", u"fern"}));
}

TEST(GuildRoster, EqualNamesOfBothCasesPrecedeTheOffline) {
    GuildRoster roster;
    roster.AddPlayer(5, Member(u"Ash", false));
    roster.AddPlayer(6, Member(u"eve", true));
    roster.AddPlayer(7, Member(u"Eve", true));
    roster.AddPlayer(8, Member(u"ev", false));
    const std::vector<std::u16string> names = ListedNames(roster);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(ToLowerAscii(names[0]), u"eve");
    EXPECT_EQ(ToLowerAscii(names[1]), u"eve");
    EXPECT_EQ(names[2], u"Ash");
    EXPECT_EQ(names[3], u"ev");
}

TEST(GuildRoster, OnlineStatusOfAnUnknownMemberAddsADefaultEntry) {
    GuildRoster roster;
    roster.AddPlayer(1, Member(u"fern", false));
    roster.SetOnlineStatus(40, true, ZatZoneID(1100, 2, 77));
    const GuildRosterEntry& added = roster.Members().at(40);
    EXPECT_EQ(added.m_playerName, u"");
    EXPECT_EQ(added.m_rank, 0);
    EXPECT_TRUE(added.m_online);
    EXPECT_EQ(added.m_zoneId, ZatZoneID(1100, 2, 77));
    ASSERT_EQ(roster.List().size(), 2u);
    EXPECT_TRUE(roster.List().front().m_online);
}

TEST(ComponentKeyOrders, SkillKeyFlagThenSignedNumber) {
    const SkillKey keys[] = {{false, 5}, {false, 7}, {true, -3}, {true, 2}};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_EQ(keys[i] < keys[j], i < j) << i << " " << j;
    }
    SkillKeyMap map;
    map[{true, 2}] = 1.5f;
    EXPECT_FALSE(map.emplace(SkillKey{true, 2}, 9.0f).second);
    EXPECT_EQ(map[(SkillKey{true, 2})], 1.5f);
}

TEST(ComponentKeyOrders, GuidKeysDifferingInTheLastByte) {
    const std::uint8_t low[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint8_t high[8] = {1, 2, 3, 4, 5, 6, 7, 0x90};
    std::map<GUID, int> events;
    EXPECT_TRUE(events.emplace(GUID(9, 9, 9, high), 2).second);
    EXPECT_TRUE(events.emplace(GUID(9, 9, 9, low), 1).second);
    EXPECT_FALSE(events.emplace(GUID(9, 9, 9, low), 3).second);
    EXPECT_EQ(events.begin()->second, 1);
}

TEST(ComponentKeyOrders, TaskHeaderMissionsBySignedSortValue) {
    std::vector<TaskHeaderMission> missions = {{5, 100}, {-2, 101}, {0, 102}};
    SortTaskHeaderMissions(missions);
    EXPECT_EQ(missions[0].m_missionId, 101);
    EXPECT_EQ(missions[1].m_missionId, 102);
    EXPECT_EQ(missions[2].m_missionId, 100);
}

TEST(ComponentKeyOrders, MessageNamesSortedAndUnique) {
    EXPECT_EQ(SortedUniqueMessageNames("Die:Play:Die::PlayEmote:\xC3\x80x:Z"),
              (std::vector<std::string>{"Die", "Play", "PlayEmote", "Z", "\xC3\x80x"}));
    EXPECT_TRUE(SortedUniqueMessageNames("").empty());
}

TEST(ComponentRecordLayouts, Defaults) {
    const ProximityEntry proximity;
    EXPECT_EQ(proximity.m_last, -1);
    const InventoryFilterEntry filter;
    EXPECT_TRUE(filter.m_flag);
    EXPECT_TRUE(filter.m_items.empty());
    const BuffRecord buff;
    for (bool flag : buff.m_flags) EXPECT_FALSE(flag);
    OutstandingSkill skill;
    EXPECT_TRUE(skill.AddBehavior(4, 10));
    EXPECT_FALSE(skill.AddBehavior(4, 11));
    EXPECT_EQ(skill.m_behaviors.at(4), 10u);
}
