#include "client/core/util/template_components.h"

#include <algorithm>
#include <iterator>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

bool TemplateHasComponent(std::uint32_t kot, std::uint32_t componentType, std::uint32_t* componentId) {
    GameObjLookupRequest request;
    request.m_template = static_cast<std::int32_t>(kot);
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request)) return false;
    const auto found = request.m_components.find(componentType);
    if (found == request.m_components.end()) return false;
    if (componentId != nullptr) *componentId = found->second;
    return true;
}

bool TemplateHasComponent13(std::uint32_t kot) { return TemplateHasComponent(kot, 13, nullptr); }

bool TemplateHasComponent112To114(std::uint32_t kot) {
    return TemplateHasComponent(kot, 112, nullptr) || TemplateHasComponent(kot, 113, nullptr) ||
           TemplateHasComponent(kot, 114, nullptr);
}

bool IsListedBuildTemplate(std::uint32_t kot) {
    static constexpr std::uint32_t kBuildTemplates[] = {6900, 6901, 6902, 6904, 6910, 6915, 7714, 7715,
                                                        7716, 7717, 7718, 7719, 7720, 7721, 7722};
    return std::find(std::begin(kBuildTemplates), std::end(kBuildTemplates), kot) !=
           std::end(kBuildTemplates);
}
