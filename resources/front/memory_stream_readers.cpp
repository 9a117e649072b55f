#include "resources/front/memory_stream_readers.h"

namespace memory_stream_readers_detail {

bool HasBytes(const std::uint8_t* position, const std::uint8_t* end, std::size_t count) {
    return position != nullptr && end != nullptr && position <= end &&
           static_cast<std::size_t>(end - position) >= count;
}

}  // namespace memory_stream_readers_detail

bool MemoryStreamReadU8(std::uint8_t& out, const std::uint8_t*& position, const std::uint8_t* end) {
    out = 0;
    if (!memory_stream_readers_detail::HasBytes(position, end, 1)) return false;
    out = *position++;
    return true;
}

bool MemoryStreamReadShortString(std::string& out, const std::uint8_t*& position, const std::uint8_t* end) {
    using memory_stream_readers_detail::HasBytes;
    out.clear();
    if (!HasBytes(position, end, 1)) return false;
    const std::size_t length = position[0];
    if (!HasBytes(position + 1, end, length)) return false;
    out.assign(reinterpret_cast<const char*>(position + 1), length);
    position += length + 1;
    return true;
}

bool MemoryStreamReadU64(std::uint64_t& out, const std::uint8_t*& position, const std::uint8_t* end) {
    out = 0;
    if (!memory_stream_readers_detail::HasBytes(position, end, 8)) return false;
    for (int i = 7; i >= 0; --i) out = (out << 8) | position[i];
    position += 8;
    return true;
}
