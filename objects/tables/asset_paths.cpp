#include "objects/tables/asset_paths.h"

#include <array>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/path_text.h"
#include "objects/tables/row_set_readers.h"

namespace asset_paths_detail {

constexpr std::array<const char*, 13> kLocaleCodes = {"en_US", "de_DE", "da_DA", "es_ES", "es_MX",
                                                      "fr_FR", "fr_CA", "it_IT", "nl_NL", "no_NO",
                                                      "pt_PT", "pt_BR", "sv_SE"};

constexpr const char kTkMadeFolder[] = "BrickModels\\TkMade";

}  // namespace asset_paths_detail

std::string& BrickMeshPrefix() {
    static std::string prefix = "mesh/bricks/200_system/single_mesh/m";
    return prefix;
}

void GetBrickMeshPath(std::int32_t id, std::string& path) {
    path = BrickMeshPrefix() + std::to_string(id) + ".nif";
}

void GetBrickModelPath(std::int32_t templateId, std::string& assetPath) {
    std::string folder;
    GameObjMessage5029 request;
    request.m_template = templateId;
    request.m_tableName = "RenderComponent";
    if (ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request)) {
        ReadRowTextColumn(request.m_rows, "RenderComponent", "render_asset", assetPath);
        ReadRowTextColumn(request.m_rows, "RenderComponent", "KBMLFolder", folder);
    }
    if (assetPath.empty()) assetPath = "default";
    if (assetPath.compare(0, sizeof asset_paths_detail::kTkMadeFolder - 1,
                          asset_paths_detail::kTkMadeFolder) == 0) {
        assetPath = StripPath(assetPath, false, true) + ".kbml";
        return;
    }
    const std::string name = StripPath(assetPath, true, true);
    assetPath =
        folder.empty() ? "brickModels/" + name + ".kbml" : "brickModels/" + folder + "/" + name + ".kbml";
}

const char* LocaleCode(std::int32_t locale) {
    if (locale < 0 || locale >= static_cast<std::int32_t>(asset_paths_detail::kLocaleCodes.size()))
        return nullptr;
    return asset_paths_detail::kLocaleCodes[static_cast<std::size_t>(locale)];
}

void GetLocaleFolder(std::string& folder, std::int32_t locale) {
    folder.clear();
    if (locale < 1 || locale > 12) return;
    folder = std::string("_loc/") + LocaleCode(locale) + "/";
}
