#pragma once
// Helpers of the brick-data tests: byte files in an unmounted memory folder,
// little-endian byte builders, and a writer of small brick-database archives.
#include <cstdint>
#include <string>
#include <vector>

#include "BKR/Source/Storage/directory.h"
#include "BKR/Source/Storage/file.h"

namespace Orvo::test {

void PutU32(std::string& out, std::uint32_t value);
void PutF32(std::string& out, float value);

// A fresh read-write file holding `bytes`, positioned at 0.
RefPointer<File> MakeByteFile(const std::string& bytes);
// Everything in the file, from position 0.
std::string FileBytes(File* file);

// One file of a brick-database archive: its path inside the archive and its bytes.
struct ArchiveEntry {
    std::string path;
    std::string bytes;
};

// Writes the entries into a new zip archive through the zip storage, inside
// an unmounted memory folder, and opens the archive again as a folder tree.
// Null when the storage refuses.
RefPointer<Directory> BuildBrickArchive(const std::vector<ArchiveEntry>& entries);

// A primitive file of version 1.0 around `body`.
std::string PrimitiveText(const std::string& body);

}  // namespace Orvo::test
