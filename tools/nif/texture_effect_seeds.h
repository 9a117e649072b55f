// Seed files with projected-texture effects.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A file whose one top object is a texture effect with these modes and no
// texture; from version 10.3.0.4 on without the two old 16-bit values.
std::vector<unsigned char> NifWriteTextureEffectFile(std::uint32_t uiVersion, std::uint32_t uiFilter,
                                                     std::uint32_t uiClamp, std::uint32_t uiTexture,
                                                     std::uint32_t uiCoord);

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildTextureEffectSeedFiles();
