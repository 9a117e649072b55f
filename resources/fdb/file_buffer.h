#pragma once
// Whole files read into memory as counted buffers, and the replaceable
// reader through which the client database is read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

// A whole file read into memory: `size` file bytes, followed by one NUL in
// `bytes` when the reader was asked to add it. No data: `bytes` is empty.
// Counted, so that a request can hand it on (the last release frees it).
class FileBuffer : public NiRefObject {
public:
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;

    bool HasData() const { return !bytes.empty(); }
};
using FileBufferRef = NiRefPtr<FileBuffer>;

// A buffer over bytes already in memory, with the added NUL.
FileBufferRef MakeFileBuffer(std::vector<std::uint8_t> fileBytes);

// The largest database file taken: its offsets are 32-bit and its checksum
// runs over a signed 32-bit length.
inline constexpr std::size_t kLargestFdbFile = 0x7FFFFFF0u;

// Reads the whole file (a Windows path in UTF-8) with or without an added
// NUL. A file that cannot be opened or read whole gives an empty buffer.
FileBufferRef ReadWholeFile(const std::string& path, bool addNul);

// The function through which the database file is read; ReadWholeFile until
// replaced. A null function puts ReadWholeFile back.
using FileReadHook = std::function<FileBufferRef(const std::string& path, bool addNul)>;
void SetFileReadHook(FileReadHook hook);
FileBufferRef ReadFileThroughHook(const std::string& path, bool addNul);
