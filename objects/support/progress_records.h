#pragma once
// Records that component modules read from client-database rows or server
// lists: achievement entries, crafting recipes, smashable chains, pet-taming
// build puzzles, multi-zone destinations and property list entries. Plain
// values: copied member by member, texts deep. The readers take one row and
// keep a field's default where its column is missing or of another type.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FdbRowView;

// One entry of the mission component's achievement and mission list.
struct AchievementListEntry {
    std::int32_t m_missionId = 0;
    std::u16string m_iconPath;
    std::u16string m_name;
    bool m_isAchievement = false;
    bool m_locked = false;
    std::int32_t m_prerequisiteMission = 0;
    std::int32_t m_uiPrerequisite = 0;  // "UIPrereqID"
    std::int32_t m_sortOrder = 0;       // "UISortOrder"
};

// "prereqMissionID" counts only as a single number: a text holding any of
// ",|():" counts as 0, and for an achievement logs "Achievement string error
// - prereqMissionID field should be a single number for achievements".
std::int32_t ReadAchievementPrerequisite(std::string_view text, bool isAchievement);
// Ascending sort order; equal orders in no defined order.
void SortAchievementEntries(std::vector<AchievementListEntry>& entries);

// Craft types by the first character of "Craft_Type".
enum CraftType : std::uint32_t { CRAFT_W = 0, CRAFT_A = 1, CRAFT_C = 2, CRAFT_E = 3 };
CraftType CraftTypeFromText(std::string_view text);

// One row of "CraftingComponent".
struct CraftingRecipe {
    std::int32_t m_id = 0;                 // "id"
    std::int32_t m_objectReference = 0;    // "ObjectIDReference"
    std::int32_t m_itemTemplates[5] = {};  // "ITEM_1_KOT" ... "ITEM_5_KOT"
    std::int32_t m_craftingTime = 0;       // "Crafting_Time"
    std::int32_t m_skillRequired = 0;      // "Skill_Required"
    std::int32_t m_itemCounts[5] = {};     // "ITEM_1_COUNT" ... "ITEM_5_COUNT"
    std::int32_t m_factionRequired = 0;    // "Faction_Required"
    std::u16string m_description;          // "Crafting_Description"
    std::int32_t m_amountMade = 0;         // "amount_made_from_craft"
    std::u16string m_subCategory;          // "sub_category"
    std::uint32_t m_craftType = CRAFT_W;   // "Craft_Type"

    // Every number 0, both texts empty.
    void Clear();
    void ReadRow(const FdbRowView& row);
};

// The six values of one chain level.
struct SmashableChainLevel {
    std::int32_t m_lootMatrix = 0;     // "lootMatrixID"
    std::int32_t m_rarityTable = 0;    // "rarityTableIndex"
    std::int32_t m_currencyIndex = 0;  // "currencyIndex"
    std::int32_t m_currencyLevel = 0;  // "currencyLevel"
    std::int32_t m_smashCount = 0;     // "smashCount", 1 when a row does not give it
    std::int32_t m_timeLimit = 0;      // "timeLimit", 0 when a row does not give it
};

// One smashable chain: a "SmashableChainIndex" row and its "SmashableChain"
// rows, one per level 1 to 4.
struct SmashableChainEntry {
    static constexpr std::int32_t kLevelCount = 4;

    bool m_continuous = false;
    std::int32_t m_chainIndex = 0;
    std::vector<std::int32_t> m_targetGroups;
    SmashableChainLevel m_levels[kLevelCount];

    // The "SmashableChainIndex" row: "continuous", "id", "targetGroup".
    void ReadIndexRow(const FdbRowView& row);
    // A "SmashableChain" row of this chain fills the level of its
    // "chainLevel". False for a row of another chain, and for a level outside
    // 1 to 4, which has no place here (skipped with a log line).
    bool ReadLevelRow(const FdbRowView& row);
};

// One row of "TamingBuildPuzzles".
struct TamingBuildPuzzleRecord {
    std::int32_t m_puzzleTemplate = -1;   // "PuzzleModelKot"
    std::int32_t m_petTemplate = -1;      // "NPCKot"
    std::u16string m_validPiecesModel;    // "ValidPiecesKBX"
    std::u16string m_invalidPiecesModel;  // "InvalidPiecesKBX"
    std::u16string m_fullModel;           // "FullModelKBX"
    std::int32_t m_timeLimit = 30;        // "Timelimit"
    std::int32_t m_validPieces = 2;       // "NumValidPieces"
    std::int32_t m_totalPieces = 2;       // "TotalNumPieces"
    std::int32_t m_imaginationCost = 1;   // "imagCostPerBuild"

    void ReadRow(const FdbRowView& row);
};

// One destination of a multi-zone entrance.
struct MultiZoneDestination {
    std::int32_t m_zoneId = 0;
    std::u16string m_thumbnail;           // ZoneTable "thumbnail"
    std::u16string m_displayDescription;  // "DisplayDescription", localised
    std::u16string m_summary;             // "summary", localised
};

// The zone ids of "MultiZoneIDs": the text split at ";", each piece read as a
// decimal number; empty pieces and pieces that read as 0 give no id.
std::vector<std::int32_t> ParseMultiZoneIds(std::u16string_view text);

// One property in the list of a property entrance.
struct PropertyListEntry {
    std::uint32_t m_firstWord = 0;
    std::u16string m_ownerName;    // "ownername", "possessiveowner"
    std::u16string m_name;         // "name"
    std::u16string m_description;  // "description"
    float m_reputation = 0.0f;     // "rep"
    std::uint64_t m_time = 0;      // seconds: "birthday", "daysold"
    bool m_relation1 = false;      // "isBff" with m_relation2
    bool m_relation2 = false;
    bool m_owned = false;            // "isOwned"
    bool m_friend = false;           // "isFriend"
    bool m_moderated = false;        // "isModerated"
    std::int32_t m_accessType = 0;   // "accessType", "isLocked"
    float m_performanceCost = 0.0f;  // "performanceCost"
};

// "daysold": whole days of now less whole days of the time, -1 for time 0.
std::int64_t PropertyDaysOld(std::uint64_t nowSeconds, std::uint64_t timeSeconds);
