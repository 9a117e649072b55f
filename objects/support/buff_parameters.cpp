#include "objects/support/buff_parameters.h"

#include "client/core/db/db_result.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

void AddBuffParameterRow(BuffParameterMap& parameters, const FdbRowView& row) {
    std::string name;
    row.Read("ParameterName", name);
    BuffParameter parameter;
    row.Read("NumberValue", parameter.m_numberValue);
    row.Read("StringValue", parameter.m_stringValue);
    row.Read("EffectID", parameter.m_effectId);
    parameters[name] = parameter;
}

bool ReadBuffParameters(std::int32_t buffId, BuffParameterMap& parameters) {
    DBRowByIdRequest request;
    request.m_tableName = "BuffParameters";
    request.m_keyColumn = "BuffID";
    request.m_key = buffId;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request) ||
        request.m_result.m_table == nullptr) {
        return false;
    }
    for (const FdbRowView row : request.m_result) AddBuffParameterRow(parameters, row);
    return true;
}
