#include "BKR/Source/Storage/stream.h"

namespace Orvo {

std::uint64_t Stream::Get(std::uint32_t width) {
    std::uint64_t value = 0;
    for (std::uint32_t i = 0; i < width; ++i) {
        const std::uint32_t at = swap ? width - 1 - i : i;
        value |= std::uint64_t{buffer[position + at]} << (8 * i);
    }
    position += width;
    return value;
}

std::uint32_t Stream::Put(std::uint64_t value, std::uint32_t width) {
    if (buffer == nullptr || !Fits(width)) return 0;
    for (std::uint32_t i = 0; i < width; ++i) {
        const std::uint32_t at = swap ? width - 1 - i : i;
        buffer[position + at] = static_cast<unsigned char>(value >> (8 * i));
    }
    position += width;
    return width;
}

std::uint32_t Stream::ReadUInt16(std::uint16_t& value) {
    value = 0;
    if (buffer == nullptr || !Fits(2)) return 0;
    value = static_cast<std::uint16_t>(Get(2));
    return 2;
}

std::uint32_t Stream::ReadUInt32(std::uint32_t& value) {
    value = 0;
    if (buffer == nullptr || !Fits(4)) return 0;
    value = static_cast<std::uint32_t>(Get(4));
    return 4;
}

std::uint32_t Stream::ReadUInt64(std::uint64_t& value) {
    value = 0;
    if (buffer == nullptr || !Fits(8)) return 0;
    value = Get(8);
    return 8;
}

std::uint32_t Stream::WriteUInt32(std::uint32_t value) { return Put(value, 4); }
std::uint32_t Stream::WriteUInt64(std::uint64_t value) { return Put(value, 8); }

Stream& Stream::WriteUInt16(std::uint16_t value) {
    Put(value, 2);
    return *this;
}

Stream& Stream::PutUInt32(std::uint32_t value) {
    Put(value, 4);
    return *this;
}

Stream& Stream::PutUInt64(std::uint64_t value) {
    Put(value, 8);
    return *this;
}

}  // namespace Orvo
