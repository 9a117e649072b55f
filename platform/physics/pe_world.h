#pragma once
// The game's physics world over the physics layer's world. The physics
// interface answers request 9000 with it.
#include "platform/physics/kit_world.h"

class PeWorld {
public:
    physics::KitWorld& GetKitWorld() { return m_kitWorld; }

private:
    physics::KitWorld m_kitWorld;
};
