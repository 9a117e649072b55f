#include "objects/tables/pawnik_decal_tables.h"

#include <algorithm>

#include "objects/tables/table_rows.h"

namespace pawnik_decal_tables_detail {

// The colour types (bits 1..3) of each "validTypes" code 0..15; codes 1 and
// 15 give none.
constexpr std::array<std::uint8_t, 16> kColorTypesOfCode = {
    0,                                  // 0 (not valid)
    0,                                  // 1
    1u << 1,                            // 2
    1u << 2,                            // 3
    1u << 3,                            // 4
    1u << 1,                            // 5
    1u << 2,                            // 6
    1u << 3,                            // 7
    (1u << 1) | (1u << 2),              // 8
    (1u << 1) | (1u << 3),              // 9
    (1u << 2) | (1u << 3),              // 10
    (1u << 1) | (1u << 2),              // 11
    (1u << 1) | (1u << 3),              // 12
    (1u << 1) | (1u << 2) | (1u << 3),  // 13
    (1u << 1) | (1u << 2) | (1u << 3),  // 14
    0,                                  // 15
};

// Group 2 of the choice lists: fixed values for both sexes, female, male.
const std::array<std::vector<std::uint32_t>, 3> kFixedChoices = {
    std::vector<std::uint32_t>{1, 6, 8},
    std::vector<std::uint32_t>{1, 3, 5, 6, 8, 9, 10},
    std::vector<std::uint32_t>{0, 1, 2, 4, 6, 7, 8},
};

void AppendColor(ColorRecord& record, std::uint32_t id, std::uint32_t paletteId, const NiPoint3& color) {
    record.ids.push_back(id);
    record.paletteIds.push_back(paletteId);
    record.colors.push_back(color);
}

}  // namespace pawnik_decal_tables_detail

PawnikDecalTables* PawnikDecalTables::Get() {
    static PawnikDecalTables* tables = new PawnikDecalTables();
    return tables;
}

PawnikDecalTables::PawnikDecalTables() {
    LoadBrickColors();
    LoadDecalIds("PawnikDecals_Eyes", m_eyeCounts, m_eyeIds);
    LoadDecalIds("PawnikDecals_Eyebrows", m_eyebrowCounts, m_eyebrowIds);
    LoadDecalIds("PawnikDecals_Mouths", m_mouthCounts, m_mouthIds);
    LoadDecalIds("PawnikDecals_Torsos", m_torsoCounts, m_torsoIds);
    LoadLegPaths();
    m_decalIdsByKind = {&m_torsoIds, &m_eyebrowIds, &m_eyeIds, &m_mouthIds};
    BuildChoiceLists();
}

std::uint32_t PawnikDecalTables::IndexOfDecalId(std::uint32_t id, std::uint32_t kind) const {
    if (kind >= kDecalKindCount || m_decalIdsByKind[kind] == nullptr) return 0;
    const std::vector<std::uint32_t>& ids = *m_decalIdsByKind[kind];
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? 0 : static_cast<std::uint32_t>(found - ids.begin());
}

std::u16string PawnikDecalTables::GetLegPath(std::uint32_t id) const {
    const auto found = m_legPaths.find(id);
    return found == m_legPaths.end() ? std::u16string() : found->second;
}

const ColorRecord& PawnikDecalTables::GetColorRecord(std::uint32_t index) const {
    static const ColorRecord empty;
    return index < kColorRecordCount ? m_colorRecords[index] : empty;
}

const std::vector<std::uint32_t>& PawnikDecalTables::GetChoiceList(std::uint32_t group,
                                                                   std::uint32_t list) const {
    static const std::vector<std::uint32_t> empty;
    if (group >= kChoiceGroupCount || list >= kChoiceListCount) return empty;
    return m_choiceLists[group][list];
}

