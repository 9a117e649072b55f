#pragma once
// The pixel work of terrain building on blend and diffuse maps: which detail
// textures a blend map shows, the channel compaction when layers are left
// out, the alpha and dominant-layer maps, the technique number and the blend
// texel of a legacy vertex. Pixels are 4 bytes in blue, green, red, alpha
// order; detail texture 1 is weighted by red, 2 by green, 3 by blue and 0 is
// the base under them.
#include <array>
#include <cstdint>
#include <vector>

// Technique of a chunk with `detailCount` detail textures: 110 for zero or
// one, up to 113 for four; 4 more with a diffuse map (114-117).
std::uint32_t TerrainTechnique(std::uint32_t detailCount, bool hasDiffuse);

// True when every pixel is (127, 127, 127, 255) (also for none).
bool IsAllGreyDiffuse(const std::vector<std::uint8_t>& pixels);

// For each detail texture, whether some texel shows it.
std::array<bool, 4> FindUsedBlendLayers(const std::vector<std::uint8_t>& pixels);

// Moves the weights of the enabled layers into consecutive channels (layer
// 3's flag is not consulted).
void CompactBlendChannels(std::vector<std::uint8_t>& pixels, const std::array<bool, 4>& enabled);

// The alpha byte of each texel.
std::vector<std::uint8_t> BlendAlphaMap(const std::vector<std::uint8_t>& pixels);

// The dominant layer (0-3) of one texel.
std::uint8_t DominantLayer(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// Two bits per texel, four texels a byte, the first in the highest bits;
// texels / 4 bytes.
std::vector<std::uint8_t> DominantLayerMap(const std::vector<std::uint8_t>& pixels);

// The blend texel of a legacy vertex from its alpha (0-1) and its two layer
// values (0.25 steps).
std::array<std::uint8_t, 4> LegacyBlendTexel(float alpha, float firstLayer, float secondLayer);
