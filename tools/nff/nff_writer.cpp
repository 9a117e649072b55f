#include "tools/nff/nff_writer.h"

#include <cstring>

namespace nff {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutF32(std::vector<std::uint8_t>& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

void PutBlock(std::vector<std::uint8_t>& out, const TextureBlock& block) {
    PutU32(out, block.width);
    PutU32(out, block.height);
    PutU32(out, block.bitsPerPixel);
    if (!block.pixels.empty()) {
        out.insert(out.end(), block.pixels.begin(), block.pixels.end());
        return;
    }
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(block.width) * block.height * block.bitsPerPixel / 8;
    for (std::uint64_t i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(i * 7));
}

}  // namespace

FontFile SampleFont(std::uint32_t version) {
    FontFile font;
    font.version = version;
    font.glyphs = {
        {0, 0, 0, 0, 5, 16},       // glyph 0: what characters without a glyph draw
        {' ', 0, 5, 0, 9, 16},     // 4 wide
        {'A', 0, 9, 0, 17, 16},    // 8 wide
        {'B', 0, 17, 0, 23, 16},   // 6 wide
        {'C', 0, 23, 16, 33, 32},  // 10 wide
    };
    font.textures = {TextureBlock{64, 32, 32, {}}};
    return font;
}

std::vector<std::uint8_t> WriteFont(const FontFile& font) {
    std::vector<std::uint8_t> out;
    PutU32(out, font.magic);
    PutU32(out, font.version);
    if (font.version >= 3) {
        PutU32(out, static_cast<std::uint32_t>(font.name.size()));
        out.insert(out.end(), font.name.begin(), font.name.end());
        out.push_back(0);
        PutU32(out, font.height);
        PutU32(out, font.charHeight);
        PutU16(out, font.columnWidth);
        PutU16(out, font.cellMetric);
        PutU32(out, font.flags);
        PutU32(out, static_cast<std::uint32_t>(font.glyphs.size()));
        for (const Glyph& glyph : font.glyphs) PutU16(out, glyph.code);
        for (const Glyph& glyph : font.glyphs) out.push_back(glyph.texture);
        for (const Glyph& glyph : font.glyphs) {
            PutU16(out, glyph.left);
            PutU16(out, glyph.top);
            PutU16(out, glyph.right);
            PutU16(out, glyph.bottom);
        }
        PutU32(out, static_cast<std::uint32_t>(font.textures.size()));
        for (const TextureBlock& block : font.textures) PutBlock(out, block);
        return out;
    }

    if (font.version == 0) out.insert(out.end(), 128, 0);
    PutU32(out, font.height);
    PutU32(out, font.charHeight);
    PutU32(out, font.flags);
    PutU32(out, static_cast<std::uint32_t>(font.glyphs.size()));
    for (const Glyph& glyph : font.glyphs) out.push_back(static_cast<std::uint8_t>(glyph.code));
    const TextureBlock block = font.textures.empty() ? TextureBlock{} : font.textures[0];
    PutU32(out, block.width);
    PutU32(out, block.height);
    PutU32(out, 0);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        std::array<float, 4> c{};
        if (i < font.oldCoordinates.size()) {
            c = font.oldCoordinates[i];
        } else if (block.width != 0 && block.height != 0) {
            const Glyph& g = font.glyphs[i];
            // Centres of the pixels' edges, so truncation gives them back.
            c = {(g.left + 0.25f) / block.width, (g.top + 0.25f) / block.height,
                 (g.right + 0.25f) / block.width, (g.bottom + 0.25f) / block.height};
        }
        for (float v : c) PutF32(out, v);
    }
    if (font.version < 2) {
        for (int i = 0; i < 4; ++i) PutF32(out, 0.0f);
    }
    PutBlock(out, block);
    return out;
}

}  // namespace nff