bool PawnikDecalTables::LoadBrickColors() {
    using pawnik_decal_tables_detail::AppendColor;
    const FdbQueryResult rows = QueryTableRows("BrickColors");
    for (const FdbRowView row : rows) {
        std::int32_t validTypes = 0;
        std::int32_t validCharacters = 0;
        std::int32_t id = -1;
        std::int32_t paletteId = -1;
        NiPoint3 color(0.0f, 0.0f, 0.0f);
        row.Read("validTypes", validTypes);
        row.Read("validCharacters", validCharacters);
        row.Read("id", id);
        row.Read("orvopaletteid", paletteId);
        row.Read("red", color.x);
        row.Read("green", color.y);
        row.Read("blue", color.z);
        if (validTypes < 1 || validTypes > 15 || validCharacters >= 4 || id == -1 || paletteId == -1)
            return false;

        const auto colorId = static_cast<std::uint32_t>(id);
        const auto palette = static_cast<std::uint32_t>(paletteId);
        AppendColor(m_colorRecords[8], colorId, palette, color);
        const std::uint8_t types =
            pawnik_decal_tables_detail::kColorTypesOfCode[static_cast<std::size_t>(validTypes)];
        for (std::uint32_t type = 1; type <= 3; ++type) {
            if ((types & (1u << type)) == 0) continue;
            if (validCharacters == 1 || validCharacters == 2)
                AppendColor(m_colorRecords[type], colorId, palette, color);
            if (validCharacters == 1 || validCharacters == 3)
                AppendColor(m_colorRecords[type + 4], colorId, palette, color);
        }
    }
    return true;
}

bool PawnikDecalTables::LoadDecalIds(const char* table, DecalCounts& counts,
                                     std::vector<std::uint32_t>& ids) {
    DecalCounts seen;
    for (const FdbRowView row : QueryTableRows(table)) {
        ++seen.read;
        bool valid = false;
        row.Read("CharacterCreateValid", valid);
        if (!valid) continue;
        std::int32_t id = -1;
        row.Read("ID", id);
        if (id == -1) continue;
        ids.push_back(static_cast<std::uint32_t>(id));
        ++seen.valid;
    }
    counts = seen;
    return seen.read > 0 && seen.valid > 0;
}

void PawnikDecalTables::LoadLegPaths() {
    for (const FdbRowView row : QueryTableRows("PawnikDecals_Legs")) {
        std::int32_t id = -1;
        row.Read("ID", id);
        if (id == -1) continue;
        std::u16string path;
        row.Read("High_path", path);
        if (!path.empty()) m_legPaths[static_cast<std::uint32_t>(id)] = path;
    }
}

void PawnikDecalTables::AppendColorIds(std::uint32_t record, std::uint32_t group) {
    for (std::vector<std::uint32_t>& list : m_choiceLists[group]) {
        list.insert(list.end(), m_colorRecords[record].ids.begin(), m_colorRecords[record].ids.end());
    }
}

void PawnikDecalTables::BuildChoiceLists() {
    LoadDecalChoices("PawnikDecals_Torsos", 0, 0);
    AppendColorIds(5, 1);
    for (std::uint32_t list = 0; list < kChoiceListCount; ++list) {
        const std::vector<std::uint32_t>& fixed = pawnik_decal_tables_detail::kFixedChoices[list];
        m_choiceLists[2][list].insert(m_choiceLists[2][list].end(), fixed.begin(), fixed.end());
    }
    AppendColorIds(7, 3);
    AppendColorIds(6, 4);
    LoadDecalChoices("PawnikDecals_Eyebrows", 5, 1);
    LoadDecalChoices("PawnikDecals_Eyes", 6, 2);
    LoadDecalChoices("PawnikDecals_Mouths", 7, 3);
}

void PawnikDecalTables::LoadDecalChoices(const char* table, std::uint32_t group, std::uint32_t kind) {
    if (group >= kChoiceGroupCount) return;
    for (const FdbRowView row : QueryTableRows(table)) {
        bool valid = false;
        row.Read("CharacterCreateValid", valid);
        if (!valid) continue;
        bool male = false;
        bool female = false;
        std::int32_t id = -1;
        row.Read("male", male);
        row.Read("female", female);
        row.Read("ID", id);
        const std::uint32_t position = IndexOfDecalId(static_cast<std::uint32_t>(id), kind);
        if (male && female) {
            m_choiceLists[group][0].push_back(position);
        } else if (male) {
            m_choiceLists[group][2].push_back(position);
        } else if (female) {
            m_choiceLists[group][1].push_back(position);
        }
    }
}
