#include "resources/creators/component_factory.h"

#include <array>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/load_object_flags.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/version_features.h"

namespace {

enum class CreatorRule : std::uint8_t {
    kPlain,
    kNotForDroppedItem,
    kLocalPlayerOnly,
    kNothing,
    kRenderDisabled,
    kPet,
    kPhantomPhysics,
    kProximityMonitor,
};

struct CreatorRow {
    std::uint32_t type;
    const char* className;
    bool fromRow;      // the row's component id, else kComponentIdInCode
    bool withRequest;  // the constructor also receives the request
    CreatorRule rule;
};

constexpr std::array<CreatorRow, 34> kCreatorRows{{
    {6, "BouncerComponent", false, false, CreatorRule::kPlain},
    {11, "ItemComponent", true, false, CreatorRule::kPlain},
    {13, "SkillSelectionComponent", false, false, CreatorRule::kPlain},
    {18, "ProjectilePhysicsComponent", true, true, CreatorRule::kNotForDroppedItem},
    {20, "RigidBodyPhantomComponent", true, true, CreatorRule::kPlain},
    {24, "UserModelComponent", false, false, CreatorRule::kPlain},
    {25, "MovingPlatformComponent", true, false, CreatorRule::kPlain},
    {26, "PetComponent", true, false, CreatorRule::kPet},
    {28, "ModuleComponent", true, false, CreatorRule::kPlain},
    {29, "JetPackPadComponent", true, false, CreatorRule::kPlain},
    {31, "MovementAIComponent", true, true, CreatorRule::kPlain},
    {40, "PhantomPhysicsComponent", true, true, CreatorRule::kPhantomPhysics},
    {41, "BounceTriggerComponent", false, false, CreatorRule::kPlain},
    {43, "PropertyEntranceComponent", true, true, CreatorRule::kPlain},
    {49, "EngagedStateComponent", false, false, CreatorRule::kPlain},
    {52, "ChoiceBuildComponent", true, false, CreatorRule::kPlain},
    {53, nullptr, false, false, CreatorRule::kNothing},
    {54, "SoundTriggerComponent", true, false, CreatorRule::kPlain},
    {55, "AmbientSound2DComponent", true, false, CreatorRule::kLocalPlayerOnly},
    {56, "AmbientSound3DComponent", true, false, CreatorRule::kPlain},
    {61, "ModuleAssemblyComponent", true, false, CreatorRule::kPlain},
    {62, "ItemUseTargetComponent", true, false, CreatorRule::kPlain},
    {64, "ActivatorComponent", false, false, CreatorRule::kPlain},
    {67, "RocketLaunchpadControlComponent", true, true, CreatorRule::kPlain},
    {68, "ZatRocketAnimationControlComponent", true, true, CreatorRule::kPlain},
    {72, "ItemStatTriggerComponent", false, false, CreatorRule::kPlain},
    {73, "MissionOfferComponent", true, false, CreatorRule::kPlain},
    {74, "RacingStatsComponent", true, false, CreatorRule::kPlain},
    {76, "BrickBuildModeComponent", false, false, CreatorRule::kPlain},
    {78, "ProximityMonitorComponent", true, false, CreatorRule::kProximityMonitor},
    {104, "RailActivatorComponent", true, false, CreatorRule::kPlain},
    {113, "PropertyPlaqueComponent", false, false, CreatorRule::kPlain},
    {114, "ItemInfoComponent", false, false, CreatorRule::kPlain},
    {116, "ComponentType116", false, false, CreatorRule::kRenderDisabled},
}};

constexpr std::array<std::uint32_t, 79> kCreationOrder{
    108, 24, 61, 1,  18, 47, 46,  30,  20, 3,  40,  7,  35, 4,  106, 110, 111, 26,  17, 78,
    31,  5,  9,  60, 10, 11, 12,  114, 28, 13, 14,  48, 73, 16, 100, 102, 19,  105, 39, 23,
    25,  51, 52, 53, 27, 66, 116, 32,  75, 36, 113, 42, 43, 97, 45,  104, 6,   41,  49, 50,
    38,  54, 22, 62, 29, 2,  55,  56,  77, 79, 59,  64, 65, 67, 68,  72,  71,  103, 76};
constexpr std::uint32_t kCraftingType = 107;
constexpr std::int32_t kCraftingServerVersion = 999;

const CreatorRow* FindCreatorRow(std::uint32_t type) {
    for (const CreatorRow& row : kCreatorRows)
        if (row.type == type) return &row;
    return nullptr;
}

// A proximity monitor is made only for rows that ask to load on the client.
bool ProximityMonitorLoadsOnClient(std::uint32_t componentId) {
    DBTableQueryRequest query;
    query.m_tableName = "ProximityMonitorComponent";
    query.m_key = static_cast<std::int32_t>(componentId);
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &query);
    if (query.m_result.m_row == nullptr) return false;
    bool loadOnClient = false;
    query.m_result.View().Read("LoadOnClient", loadOnClient);
    return loadOnClient;
}

}  // namespace

