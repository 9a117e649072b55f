#include "client/core/level/scene_colors.h"

#include <cstddef>

namespace {

struct SceneColorBytes {
    std::uint8_t r, g, b;
};

// The fixed list, as byte values; every entry differs from every other.
constexpr SceneColorBytes kSceneColorList[] = {
    {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {0, 0, 255},      // 0
    {255, 255, 0},   {255, 0, 255},   {0, 255, 255},   {128, 0, 255},    // 4
    {255, 128, 0},   {255, 128, 128}, {128, 64, 0},    {128, 0, 64},     // 8
    {0, 128, 64},    {64, 0, 128},    {223, 0, 64},    {64, 223, 128},   // 12
    {255, 191, 0},   {255, 64, 16},   {64, 0, 223},    {191, 16, 16},    // 16
    {0, 96, 64},     {224, 0, 160},   {224, 96, 224},  {224, 191, 255},  // 20
    {0, 160, 32},    {0, 255, 160},   {32, 0, 96},     {32, 96, 160},    // 24
    {32, 191, 191},  {64, 32, 191},   {64, 128, 255},  {0, 0, 0},        // 28
    {224, 64, 128},  {0, 224, 0},     {32, 64, 64},    {32, 160, 128},   // 32
    {191, 0, 255},   {224, 32, 32},   {224, 128, 96},  {224, 224, 160},  // 36
    {32, 128, 32},   {32, 224, 96},   {64, 64, 160},   {64, 160, 224},   // 40
    {64, 255, 255},  {96, 0, 191},    {96, 96, 255},   {224, 96, 0},     // 44
    {224, 191, 128}, {32, 191, 64},   {64, 32, 64},    {64, 128, 128},   // 48
    {191, 32, 224},  {191, 128, 191}, {191, 224, 255}, {224, 255, 96},   // 52
    {32, 255, 32},   {64, 96, 32},    {64, 191, 160},  {96, 32, 160},    // 56
    {96, 128, 224},  {96, 224, 191},  {128, 64, 255},  {191, 0, 128},    // 60
    {64, 160, 0},    {64, 255, 128},  {96, 0, 64},     {96, 96, 128},    // 64
    {191, 64, 96},   {191, 160, 160}, {191, 255, 191}, {96, 64, 32},     // 68
    {96, 160, 96},   {96, 255, 224},  {128, 0, 160},   {128, 96, 224},   // 72
    {128, 191, 255}, {160, 32, 255},  {191, 32, 0},    {191, 128, 64},   // 76
    {191, 224, 128}, {96, 128, 0},    {96, 224, 64},   {128, 64, 128},   // 80
    {191, 191, 96},  {255, 64, 191},  {255, 160, 255}, {96, 191, 32},    // 84
    {128, 32, 32},   {128, 128, 96},  {128, 224, 160}, {160, 64, 224},   // 88
    {160, 160, 191}, {191, 255, 64},  {0, 0, 191},     {0, 96, 255},     // 92
    {96, 255, 0},    {128, 96, 0},    {128, 191, 128}, {160, 32, 128},   // 96
    {255, 0, 96},    {255, 96, 160},  {255, 191, 191}, {128, 255, 96},   // 100
    {160, 0, 32},    {160, 96, 96},   {160, 191, 224}, {255, 64, 64},    // 104
    {255, 160, 128}, {0, 32, 160},    {0, 128, 224},   {0, 224, 191},    // 108
    {32, 64, 255},   {160, 64, 0},    {160, 160, 64},  {255, 128, 32},   // 112
    {255, 224, 96},  {0, 0, 64},      {0, 96, 128},    {160, 224, 32},   // 116
    {224, 0, 224},   {224, 96, 191},  {255, 191, 64},  {0, 64, 32},      // 120
    {0, 160, 96},    {0, 255, 224},   {32, 0, 160},    {32, 96, 224},    // 124
    {32, 191, 255},  {64, 32, 255},   {160, 191, 0},   {255, 255, 32},   // 128
    {0, 128, 0},     {0, 224, 64},    {32, 64, 128},   {224, 32, 96},    // 132
    {224, 128, 160}, {224, 224, 224}, {0, 191, 32},    {255, 255, 255},  // 136
    {32, 32, 32},    {32, 128, 96},   {32, 224, 160},  {64, 64, 224},    // 140
    {64, 160, 191},  {255, 174, 66},                                     // 144
};
static_assert(sizeof(kSceneColorList) / sizeof(kSceneColorList[0]) == 146);

}  // namespace

void BuildSceneColorTable(NiColor* destination) {
    constexpr std::size_t kListed = sizeof(kSceneColorList) / sizeof(kSceneColorList[0]);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSceneColorCount); ++i) {
        if (i < kListed) {
            const SceneColorBytes& bytes = kSceneColorList[i];
            destination[i] = NiColor(bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f);
        } else {
            destination[i] = NiColor::WHITE;
        }
    }
}

const NiColor* SceneColorTable() {
    static const struct SceneColorTableHolder {
        SceneColorTableHolder() { BuildSceneColorTable(colors); }
        NiColor colors[kSceneColorCount];
    } table;
    return table.colors;
}

const NiColor& SceneColorOf(std::int32_t sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= kSceneColorCount) return NiColor::WHITE;
    return SceneColorTable()[sceneIndex];
}

SceneOverlayPixel SceneOverlayPixelOf(std::int32_t sceneIndex) {
    const NiColor& color = SceneColorOf(sceneIndex);
    return SceneOverlayPixel{static_cast<std::uint8_t>(color.b * 128.0f),
                             static_cast<std::uint8_t>(color.g * 128.0f),
                             static_cast<std::uint8_t>(color.r * 128.0f), 128};
}
