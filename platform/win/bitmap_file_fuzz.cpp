// Fuzz target for the bitmap file reader: any bytes are read or refused
// without reading outside them; a picture that is read has the pixels its
// size says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/bitmap_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 12; ++i) pixels.push_back(static_cast<std::uint32_t>(i) * 0x102030u);
    const std::vector<std::vector<std::uint8_t>> seeds = {win::EncodeBitmapFile(4, 3, pixels),
                                                          win::EncodeBitmapFile(1, 1, {0xFFFFFFu})};
    for (int i = 1; i < *argc; ++i) {
        const std::filesystem::path folder((*argv)[i]);
        std::error_code error;
        if ((*argv)[i][0] == '-' || !std::filesystem::is_directory(folder, error) ||
            !std::filesystem::is_empty(folder, error)) {
            continue;
        }
        for (std::size_t n = 0; n < seeds.size(); ++n) {
            std::ofstream(folder / ("seed_" + std::to_string(n)), std::ios::binary)
                .write(reinterpret_cast<const char*>(seeds[n].data()),
                       static_cast<std::streamsize>(seeds[n].size()));
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    win::DecodedBitmap bitmap;
    if (win::DecodeBitmapFile(data, size, bitmap)) {
        if (bitmap.pixels.size() !=
            static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
            std::abort();
        }
    }
    return 0;
}
