// Writes bitmap-font (".nff") files for tests and fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nff {

struct Glyph {
    std::uint16_t code = 0;
    std::uint8_t texture = 0;  // version 3 only
    std::uint16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct TextureBlock {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 32;
    // width x height x bitsPerPixel / 8 bytes when empty: a pattern.
    std::vector<std::uint8_t> pixels;
};

struct FontFile {
    std::uint32_t magic = 0x0046464E;
    std::uint32_t version = 3;
    std::string name = "Test";
    std::uint32_t height = 14;
    std::uint32_t charHeight = 16;
    std::uint16_t columnWidth = 12;
    std::uint16_t cellMetric = 10;
    std::uint32_t flags = 0;
    std::vector<Glyph> glyphs;
    std::vector<TextureBlock> textures;
    // Versions 0-2: normalised coordinates per glyph; when empty they are the
    // glyph rectangles divided by the first texture's size.
    std::vector<std::array<float, 4>> oldCoordinates;
};

// A font of one 64 x 32 texture with glyphs for ' ', 'A', 'B' and 'C' (A 8
// pixels wide, B 6, C 10, the space 4), and glyph 0 a 5-pixel box.
FontFile SampleFont(std::uint32_t version = 3);

std::vector<std::uint8_t> WriteFont(const FontFile& font);

}  // namespace nff
