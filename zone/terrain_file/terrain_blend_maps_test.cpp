#include "zone/terrain_file/terrain_blend_maps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> Texels(std::initializer_list<std::array<std::uint8_t, 4>> bgra) {
    std::vector<std::uint8_t> pixels;
    for (const auto& texel : bgra) pixels.insert(pixels.end(), texel.begin(), texel.end());
    return pixels;
}

TEST(TerrainBlendMaps, Techniques) {
    EXPECT_EQ(TerrainTechnique(0, false), 110u);
    EXPECT_EQ(TerrainTechnique(1, false), 110u);
    EXPECT_EQ(TerrainTechnique(4, false), 113u);
    EXPECT_EQ(TerrainTechnique(1, true), 114u);
    EXPECT_EQ(TerrainTechnique(4, true), 117u);
}

TEST(TerrainBlendMaps, AllBlueEnablesOnlyLayerThree) {
    const auto pixels = Texels({{255, 0, 0, 255}, {255, 40, 90, 255}});
    const std::array<bool, 4> used = FindUsedBlendLayers(pixels);
    EXPECT_EQ(used, (std::array<bool, 4>{false, false, false, true}));
    int count = 0;
    for (bool layer : used) count += layer ? 1 : 0;
    EXPECT_EQ(TerrainTechnique(static_cast<std::uint32_t>(count), false), 110u);
}

TEST(TerrainBlendMaps, UsedLayersOfMixedTexels) {
    EXPECT_EQ(FindUsedBlendLayers(Texels({{0, 0, 0, 255}})),
              (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(FindUsedBlendLayers(Texels({{0, 10, 20, 255}})),
              (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(FindUsedBlendLayers(Texels({{0, 255, 20, 0}})),
              (std::array<bool, 4>{false, false, true, false}));
}

TEST(TerrainBlendMaps, DominantLayers) {
    struct Case {
        std::uint8_t blue, green, red, layer;
    };
    const Case cases[] = {
        {100, 20, 10, 3}, {10, 10, 10, 0}, {10, 60, 90, 1}, {128, 0, 0, 3},
        {20, 120, 0, 2},  {70, 60, 0, 3},  {50, 40, 60, 3}, {30, 50, 60, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DominantLayer(c.blue, c.green, c.red), c.layer)
            << int(c.blue) << "," << int(c.green) << "," << int(c.red);
    const auto pixels =
        Texels({{100, 20, 10, 0}, {10, 10, 10, 0}, {10, 60, 90, 0}, {20, 120, 0, 0}, {1, 1, 1, 7}});
    const std::vector<std::uint8_t> map = DominantLayerMap(pixels);
    ASSERT_EQ(map.size(), 1u);  // the fifth texel makes no whole byte
    EXPECT_EQ(map[0], (3 << 6) | (0 << 4) | (1 << 2) | 2);
    EXPECT_EQ(BlendAlphaMap(pixels).back(), 7);
}

TEST(TerrainBlendMaps, CompactionMovesEnabledLayersTogether) {
    struct Case {
        std::array<bool, 4> enabled;
        std::array<std::uint8_t, 4> expected;  // blue, green, red, alpha
    };
    const Case cases[] = {
        {{true, true, true, true}, {30, 20, 10, 255}},
        {{true, false, true, true}, {0, 30, 20, 255}},  // red dropped
        {{true, true, false, true}, {0, 30, 10, 255}},  // green dropped
        {{false, true, true, true}, {0, 30, 20, 255}},  // layer 1 becomes the base
        {{false, false, true, true}, {0, 0, 30, 255}},  // layers 2 and 3 left
    };
    for (const Case& c : cases) {
        auto pixels = Texels({{30, 20, 10, 255}});
        CompactBlendChannels(pixels, c.enabled);
        EXPECT_EQ(pixels, Texels({c.expected}));
    }
}

TEST(TerrainBlendMaps, LegacyTexels) {
    struct Case {
        float alpha, first, second;
        std::array<std::uint8_t, 4> bgra;
    };
    const Case cases[] = {
        {0.5f, 0.25f, 0.75f, {127, 0, 255, 255}},  // red 255, blue 127
        {0.5f, 0.0f, 0.0f, {0, 0, 0, 255}},
        {0.5f, 0.0f, 0.5f, {0, 127, 0, 255}},
        {0.5f, 0.5f, 0.0f, {0, 128, 0, 255}},
        {0.2f, 0.5f, 0.5f, {0, 255, 0, 255}},
        {0.5f, 0.75f, 0.25f, {128, 0, 255, 255}},
        {0.5f, 2.0f, 0.0f, {128, 0, 0, 255}},  // layer values past 3 stay 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegacyBlendTexel(c.alpha, c.first, c.second), c.bgra) << c.first << c.second;
}

TEST(TerrainBlendMaps, GreyDiffuse) {
    EXPECT_TRUE(IsAllGreyDiffuse({}));
    EXPECT_TRUE(IsAllGreyDiffuse(Texels({{127, 127, 127, 255}, {127, 127, 127, 255}})));
    EXPECT_FALSE(IsAllGreyDiffuse(Texels({{127, 127, 127, 255}, {127, 127, 128, 255}})));
}

}  // namespace
