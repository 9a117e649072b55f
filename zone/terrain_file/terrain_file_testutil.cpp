#include "zone/terrain_file/terrain_file_testutil.h"

#include <cstring>

namespace terrain_file_writer {
namespace {

class Writer {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void F32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    void Bytes(const std::vector<std::uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    void Sized(const std::vector<std::uint8_t>& bytes) {
        U32(static_cast<std::uint32_t>(bytes.size()));
        Bytes(bytes);
    }

    std::vector<std::uint8_t> m_bytes;
};

void WriteChunk(Writer& out, const TerrainChunkImage& image, std::uint16_t version) {
    const TerrainChunkData& chunk = image.chunk;
    out.U32(chunk.m_chunkId);
    out.U32(chunk.m_width);
    out.U32(chunk.m_height);
    out.F32(chunk.m_originX);
    out.F32(chunk.m_originZ);
    if (version < 32) out.U32(0xDEADBEEF);
    for (std::uint32_t id : chunk.m_textureIds) out.U32(id);
    out.F32(chunk.m_cellSize);
    for (std::size_t n = 0; n < static_cast<std::size_t>(chunk.m_width) * chunk.m_height; ++n)
        out.F32(n < chunk.m_heights.size() ? chunk.m_heights[n] : 0.0f);
    if (version >= 32) {
        out.U32(chunk.m_diffuseSize);
        out.Bytes(chunk.m_diffusePixels);
        out.Sized(chunk.m_diffuseImage);
    } else {
        out.Bytes(image.storedDiffuse);
    }
    out.U32(chunk.m_blendSize);
    out.Bytes(chunk.m_blendPixels);
    if (version >= 32) {
        out.U8(chunk.m_layerMask);
        out.Sized(chunk.m_blendImage);
    }
    out.U32(static_cast<std::uint32_t>(chunk.m_placements.size()));
    for (const TerrainPlacement& placement : chunk.m_placements) {
        out.U32(placement.m_kind);
        out.F32(placement.m_scale);
        for (float value : placement.m_position) out.F32(value);
        for (float value : placement.m_further) out.F32(value);
        for (std::uint8_t value : placement.m_colour) out.U8(value);
        out.U8(placement.m_more);
    }
    if (version < 32) {
        out.Bytes(image.storedSceneMap);
        return;
    }
    out.Bytes(chunk.m_sceneMap);
    out.U32(static_cast<std::uint32_t>(chunk.m_indices.size()));
    if (chunk.m_indices.empty()) return;
    for (std::uint16_t index : chunk.m_indices) out.U16(index);
    for (std::uint16_t word : chunk.m_rangeTable) out.U16(word);
    for (const std::vector<std::uint16_t>& list : chunk.m_stripLists) {
        out.U16(static_cast<std::uint16_t>(list.size()));
        for (std::uint16_t index : list) out.U16(index);
    }
}

TerrainChunkImage SampleChunk(std::uint16_t version, std::uint32_t id) {
    TerrainChunkImage image;
    TerrainChunkData& chunk = image.chunk;
    chunk.m_chunkId = id;
    chunk.m_width = 3;
    chunk.m_height = 3;
    chunk.m_originX = 64.0f * static_cast<float>(id);
    chunk.m_textureIds = {1, 2, 3, 4};
    chunk.m_cellSize = 2.0f;
    chunk.m_heights = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    chunk.m_blendSize = 2;
    chunk.m_blendPixels.assign(16, 0x40);
    chunk.m_placements.resize(1);
    chunk.m_placements[0].m_kind = 2;
    chunk.m_placements[0].m_scale = 1.5f;
    if (version >= 32) {
        chunk.m_diffuseSize = 2;
        chunk.m_diffusePixels.assign(16, 0x80);
        chunk.m_diffuseImage = {'D', 'D', 'S', ' '};
        chunk.m_layerMask = 0x0F;
        chunk.m_sceneMap = {1, 2, 3, 4};
        chunk.m_indices = {0, 1, 2};
        chunk.m_rangeTable[0] = 3;
        chunk.m_stripLists[0] = {0, 1};
    } else {
        image.storedDiffuse.assign(3 * 3 * 4, 0x20);
        image.storedSceneMap.assign(3 * 3, 5);
    }
    return image;
}

}  // namespace
}  // namespace terrain_file_writer

std::vector<std::uint8_t> WriteTerrainFileImage(const TerrainFileImage& image) {
    terrain_file_writer::Writer out;
    out.U16(image.version);
    out.U8(image.noTerrain ? 1 : 0);
    if (image.noTerrain) return out.m_bytes;
    out.U32(static_cast<std::uint32_t>(image.chunks.size()));
    out.U32(image.chunksAcross);
    out.U32(image.chunksDown);
    for (const TerrainChunkImage& chunk : image.chunks)
        terrain_file_writer::WriteChunk(out, chunk, image.version);
    return out.m_bytes;
}

std::vector<std::uint8_t> WriteLegacyTerrainImage(const LegacyTerrainImage& image) {
    terrain_file_writer::Writer out;
    out.U32(image.width);
    out.U32(image.height);
    out.F32(image.cellSize);
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t n = 0; n < count; ++n) out.F32(n < image.heights.size() ? image.heights[n] : 0.0f);
    for (std::size_t n = 0; n < count; ++n)
        for (std::uint8_t channel :
             n < image.colours.size() ? image.colours[n] : std::array<std::uint8_t, 4>{})
            out.U8(channel);
    for (std::size_t n = 0; n < count; ++n)
        for (float value : n < image.layerPairs.size() ? image.layerPairs[n] : std::array<float, 2>{})
            out.F32(value);
    for (std::size_t n = 0; n < count; ++n) {
        const LegacyPlacementImage placement =
            n < image.placements.size() ? image.placements[n] : LegacyPlacementImage{};
        out.U8(placement.kind);
        out.U8(0xCC);
        out.U8(0xCC);
        out.U8(0xCC);
        for (float value : placement.values) out.F32(value);
    }
    out.Bytes(std::vector<std::uint8_t>(kLegacyTerrainSceneBlockSize, 0xEE));
    for (std::size_t n = 0; n < count; ++n) out.U8(n < image.sceneBytes.size() ? image.sceneBytes[n] : 0);
    return out.m_bytes;
}

std::vector<std::vector<std::uint8_t>> SampleChunkedTerrainFiles() {
    std::vector<std::vector<std::uint8_t>> files;
    for (std::uint16_t version : {30, 31, 32}) {
        TerrainFileImage image;
        image.version = version;
        image.chunksAcross = 2;
        image.chunks = {terrain_file_writer::SampleChunk(version, 0),
                        terrain_file_writer::SampleChunk(version, 1)};
        files.push_back(WriteTerrainFileImage(image));
    }
    TerrainFileImage empty;
    empty.noTerrain = true;
    files.push_back(WriteTerrainFileImage(empty));
    return files;
}

std::vector<std::uint8_t> SampleLegacyTerrainFile() {
    LegacyTerrainImage image;
    image.width = 2;
    image.height = 2;
    image.heights = {1.0f, 2.0f, 3.0f, 4.0f};
    image.colours = {{{255, 0, 0, 255}}, {{0, 255, 0, 255}}};
    image.layerPairs = {{{0.25f, 0.75f}}};
    image.placements = {{3, {{-2.0f, 1.0f, 2.0f, 3.0f}}}, {4, {{0.0f, 0.0f, 0.0f, 0.0f}}}};
    image.sceneBytes = {1, 2, 3, 4};
    return WriteLegacyTerrainImage(image);
}
