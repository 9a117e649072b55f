// Seed files of the object stream's fuzz target that hold animation records:
// key data of every key record, the key-based, path and B-spline
// interpolators. The current layout is saved by the engine itself (it must be
// running while those are built); older layouts are written byte by byte.
#pragma once

#include "tools/nif/texture_seeds.h"

// Files saved by the engine (NiStaticDataManager::Init first).
NifSeedFiles NifBuildAnimationSeedFiles();
// Files of older layouts (10.1.0.0, 10.1.0.104, 20.0.0.5): bool keys without
// a key type, Euler keys with their leading word, transform values with
// validity bytes, "NiKeyframeData" records.
NifSeedFiles NifBuildOldAnimationSeedFiles();
