#pragma once
// The zone-file reader. The file has no magic, offsets or checksum: fields
// follow each other, gated by the file's version (below 20 counts as 20).
#include <cstddef>
#include <cstdint>

#include "zone/zone_file/zone_file_data.h"

// Fills `data` from the `length` bytes at `bytes`, front to back. A count or
// length that runs past the end ends the parse there: what was read whole
// stays in `data`, a part-read entry is dropped, and nothing outside the
// buffer is read. Returns true when the whole layout fitted in the buffer.
bool ReadZoneFile(ZoneFileData& data, const std::uint8_t* bytes, std::size_t length);
