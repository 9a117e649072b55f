#include "zone/terrain_file/read_terrain_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "zone/terrain_file/terrain_file_testutil.h"

namespace {

TerrainChunkImage PlainChunk(std::uint32_t width) {
    TerrainChunkImage image;
    image.chunk.m_chunkId = 7;
    image.chunk.m_width = width;
    image.chunk.m_height = 1;
    image.chunk.m_textureIds = {10, 11, 12, 13};
    image.chunk.m_cellSize = 4.0f;
    return image;
}

TEST(TerrainFile, NoTerrainFlagLeavesNoChunksAndSucceeds) {
    TerrainFileImage image;
    image.noTerrain = true;
    auto bytes = WriteTerrainFileImage(image);
    bytes.resize(bytes.size() + 12, 0xFF);  // whatever follows is not read
    TerrainFileData data;
    EXPECT_TRUE(ReadChunkedTerrainFile(data, bytes.data(), bytes.size()));
    EXPECT_TRUE(data.m_noTerrain);
    EXPECT_EQ(data.m_chunkCount, 0u);
    EXPECT_TRUE(data.m_chunks.empty());
}

TEST(TerrainFile, Version31KeepsWidthMinusOneSquaredWithRedAndBlueExchanged) {
    TerrainChunkImage chunk = PlainChunk(65);
    chunk.storedDiffuse.resize(65 * 65 * 4);
    for (std::size_t n = 0; n < 65 * 65; ++n) {
        chunk.storedDiffuse[4 * n] = 200;  // red
        chunk.storedDiffuse[4 * n + 1] = 100;
        chunk.storedDiffuse[4 * n + 2] = static_cast<std::uint8_t>(n % 65);  // blue: the column
        chunk.storedDiffuse[4 * n + 3] = 255;
    }
    chunk.storedSceneMap.resize(65 * 65);
    for (std::size_t n = 0; n < chunk.storedSceneMap.size(); ++n)
        chunk.storedSceneMap[n] =
            static_cast<std::uint8_t>(n % 65 == 64 || n >= 64 * 65 ? 9 : 1 + n / 65 % 2);
    TerrainFileImage image;
    image.version = 31;
    image.chunks = {chunk};
    const auto bytes = WriteTerrainFileImage(image);
    TerrainFileData data;
    ASSERT_TRUE(ReadChunkedTerrainFile(data, bytes.data(), bytes.size()));
    ASSERT_EQ(data.m_chunks.size(), 1u);
    const TerrainChunkData& read = data.m_chunks[0];
    EXPECT_EQ(read.m_diffuseSize, 64u);
    ASSERT_EQ(read.m_diffusePixels.size(), 64u * 64u * 4u);
    const std::size_t last = (63 * 64 + 63) * 4;
    EXPECT_EQ(read.m_diffusePixels[last], 63);       // blue: the stored blue of column 63
    EXPECT_EQ(read.m_diffusePixels[last + 1], 100);  // green
    EXPECT_EQ(read.m_diffusePixels[last + 2], 200);  // red
    EXPECT_EQ(read.m_diffusePixels[last + 3], 255);
    // Scene map: 65 x 65 bytes; the last column and row skipped, the rest fill
    // the first 64 x 64 bytes of a 65 x 65 map.
    EXPECT_EQ(read.m_sceneMapSide, 65u);
    ASSERT_EQ(read.m_sceneMap.size(), 65u * 65u);
    EXPECT_EQ(read.m_sceneMap[0], 1);
    EXPECT_EQ(read.m_sceneMap[64], 2);  // row 1 starts right after row 0's 64 bytes
    EXPECT_EQ(read.m_sceneMap[64 * 64 - 1], 2);
    EXPECT_EQ(read.m_sceneMap[64 * 64], 0);
    EXPECT_EQ(read.m_textureIds[3], 13u);
}

TEST(TerrainFile, Version30SkipsItsSceneMap) {
    TerrainChunkImage chunk = PlainChunk(3);
    chunk.storedDiffuse.assign(3 * 3 * 4, 1);
    chunk.storedSceneMap.assign(9, 6);
    chunk.chunk.m_blendSize = 1;
    chunk.chunk.m_blendPixels = {10, 20, 30, 40};  // stored red, green, blue, alpha
    TerrainFileImage image;
    image.version = 30;
    image.chunks = {chunk};
    const auto bytes = WriteTerrainFileImage(image);
    TerrainFileData data;
    ASSERT_TRUE(ReadChunkedTerrainFile(data, bytes.data(), bytes.size()));
    ASSERT_EQ(data.m_chunks.size(), 1u);
    EXPECT_EQ(data.m_chunks[0].m_sceneMap, std::vector<std::uint8_t>(9, 0));
    EXPECT_EQ(data.m_chunks[0].m_blendPixels, (std::vector<std::uint8_t>{30, 20, 10, 40}));
}

TEST(TerrainFile, Version32WithoutDiffuseAndWithoutIndicesEndsAfterTheCount) {
    TerrainFileImage image;
    image.version = 32;
    image.chunks = {PlainChunk(2), PlainChunk(2)};
    image.chunks[1].chunk.m_chunkId = 8;
    const auto bytes = WriteTerrainFileImage(image);
    // Header 15; chunk: 5 words, 4 ids, cell size, 2 heights, diffuse size,
    // dds size, blend size, mask byte, dds size, placement count, index count.
    EXPECT_EQ(bytes.size(), 15u + 2u * (20u + 16u + 4u + 8u + 4u + 4u + 4u + 1u + 4u + 4u + 4u));
    TerrainFileData data;
    ASSERT_TRUE(ReadChunkedTerrainFile(data, bytes.data(), bytes.size()));
    ASSERT_EQ(data.m_chunks.size(), 2u);
    EXPECT_EQ(data.m_chunks[0].m_diffuseSize, 0u);
    EXPECT_TRUE(data.m_chunks[0].m_diffusePixels.empty());
    EXPECT_TRUE(data.m_chunks[0].m_diffuseImage.empty());
    EXPECT_TRUE(data.m_chunks[0].m_indices.empty());
    EXPECT_EQ(data.m_chunks[1].m_chunkId, 8u);
}

TEST(TerrainFile, Version32MeshAndImages) {
    const auto bytes = SampleChunkedTerrainFiles()[2];
    TerrainFileData data;
    ASSERT_TRUE(ReadChunkedTerrainFile(data, bytes.data(), bytes.size()));
    EXPECT_EQ(data.m_chunkCount, 2u);
    EXPECT_EQ(data.m_chunksAcross, 2u);
    ASSERT_EQ(data.m_chunks.size(), 2u);
    const TerrainChunkData& chunk = data.m_chunks[1];
    EXPECT_EQ(chunk.m_chunkId, 1u);
    EXPECT_FLOAT_EQ(chunk.m_heights[8], 8.0f);
    EXPECT_EQ(chunk.m_diffuseImage.size(), 4u);
    EXPECT_EQ(chunk.m_layerMask, 0x0F);
    EXPECT_EQ(chunk.m_sceneMap, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(chunk.m_indices, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(chunk.m_rangeTable[0], 3);
    EXPECT_EQ(chunk.m_stripLists[0], (std::vector<std::uint16_t>{0, 1}));
    ASSERT_EQ(chunk.m_placements.size(), 1u);
    EXPECT_EQ(chunk.m_placements[0].m_kind, 2u);
}

TEST(TerrainFile, SizesTheFileCannotHoldFailWithoutAllocating) {
    // Width x height, the diffuse side and a placement count each far beyond
    // the bytes: the read stops there.
    struct Case {
        std::uint32_t width, height, diffuseSize;
    };
    const auto put = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
        for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<std::uint8_t>(value >> (8 * b));
    };
    for (const Case& c : {Case{0xFFFFFFFF, 0xFFFFFFFF, 0}, Case{1, 1, 0x80000000}, Case{1, 1, 0xFFFF}}) {
        TerrainFileImage image;
        image.chunks = {PlainChunk(1)};
        auto bytes = WriteTerrainFileImage(image);
        // Width and height follow the chunk id; the diffuse size follows the
        // one height.
        put(bytes, 15 + 4, c.width);
        put(bytes, 15 + 8, c.height);
        put(bytes, 15 + 40 + 4, c.diffuseSize);
        TerrainFileData data;
        EXPECT_FALSE(ReadChunkedTerrainFile(data, bytes.data(), bytes.size()));
        EXPECT_TRUE(data.m_chunks.empty());
    }
}

TEST(TerrainFile, LegacyFileSkipsTheSceneBlockAndConvertsItsValues) {
    const auto bytes = SampleLegacyTerrainFile();
    EXPECT_EQ(bytes.size(), 12u + 4u * 37u + 1024u);
    for (bool editable : {false, true}) {
        LegacyTerrainData data;
        ASSERT_TRUE(ReadLegacyTerrainFile(data, bytes.data(), bytes.size(), editable));
        EXPECT_EQ(data.m_width, 2u);
        EXPECT_FLOAT_EQ(data.m_heights[3], 4.0f);
        EXPECT_FLOAT_EQ(data.m_colours[0][0], 1.0f);
        EXPECT_FLOAT_EQ(data.m_colours[1][0], 0.0f);
        EXPECT_FLOAT_EQ(data.m_colours[1][1], 1.0f);
        EXPECT_FLOAT_EQ(data.m_layerPairs[0][0], 0.25f);
        EXPECT_FLOAT_EQ(data.m_layerPairs[0][1], 0.75f);
        EXPECT_EQ(data.m_placements[0].m_kind, 3u);
        EXPECT_FLOAT_EQ(data.m_placements[0].m_scale, 2.0f);
        EXPECT_FLOAT_EQ(data.m_placements[0].m_further[2], 3.0f);
        EXPECT_EQ(data.m_placements[1].m_kind, 0u);  // no scale: no placement
        if (editable)
            EXPECT_EQ(data.m_sceneBytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
        else
            EXPECT_TRUE(data.m_sceneBytes.empty());
    }
    // Without the 1024-byte block the scene bytes are not there.
    std::vector<std::uint8_t> shortFile(bytes.begin(), bytes.end() - 1024);
    LegacyTerrainData data;
    EXPECT_FALSE(ReadLegacyTerrainFile(data, shortFile.data(), shortFile.size(), true));
    EXPECT_TRUE(data.m_sceneBytes.empty());
}

TEST(TerrainFile, EveryCutOfTheSamplesStaysInside) {
    auto files = SampleChunkedTerrainFiles();
    for (const auto& file : files) {
        TerrainFileData whole;
        EXPECT_TRUE(ReadChunkedTerrainFile(whole, file.data(), file.size()));
        for (std::size_t cut = 0; cut < file.size(); ++cut) {
            const std::vector<std::uint8_t> part(file.begin(),
                                                 file.begin() + static_cast<std::ptrdiff_t>(cut));
            TerrainFileData data;
            EXPECT_FALSE(ReadChunkedTerrainFile(data, part.data(), part.size()));
            EXPECT_LE(data.m_chunks.size(), whole.m_chunks.size());
        }
    }
    const auto legacy = SampleLegacyTerrainFile();
    for (std::size_t cut = 0; cut < legacy.size(); ++cut) {
        const std::vector<std::uint8_t> part(legacy.begin(),
                                             legacy.begin() + static_cast<std::ptrdiff_t>(cut));
        LegacyTerrainData data;
        EXPECT_FALSE(ReadLegacyTerrainFile(data, part.data(), part.size(), true));
    }
}

}  // namespace
