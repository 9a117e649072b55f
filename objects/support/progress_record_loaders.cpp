#include "objects/support/progress_record_loaders.h"

#include "client/core/db/db_result.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

namespace {

// Every visible row of a table; a result without a table when there is none.
FdbQueryResult QueryWholeTable(const char* tableName) {
    DBRowByIdRequest request;
    request.m_tableName = tableName;
    request.m_key = -1;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request)) return FdbQueryResult{};
    return request.m_result;
}

}  // namespace

bool LoadSmashableChain(std::int32_t chainId, SmashableChainEntry& entry) {
    DBTableQueryRequest index;
    index.m_tableName = "SmashableChainIndex";
    index.m_key = chainId;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &index);
    if (index.m_result.m_row == nullptr) return false;
    SmashableChainEntry chain;
    chain.ReadIndexRow(index.m_result.View());
    const FdbQueryResult levels = QueryWholeTable("SmashableChain");
    if (levels.m_table != nullptr) {
        for (const FdbRowView row : levels) chain.ReadLevelRow(row);
    }
    entry = chain;
    return true;
}

std::size_t LoadTamingBuildPuzzles(std::int32_t petTemplate, std::vector<TamingBuildPuzzleRecord>& puzzles) {
    const FdbQueryResult rows = QueryWholeTable("TamingBuildPuzzles");
    if (rows.m_table == nullptr) return 0;
    std::size_t added = 0;
    for (const FdbRowView row : rows) {
        std::int32_t pet = -1;
        row.Read("NPCKot", pet);
        if (pet != petTemplate) continue;
        TamingBuildPuzzleRecord puzzle;
        puzzle.ReadRow(row);
        puzzles.push_back(puzzle);
        ++added;
    }
    return added;
}
