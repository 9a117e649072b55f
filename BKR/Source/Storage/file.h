#pragma once
// The byte-file interface every storage implements, its locked calls, and
// the two helpers built on them.
#include <cstdint>

#include "BKR/Source/Storage/directory.h"

namespace Orvo {

class File : public DirectoryElement {
public:
    // Bytes to be wrapped as a read-only file, without a copy.
    class WrapArgs : public ObjectFactoryArgs {
    public:
        WrapArgs(const void* d, std::uint64_t c, std::uint32_t r = 0) : data(d), count(c), reserved(r) {}
        const void* data;
        std::uint64_t count;
        std::uint32_t reserved;
    };

    File() = default;
    File(const String& name, Directory* parent, std::uint8_t mode)
        : DirectoryElement(name, parent), mode_(mode) {}

    std::uint8_t GetAttributes() override { return Attribute::kReadable; }

    virtual bool Read(std::uint64_t count, void* buffer, std::uint64_t* done) = 0;
    virtual bool ReadAt(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) = 0;
    virtual bool Write(std::uint64_t count, const void* buffer, std::uint64_t* done) = 0;
    virtual bool WriteAt(std::uint64_t position, std::uint64_t count, const void* buffer,
                         std::uint64_t* done) = 0;
    virtual bool SetSize(std::uint64_t size) = 0;
    virtual std::uint64_t GetSize() = 0;
    virtual bool Seek(std::uint64_t position) = 0;
    virtual std::uint64_t GetPosition() = 0;

    bool LockedRead(std::uint64_t count, void* buffer, std::uint64_t* done = nullptr);
    bool LockedReadAt(std::uint64_t position, std::uint64_t count, void* buffer,
                      std::uint64_t* done = nullptr);
    bool LockedWrite(std::uint64_t count, const void* buffer, std::uint64_t* done = nullptr);
    bool LockedWriteAt(std::uint64_t position, std::uint64_t count, const void* buffer,
                       std::uint64_t* done = nullptr);
    bool LockedSetSize(std::uint64_t size);
    std::uint64_t LockedGetSize();
    bool LockedSeek(std::uint64_t position);
    std::uint64_t LockedGetPosition();

    std::uint8_t GetOpenMode() const { return mode_; }

    // Copies `count` bytes from the source's position to the destination's.
    static bool CopyData(File* source, File* destination, std::uint64_t count, std::uint64_t bufferSize);
    // Moves a byte range inside one file; overlapping ranges are fine.
    static bool LockedMove(File* file, std::uint64_t source, std::uint64_t destination, std::uint64_t count);

protected:
    std::uint8_t mode_ = 0;
};

inline constexpr std::uint64_t kCopyBufferSize = 0x100000;

// The whole rest of an open file as 8-bit text. False (and `out` kept) when
// the file is not read whole or is larger than a text can hold.
bool ReadFileToString(File* file, AString& out);
bool ReadTextFile(Path path, AString& out);

}  // namespace Orvo
