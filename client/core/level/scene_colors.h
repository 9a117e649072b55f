#pragma once
// The scene colour table: one distinct colour per scene index, in which the
// level code shows a terrain chunk's scene map as an overlay. Entries 0 to
// 145 come from a fixed list of distinct colours (0 mid grey, 1 to 6 the
// primary and secondary colours); 146 to 254 are white.
#include <cstdint>

#include "engine/main/ni_color.h"

inline constexpr int kSceneColorCount = 255;

// Fills `destination` (255 colours) with the table.
void BuildSceneColorTable(NiColor* destination);

// The table, built on first use and kept for the life of the process.
const NiColor* SceneColorTable();

// The colour of a scene index: the table's entry for 0 to 254, white for any
// other index (255, which a scene id allows, lies past the table; negative
// indexes too).
const NiColor& SceneColorOf(std::int32_t sceneIndex);

// One overlay pixel: blue, green, red and alpha bytes; each colour component
// times 128, truncated; alpha 128.
struct SceneOverlayPixel {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t alpha;
};
SceneOverlayPixel SceneOverlayPixelOf(std::int32_t sceneIndex);
