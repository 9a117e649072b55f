#pragma once
// An object in the game-object interface's listener registry: registered
// under a 64-bit key (not owned) and told a 32-bit word when someone asks
// the interface to notify its listeners.
#include <cstdint>

class GameObjListener {
public:
    virtual ~GameObjListener() = default;
    virtual void OnNotify(std::uint32_t word) = 0;
};
