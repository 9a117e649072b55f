#pragma once
// Which component class reports which component type (the "component_type"
// of the client database's ComponentsRegistry table, 1 to 116). Each class's
// GetComponentType returns its type as a constant; this table is the one
// place that lists them, for the factory, the tests and lookups by name.
// No class reports 14, 15, 53, 63, 66, 101, 103 or 112; the abstract bases
// (ActivityComponent, BaseVendorComponent, PhysicsComponent,
// ComponentBaseWithHandlers, BoundsCheckHandler) report none.
#include <cstdint>
#include <span>
#include <string_view>

struct ComponentIdentity {
    std::uint32_t type;
    // Up to three class names; unused entries are null.
    const char* classNames[3];
};

// Every row, ascending by type.
std::span<const ComponentIdentity> GetComponentIdentities();
// The row of a type; null when no class reports it.
const ComponentIdentity* FindComponentIdentity(std::uint32_t type);
// The type a class reports; 0 for a class that reports none.
std::uint32_t ComponentTypeOfClass(std::string_view className);
