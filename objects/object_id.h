#pragma once
// The 64-bit id of a game object; 0 is no object.
#include <cstdint>

using ZatOBJID = std::uint64_t;
