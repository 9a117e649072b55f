#pragma once
// A bounded cursor over a caller's memory buffer for the archive formats:
// reads and writes of 16-, 32- and 64-bit values in the machine's
// little-endian order, byte-swapped when the swap flag is set (big-endian
// data). A value that does not fit reads as 0 or writes nothing, and the
// position stays.
#include <cstdint>

namespace Orvo {

class Stream {
public:
    Stream() = default;
    Stream(void* buffer, std::uint32_t size, bool swap = false)
        : buffer(static_cast<unsigned char*>(buffer)), size(size), swap(swap) {}
    Stream(const void* buffer, std::uint32_t size, bool swap = false)
        : buffer(static_cast<unsigned char*>(const_cast<void*>(buffer))), size(size), swap(swap) {}
    virtual ~Stream() = default;

    // Bytes read: the width, or 0 (value 0, position kept) when it does not fit.
    std::uint32_t ReadUInt16(std::uint16_t& value);
    std::uint32_t ReadUInt32(std::uint32_t& value);
    std::uint32_t ReadUInt64(std::uint64_t& value);
    // Bytes written: the width, or 0 (nothing written) when it does not fit.
    std::uint32_t WriteUInt32(std::uint32_t value);
    std::uint32_t WriteUInt64(std::uint64_t value);
    // The same writes, returning the stream for chaining.
    Stream& WriteUInt16(std::uint16_t value);
    Stream& PutUInt32(std::uint32_t value);
    Stream& PutUInt64(std::uint64_t value);

    std::uint32_t Remaining() const { return position <= size ? size - position : 0; }

    unsigned char* buffer = nullptr;
    std::uint32_t size = 0;
    std::uint32_t position = 0;
    bool swap = false;

private:
    bool Fits(std::uint32_t width) const { return std::uint64_t{position} + width <= size; }
    std::uint64_t Get(std::uint32_t width);
    std::uint32_t Put(std::uint64_t value, std::uint32_t width);
};

}  // namespace Orvo
