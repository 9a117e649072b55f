#include "objects/support/progress_record_loaders.h"

#include <gtest/gtest.h>

#include "objects/support/support_database_testutil.h"

TEST(ProgressRecordLoaders, SmashableChainFromItsIndexAndLevelRows) {
    SupportDatabase world;
    FakeDBTable& index =
        world.Database().AddTable("SmashableChainIndex", {"id", "continuous", "targetGroup"});
    DBRow& head = index.AddRow(3);
    FakeDBTable::SetInteger(head, "id", 3);
    FakeDBTable::SetText(head, "targetGroup", "7");
    FakeDBTable& levels =
        world.Database().AddTable("SmashableChain", {"chainIndex", "chainLevel", "currencyLevel"});
    const std::int32_t rows[][3] = {{3, 1, 10}, {3, 9, 11}, {4, 2, 12}, {3, 3, 13}};
    for (const auto& values : rows) {
        DBRow& row = levels.AddRow(values[0]);
        FakeDBTable::SetInteger(row, "chainIndex", values[0]);
        FakeDBTable::SetInteger(row, "chainLevel", values[1]);
        FakeDBTable::SetInteger(row, "currencyLevel", values[2]);
    }

    SmashableChainEntry chain;
    ASSERT_TRUE(LoadSmashableChain(3, chain));
    EXPECT_EQ(chain.m_chainIndex, 3);
    EXPECT_FALSE(chain.m_continuous);
    EXPECT_EQ(chain.m_levels[0].m_currencyLevel, 10);
    EXPECT_EQ(chain.m_levels[1].m_currencyLevel, 0);
    EXPECT_EQ(chain.m_levels[2].m_currencyLevel, 13);
    EXPECT_EQ(chain.m_levels[2].m_smashCount, 1);

    SmashableChainEntry missing;
    missing.m_chainIndex = 77;
    EXPECT_FALSE(LoadSmashableChain(8, missing));
    EXPECT_EQ(missing.m_chainIndex, 77);
}

TEST(ProgressRecordLoaders, TamingBuildPuzzlesOfOnePet) {
    SupportDatabase world;
    FakeDBTable& table = world.Database().AddTable("TamingBuildPuzzles", {"id", "NPCKot", "NumValidPieces"});
    for (std::int32_t pet : {3050, 4000, 3050}) {
        DBRow& row = table.AddRow(pet);
        FakeDBTable::SetInteger(row, "NPCKot", pet);
        FakeDBTable::SetInteger(row, "NumValidPieces", pet / 1000);
    }
    std::vector<TamingBuildPuzzleRecord> puzzles;
    EXPECT_EQ(LoadTamingBuildPuzzles(3050, puzzles), 2u);
    ASSERT_EQ(puzzles.size(), 2u);
    EXPECT_EQ(puzzles[1].m_validPieces, 3);
    EXPECT_EQ(puzzles[1].m_totalPieces, 2);
    EXPECT_EQ(LoadTamingBuildPuzzles(1, puzzles), 0u);
}
