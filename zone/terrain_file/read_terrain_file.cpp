#include "zone/terrain_file/read_terrain_file.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "client/core/util/byte_cursor.h"

namespace terrain_file_reader {
namespace {

// The next a x b elements of `elementSize` bytes, or null (and failed) when
// the product does not fit in the bytes left; checked in 64 bits.
const std::uint8_t* TakeGrid(ByteCursor& cursor, std::uint64_t a, std::uint64_t b, std::size_t elementSize) {
    const std::uint64_t elements = a * b;  // both below 2^32: no overflow
    if (elements > cursor.Left() / elementSize) {
        cursor.Fail();
        return nullptr;
    }
    return cursor.Take(static_cast<std::size_t>(elements) * elementSize);
}

float FloatAt(const std::uint8_t* at) {
    const std::uint32_t bits = ReadLittleU32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint16_t U16At(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::vector<float> ReadFloats(ByteCursor& cursor, std::uint64_t a, std::uint64_t b) {
    const std::uint8_t* at = TakeGrid(cursor, a, b, 4);
    if (!at) return {};
    std::vector<float> values(static_cast<std::size_t>(a * b));
    for (std::size_t n = 0; n < values.size(); ++n) values[n] = FloatAt(at + 4 * n);
    return values;
}

std::vector<std::uint16_t> ReadU16s(ByteCursor& cursor, std::uint64_t count) {
    const std::uint8_t* at = TakeGrid(cursor, count, 1, 2);
    if (!at) return {};
    std::vector<std::uint16_t> values(static_cast<std::size_t>(count));
    for (std::size_t n = 0; n < values.size(); ++n) values[n] = U16At(at + 2 * n);
    return values;
}

// A size word, then that many bytes (an embedded image).
std::vector<std::uint8_t> ReadSizedBytes(ByteCursor& cursor) {
    const std::uint32_t size = cursor.U32();
    const std::uint8_t* at = cursor.Take(size);
    if (!at) return {};
    return std::vector<std::uint8_t>(at, at + size);
}

// side x side pixels of 4 bytes; with `swap` the stored red and blue are
// exchanged on the way in.
std::vector<std::uint8_t> ReadPixels(ByteCursor& cursor, std::uint32_t side, bool swap) {
    const std::uint8_t* at = TakeGrid(cursor, side, side, 4);
    if (!at) return {};
    std::vector<std::uint8_t> pixels(at, at + static_cast<std::size_t>(side) * side * 4);
    if (swap)
        for (std::size_t n = 0; n < pixels.size(); n += 4) std::swap(pixels[n], pixels[n + 2]);
    return pixels;
}

TerrainPlacement PlacementAt(const std::uint8_t* at) {
    TerrainPlacement placement;
    placement.m_kind = ReadLittleU32(at);
    placement.m_scale = FloatAt(at + 4);
    for (std::size_t n = 0; n < 3; ++n) placement.m_position[n] = FloatAt(at + 8 + 4 * n);
    for (std::size_t n = 0; n < 3; ++n) placement.m_further[n] = FloatAt(at + 20 + 4 * n);
    for (std::size_t n = 0; n < 3; ++n) placement.m_colour[n] = at[32 + n];
    placement.m_more = at[35];
    return placement;
}

void ReadDiffuse(ByteCursor& cursor, TerrainChunkData& chunk, std::uint16_t version) {
    if (version >= 32) {
        chunk.m_diffuseSize = cursor.U32();
        chunk.m_diffusePixels = ReadPixels(cursor, chunk.m_diffuseSize, false);
        chunk.m_diffuseImage = ReadSizedBytes(cursor);
        return;
    }
    // W x W pixels in red, green, blue, alpha order; the last column and the
    // last row are dropped.
    const std::uint32_t stored = chunk.m_width;
    const std::uint8_t* at = TakeGrid(cursor, stored, stored, 4);
    if (!at || stored == 0) return;
    const std::uint32_t side = stored - 1;
    chunk.m_diffuseSize = side;
    chunk.m_diffusePixels.resize(static_cast<std::size_t>(side) * side * 4);
    for (std::size_t row = 0; row < side; ++row) {
        for (std::size_t column = 0; column < side; ++column) {
            const std::uint8_t* in = at + (row * stored + column) * 4;
            std::uint8_t* out = chunk.m_diffusePixels.data() + (row * side + column) * 4;
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = in[3];
        }
    }
}

void ReadBlend(ByteCursor& cursor, TerrainChunkData& chunk, std::uint16_t version) {
    chunk.m_blendSize = cursor.U32();
    chunk.m_blendPixels = ReadPixels(cursor, chunk.m_blendSize, version < 32);
    if (version < 32) return;
    chunk.m_layerMask = cursor.U8();
    chunk.m_blendImage = ReadSizedBytes(cursor);
}

void ReadPlacements(ByteCursor& cursor, std::vector<TerrainPlacement>& placements) {
    const std::uint32_t count = cursor.U32();
    const std::uint8_t* at = TakeGrid(cursor, count, 1, kTerrainPlacementSize);
    if (!at) return;
    placements.reserve(count);
    for (std::uint32_t n = 0; n < count; ++n)
        placements.push_back(PlacementAt(at + kTerrainPlacementSize * n));
}

void ReadSceneMap(ByteCursor& cursor, TerrainChunkData& chunk, std::uint16_t version) {
    const std::uint64_t side = chunk.m_diffuseSize;
    if (version >= 32) {
        const std::uint8_t* at = TakeGrid(cursor, side, side, 1);
        if (!at) return;
        chunk.m_sceneMapSide = chunk.m_diffuseSize;
        chunk.m_sceneMap.assign(at, at + side * side);
        return;
    }
    const std::uint64_t stored = side + 1;
    const std::uint8_t* at = TakeGrid(cursor, stored, stored, 1);
    if (!at) return;
    chunk.m_sceneMapSide = static_cast<std::uint32_t>(stored);
    chunk.m_sceneMap.assign(static_cast<std::size_t>(stored * stored), 0);
    if (version < 31) return;  // all skipped
    for (std::size_t row = 0; row < side; ++row)
        std::memcpy(chunk.m_sceneMap.data() + row * side, at + row * stored, static_cast<std::size_t>(side));
}

void ReadMesh(ByteCursor& cursor, TerrainChunkData& chunk) {
    const std::uint32_t count = cursor.U32();
    if (count == 0 || cursor.Failed()) return;
    chunk.m_indices = ReadU16s(cursor, count);
    for (std::uint16_t& word : chunk.m_rangeTable) word = cursor.U16();
    for (std::vector<std::uint16_t>& list : chunk.m_stripLists) {
        const std::uint16_t length = cursor.U16();
        list = ReadU16s(cursor, length);
    }
}

bool ReadChunk(ByteCursor& cursor, TerrainChunkData& chunk, std::uint16_t version) {
    chunk.m_chunkId = cursor.U32();
    chunk.m_width = cursor.U32();
    chunk.m_height = cursor.U32();
    chunk.m_originX = cursor.F32();
    chunk.m_originZ = cursor.F32();
    if (version < 32) cursor.U32();  // skipped
    for (std::uint32_t& id : chunk.m_textureIds) id = cursor.U32();
    chunk.m_cellSize = cursor.F32();
    chunk.m_heights = ReadFloats(cursor, chunk.m_width, chunk.m_height);
    ReadDiffuse(cursor, chunk, version);
    ReadBlend(cursor, chunk, version);
    ReadPlacements(cursor, chunk.m_placements);
    ReadSceneMap(cursor, chunk, version);
    if (version >= 32) ReadMesh(cursor, chunk);
    return !cursor.Failed();
}

}  // namespace
}  // namespace terrain_file_reader

bool ReadChunkedTerrainFile(TerrainFileData& data, const std::uint8_t* bytes, std::size_t length) {
    using namespace terrain_file_reader;
    ByteCursor cursor(bytes, length);
    data.m_fileVersion = cursor.U16();
    data.m_noTerrain = cursor.U8() != 0;
    if (cursor.Failed()) return false;
    if (data.m_noTerrain) return true;
    data.m_chunkCount = cursor.U32();
    data.m_chunksAcross = cursor.U32();
    data.m_chunksDown = cursor.U32();
    if (cursor.Failed()) {
        data.m_chunkCount = 0;
        return false;
    }
    // Chunks are kept as they are read whole, so a count the file cannot
    // hold allocates nothing ahead.
    for (std::uint32_t index = 0; index < data.m_chunkCount; ++index) {
        TerrainChunkData chunk;
        if (!ReadChunk(cursor, chunk, data.m_fileVersion)) return false;
        data.m_chunks.push_back(std::move(chunk));
    }
    return true;
}

bool ReadLegacyTerrainFile(LegacyTerrainData& data, const std::uint8_t* bytes, std::size_t length,
                           bool editable) {
    using namespace terrain_file_reader;
    ByteCursor cursor(bytes, length);
    data.m_width = cursor.U32();
    data.m_height = cursor.U32();
    data.m_cellSize = cursor.F32();
    if (cursor.Failed()) return false;
    const std::uint64_t width = data.m_width;
    const std::uint64_t height = data.m_height;
    data.m_heights = ReadFloats(cursor, width, height);

    if (const std::uint8_t* at = TakeGrid(cursor, width, height, 4)) {
        data.m_colours.resize(static_cast<std::size_t>(width * height));
        for (std::size_t n = 0; n < data.m_colours.size(); ++n)
            for (std::size_t channel = 0; channel < 4; ++channel)
                data.m_colours[n][channel] = static_cast<float>(at[4 * n + channel]) / 255.0f;
    }
    if (const std::uint8_t* at = TakeGrid(cursor, width, height, 8)) {
        data.m_layerPairs.resize(static_cast<std::size_t>(width * height));
        for (std::size_t n = 0; n < data.m_layerPairs.size(); ++n)
            data.m_layerPairs[n] = {FloatAt(at + 8 * n), FloatAt(at + 8 * n + 4)};
    }
    constexpr std::size_t kLegacyPlacementSize = 20;
    if (const std::uint8_t* at = TakeGrid(cursor, width, height, kLegacyPlacementSize)) {
        data.m_placements.resize(static_cast<std::size_t>(width * height));
        for (std::size_t n = 0; n < data.m_placements.size(); ++n) {
            const std::uint8_t* in = at + kLegacyPlacementSize * n;
            TerrainPlacement& placement = data.m_placements[n];
            placement.m_scale = std::fabs(FloatAt(in + 4));
            placement.m_kind = placement.m_scale > 0.0f ? in[0] : 0;
            for (std::size_t value = 0; value < 3; ++value)
                placement.m_further[value] = FloatAt(in + 8 + 4 * value);
        }
    }
    cursor.Skip(kLegacyTerrainSceneBlockSize);
    const std::uint8_t* scene = TakeGrid(cursor, width, height, 1);
    if (scene && editable) data.m_sceneBytes.assign(scene, scene + width * height);
    return !cursor.Failed();
}
