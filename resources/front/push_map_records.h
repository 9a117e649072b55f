#pragma once
// Push-map records: each level, trigger or terrain file the level editor
// pushes to the server travels as its wide path and its bytes (the SD0 form
// of the file blob), little-endian and packed:
//   u32 name size in bytes ((path length + 1) x 2), u32 data size,
//   the path in UTF-16 with its NUL unit, the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/ref_ptr.h"
#include "resources/front/file_blobs.h"

// Loads the file into a new blob and appends it to the list; a file without
// bytes is logged and gives false (the list unchanged).
bool PushMap_GetPacketData(const std::u16string& path, std::vector<NiRefPtr<OutgoingFileBlob>>& files);

std::size_t PushMapRecordSize(const OutgoingFileBlob& file);

// Writes the record into `out` (at least PushMapRecordSize bytes); returns
// the record size.
std::size_t WritePushMapRecord(std::uint8_t* out, const OutgoingFileBlob& file);
