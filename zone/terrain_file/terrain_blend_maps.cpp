#include "zone/terrain_file/terrain_blend_maps.h"

#include <algorithm>

namespace terrain_blend_maps {
namespace {

constexpr std::size_t kBlue = 0;
constexpr std::size_t kGreen = 1;
constexpr std::size_t kRed = 2;
constexpr std::size_t kAlpha = 3;

// Byte index of the channel that weights detail texture `layer` (1-3).
std::size_t ChannelOfLayer(int layer) { return layer == 1 ? kRed : layer == 2 ? kGreen : kBlue; }

int LegacyLayer(float value) { return std::min(3, static_cast<int>((value + 0.05f) / 0.25f)); }

}  // namespace
}  // namespace terrain_blend_maps

using namespace terrain_blend_maps;

std::uint32_t TerrainTechnique(std::uint32_t detailCount, bool hasDiffuse) {
    const std::uint32_t extra = detailCount > 1 ? std::min<std::uint32_t>(detailCount, 4) - 1 : 0;
    return 110 + extra + (hasDiffuse ? 4 : 0);
}

bool IsAllGreyDiffuse(const std::vector<std::uint8_t>& pixels) {
    for (std::size_t at = 0; at + 4 <= pixels.size(); at += 4)
        if (pixels[at] != 127 || pixels[at + 1] != 127 || pixels[at + 2] != 127 || pixels[at + 3] != 255)
            return false;
    return true;
}

std::array<bool, 4> FindUsedBlendLayers(const std::vector<std::uint8_t>& pixels) {
    std::array<bool, 4> used{};
    for (std::size_t at = 0; at + 4 <= pixels.size(); at += 4) {
        const std::uint8_t blue = pixels[at + kBlue];
        const std::uint8_t green = pixels[at + kGreen];
        const std::uint8_t red = pixels[at + kRed];
        if (blue < 255 && green < 255 && red < 255) used[0] = true;
        if (red != 0 && blue < 255 && green < 255) used[1] = true;
        if (green != 0 && blue < 255) used[2] = true;
        if (blue != 0) used[3] = true;
    }
    return used;
}

void CompactBlendChannels(std::vector<std::uint8_t>& pixels, const std::array<bool, 4>& enabled) {
    for (std::size_t at = 0; at + 4 <= pixels.size(); at += 4) {
        int kept = 0;
        for (std::size_t layer = 0; layer < 3; ++layer) {
            if (enabled[layer]) {
                ++kept;
                continue;
            }
            if (kept < 2) pixels[at + kRed] = pixels[at + kGreen];
            pixels[at + kGreen] = pixels[at + kBlue];
            pixels[at + kBlue] = 0;
        }
    }
}

std::vector<std::uint8_t> BlendAlphaMap(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> alpha(pixels.size() / 4);
    for (std::size_t texel = 0; texel < alpha.size(); ++texel) alpha[texel] = pixels[4 * texel + kAlpha];
    return alpha;
}

std::uint8_t DominantLayer(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    const int b = blue;
    const int g = green;
    const int r = red;
    if (b >= 128) return 3;
    if (b + g >= 128) return b < g ? 2 : 3;
    if (b + g + r < 128) return 0;
    const int half = (r + g + 1 + b) / 2;
    if (b >= half) return 3;
    if (b + g < half) return 1;
    return b < g ? 2 : 3;
}

std::vector<std::uint8_t> DominantLayerMap(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> map(pixels.size() / 16);
    for (std::size_t index = 0; index < map.size(); ++index) {
        std::uint8_t packed = 0;
        for (std::size_t texel = 0; texel < 4; ++texel) {
            const std::uint8_t* at = pixels.data() + (4 * index + texel) * 4;
            packed = static_cast<std::uint8_t>(packed << 2 | DominantLayer(at[kBlue], at[kGreen], at[kRed]));
        }
        map[index] = packed;
    }
    return map;
}

std::array<std::uint8_t, 4> LegacyBlendTexel(float alpha, float firstLayer, float secondLayer) {
    std::array<std::uint8_t, 4> texel{0, 0, 0, 255};
    const auto weight = static_cast<std::uint8_t>(std::clamp(static_cast<int>(alpha * 255.0f), 0, 255));
    const int a = LegacyLayer(firstLayer);
    const int b = LegacyLayer(secondLayer);
    if (a <= 0 && b <= 0) return texel;
    if (a <= 0) {
        texel[ChannelOfLayer(b)] = weight;
    } else if (b <= 0) {
        texel[ChannelOfLayer(a)] = static_cast<std::uint8_t>(255 - weight);
    } else if (a == b) {
        texel[ChannelOfLayer(a)] = 255;
    } else if (a < b) {
        texel[ChannelOfLayer(a)] = 255;
        texel[ChannelOfLayer(b)] = weight;
    } else {
        texel[ChannelOfLayer(b)] = 255;
        texel[ChannelOfLayer(a)] = static_cast<std::uint8_t>(255 - weight);
    }
    return texel;
}
