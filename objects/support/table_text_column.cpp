#include "objects/support/table_text_column.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

void ReadTableTextColumn(const char* tableName, const char* columnName, std::int32_t key, std::string& text) {
    if (tableName == nullptr || columnName == nullptr) return;
    DBTableQueryRequest request;
    request.m_tableName = tableName;
    request.m_key = key;
    request.m_reserved = false;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
    if (request.m_result.m_row == nullptr) return;
    request.m_result.View().Read(columnName, text);
}
