#include "objects/component_table_names.h"

#include <array>

namespace component_table_names_detail {

struct TypeTable {
    std::int32_t type;
    const char* table;
};

constexpr TypeTable kTypeTables[] = {
    {1, "PhysicsComponent"},
    {2, "RenderComponent"},
    {3, "PhysicsComponent"},
    {5, "ScriptComponent"},
    {7, "DestructibleComponent"},
    {9, "ObjectSkills"},
    {11, "ItemComponent"},
    {12, "ModularBuildComponent"},
    {15, "RenderComponent"},
    {16, "VendorComponent"},
    {17, "InventoryComponent"},
    {18, "PhysicsComponent"},
    {20, "PhysicsComponent"},
    {24, "Blueprints"},
    {28, "ModuleComponent"},
    {29, "JetPackPadComponent"},
    {30, "VehiclePhysics"},
    {31, "MovementAIComponent"},
    {35, "PawnikComponent"},
    {40, "PhysicsComponent"},
    {47, "PhysicsComponent"},
    {48, "RebuildComponent"},
    {52, "ChoiceBuildComponent"},
    {53, "PackageComponent"},
    {60, "BaseCombatAIComponent"},
    {61, "ModularBuildComponent"},
    {67, "RocketLaunchpadControlComponent"},
    {75, "ZupExhibitComponent"},
    {78, "ProximityMonitorComponent"},
    {104, "RailActivatorComponent"},
    {108, "PossessableComponent"},
};

constexpr std::array<const char*, kComponentTypeCount> BuildTableNames() {
    std::array<const char*, kComponentTypeCount> names{};
    for (auto& name : names) name = "";
    for (const TypeTable& entry : kTypeTables) names[static_cast<std::size_t>(entry.type)] = entry.table;
    return names;
}

constexpr std::array<const char*, kComponentTypeCount> kTableNames = BuildTableNames();

}  // namespace component_table_names_detail

const char* ComponentTableName(std::int32_t componentType) {
    if (componentType < 0 || componentType >= kComponentTypeCount) return "";
    return component_table_names_detail::kTableNames[static_cast<std::size_t>(componentType)];
}