ObjectCreationContext::~ObjectCreationContext() {
    for (BuildableComponent* component : components) delete component;
}

ComponentFactory::ComponentFactory()
    : whitelists{{1, 3, 2}, {2, 7, 11, 24, 42, 1, 3, 10}, {2, 11, 24}, {26, 9, 7, 2, 1}, {1, 3, 2}} {}

void ComponentFactory::BuildCreationOrder() { BuildCreationOrder(VersionFeatures::Get().m_versionCurrent); }

void ComponentFactory::BuildCreationOrder(std::int32_t serverVersionCurrent) {
    if (!creationOrder.empty()) return;
    creationOrder.assign(kCreationOrder.begin(), kCreationOrder.end());
    if (serverVersionCurrent > kCraftingServerVersion) creationOrder.push_back(kCraftingType);
}

bool ComponentFactory::HasCreator(std::uint32_t type) { return FindCreatorRow(type) != nullptr; }

BuildableComponent* ComponentFactory::Construct(const char* className, std::uint32_t type,
                                                std::int32_t componentId,
                                                const ResMgrRequest11005* request) const {
    if (auto found = m_constructors.find(className); found != m_constructors.end() && found->second)
        return found->second(type, componentId, request);
    return new RecordedComponent(className, type, componentId);
}

void ComponentFactory::SetComponentConstructor(const std::string& className,
                                               ComponentConstructor constructor) {
    m_constructors[className] = std::move(constructor);
}

BuildableComponent* ComponentFactory::CreateComponent(ResMgrRequest11005& request, std::uint32_t type,
                                                      std::uint32_t componentId,
                                                      ObjectCreationContext& context) {
    const CreatorRow* row = FindCreatorRow(type);
    if (!row) return nullptr;
    const std::int32_t id = row->fromRow ? static_cast<std::int32_t>(componentId) : kComponentIdInCode;
    const ResMgrRequest11005* withRequest = row->withRequest ? &request : nullptr;
    switch (row->rule) {
        case CreatorRule::kNothing:
            return nullptr;
        case CreatorRule::kNotForDroppedItem:
            if (request.m_flags[kLoadObjectDroppedItem] != 0) return nullptr;
            break;
        case CreatorRule::kLocalPlayerOnly:
            if (request.m_flags[kLoadObjectLocalPlayer] == 0) return nullptr;
            break;
        case CreatorRule::kRenderDisabled:
            request.m_config.SetBool(u"renderDisabled", true);
            break;
        case CreatorRule::kPet:
            // A pet in the inventory gets no components.
            if (request.m_config.GetBoolValue(u"inInventory")) return nullptr;
            if (!context.petAI) {
                context.components.push_back(
                    Construct("AIMovementComponent", type, kComponentIdInCode, nullptr));
                context.petAI = true;
            }
            break;
        case CreatorRule::kPhantomPhysics:
            if (context.behaviourModel) {
                context.deferredPhantomId = componentId;
                return nullptr;
            }
            if (request.m_flags[kLoadObjectDroppedItem] != 0) return nullptr;
            if (context.physicsMade) request.m_config.SetBool(u"phantomPhysicsOnly", false);
            break;
        case CreatorRule::kProximityMonitor:
            if (!ProximityMonitorLoadsOnClient(componentId)) return nullptr;
            break;
        case CreatorRule::kPlain:
            break;
    }
    return Construct(row->className, type, id, withRequest);
}
