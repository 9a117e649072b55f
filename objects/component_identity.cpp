#include "objects/component_identity.h"

#include <algorithm>
#include <cstring>

namespace component_identity_detail {

// Type -> the classes that report it, ascending by type. A class named
// ...Base shares the type of the class derived from it.
constexpr ComponentIdentity kComponentIdentities[] = {
    {1, {"ControllablePhysicsComponent"}},
    {2, {"RenderComponent"}},
    {3, {"SimplePhysicsComponent"}},
    {4, {"ZatCharacterComponent"}},
    {5, {"ScriptComponent"}},
    {6, {"BouncerComponent"}},
    {7, {"DestructibleComponent"}},
    {8, {"GhostComponent"}},
    {9, {"SkillComponent"}},
    {11, {"ItemComponent"}},
    {12, {"ModularBuildComponent", "ModularBuildComponentBase"}},
    {13, {"SkillSelectionComponent", "SkillSelectionComponentBase"}},
    {17, {"ZatInventoryComponent_Common", "ZatInventoryComponent_Client"}},
    {18, {"ProjectilePhysicsComponent"}},
    {19, {"ShootingGalleryComponent"}},
    {20, {"RigidBodyPhantomComponent"}},
    {21, {"LooseBrickPhysicsComponent"}},
    {22, {"ChestComponent"}},
    {23, {"CollectibleComponent"}},
    {24, {"UserModelComponent"}},
    {25, {"MovingPlatformComponent"}},
    {27, {"PhantomVolumeComponent"}},
    {28, {"ModuleComponent", "ModuleComponentBase"}},
    {29, {"JetPackPadComponent"}},
    {31, {"MovementAIComponent"}},
    {32, {"ExhibitComponent"}},
    {33, {"OverheadIconComponent"}},
    {34, {"PlayerPetComponent"}},
    {35, {"PawnikComponent"}},
    {36, {"PropertyComponent"}},
    {39, {"ScriptedActivityComponent"}},
    {40, {"PhantomPhysicsComponent"}},
    {41, {"BounceTriggerComponent"}},
    {42, {"PropertyModelBehaviorComponent"}},
    {43, {"PropertyEntranceComponent"}},
    {44, {"FXComponent"}},
    {45, {"PropertyManagementComponent"}},
    {46, {"MotionPhysicsComponent"}},
    {47, {"PhantomBasePhysicsComponent"}},
    {48, {"RebuildComponent"}},
    {49, {"EngagedStateComponent"}},
    {50, {"MinigameComponent"}},
    {51, {"ChangelingBuildComponent"}},
    {52, {"ChoiceBuildComponent"}},
    {54, {"SoundTriggerComponent"}},
    {55, {"AmbientSound2DComponent"}},
    {56, {"AmbientSound3DComponent"}},
    {57, {"PreconditionComponent"}},
    {58, {"PlayerFlagsComponent"}},
    {59, {"BuildAssemblyComponent"}},
    {60, {"BaseCombatAIComponent"}},
    {61, {"ModuleAssemblyComponent", "ModuleAssemblyComponentBase"}},
    {62, {"ItemUseTargetComponent"}},
    {65, {"PropertyVendorComponent"}},
    {67, {"RocketLaunchpadControlComponent", "RocketLaunchpadControlComponentBase"}},
    {68, {"ZatRocketAnimationControlComponent", "RocketAnimationControlComponentBase"}},
    {70, {"DroppedLootComponent"}},
    {71, {"ZatBaseRacingControlComponent", "ZatRacingControlComponent", "ZatGateRushControlComponent"}},
    {72, {"ItemStatTriggerComponent"}},
    {73, {"MissionOfferComponent"}},
    {74, {"RacingStatsComponent", "RacingStatsComponentBase"}},
    {75, {"ZupExhibitComponent"}},
    {76, {"BrickBuildModeComponent", "BrickBuildModeComponentBase"}},
    {77, {"CollisionPhantomComponent"}},
    {78, {"ProximityMonitorComponent"}},
    {80, {"ChatBubbleComponent", "PlayerChatComponent"}},
    {81, {"FriendsListComponent"}},
    {82, {"GuildComponent"}},
    {84, {"MissionComponent"}},
    {85, {"ModelObjectComponent"}},
    {86, {"AIMovementComponent"}},
    {87, {"PetTamingComponent"}},
    {88, {"PropertyEditorComponent"}},
    {89, {"ZatSkinnedRenderComponent"}},
    {92, {"TeamComponent"}},
    {93, {"FloatingTextComponent"}},
    {94, {"TradeComponent"}},
    {95, {"ControlSchemeComponent"}},
    {96, {"IgnoreListComponent"}},
    {97, {"MultiZoneEntranceComponent"}},
    {98, {"BuffComponent"}},
    {99, {"InteractionManagerComponent"}},
    {100, {"DonationVendorComponent"}},
    {102, {"AchievementVendorComponent"}},
    {104, {"RailActivatorComponent"}},
    {105, {"ProjectileLauncherComponent"}},
    {106, {"RailMovementComponent"}},
    {107, {"CraftingComponent"}},
    {108, {"ZatPossessableComponent"}},
    {109, {"LevelProgressionComponent"}},
    {110, {"PossessorComponent"}},
    {111, {"MountComponent"}},
    {113, {"PropertyPlaqueComponent"}},
    {114, {"ItemInfoComponent"}},
    {115, {"PlayerUIComponent", "PlayerUIComponentBase"}},
};

}  // namespace component_identity_detail

std::span<const ComponentIdentity> GetComponentIdentities() {
    return component_identity_detail::kComponentIdentities;
}

const ComponentIdentity* FindComponentIdentity(std::uint32_t type) {
    const auto table = GetComponentIdentities();
    auto it =
        std::lower_bound(table.begin(), table.end(), type,
                         [](const ComponentIdentity& row, std::uint32_t key) { return row.type < key; });
    return it != table.end() && it->type == type ? &*it : nullptr;
}

std::uint32_t ComponentTypeOfClass(std::string_view className) {
    for (const ComponentIdentity& row : GetComponentIdentities()) {
        for (const char* name : row.classNames) {
            if (name != nullptr && className == name) return row.type;
        }
    }
    return 0;
}
