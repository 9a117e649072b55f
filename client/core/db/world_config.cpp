#include "client/core/db/world_config.h"

#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/text_convert.h"

namespace {

template <class T>
T ReadWorldConfigValue(const char16_t* column, T defaultValue) {
    DBTableQueryRequest request;
    request.m_tableName = "WorldConfig";
    request.m_firstRow = true;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request) ||
        !request.m_result.m_row) {
        return defaultValue;
    }
    T value = defaultValue;
    request.m_result.GetField(nullptr, NarrowWideString(column ? column : u"").c_str(), &value);
    return value;
}

}  // namespace

std::int32_t ReadWorldConfigInt(const char16_t* column, std::int32_t defaultValue) {
    return ReadWorldConfigValue(column, defaultValue);
}

float ReadWorldConfigFloat(const char16_t* column, float defaultValue) {
    return ReadWorldConfigValue(column, defaultValue);
}
