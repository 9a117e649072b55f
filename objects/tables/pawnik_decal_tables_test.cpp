// The character-creation tables: colour records by type and character set,
// decal id lists, choice lists and leg paths.
#include "objects/tables/pawnik_decal_tables.h"

#include <gtest/gtest.h>

#include "objects/tables/table_rig_testutil.h"

namespace {

using Ids = std::vector<std::uint32_t>;

void AddColor(FakeDBTable& table, std::int32_t types, std::int32_t characters, std::int32_t id) {
    DBRow& row = table.AddRow(id);
    FakeDBTable::SetInteger(row, "validTypes", types);
    FakeDBTable::SetInteger(row, "validCharacters", characters);
    FakeDBTable::SetInteger(row, "id", id);
    FakeDBTable::SetInteger(row, "orvopaletteid", id + 100);
    FakeDBTable::SetFloat(row, "red", 0.5f);
    FakeDBTable::SetFloat(row, "green", 0.25f);
    FakeDBTable::SetFloat(row, "blue", 1.0f);
}

void AddDecal(FakeDBTable& table, std::int32_t id, bool valid, bool male, bool female) {
    DBRow& row = table.AddRow(id);
    FakeDBTable::SetInteger(row, "ID", id);
    TableRig::SetBool(row, "CharacterCreateValid", valid);
    TableRig::SetBool(row, "male", male);
    TableRig::SetBool(row, "female", female);
}

std::vector<std::string> DecalColumns() { return {"ID", "CharacterCreateValid", "male", "female"}; }

TEST(PawnikDecalTables, ColourRowsLandByTypeAndCharacterSet) {
    TableRig rig;
    FakeDBTable& colors = rig.AddTable(
        "BrickColors", {"id", "validTypes", "validCharacters", "orvopaletteid", "red", "green", "blue"});
    AddColor(colors, 9, 1, 21);   // types 1 and 3, both sets
    AddColor(colors, 1, 1, 22);   // no type
    AddColor(colors, 15, 1, 23);  // no type
    AddColor(colors, 8, 2, 24);   // types 1 and 2, set A
    AddColor(colors, 4, 3, 25);   // type 3, set B
    AddColor(colors, 13, 0, 26);  // no set
    AddColor(colors, 2, 4, 27);   // invalid: ends the load
    AddColor(colors, 2, 1, 28);
    const PawnikDecalTables tables;

    EXPECT_EQ(tables.GetColorRecord(8).ids, (Ids{21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(tables.GetColorRecord(8).paletteIds, (Ids{121, 122, 123, 124, 125, 126}));
    EXPECT_EQ(tables.GetColorRecord(1).ids, (Ids{21, 24}));
    EXPECT_EQ(tables.GetColorRecord(2).ids, (Ids{24}));
    EXPECT_EQ(tables.GetColorRecord(3).ids, (Ids{21}));
    EXPECT_EQ(tables.GetColorRecord(5).ids, (Ids{21}));
    EXPECT_TRUE(tables.GetColorRecord(6).ids.empty());
    EXPECT_EQ(tables.GetColorRecord(7).ids, (Ids{21, 25}));
    for (const std::uint32_t empty : {0u, 4u, 9u, 10u, 11u, 12u, 1000u}) {
        EXPECT_TRUE(tables.GetColorRecord(empty).ids.empty()) << empty;
    }
    const NiPoint3& color = tables.GetColorRecord(1).colors.at(0);
    EXPECT_FLOAT_EQ(color.x, 0.5f);
    EXPECT_FLOAT_EQ(color.y, 0.25f);
    EXPECT_FLOAT_EQ(color.z, 1.0f);
    EXPECT_FLOAT_EQ(tables.m_defaultColor.x, 1.0f);

    // Colour choice groups: 1 from record 5, 3 from 7, 4 from 6, in all three lists.
    for (std::uint32_t list = 0; list < 3; ++list) {
        EXPECT_EQ(tables.GetChoiceList(1, list), (Ids{21}));
        EXPECT_EQ(tables.GetChoiceList(3, list), (Ids{21, 25}));
        EXPECT_TRUE(tables.GetChoiceList(4, list).empty());
    }
    EXPECT_EQ(tables.GetChoiceList(2, 0), (Ids{1, 6, 8}));
    EXPECT_EQ(tables.GetChoiceList(2, 1), (Ids{1, 3, 5, 6, 8, 9, 10}));
    EXPECT_EQ(tables.GetChoiceList(2, 2), (Ids{0, 1, 2, 4, 6, 7, 8}));
    EXPECT_TRUE(tables.GetChoiceList(8, 0).empty());
    EXPECT_TRUE(tables.GetChoiceList(0, 3).empty());
}

TEST(PawnikDecalTables, RowsWithoutIdsOrOutOfRangeTypesStopTheColourLoad) {
    for (const std::int32_t types : {0, 16, -3}) {
        TableRig rig;
        FakeDBTable& colors =
            rig.AddTable("BrickColors", {"id", "validTypes", "validCharacters", "orvopaletteid"});
        AddColor(colors, 2, 1, 30);
        AddColor(colors, types, 1, 31);
        AddColor(colors, 2, 1, 32);
        const PawnikDecalTables tables;
        EXPECT_EQ(tables.GetColorRecord(8).ids, (Ids{30})) << types;
    }
    TableRig rig;
    FakeDBTable& colors =
        rig.AddTable("BrickColors", {"id", "validTypes", "validCharacters", "orvopaletteid"});
    AddColor(colors, 2, 1, 30);
    FakeDBTable::SetText(*colors.m_rows.back(), "orvopaletteid", "7");  // another type: stays -1
    const PawnikDecalTables tables;
    EXPECT_TRUE(tables.GetColorRecord(8).ids.empty());
}

TEST(PawnikDecalTables, DecalListsAndChoices) {
    TableRig rig;
    FakeDBTable& torsos = rig.AddTable("PawnikDecals_Torsos", DecalColumns());
    AddDecal(torsos, 40, true, true, true);
    AddDecal(torsos, 41, false, true, true);   // not offered: not in the id list
    AddDecal(torsos, 42, true, false, false);  // valid but in no choice list
    AddDecal(torsos, 43, true, true, false);
    AddDecal(torsos, 44, true, false, true);
    FakeDBTable& eyes = rig.AddTable("PawnikDecals_Eyes", DecalColumns());
    AddDecal(eyes, 50, true, true, true);
    AddDecal(eyes, 51, true, true, true);
    FakeDBTable& mouths = rig.AddTable("PawnikDecals_Mouths", DecalColumns());
    AddDecal(mouths, 60, true, true, true);
    // A valid row whose ID is another type: not in the id list, entered as position 0.
    AddDecal(mouths, 61, true, false, true);
    FakeDBTable::SetText(*mouths.m_rows.back(), "ID", "61");
    const PawnikDecalTables tables;

    EXPECT_EQ(tables.m_torsoIds, (Ids{40, 42, 43, 44}));
    EXPECT_EQ(tables.m_torsoCounts.read, 5u);
    EXPECT_EQ(tables.m_torsoCounts.valid, 4u);
    EXPECT_EQ(tables.m_eyeIds, (Ids{50, 51}));
    EXPECT_EQ(tables.m_mouthIds, (Ids{60}));
    EXPECT_EQ(tables.m_eyebrowCounts.read, 0u);
    EXPECT_EQ(tables.GetChoiceList(0, 0), (Ids{0}));
    EXPECT_EQ(tables.GetChoiceList(0, 2), (Ids{2}));
    EXPECT_EQ(tables.GetChoiceList(0, 1), (Ids{3}));
    EXPECT_EQ(tables.GetChoiceList(6, 0), (Ids{0, 1}));
    EXPECT_EQ(tables.GetChoiceList(7, 0), (Ids{0}));
    EXPECT_EQ(tables.GetChoiceList(7, 1), (Ids{0}));
    EXPECT_TRUE(tables.GetChoiceList(5, 0).empty());

    EXPECT_EQ(tables.IndexOfDecalId(44, 0), 3u);
    EXPECT_EQ(tables.IndexOfDecalId(51, 2), 1u);
    EXPECT_EQ(tables.IndexOfDecalId(999, 0), 0u);
    EXPECT_EQ(tables.IndexOfDecalId(44, 4), 0u);
    EXPECT_EQ(tables.IndexOfDecalId(44, 0xFFFFFFFFu), 0u);
}

TEST(PawnikDecalTables, LegPaths) {
    TableRig rig;
    FakeDBTable& legs = rig.AddTable("PawnikDecals_Legs", {"ID", "High_path"});
    DBRow& leg = legs.AddRow(70);
    FakeDBTable::SetInteger(leg, "ID", 70);
    FakeDBTable::SetText(leg, "High_path", "textures/legs/a.dds");
    DBRow& empty = legs.AddRow(71);
    FakeDBTable::SetInteger(empty, "ID", 71);
    FakeDBTable::SetText(empty, "High_path", "");
    const PawnikDecalTables tables;
    EXPECT_EQ(tables.GetLegPath(70), u"textures/legs/a.dds");
    EXPECT_EQ(tables.GetLegPath(71), u"");
    EXPECT_EQ(tables.m_legPaths.count(71), 0u);
    EXPECT_EQ(tables.GetLegPath(72), u"");
}

TEST(PawnikDecalTables, NoDatabaseLeavesEverythingEmpty) {
    const PawnikDecalTables tables;
    EXPECT_TRUE(tables.GetColorRecord(8).ids.empty());
    EXPECT_TRUE(tables.m_torsoIds.empty());
    EXPECT_EQ(tables.GetChoiceList(2, 0), (Ids{1, 6, 8}));
}

}  // namespace
