// The scene colour table, its overlay pixels and the interpolation helpers.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "client/core/level/level_interpolation.h"
#include "client/core/level/scene_colors.h"

namespace {

NiColor Bytes(int r, int g, int b) { return NiColor(r / 255.0f, g / 255.0f, b / 255.0f); }

TEST(SceneColors, TheGivenEntries) {
    NiColor table[kSceneColorCount];
    BuildSceneColorTable(table);
    struct Given {
        int index, r, g, b;
    } given[] = {
        {0, 128, 128, 128}, {1, 255, 0, 0},       {2, 0, 255, 0},      {3, 0, 0, 255},   {4, 255, 255, 0},
        {5, 255, 0, 255},   {6, 0, 255, 255},     {7, 128, 0, 255},    {8, 255, 128, 0}, {9, 255, 128, 128},
        {10, 128, 64, 0},   {11, 128, 0, 64},     {12, 0, 128, 64},    {13, 64, 0, 128}, {14, 223, 0, 64},
        {15, 64, 223, 128}, {16, 255, 191, 0},    {17, 255, 64, 16},   {18, 64, 0, 223}, {19, 191, 16, 16},
        {31, 0, 0, 0},      {139, 255, 255, 255}, {145, 255, 174, 66},
    };
    for (const Given& g : given) EXPECT_EQ(table[g.index], Bytes(g.r, g.g, g.b)) << g.index;
    EXPECT_EQ(SceneColorTable()[17], table[17]);
}

TEST(SceneColors, TheListedColoursDifferAndTheRestIsWhite) {
    const NiColor* table = SceneColorTable();
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i <= 145; ++i) {
        EXPECT_TRUE(seen.insert({table[i].r, table[i].g, table[i].b}).second) << i;
        EXPECT_GE(table[i].r, 0.0f);
        EXPECT_LE(table[i].r, 1.0f);
    }
    for (int i = 146; i <= 254; ++i) EXPECT_EQ(table[i], NiColor::WHITE) << i;
}

TEST(SceneColors, OverlayPixels) {
    for (int index : {146, 200, 254, 255, -1, 100000}) {
        SceneOverlayPixel pixel = SceneOverlayPixelOf(index);
        EXPECT_EQ(pixel.blue, 128) << index;
        EXPECT_EQ(pixel.green, 128) << index;
        EXPECT_EQ(pixel.red, 128) << index;
        EXPECT_EQ(pixel.alpha, 128) << index;
    }
    SceneOverlayPixel red = SceneOverlayPixelOf(1);
    EXPECT_EQ(red.red, 128);
    EXPECT_EQ(red.green, 0);
    EXPECT_EQ(red.blue, 0);
    SceneOverlayPixel grey = SceneOverlayPixelOf(0);  // 128/255 * 128 = 64.25
    EXPECT_EQ(grey.red, 64);
    SceneOverlayPixel orange = SceneOverlayPixelOf(145);  // 255, 174, 66
    EXPECT_EQ(orange.blue, 33);
    EXPECT_EQ(orange.green, 87);
}

TEST(LevelInterpolation, InterpolateEnds) {
    NiPoint3 out;
    const NiPoint3 a(0.0f, 0.0f, 0.0f), b(2.0f, 4.0f, 6.0f);
    Interpolate(a, b, out, 0.5f);
    EXPECT_EQ(out, NiPoint3(1.0f, 2.0f, 3.0f));
    Interpolate(a, b, out, 0.0f);
    EXPECT_EQ(out, a);
    Interpolate(a, b, out, 1.0f);
    EXPECT_EQ(out, b);
    Interpolate(a, b, out, 7.0f);
    EXPECT_EQ(out, b);
}

TEST(LevelInterpolation, StepEndsOnceThenStops) {
    NiPoint3 current(0.0f, 0.0f, 0.0f), target(10.0f, 0.0f, -10.0f), out(0.0f, 0.0f, 0.0f);
    bool active = true;
    float t = 0.5f;
    EXPECT_TRUE(StepInterpolation(current, target, out, active, t, 0.25f));
    EXPECT_EQ(out, NiPoint3(7.5f, 0.0f, -7.5f));
    EXPECT_TRUE(active);

    t = 0.9f;
    EXPECT_TRUE(StepInterpolation(current, target, out, active, t, 0.2f));
    EXPECT_EQ(current, target);
    EXPECT_FALSE(active);
    EXPECT_EQ(t, 0.0f);
    EXPECT_FALSE(StepInterpolation(current, target, out, active, t, 0.2f));
    EXPECT_EQ(t, 0.0f);
}

TEST(LevelInterpolation, NearestWholeValue) {
    EXPECT_EQ(NearestWholeValue(2.5f), 3.0f);
    EXPECT_EQ(NearestWholeValue(2.49f), 2.0f);
    EXPECT_EQ(NearestWholeValue(-2.5f), -2.0f);
    EXPECT_EQ(NearestWholeValue(-2.51f), -3.0f);
}

}  // namespace
