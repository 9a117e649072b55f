// Shared pieces of the image tests: the committed fixture files, reading
// bytes through a reader, and pixels as red, green, blue, alpha bytes.
#pragma once

#include "engine/main/image/image_file_reader.h"
#include "engine/main/image/pixel_data.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef ZAT_SOURCE_DIR
// engine/main/image/fixtures/<name> (the tests know the source folder).
inline std::string NiImageFixturePath(const std::string& kName) {
    return std::string(ZAT_SOURCE_DIR) + "/engine/main/image/fixtures/" + kName;
}

// The fixture's bytes (empty when missing).
inline std::vector<std::uint8_t> NiReadImageFixture(const std::string& kName) {
    std::ifstream kFile(NiImageFixturePath(kName), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}
#endif

// The reader's image of the bytes (held), or null.
NiPixelDataPtr NiReadImageBytes(NiImageFileReader& kReader, const std::vector<std::uint8_t>& kBytes,
                                NiPixelData* pkDest = nullptr);
bool NiReadImageHeaderBytes(NiImageFileReader& kReader, const std::vector<std::uint8_t>& kBytes,
                            std::uint32_t& uiWidth, std::uint32_t& uiHeight, NiPixelFormat& kFormat,
                            bool& bMipmap, std::uint32_t& uiFaces);

// Every level of every face as RGBA bytes (palettized pixels through their
// palette, missing alpha as 255). Empty for formats it cannot show.
std::vector<std::uint8_t> NiPixelsAsRGBA(const NiPixelData& kImage);

// A new image whose byte i of every level and face is uiSeed + i * 7 (mod
// 256), with a palette of the format's index range for palettized formats.
NiPixelData* NiMakePatternImage(std::uint32_t uiWidth, std::uint32_t uiHeight, const NiPixelFormat& kFormat,
                                std::uint32_t uiLevels = 1, std::uint32_t uiFaces = 1,
                                std::uint32_t uiSeed = 1);
