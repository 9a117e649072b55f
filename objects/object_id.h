#pragma once
// The 64-bit id of a game object; 0 is no object.
#include <cstdint>

using ZatOBJID = std::uint64_t;

// The id of the zone-control object; the game-object interface remembers it
// as the zone-control id while that object lives.
inline constexpr ZatOBJID kZoneControlObjectId = 0x3FFFFFFFFFFEull;
