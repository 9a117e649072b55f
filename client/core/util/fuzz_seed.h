// Seeds for libFuzzer targets. A target calls WriteFuzzSeeds from its
// LLVMFuzzerInitialize with inputs made by the project's own writers; every
// corpus folder named on the command line that is still empty receives them,
// so a fresh run starts from well-formed inputs instead of nothing.
// Only fuzz targets include this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

using FuzzSeed = std::vector<std::uint8_t>;

inline void WriteFuzzSeeds(int argc, char** argv, const std::vector<FuzzSeed>& seeds) {
    namespace fs = std::filesystem;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;  // a libFuzzer option
        std::error_code error;
        const fs::path folder(argv[i]);
        if (!fs::is_directory(folder, error) || !fs::is_empty(folder, error)) continue;
        for (std::size_t n = 0; n < seeds.size(); ++n) {
            std::ofstream file(folder / ("seed_" + std::to_string(n)), std::ios::binary);
            file.write(reinterpret_cast<const char*>(seeds[n].data()),
                       static_cast<std::streamsize>(seeds[n].size()));
        }
    }
}

// The UTF-16LE bytes of a wide text.
inline FuzzSeed FuzzSeedOfWideText(const std::u16string& text) {
    FuzzSeed bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}
