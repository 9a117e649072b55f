#include "objects/tables/item_set_cache.h"

#include <list>

#include "client/core/locale/localizer.h"
#include "client/core/log/logger.h"
#include "client/core/util/scan_decimal.h"
#include "client/core/util/string_split.h"
#include "objects/tables/table_rows.h"

namespace item_set_cache_detail {

constexpr const char* kSkillSetColumns[ItemSetRecord::kSkillCounts] = {
    "skillSetWith2", "skillSetWith3", "skillSetWith4", "skillSetWith5", "skillSetWith6"};

std::vector<std::int32_t> SplitItemIds(const std::string& text) {
    std::list<std::string> parts;
    SplitString(parts, text, ",", false);
    std::vector<std::int32_t> ids;
    ids.reserve(parts.size());
    for (const std::string& part : parts) ids.push_back(DecimalToInt32(part.c_str()));
    return ids;
}

std::vector<ItemSetSkill> ReadSkillSet(std::int32_t skillSetId) {
    std::vector<ItemSetSkill> skills;
    for (const FdbRowView view : QueryTableRows("ItemSetSkills", skillSetId)) {
        ItemSetSkill skill;
        view.Read("SkillID", skill.skillId);
        view.Read("SkillCastType", skill.castType);
        if (skill.skillId == -1 || skill.castType == -1) {
            Logger::Get()->Log(3, u"Skill index %d missing or incomplete in ItemSetSkills table!",
                               skillSetId);
        }
        skills.push_back(skill);
    }
    return skills;
}

}  // namespace item_set_cache_detail

ItemSetCache& ItemSetCache::Get() {
    static ItemSetCache cache;
    return cache;
}

void ItemSetCache::Load() {
    namespace detail = item_set_cache_detail;
    for (const FdbRowView view : QueryTableRows("ItemSets")) {
        std::int32_t setId = 0;
        view.Read("setID", setId);
        ItemSetRecord record;
        std::string itemIds;
        view.Read("itemIDs", itemIds);
        Localizer::Get()->GetDBText(u"ItemSets", u"kitName", setId, record.kitName);
        view.Read("description", record.description);
        view.Read("kitType", record.kitType);
        view.Read("kitRank", record.kitRank);
        view.Read("kitImage", record.kitImage);
        view.Read("kitID", record.kitId);
        view.Read("priority", record.priority);
        for (std::size_t count = 0; count < ItemSetRecord::kSkillCounts; ++count) {
            std::int32_t skillSetId = -1;
            view.Read(detail::kSkillSetColumns[count], skillSetId);
            if (skillSetId != -1) record.skillsByCount[count] = detail::ReadSkillSet(skillSetId);
        }
        if (m_sets.count(setId) != 0) {
            Logger::Get()->Log(3, u"Duplicate ItemSet ID %d, ignoring second one", setId);
            continue;
        }
        record.itemIds = detail::SplitItemIds(itemIds);
        if (record.itemIds.empty()) continue;
        const std::vector<std::int32_t> items = record.itemIds;
        m_sets.emplace(setId, std::move(record));
        for (const std::int32_t item : items) m_itemIndex[item].push_back(setId);
    }
}

void ItemSetCache::GetItemSets(std::int32_t itemId, std::vector<std::int32_t>& out) {
    if (m_sets.empty()) Load();
    const auto found = m_itemIndex.find(itemId);
    if (found != m_itemIndex.end()) out = found->second;
}

bool ItemSetCache::IsItemInAnySet(std::int32_t itemId) {
    if (m_sets.empty()) Load();
    return m_itemIndex.count(itemId) != 0;
}

const ItemSetRecord& ItemSetCache::GetItemSet(std::int32_t setId) {
    static const ItemSetRecord defaultRecord;
    if (m_sets.empty()) Load();
    const auto found = m_sets.find(setId);
    return found == m_sets.end() ? defaultRecord : found->second;
}

const std::vector<std::int32_t>& ItemSetCache::GetItemSetList(std::int32_t itemId) {
    static const std::vector<std::int32_t> empty;
    if (m_itemIndex.empty()) Load();
    const auto found = m_itemIndex.find(itemId);
    return found == m_itemIndex.end() ? empty : found->second;
}

void ItemSetCache::Reset() {
    m_sets.clear();
    m_itemIndex.clear();
}
