// Seed files of the object stream's fuzz target that hold interpolator
// controllers, morph data and the accumulating blend. The current layout is
// saved by the engine itself (it must be running); older layouts (10.1.0.103
// with key data links, 10.1.0.105 with the manager-controlled byte,
// 20.0.0.4 with morph interpolator links) are written byte by byte.
#pragma once

#include "tools/nif/texture_seeds.h"

NifSeedFiles NifBuildControllerSeedFiles();
NifSeedFiles NifBuildOldControllerSeedFiles();
