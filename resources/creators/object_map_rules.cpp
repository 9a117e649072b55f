#include "resources/creators/object_map_rules.h"

#include <algorithm>
#include <cmath>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/load_object_flags.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_7000.h"

namespace {

constexpr std::uint32_t kScriptComponentType = 5;
constexpr std::uint32_t kMovementAIComponentType = 31;

}  // namespace

void ApplyComponentWhitelist(const ComponentFactory& factory, ComponentMap& map,
                             const ResMgrRequest11005& request) {
    std::int32_t index = 0;
    if (!request.m_config.GetInt32(u"componentWhitelist", index)) return;
    if (index < 0 || static_cast<std::size_t>(index) >= factory.whitelists.size()) return;
    const std::vector<std::uint32_t>& allowed = factory.whitelists[static_cast<std::size_t>(index)];
    ComponentMap kept;
    for (const auto& [type, id] : map) {
        if (std::find(allowed.begin(), allowed.end(), type) != allowed.end()) {
            kept.emplace(type, id);
        } else {
            Logger::Get()->Log(2, u"KOT: %i removing component ID %i", static_cast<int>(request.m_template),
                               static_cast<int>(type));
        }
    }
    map.swap(kept);
}

bool AddScriptComponentEntry(const ResMgrRequest11005& request, ComponentMap& map) {
    if (request.m_template == kTemplateWithoutScript) return false;
    if (!request.m_config.Has(u"custom_script_server") && !request.m_config.Has(u"custom_script_client"))
        return false;
    map.emplace(kScriptComponentType, 0u);
    return true;
}

bool AddDroppedLootComponents(const ComponentFactory& factory, ObjectCreationContext& context,
                              const ResMgrRequest11005& request) {
    if (request.m_flags[kLoadObjectDroppedItem] == 0) return false;
    if (request.m_config.Has(u"dropeffect")) {
        context.components.push_back(
            factory.Construct("LooseBrickPhysicsComponent", 0, kComponentIdInCode, &request));
        return false;
    }
    std::int32_t lootTemplate = 0;
    request.m_config.GetInt32(u"droppedLootTemplateID", lootTemplate);
    if (request.m_template != kDroppedLootConfigTemplate) lootTemplate = request.m_template;
    context.components.push_back(factory.Construct("DroppedLootComponent", 0, lootTemplate, &request));
    return true;
}

bool AddMovementAIEntry(const ResMgrRequest11005& request, ComponentMap& map, bool hasCustomScript) {
    if (!hasCustomScript && !request.m_config.Has(u"attached_path") && map.count(kScriptComponentType) == 0)
        return false;
    return map.emplace(kMovementAIComponentType, 0u).second;
}

void NormalizeRequestRotation(ResMgrRequest11005& request) {
    std::array<float, 4>& q = request.m_rotation;  // x, y, z, w
    const float s = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    if (std::fabs(s - 1.0f) < 0.001f) return;
    if (s < 0.001f) {
        q[3] = 1.0f;
        return;
    }
    const float length = std::sqrt(s);
    for (float& part : q) part /= length;
}

bool NeedsGhostComponent(const ResMgrRequest11005& request, bool physicsMade) {
    if (request.m_objectId == kZoneControlObjectId) return true;
    if (!physicsMade || request.m_noGhost) return false;
    const std::uint32_t high = static_cast<std::uint32_t>(request.m_objectId >> 32);
    if (high < 0x04000000u) return false;
    if ((high & ~0x3FFFu) == 0x04000000u) return false;
    return true;
}

BuildableComponent* CreateGhost(const ComponentFactory& factory, const ResMgrRequest11005& request,
                                const ObjectCreationContext& context) {
    if (!NeedsGhostComponent(request, context.physicsMade)) return nullptr;
    return factory.Construct("GhostComponent", 0, kComponentIdInCode, &request);
}

BuildableComponent* CreatePickType(const ComponentFactory& factory, const ResMgrRequest11005& request) {
    if (!request.m_config.Has(u"trigger_id") || request.m_template == kTemplateWithoutScript) return nullptr;
    return factory.Construct("PickTypeComponent", 0, kComponentIdInCode, nullptr);
}

void NotifyLevelObjectCreated(const ResMgrRequest11005& request) {
    LevelObjectCreatedRequest7076 notice;
    notice.m_objectId = request.m_objectId;
    request.m_config.CopyTo(notice.m_config);
    notice.m_flag = request.m_flags[kLoadObjectPaletteObject];
    notice.m_objectType = request.m_word6;
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &notice);
}
