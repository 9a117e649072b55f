#pragma once
// The files an object template (KOT) needs, gathered from its component rows
// in the client database before a zone is entered, so that missing ones can
// be fetched ahead of the objects. The database is read through the
// game-object interface (requests 5001 and 5030).
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

using AssetList = std::list<std::string>;

// Item templates inside item templates are followed this deep at most: a
// database whose inventories refer to each other in a circle ends there.
inline constexpr std::uint32_t kMaxTemplateGatherDepth = 8;

// Appends the model file and the icon file of the render component row;
// returns how many were appended.
std::uint32_t GatherRenderAssets(std::uint32_t componentId, AssetList& list);
// Appends the physics file of the physics component row (under "physics/").
std::uint32_t GatherPhysicsAssets(std::uint32_t componentId, AssetList& list);
// Gathers the templates of the inventory's items.
void GatherInventoryAssets(std::uint32_t componentId, AssetList& list, std::uint32_t depth = 0);
// Appends the task or mission icons of the offered missions and gathers
// their reward items (each item once).
void GatherMissionAssets(std::uint32_t componentId, AssetList& list, std::uint32_t depth = 0);

// The missions a mission-offer component id offers, in table order (the
// "MissionNPCComponent" rows of the id).
std::vector<std::int32_t> MissionsOfOfferComponent(std::uint32_t componentId);

// Walks the template's component rows ("ComponentsRegistry") and gathers the
// files of the kinds above (physics 1, 3, 18, 20, 40, 47; render 2;
// inventory 17; mission offer 73). Further kinds are the zone loader's: it
// may add them through the hook below.
void GatherTemplateAssets(std::int32_t templateId, AssetList& list, std::uint32_t depth = 0);
// Called for every component row that the walk does not handle itself.
using ComponentAssetHook =
    std::function<void(std::uint32_t componentType, std::uint32_t componentId, AssetList& list)>;
void SetComponentAssetHook(ComponentAssetHook hook);
