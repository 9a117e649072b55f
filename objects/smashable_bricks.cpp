#include "objects/smashable_bricks.h"

#include <map>
#include <memory>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

namespace smashable_bricks_detail {

// Element id -> drop weight; made on first use, kept for the process.
std::unique_ptr<std::map<std::uint32_t, std::int32_t>>& DropWeightCache() {
    static std::unique_ptr<std::map<std::uint32_t, std::int32_t>> cache;
    return cache;
}

DBResult QueryRow(const char* table, const char* keyColumn, std::int32_t key) {
    DBTableQueryRequest query;
    query.m_tableName = table;
    query.m_keyColumn = keyColumn;
    query.m_key = key;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &query);
    return query.m_result;
}

}  // namespace smashable_bricks_detail

std::vector<SmashableBrick> FilterSmashableBricks(std::vector<SmashableBrick> bricks, bool resetCache) {
    namespace detail = smashable_bricks_detail;
    if (bricks.empty()) return bricks;
    auto& cache = detail::DropWeightCache();
    if (cache == nullptr) cache = std::make_unique<std::map<std::uint32_t, std::int32_t>>();
    if (resetCache) cache->clear();
    for (SmashableBrick& brick : bricks) {
        auto cached = cache->find(brick.elementId);
        if (cached != cache->end()) {
            brick.dropWeight = cached->second;
            continue;
        }
        const DBResult row =
            detail::QueryRow("SmashableElements", "elementID", static_cast<std::int32_t>(brick.elementId));
        if (row.m_row != nullptr) row.GetField("SmashableElements", "dropWeight", &brick.dropWeight);
        cache->emplace(brick.elementId, brick.dropWeight);
    }
    std::vector<SmashableBrick> kept;
    for (const SmashableBrick& brick : bricks) {
        if (brick.dropWeight > 0) kept.push_back(brick);
    }
    return kept;
}

bool HasObjectTemplate(std::int32_t templateId) {
    return smashable_bricks_detail::QueryRow("Objects", "id", templateId).m_row != nullptr;
}
