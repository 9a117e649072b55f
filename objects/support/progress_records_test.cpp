#include "objects/support/progress_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/log/log_capture_testutil.h"

namespace {

FdbRowView ViewOf(const FakeDBTable& table, const DBRow& row) { return FdbRowView{&table, &row}; }

}  // namespace

TEST(CraftingRecipe, CraftTypeByFirstCharacter) {
    const struct {
        const char* text;
        std::uint32_t type;
    } kCases[] = {{"W", 0}, {"Weapon", 0}, {"A", 1}, {"C", 2}, {"E", 3}, {"X", 3}, {"", 3}, {"w", 3}};
    for (const auto& c : kCases) EXPECT_EQ(CraftTypeFromText(c.text), c.type) << c.text;
}

TEST(CraftingRecipe, ReadsItsRowAndKeepsDefaultsForWrongTypes) {
    FakeDBTable table("CraftingComponent", {"id", "ITEM_3_KOT", "ITEM_5_COUNT", "Crafting_Description",
                                            "Craft_Type", "Skill_Required"});
    DBRow& row = table.AddRow(4);
    FakeDBTable::SetInteger(row, "id", 4);
    FakeDBTable::SetInteger(row, "ITEM_3_KOT", 1727);
    FakeDBTable::SetInteger(row, "ITEM_5_COUNT", 6);
    FakeDBTable::SetText(row, "Crafting_Description", "Sword");
    FakeDBTable::SetText(row, "Craft_Type", "X");
    FakeDBTable::SetFloat(row, "Skill_Required", 2.0f);  // wrong type

    CraftingRecipe recipe;
    recipe.ReadRow(ViewOf(table, row));
    EXPECT_EQ(recipe.m_id, 4);
    EXPECT_EQ(recipe.m_itemTemplates[2], 1727);
    EXPECT_EQ(recipe.m_itemCounts[4], 6);
    EXPECT_EQ(recipe.m_description, u"Sword");
    EXPECT_EQ(recipe.m_craftType, 3u);
    EXPECT_EQ(recipe.m_skillRequired, 0);

    recipe.Clear();
    EXPECT_EQ(recipe.m_id, 0);
    EXPECT_EQ(recipe.m_craftType, 0u);
    EXPECT_TRUE(recipe.m_description.empty());
}

TEST(SmashableChainEntry, LevelsFromTheRowsOfTheChain) {
    FakeDBTable index("SmashableChainIndex", {"id", "continuous", "targetGroup"});
    DBRow& head = index.AddRow(12);
    FakeDBTable::SetInteger(head, "id", 12);
    FakeDBTable::SetInteger(head, "continuous", 1);
    FakeDBTable::SetText(head, "targetGroup", "4,17,9");
    SmashableChainEntry chain;
    chain.ReadIndexRow(ViewOf(index, head));
    EXPECT_TRUE(chain.m_continuous);
    EXPECT_EQ(chain.m_chainIndex, 12);
    EXPECT_EQ(chain.m_targetGroups, (std::vector<std::int32_t>{4, 17, 9}));

    FakeDBTable levels("SmashableChain",
                       {"chainIndex", "chainLevel", "lootMatrixID", "smashCount", "timeLimit"});
    DBRow& second = levels.AddRow(12);
    FakeDBTable::SetInteger(second, "chainIndex", 12);
    FakeDBTable::SetInteger(second, "chainLevel", 2);
    FakeDBTable::SetInteger(second, "lootMatrixID", 55);
    DBRow& fourth = levels.AddRow(12);
    FakeDBTable::SetInteger(fourth, "chainIndex", 12);
    FakeDBTable::SetInteger(fourth, "chainLevel", 4);
    FakeDBTable::SetInteger(fourth, "smashCount", 3);
    FakeDBTable::SetInteger(fourth, "timeLimit", 20);
    DBRow& other = levels.AddRow(13);
    FakeDBTable::SetInteger(other, "chainIndex", 13);
    FakeDBTable::SetInteger(other, "chainLevel", 1);

    EXPECT_TRUE(chain.ReadLevelRow(ViewOf(levels, second)));
    EXPECT_TRUE(chain.ReadLevelRow(ViewOf(levels, fourth)));
    EXPECT_FALSE(chain.ReadLevelRow(ViewOf(levels, other)));
    EXPECT_EQ(chain.m_levels[1].m_lootMatrix, 55);
    EXPECT_EQ(chain.m_levels[1].m_smashCount, 1);  // absent: 1
    EXPECT_EQ(chain.m_levels[1].m_timeLimit, 0);
    EXPECT_EQ(chain.m_levels[3].m_smashCount, 3);
    EXPECT_EQ(chain.m_levels[3].m_timeLimit, 20);
    EXPECT_EQ(chain.m_levels[0].m_smashCount, 0);  // no row: zeroed
}

