#pragma once
// Questions to game objects wrapped as plain functions: a game message is
// carried to its target by a MessageEvent (5003) dispatched to the
// game-object interface, and the answer fields are read back. An unhandled
// message keeps its defaults, which then are the answer. "The local
// character" is the object GetLocalCharacterIDRequest (5004) answers.
#include <cstdint>
#include <string>

// The game object under the mouse cursor (filter 67163857, 4000 units) when
// it handles message 1154; 0 otherwise.
std::uint64_t ObjectUnderCursor();

// Whether the object's parent has a template with a component of type 32.
bool ParentTemplateHasComponent32(std::uint64_t objectId);

// Whether an item template has a use in building: a listed build template, a
// component of type 112 to 114, or build types of at least 1 (asked of the
// local character with GetItemInfo).
bool ItemTemplateHasBuildUse(std::int32_t kot);

// The two tests of the inventory window's drag and drop onto a world object.
bool IsDroppableItemTemplate(std::int32_t kot);
bool IsItemDropTarget(std::uint64_t objectId);

// Unequips what the object (0: the local character) has at the location
// ("hair", "special_l", "special_r"), when expectedKot is -1 or the item's
// template. Nothing is sent when the location holds nothing.
void UnequipItemAtLocation(std::uint64_t objectId, const std::u16string& location, std::int32_t expectedKot,
                           bool evenIfDead, bool ignoreCooldown);

// What a player's model brings of its own: bit 1 a name, bit 2 a
// description, bit 4 behaviours; fromInventory asks the local character's
// inventory for the item's settings, else the placed object itself.
std::uint32_t UserModelCustomisation(std::uint64_t objectId, bool fromInventory);

// The object id of the item in the local character's "hair" slot when its
// template has a component of type 13; 0 otherwise.
std::uint64_t GetEquippedHairItem();
