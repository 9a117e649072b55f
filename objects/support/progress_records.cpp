#include "objects/support/progress_records.h"

#include <algorithm>
#include <list>

#include "client/core/db/db_result.h"
#include "client/core/log/logger.h"
#include "client/core/util/scan_decimal.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"

std::int32_t ReadAchievementPrerequisite(std::string_view text, bool isAchievement) {
    if (text.find_first_of(",|():") != std::string_view::npos) {
        if (isAchievement) {
            Logger::Get()->Log(3,
                               u"Achievement string error - prereqMissionID field should be a single number "
                               u"for achievements");
        }
        return 0;
    }
    return DecimalToInt32(std::string(text).c_str());
}

void SortAchievementEntries(std::vector<AchievementListEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const AchievementListEntry& a, const AchievementListEntry& b) {
                  return a.m_sortOrder < b.m_sortOrder;
              });
}

CraftType CraftTypeFromText(std::string_view text) {
    const char first = text.empty() ? '\0' : text.front();
    switch (first) {
        case 'W':
            return CRAFT_W;
        case 'A':
            return CRAFT_A;
        case 'C':
            return CRAFT_C;
        default:
            return CRAFT_E;
    }
}

void CraftingRecipe::Clear() { *this = CraftingRecipe(); }

void CraftingRecipe::ReadRow(const FdbRowView& row) {
    row.Read("id", m_id);
    row.Read("ObjectIDReference", m_objectReference);
    for (int i = 0; i < 5; ++i) {
        const std::string number = std::to_string(i + 1);
        row.Read(("ITEM_" + number + "_KOT").c_str(), m_itemTemplates[i]);
        row.Read(("ITEM_" + number + "_COUNT").c_str(), m_itemCounts[i]);
    }
    row.Read("Crafting_Time", m_craftingTime);
    row.Read("Skill_Required", m_skillRequired);
    row.Read("Faction_Required", m_factionRequired);
    row.Read("Crafting_Description", m_description);
    row.Read("amount_made_from_craft", m_amountMade);
    row.Read("sub_category", m_subCategory);
    // Only a text column sets the type; an empty text is "any other".
    DBField craftType;
    if (row.m_table != nullptr && row.m_row != nullptr &&
        row.m_table->FindColumn("Craft_Type", row.m_row, craftType) && DBField::IsText(craftType.type)) {
        m_craftType = CraftTypeFromText(craftType.text != nullptr ? craftType.text : "");
    }
}

void SmashableChainEntry::ReadIndexRow(const FdbRowView& row) {
    std::int32_t continuous = 0;
    row.Read("continuous", continuous);
    bool continuousFlag = false;
    row.Read("continuous", continuousFlag);
    m_continuous = continuous != 0 || continuousFlag;
    row.Read("id", m_chainIndex);
    std::string groups;
    row.Read("targetGroup", groups);
    std::list<std::string> parts;
    SplitString(parts, groups, ",", false);
    m_targetGroups.clear();
    for (const std::string& part : parts) m_targetGroups.push_back(DecimalToInt32(part.c_str()));
}

bool SmashableChainEntry::ReadLevelRow(const FdbRowView& row) {
    std::int32_t chain = -1;
    row.Read("chainIndex", chain);
    if (chain != m_chainIndex) return false;
    std::int32_t level = 0;
    row.Read("chainLevel", level);
    if (level < 1 || level > kLevelCount) {
        Logger::Get()->Log(3, u"SmashableChain %d: chainLevel %d is outside 1 to 4, row skipped", chain,
                           level);
        return false;
    }
    SmashableChainLevel values;
    values.m_smashCount = 1;
    row.Read("lootMatrixID", values.m_lootMatrix);
    row.Read("rarityTableIndex", values.m_rarityTable);
    row.Read("currencyIndex", values.m_currencyIndex);
    row.Read("currencyLevel", values.m_currencyLevel);
    row.Read("smashCount", values.m_smashCount);
    row.Read("timeLimit", values.m_timeLimit);
    m_levels[level - 1] = values;
    return true;
}

void TamingBuildPuzzleRecord::ReadRow(const FdbRowView& row) {
    row.Read("PuzzleModelKot", m_puzzleTemplate);
    row.Read("NPCKot", m_petTemplate);
    row.Read("ValidPiecesKBX", m_validPiecesModel);
    row.Read("InvalidPiecesKBX", m_invalidPiecesModel);
    row.Read("FullModelKBX", m_fullModel);
    row.Read("Timelimit", m_timeLimit);
    row.Read("NumValidPieces", m_validPieces);
    row.Read("TotalNumPieces", m_totalPieces);
    row.Read("imagCostPerBuild", m_imaginationCost);
}

std::vector<std::int32_t> ParseMultiZoneIds(std::u16string_view text) {
    std::list<std::u16string> parts;
    SplitWString(parts, text, u";", false);
    std::vector<std::int32_t> ids;
    for (const std::u16string& part : parts) {
        const std::int32_t id = DecimalToInt32(NarrowWideString(part).c_str());
        if (id != 0) ids.push_back(id);
    }
    return ids;
}

std::int64_t PropertyDaysOld(std::uint64_t nowSeconds, std::uint64_t timeSeconds) {
    if (timeSeconds == 0) return -1;
    return static_cast<std::int64_t>(nowSeconds / 86400) - static_cast<std::int64_t>(timeSeconds / 86400);
}