TEST(SmashableChainEntry, LevelOutsideOneToFourIsSkipped) {
    LoggerCapture log;
    FakeDBTable levels("SmashableChain", {"chainIndex", "chainLevel", "lootMatrixID"});
    SmashableChainEntry chain;
    for (std::int32_t level : {0, 5, -1, 1000}) {
        DBRow& row = levels.AddRow(0);
        FakeDBTable::SetInteger(row, "chainIndex", 0);
        FakeDBTable::SetInteger(row, "chainLevel", level);
        FakeDBTable::SetInteger(row, "lootMatrixID", 99);
        EXPECT_FALSE(chain.ReadLevelRow(ViewOf(levels, row))) << level;
    }
    for (const SmashableChainLevel& level : chain.m_levels) EXPECT_EQ(level.m_lootMatrix, 0);
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(TamingBuildPuzzleRecord, DefaultsAndRow) {
    const TamingBuildPuzzleRecord defaults;
    EXPECT_EQ(defaults.m_puzzleTemplate, -1);
    EXPECT_EQ(defaults.m_petTemplate, -1);
    EXPECT_EQ(defaults.m_timeLimit, 30);
    EXPECT_EQ(defaults.m_validPieces, 2);
    EXPECT_EQ(defaults.m_totalPieces, 2);
    EXPECT_EQ(defaults.m_imaginationCost, 1);

    FakeDBTable table("TamingBuildPuzzles", {"NPCKot", "FullModelKBX", "Timelimit"});
    DBRow& row = table.AddRow(1);
    FakeDBTable::SetInteger(row, "NPCKot", 3050);
    FakeDBTable::SetText(row, "FullModelKBX", "pets\\full.kbx");
    FakeDBTable::SetText(row, "Timelimit", "45");  // wrong type
    TamingBuildPuzzleRecord record;
    record.ReadRow(ViewOf(table, row));
    EXPECT_EQ(record.m_petTemplate, 3050);
    EXPECT_EQ(record.m_fullModel, u"pets\\full.kbx");
    EXPECT_EQ(record.m_timeLimit, 30);
}

TEST(MultiZoneDestination, EmptyAndZeroPiecesGiveNoDestination) {
    EXPECT_EQ(ParseMultiZoneIds(u"1100;;0;1200;abc"), (std::vector<std::int32_t>{1100, 1200}));
    EXPECT_TRUE(ParseMultiZoneIds(u"").empty());
}

TEST(PropertyListEntry, DaysOld) {
    EXPECT_EQ(PropertyDaysOld(86400 * 100 + 5, 0), -1);
    EXPECT_EQ(PropertyDaysOld(86400 * 100 + 5, 86400 * 90 + 86399), 10);
    EXPECT_EQ(PropertyDaysOld(86400 * 100, 86400 * 100 + 10), 0);
}

TEST(AchievementListEntry, PrerequisiteOnlyAsASingleNumber) {
    LoggerCapture log;
    EXPECT_EQ(ReadAchievementPrerequisite("512", true), 512);
    EXPECT_TRUE(log.Lines().empty());
    for (const char* text : {"1,2", "3|4", "(5)", "6:7"}) {
        EXPECT_EQ(ReadAchievementPrerequisite(text, false), 0) << text;
    }
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ReadAchievementPrerequisite("1|2", true), 0);
    EXPECT_TRUE(log.Contains("Achievement string error - prereqMissionID field should be a single number"));
}

TEST(AchievementListEntry, SortKeepsEveryEntry) {
    std::vector<AchievementListEntry> entries(4);
    const std::int32_t orders[] = {3, -1, 3, 0};
    for (int i = 0; i < 4; ++i) {
        entries[i].m_missionId = 100 + i;
        entries[i].m_sortOrder = orders[i];
        entries[i].m_name = u"m";
    }
    SortAchievementEntries(entries);
    EXPECT_EQ(entries[0].m_missionId, 101);
    EXPECT_EQ(entries[1].m_missionId, 103);
    EXPECT_EQ(entries[2].m_sortOrder, 3);
    EXPECT_EQ(entries[3].m_sortOrder, 3);
    EXPECT_EQ(entries[2].m_missionId + entries[3].m_missionId, 100 + 102);
    const AchievementListEntry defaults;
    EXPECT_EQ(defaults.m_missionId, 0);
    EXPECT_FALSE(defaults.m_locked);
}
