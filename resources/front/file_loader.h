#pragma once
// The resource manager's file loader: whole files read from the pack files
// (when the pack catalog is on) or from the disk, and SD0 files decoded into
// plain files. Paths are Windows paths (UTF-16, or UTF-8 in narrow text),
// looked up on the host as platform/win/host_path.h describes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FileLoader {
public:
    // Reads the whole file into `out` (replaced), with one NUL byte more when
    // addNul is set; returns the file's byte count, or -1 when it cannot be
    // opened or read whole ("Warning!  File missing [%S]" on the resource
    // channel). With allowPack and the pack catalog on, the packs are asked
    // first.
    static std::int64_t LoadFile(const std::string& path, std::vector<std::uint8_t>& out, bool addNul,
                                 bool allowPack);

    // Decodes an SD0 stream and writes the plain bytes to the path, through a
    // temporary file beside it (a failed write keeps the old file and leaves
    // no partial file). Returns the number of bytes written, which is 0 for
    // an empty file; nothing on any failure, each failure logged.
    static std::optional<std::uint32_t> UncompressAndSaveSD0file(const std::uint8_t* bytes, std::uint32_t length,
                                                                 const std::u16string& path);
};

// 0 missing, 1 in a pack (only when the pack catalog is on), 2 a loose file.
int ResourceFileExists(const std::string& path);

// Writes the bytes as the whole file at the path, through a temporary file
// beside it (a failed write keeps the old file). False when it fails.
bool WriteBytesReplacing(const std::u16string& path, const std::uint8_t* bytes, std::size_t size);
