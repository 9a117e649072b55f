#include "resources/front/memory_read_stream.h"

#include <cstring>
#include <utility>

MemoryReadStream::MemoryReadStream(std::vector<std::uint8_t> buffer)
    : m_buffer(std::move(buffer)), m_good(!m_buffer.empty()) {}

void MemoryReadStream::Seek(std::int64_t offset, int mode) {
    if (mode == 0) {
        m_position = offset;
    } else if (mode == 1) {
        m_position += offset;
    } else {
        return;
    }
    m_uiAbsoluteCurrentPos = static_cast<std::uint32_t>(m_position);
}

std::uint64_t MemoryReadStream::GetRemainingBytes() const {
    if (!m_good || m_position < 0 || m_position >= static_cast<std::int64_t>(m_buffer.size())) return 0;
    return m_buffer.size() - static_cast<std::uint64_t>(m_position);
}

std::uint32_t MemoryReadStream::ReadRaw(void* buffer, std::uint32_t bytes) {
    const std::uint64_t left = GetRemainingBytes();
    const auto count = static_cast<std::uint32_t>(bytes < left ? bytes : left);
    if (count == 0 || buffer == nullptr) return 0;
    std::memcpy(buffer, m_buffer.data() + m_position, count);
    m_position += count;
    return count;
}
