#pragma once
// Positions in the six flag bytes of the load-object request
// (ResMgrRequest11005::m_flags).
#include <cstddef>

enum LoadObjectFlag : std::size_t {
    kLoadObjectLocalPlayer = 0,  // the object is the local player's character
    kLoadObjectDroppedItem = 1,
    kLoadObjectSmashable = 2,
    kLoadObjectDynamicPhysics = 3,
    kLoadObjectPaletteObject = 4,
    kLoadObjectDelayedLoad = 5,
};
