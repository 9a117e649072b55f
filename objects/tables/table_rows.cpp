#include "objects/tables/table_rows.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

FdbQueryResult QueryTableRows(const char* tableName, std::int32_t key) {
    DBRowByIdRequest request;
    request.m_tableName = tableName != nullptr ? tableName : "";
    request.m_key = key;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request)) return FdbQueryResult{};
    return request.m_result;
}
