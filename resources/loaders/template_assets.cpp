#include "resources/loaders/template_assets.h"

#include <mutex>
#include <set>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/path_text.h"

namespace {

ComponentAssetHook& TemplateComponentHook() {
    static ComponentAssetHook hook;
    return hook;
}

// One row of the table by id (request 5001); an empty view without one.
FdbRowView QueryOneRow(const char* table, std::int32_t id) {
    DBTableQueryRequest request;
    request.m_tableName = table;
    request.m_key = id;
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
    return request.m_result.View();
}

// The rows of the id (request 5030).
FdbQueryResult QueryRows(const char* table, std::int32_t id) {
    DBRowByIdRequest request;
    request.m_tableName = table;
    request.m_key = id;
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
    return request.m_result;
}

std::string NarrowLowBytes(const std::u16string& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t c : text) narrow += static_cast<char>(c & 0xFF);
    return narrow;
}

}  // namespace

std::uint32_t GatherRenderAssets(std::uint32_t componentId, AssetList& list) {
    const FdbRowView row = QueryOneRow("RenderComponent", static_cast<std::int32_t>(componentId));
    if (row.m_row == nullptr) return 0;
    std::uint32_t appended = 0;
    std::u16string model;
    row.Read("render_asset", model);
    if (!model.empty() && model != u"none") {
        list.push_back(NarrowLowBytes(model));
        ++appended;
    }
    std::u16string icon;
    row.Read("icon_asset", icon);
    if (!icon.empty() && icon != u"none") {
        std::string path = NormalizePath(NarrowLowBytes(icon), false);
        const std::size_t up = path.find("..\\..\\");
        if (up != std::string::npos) path = path.substr(up + 6);
        list.push_back(path);
        ++appended;
    }
    return appended;
}

std::uint32_t GatherPhysicsAssets(std::uint32_t componentId, AssetList& list) {
    const FdbRowView row = QueryOneRow("PhysicsComponent", static_cast<std::int32_t>(componentId));
    if (row.m_row == nullptr) return 0;
    std::string asset;
    row.Read("physics_asset", asset);
    if (asset.empty() || asset == "none") return 0;
    if (asset.find("physics/") == std::string::npos) asset = "physics/" + asset;
    list.push_back(asset);
    return 1;
}

void GatherInventoryAssets(std::uint32_t componentId, AssetList& list, std::uint32_t depth) {
    const FdbQueryResult rows = QueryRows("InventoryComponent", static_cast<std::int32_t>(componentId));
    std::vector<std::int32_t> items;
    for (const FdbRowView row : rows) {
        std::int32_t item = -1;
        row.Read("itemid", item);
        if (item != -1) items.push_back(item);
    }
    for (const std::int32_t item : items) GatherTemplateAssets(item, list, depth + 1);
}

std::vector<std::int32_t> MissionsOfOfferComponent(std::uint32_t componentId) {
    std::vector<std::int32_t> missions;
    const FdbQueryResult rows = QueryRows("MissionNPCComponent", static_cast<std::int32_t>(componentId));
    for (const FdbRowView row : rows) {
        std::int32_t mission = -1;
        row.Read("missionID", mission);
        if (mission != -1) missions.push_back(mission);
    }
    return missions;
}

void GatherMissionAssets(std::uint32_t componentId, AssetList& list, std::uint32_t depth) {
    std::set<std::int32_t> items;
    for (const std::int32_t mission : MissionsOfOfferComponent(componentId)) {
        const FdbRowView row = QueryOneRow("Missions", mission);
        if (row.m_row == nullptr) continue;
        char column[40];
        for (int n = 1; n <= 4; ++n) {
            std::int32_t item = -1;
            std::snprintf(column, sizeof(column), "reward_item%d", n);
            row.Read(column, item);
            if (item != -1) items.insert(item);
        }
        for (int n = 1; n <= 4; ++n) {
            std::int32_t item = -1;
            std::snprintf(column, sizeof(column), "reward_item%d_repeatable", n);
            row.Read(column, item);
            if (item != -1) items.insert(item);
        }
        bool isMission = true;
        row.Read("isMission", isMission);
        std::set<std::int32_t> icons;
        if (isMission) {
            const FdbQueryResult tasks = QueryRows("MissionTasks", mission);
            for (const FdbRowView task : tasks) {
                std::int32_t icon = 0;
                task.Read("largeTaskIconID", icon);
                if (icon != 0) icons.insert(icon);
            }
        } else {
            std::int32_t icon = 0;
            row.Read("missionIconID", icon);
            if (icon != 0) icons.insert(icon);
        }
        for (const std::int32_t icon : icons) {
            const FdbRowView iconRow = QueryOneRow("Icons", icon);
            if (iconRow.m_row == nullptr) continue;
            std::u16string iconPath;
            iconRow.Read("IconPath", iconPath);
            if (iconPath.empty()) continue;
            std::u16string path = NormalizePath(iconPath, false);
            const std::size_t up = path.rfind(u"..\\");
            if (up != std::u16string::npos) path = path.substr(up + 3);
            list.push_back(NarrowLowBytes(path));
        }
    }
    for (const std::int32_t item : items) GatherTemplateAssets(item, list, depth + 1);
}

void GatherTemplateAssets(std::int32_t templateId, AssetList& list, std::uint32_t depth) {
    if (depth > kMaxTemplateGatherDepth) return;
    const FdbQueryResult rows = QueryRows("ComponentsRegistry", templateId);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> components;
    for (const FdbRowView row : rows) {
        std::int32_t type = -1;
        std::int32_t id = -1;
        row.Read("component_type", type);
        row.Read("component_id", id);
        if (type >= 0)
            components.emplace_back(static_cast<std::uint32_t>(type), static_cast<std::uint32_t>(id));
    }
    for (const auto& [type, id] : components) {
        switch (type) {
            case 1:
            case 3:
            case 18:
            case 20:
            case 40:
            case 47:
                GatherPhysicsAssets(id, list);
                break;
            case 2:
                GatherRenderAssets(id, list);
                break;
            case 17:
                GatherInventoryAssets(id, list, depth);
                break;
            case 73:
                GatherMissionAssets(id, list, depth);
                break;
            default:
                if (TemplateComponentHook()) TemplateComponentHook()(type, id, list);
                break;
        }
    }
}

void SetComponentAssetHook(ComponentAssetHook hook) { TemplateComponentHook() = std::move(hook); }
