#pragma once
// The loose-file side of the resource manager's file loader: whole files read
// from and written to the disk. Paths are Windows paths (UTF-16, or UTF-8 in
// narrow text), looked up on the host as platform/win/host_path.h describes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileLoader {
public:
    // Reads the whole file into `out` (replaced), with one NUL byte more when
    // addNul is set; returns the file's byte count, or -1 when it cannot be
    // opened or read whole ("Warning!  File missing [%S]" on the resource
    // channel). The pack files belong to the resource manager's pack catalog,
    // which is not part of this loader: allowPack changes nothing here.
    static std::int64_t LoadFile(const std::string& path, std::vector<std::uint8_t>& out, bool addNul,
                                 bool allowPack);

    // Decodes an SD0 stream and writes the plain bytes to the path, through a
    // temporary file beside it (a failed write keeps the old file). Returns
    // the number of bytes written; 0 on any failure, each failure logged. An
    // SD0 stream of an empty file writes an empty file and returns 0 as well.
    static std::uint32_t UncompressAndSaveSD0file(const std::uint8_t* bytes, std::uint32_t length,
                                                  const std::u16string& path);
};

// Writes the bytes as the whole file at the path, through a temporary file
// beside it (a failed write keeps the old file). False when it fails.
bool WriteBytesReplacing(const std::u16string& path, const std::uint8_t* bytes, std::size_t size);
