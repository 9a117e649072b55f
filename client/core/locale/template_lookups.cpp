#include "client/core/locale/template_lookups.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/template_components.h"

namespace template_lookups_detail {

constexpr std::uint32_t kPackageComponentType = 53;

// Asks for one row of a table by its key; false when nobody answers or no
// row comes back.
bool QueryRow(DBTableQueryRequest& request, const char* table, std::int32_t key) {
    request.m_tableName = table;
    request.m_key = key;
    return ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request) &&
           request.m_result.m_row != nullptr;
}

std::u16string ObjectsText(std::int32_t kot, const char* column) {
    DBTableQueryRequest request;
    std::u16string text;
    if (QueryRow(request, "Objects", kot)) request.m_result.GetField("Objects", column, &text);
    return text;
}

}  // namespace template_lookups_detail

std::int32_t GetPackageType(std::int32_t kot) {
    using namespace template_lookups_detail;
    std::uint32_t componentId = 0;
    if (!TemplateHasComponent(static_cast<std::uint32_t>(kot), kPackageComponentType, &componentId))
        return -1;
    DBTableQueryRequest request;
    if (!QueryRow(request, "PackageComponent", static_cast<std::int32_t>(componentId))) return -1;
    std::int32_t packageType = -1;
    request.m_result.GetField("PackageComponent", "packageType", &packageType);
    return packageType >= 0 && packageType <= 3 ? packageType : -1;
}

std::u16string GetObjectDescription(std::int32_t kot) {
    return template_lookups_detail::ObjectsText(kot, "description");
}

std::u16string GetObjectName(std::int32_t kot, bool displayName) {
    return template_lookups_detail::ObjectsText(kot, displayName ? "displayName" : "name");
}
