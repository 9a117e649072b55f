#pragma once
// The rules the creation sequence applies to an object's component map and
// request before the creators run, and the creators every object passes
// through after them (ghost, pick type).
#include <cstdint>

#include "resources/creators/component_factory.h"

// The zone-control object's fixed id.
inline constexpr std::uint64_t kZoneControlObjectId = 70368744177662ull;
// The template that never gets a script entry or a pick type.
inline constexpr std::int32_t kTemplateWithoutScript = 176;
// The dropped-loot template that takes its loot template from the
// configuration.
inline constexpr std::int32_t kDroppedLootConfigTemplate = 8121;

// With "componentWhitelist" 0..4 in the configuration, keeps only the map's
// types of that whitelist and logs each removed type.
void ApplyComponentWhitelist(const ComponentFactory& factory, ComponentMap& map,
                             const ResMgrRequest11005& request);
// A custom script in the configuration gives the map a script entry (type 5);
// true when the object has a custom script.
bool AddScriptComponentEntry(const ResMgrRequest11005& request, ComponentMap& map);
// A dropped item gets loose-brick physics ("dropeffect") or dropped loot;
// true for dropped loot.
bool AddDroppedLootComponents(const ComponentFactory& factory, ObjectCreationContext& context,
                              const ResMgrRequest11005& request);
// Gives the map a movement-AI entry (type 31) when the object has a custom
// script, a path or a script component; true when it was added.
bool AddMovementAIEntry(const ResMgrRequest11005& request, ComponentMap& map, bool hasCustomScript);
// A rotation far from unit length becomes unit length; one near zero
// becomes the identity's w.
void NormalizeRequestRotation(ResMgrRequest11005& request);
// Whether the object gets a ghost component (physicsMade: the context's
// physics-made flag).
bool NeedsGhostComponent(const ResMgrRequest11005& request, bool physicsMade);
BuildableComponent* CreateGhost(const ComponentFactory& factory, const ResMgrRequest11005& request,
                                const ObjectCreationContext& context);
BuildableComponent* CreatePickType(const ComponentFactory& factory, const ResMgrRequest11005& request);
// Tells the level interface (request 7076) that the object is finished.
void NotifyLevelObjectCreated(const ResMgrRequest11005& request);
