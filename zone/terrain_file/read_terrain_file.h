#pragma once
// The terrain-file readers. Neither layout has magic or offsets: fields
// follow each other. Every product of sizes (W x H, S^2 x 4, the embedded
// image sizes, counts) is checked in 64 bits against the bytes left before
// anything is allocated; a cut file ends the read there, keeps the chunks
// read whole and never reads outside the buffer.
#include <cstddef>
#include <cstdint>

#include "zone/terrain_file/terrain_file_data.h"

// The chunked layout. True when the whole layout fitted (a file whose
// noTerrain byte is set is whole after its first three bytes).
bool ReadChunkedTerrainFile(TerrainFileData& data, const std::uint8_t* bytes, std::size_t length);

// The legacy layout. The per-vertex scene bytes are kept only when
// `editable`; otherwise they and the 1024-byte block before them are skipped.
bool ReadLegacyTerrainFile(LegacyTerrainData& data, const std::uint8_t* bytes, std::size_t length,
                           bool editable);
