#pragma once
// The item sets (kits) of the "ItemSets" and "ItemSetSkills" tables: which
// sets an item belongs to and what a set holds. Read on the first lookup,
// emptied by a game reset and read again by the next lookup.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/util/global_pointer_set.h"

struct ItemSetSkill {
    std::int32_t skillId = -1;
    std::int32_t castType = -1;
};

struct ItemSetRecord {
    // The skills granted with 2, 3, 4, 5 and 6 items of the set equipped.
    static constexpr std::size_t kSkillCounts = 5;

    std::vector<std::int32_t> itemIds;  // object template numbers
    std::u16string kitName;             // localised
    std::u16string description;
    std::int32_t kitType = 0;
    std::int32_t kitRank = 0;
    std::int32_t kitImage = 0;
    std::int32_t kitId = -1;
    float priority = -1.0f;
    std::array<std::vector<ItemSetSkill>, kSkillCounts> skillsByCount;
};

class ItemSetCache : public RegisteredObject {
public:
    // The process-wide cache, made on first use.
    static ItemSetCache& Get();

    // Reads both tables into the set map and the item index.
    void Load();
    // Copies the item's set ids into `out`; leaves `out` when it is in no set.
    void GetItemSets(std::int32_t itemId, std::vector<std::int32_t>& out);
    bool IsItemInAnySet(std::int32_t itemId);
    // The set's record, or a default record; valid until the next reset.
    const ItemSetRecord& GetItemSet(std::int32_t setId);
    // The item's set ids in the order the sets were stored, or an empty list.
    const std::vector<std::int32_t>& GetItemSetList(std::int32_t itemId);

    void Reset();
    void Notify() override { Reset(); }

    // A cache of its own (tests); the process uses Get().
    ItemSetCache() = default;

    std::unordered_map<std::int32_t, ItemSetRecord> m_sets;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> m_itemIndex;
};
