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

#include "engine/system/file_stream.h"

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
    static std::optional<std::uint32_t> UncompressAndSaveSD0file(const std::uint8_t* bytes,
                                                                 std::uint32_t length,
                                                                 const std::u16string& path);

    // The engine's file opening (its open hook). Reading: while the
    // in-memory texture file table is busy, the path's entry is taken out of
    // it; otherwise, or without an entry, the file is loaded (packs first).
    // The bytes are served by a MemoryReadStream that owns them; no stream
    // for a missing or empty file. Other modes open a disk file.
    static NiBinaryStream* OpenEngineFile(const char* path, NiFileStream::OpenMode mode,
                                          std::uint32_t bufferSize);
    // The engine's file test (its access hook). Reading: the table holds the
    // path while busy (the entry stays), or the file is in a pack or on the
    // disk. Other modes: whether a disk file opens in that mode.
    static bool EngineFileExists(const char* path, NiFileStream::OpenMode mode);
    // Points the engine's open and access hooks at the two above, or back at
    // the engine's own.
    static void InstallEngineFileHooks(bool install);
};

// 0 missing, 1 in a pack (only when the pack catalog is on), 2 a loose file.
int ResourceFileExists(const std::string& path);

// Writes the bytes as the whole file at the path, through a temporary file
// beside it (a failed write keeps the old file). False when it fails.
bool WriteBytesReplacing(const std::u16string& path, const std::uint8_t* bytes, std::size_t size);
