// Random numbers in a range, drawn from the shared generator (main thread).
#pragma once

#include <cstdint>

#include "engine/main/ni_point3.h"

// lo to hi, both ends included; lo when lo = hi; 0 when lo > hi. The whole
// 32-bit range (INT32_MIN, INT32_MAX) is a plain draw.
std::int32_t RandomIntInRange(std::int32_t lo, std::int32_t hi);

// lo + (hi - lo) x u with u = NextInt / 4294967295 (both ends reachable), as a
// float; lo when lo = hi; 0 when lo > hi.
float RandomFloatInRange(double lo, double hi);

// p moved in x and z by up to r each way (x drawn first); p itself when r <= 0.
NiPoint3 JitterXZ(const NiPoint3& p, float r);
