// Controller-sequence files: the current layout saved by the engine and the
// older layouts written byte by byte (controllers named instead of
// interpolators before 10.1.0.104, the extra blend link and index before
// 10.1.0.111, tags as string-palette offsets from 10.1.0.113 to 20.1.0.1).
#pragma once

#include "tools/nif/animation_seeds.h"

#include <cstdint>
#include <vector>

// Sequences "Walk" (two items, text keys, accumulation root "Bip01",
// sequence flags) and "Run" (one item), saved in the current layout.
NifSeedFiles NifBuildSequenceSeedFiles();
// One file per older layout; each holds one float interpolator (or alpha
// controller for the oldest) and a sequence "Idle" whose single item names
// the object "Torch" with class "NiAlphaController".
std::vector<unsigned char> NifBuildOldSequenceFile(std::uint32_t uiVersion);
NifSeedFiles NifBuildOldSequenceSeedFiles();
