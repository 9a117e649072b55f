#pragma once
// MemoryReadStream: the engine's byte stream over a whole file held in
// memory (a record read from a pack, a cached texture file), which it owns.
// Read-only: writes transfer nothing.
#include <cstdint>
#include <vector>

#include "engine/system/binary_stream.h"

class MemoryReadStream : public NiBinaryStream {
public:
    // Takes the bytes; an empty block gives a stream that is not usable.
    explicit MemoryReadStream(std::vector<std::uint8_t> buffer);
    ~MemoryReadStream() override = default;

    bool IsUsable() const override { return m_good; }
    // Relative seek (the base's).
    void Seek(std::int32_t offset) override { Seek(offset, 1); }
    // Mode 0 sets the position, mode 1 moves it; other modes do nothing. A
    // position outside the data reads nothing until it is moved back.
    void Seek(std::int64_t offset, int mode);
    std::uint64_t GetRemainingBytes() const override;
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_buffer.size()); }
    const std::uint8_t* GetBuffer() const { return m_good ? m_buffer.data() : nullptr; }
    std::int64_t Position() const { return m_position; }

protected:
    std::uint32_t ReadRaw(void* buffer, std::uint32_t bytes) override;
    std::uint32_t WriteRaw(const void*, std::uint32_t) override { return 0; }

private:
    std::vector<std::uint8_t> m_buffer;
    std::int64_t m_position = 0;
    bool m_good = false;
};
