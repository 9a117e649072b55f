// Fuzz target of the terrain-file readers (chunked and legacy layouts): any
// bytes parse without reading outside them, and what is kept matches the
// sizes it claims.
// Seeds: the files in terrain_file_fuzz_corpus/, written by the terrain-file
// test writer (terrain_file_testutil; the seed test keeps them in step).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "client/core/log/logger.h"
#include "zone/terrain_file/read_terrain_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Logger::Get()->Disable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> input(data, data + size);
    TerrainFileData chunked;
    ReadChunkedTerrainFile(chunked, input.data(), input.size());
    if (chunked.m_chunks.size() > chunked.m_chunkCount) std::abort();
    for (const TerrainChunkData& chunk : chunked.m_chunks) {
        if (chunk.m_heights.size() != static_cast<std::uint64_t>(chunk.m_width) * chunk.m_height)
            std::abort();
        if (chunk.m_diffusePixels.size() !=
            static_cast<std::uint64_t>(chunk.m_diffuseSize) * chunk.m_diffuseSize * 4)
            std::abort();
        if (chunk.m_blendPixels.size() !=
            static_cast<std::uint64_t>(chunk.m_blendSize) * chunk.m_blendSize * 4)
            std::abort();
    }
    LegacyTerrainData legacy;
    if (ReadLegacyTerrainFile(legacy, input.data(), input.size(), true)) {
        const std::uint64_t vertices = static_cast<std::uint64_t>(legacy.m_width) * legacy.m_height;
        if (legacy.m_heights.size() != vertices || legacy.m_sceneBytes.size() != vertices) std::abort();
    }
    return 0;
}
