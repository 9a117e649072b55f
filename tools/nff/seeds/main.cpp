// Writes the seed corpus of the bitmap-font reader's fuzz target:
// nff_font_fuzz_seeds <folder>
#include <cstdio>
#include <string>

#include "tools/nff/nff_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (std::uint32_t version = 0; version <= 3; ++version) {
        nff::FontFile font = nff::SampleFont(version);
        // Small textures keep the seeds short.
        font.textures[0].width = 4;
        font.textures[0].height = 4;
        for (nff::Glyph& glyph : font.glyphs) {
            glyph.left = glyph.top = 0;
            glyph.right = glyph.bottom = 2;
        }
        const std::vector<std::uint8_t> bytes = nff::WriteFont(font);
        const std::string path = std::string(argv[1]) + "/font_v" + std::to_string(version) + ".nff";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return 1;
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        if (std::fclose(file) != 0 || !ok) return 1;
    }
    return 0;
}
