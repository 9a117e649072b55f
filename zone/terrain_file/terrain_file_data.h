#pragma once
// What a terrain file (".raw") holds, as the terrain readers fill it: the
// chunked layout of zones of version 30 and later, and the single grid of the
// legacy layout. Pixel maps are kept in blue, green, red, alpha byte order.
#include <array>
#include <cstdint>
#include <vector>

// One placement record (36 bytes in the file, copied as stored).
struct TerrainPlacement {
    std::uint32_t m_kind = 0;  // 0: none
    float m_scale = 0.0f;
    std::array<float, 3> m_position{};  // x, height, z
    std::array<float, 3> m_further{};
    std::array<std::uint8_t, 3> m_colour{};
    std::uint8_t m_more = 0;
};
inline constexpr std::size_t kTerrainPlacementSize = 36;

struct TerrainChunkData {
    std::uint32_t m_chunkId = 0;  // files store the chunk's position here
    std::uint32_t m_width = 0;    // vertices per row
    std::uint32_t m_height = 0;   // rows
    float m_originX = 0.0f;
    float m_originZ = 0.0f;
    std::array<std::uint32_t, 4> m_textureIds{};
    float m_cellSize = 0.0f;
    std::vector<float> m_heights;  // width x height, row by row

    std::uint32_t m_diffuseSize = 0;            // side in texels (0: none)
    std::vector<std::uint8_t> m_diffusePixels;  // diffuseSize^2 x BGRA
    std::vector<std::uint8_t> m_diffuseImage;   // embedded DDS (from version 32)

    std::uint32_t m_blendSize = 0;
    std::vector<std::uint8_t> m_blendPixels;  // blendSize^2 x BGRA
    std::uint8_t m_layerMask = 0;             // bit i: detail texture i (from version 32)
    std::vector<std::uint8_t> m_blendImage;   // embedded DDS (from version 32)

    std::vector<TerrainPlacement> m_placements;

    std::uint32_t m_sceneMapSide = 0;  // the map holds side^2 bytes
    std::vector<std::uint8_t> m_sceneMap;

    std::vector<std::uint16_t> m_indices;  // from version 32
    std::array<std::uint16_t, 16> m_rangeTable{};
    std::array<std::vector<std::uint16_t>, 16> m_stripLists;
};

struct TerrainFileData {
    std::uint16_t m_fileVersion = 0;
    bool m_noTerrain = false;
    std::uint32_t m_chunkCount = 0;
    std::uint32_t m_chunksAcross = 0;
    std::uint32_t m_chunksDown = 0;
    std::vector<TerrainChunkData> m_chunks;  // the chunks read whole
};

// The single grid of a legacy file (zones of version 20-29).
struct LegacyTerrainData {
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    float m_cellSize = 0.0f;
    std::vector<float> m_heights;                 // one per vertex
    std::vector<std::array<float, 4>> m_colours;  // r, g, b, a in 0-1
    std::vector<std::array<float, 2>> m_layerPairs;
    std::vector<TerrainPlacement> m_placements;
    std::vector<std::uint8_t> m_sceneBytes;  // edit mode only
};

inline constexpr std::size_t kLegacyTerrainSceneBlockSize = 1024;
