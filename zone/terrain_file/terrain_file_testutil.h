#pragma once
// Terrain-file writers for tests and fuzz seeds: lay files out field by field
// with the same version gates as the readers.
#include <array>
#include <cstdint>
#include <vector>

#include "zone/terrain_file/terrain_file_data.h"

// One chunk. From version 32 the chunk's fields are written as they stand
// (pixels, scene map of diffuseSize^2 bytes, mesh). Below 32 the diffuse map
// and the scene map are written from the stored forms given here, and the
// blend pixels as given (stored red, green, blue, alpha).
struct TerrainChunkImage {
    TerrainChunkData chunk;
    std::vector<std::uint8_t> storedDiffuse;   // below 32: width^2 x RGBA
    std::vector<std::uint8_t> storedSceneMap;  // below 32: (width)^2 bytes
};

struct TerrainFileImage {
    std::uint16_t version = 32;
    bool noTerrain = false;
    std::uint32_t chunksAcross = 1;
    std::uint32_t chunksDown = 1;
    std::vector<TerrainChunkImage> chunks;
};

std::vector<std::uint8_t> WriteTerrainFileImage(const TerrainFileImage& image);

struct LegacyPlacementImage {
    std::uint8_t kind = 0;
    std::array<float, 4> values{};  // scale, then the three further values
};

struct LegacyTerrainImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float cellSize = 1.0f;
    std::vector<float> heights;
    std::vector<std::array<std::uint8_t, 4>> colours;
    std::vector<std::array<float, 2>> layerPairs;
    std::vector<LegacyPlacementImage> placements;
    std::vector<std::uint8_t> sceneBytes;
};

// Writes every per-vertex list with width x height entries (missing ones as
// zero).
std::vector<std::uint8_t> WriteLegacyTerrainImage(const LegacyTerrainImage& image);

// A handful of chunked files (versions 30, 31, 32) for fuzz seeds and the
// truncation tests; a legacy file is the last entry.
std::vector<std::vector<std::uint8_t>> SampleChunkedTerrainFiles();
std::vector<std::uint8_t> SampleLegacyTerrainFile();
