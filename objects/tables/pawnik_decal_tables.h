#pragma once
// The colours and decals a new character may choose and the paths of the leg
// decals, read once from the client database ("BrickColors" and the
// "PawnikDecals_*" tables) for the character-creation screens and the avatar
// figure.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/main/ni_point3.h"

// One colour group: parallel lists of the colours' ids, palette ids and colours.
struct ColorRecord {
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> paletteIds;
    std::vector<NiPoint3> colors;
};

// Rows read and rows valid of a decal table.
struct DecalCounts {
    std::uint32_t read = 0;
    std::uint32_t valid = 0;
};

class PawnikDecalTables {
public:
    static constexpr std::uint32_t kColorRecordCount = 12;
    static constexpr std::uint32_t kDecalKindCount = 4;  // 0 torsos, 1 eyebrows, 2 eyes, 3 mouths
    static constexpr std::uint32_t kChoiceGroupCount = 8;
    static constexpr std::uint32_t kChoiceListCount = 3;  // 0 both sexes, 1 female only, 2 male only

    // The process-wide tables, loaded on the first call (the client database
    // must be loaded by then) and kept until exit.
    static PawnikDecalTables* Get();

    // Loads every table now (the process uses Get; tests make their own).
    PawnikDecalTables();
    PawnikDecalTables(const PawnikDecalTables&) = delete;
    PawnikDecalTables& operator=(const PawnikDecalTables&) = delete;

    // The position of the id in the id list of the decal kind; 0 when it is
    // not there (as for the first position) and for a kind above 3.
    std::uint32_t IndexOfDecalId(std::uint32_t id, std::uint32_t kind) const;
    // The "High_path" of the leg decal; empty when it has none.
    std::u16string GetLegPath(std::uint32_t id) const;
    // Colour record 0..11, or an empty record for any other number.
    const ColorRecord& GetColorRecord(std::uint32_t index) const;
    // List 0..2 of choice group 0..7, or an empty list for other numbers.
    const std::vector<std::uint32_t>& GetChoiceList(std::uint32_t group, std::uint32_t list) const;

    // Index t (1..3): colours of type t for character set A; t + 4: for set B;
    // 8: every colour row; 0, 4, 9, 10, 11 stay empty.
    std::array<ColorRecord, kColorRecordCount> m_colorRecords;
    NiPoint3 m_defaultColor{1.0f, 1.0f, 1.0f};
    DecalCounts m_torsoCounts;
    std::vector<std::uint32_t> m_torsoIds;
    DecalCounts m_eyeCounts;
    std::vector<std::uint32_t> m_eyeIds;
    DecalCounts m_eyebrowCounts;
    std::vector<std::uint32_t> m_eyebrowIds;
    DecalCounts m_mouthCounts;
    std::vector<std::uint32_t> m_mouthIds;
    std::map<std::uint32_t, std::u16string> m_legPaths;
    std::array<const std::vector<std::uint32_t>*, kDecalKindCount> m_decalIdsByKind{};
    // Per group: the decal positions or colour ids offered to both sexes,
    // to female and to male characters only.
    std::array<std::array<std::vector<std::uint32_t>, kChoiceListCount>, kChoiceGroupCount> m_choiceLists;

private:
    // False when a row is invalid: that row and the ones after it are not read.
    bool LoadBrickColors();
    static bool LoadDecalIds(const char* table, DecalCounts& counts, std::vector<std::uint32_t>& ids);
    void LoadLegPaths();
    void BuildChoiceLists();
    void LoadDecalChoices(const char* table, std::uint32_t group, std::uint32_t kind);
    void AppendColorIds(std::uint32_t record, std::uint32_t group);
};
