#pragma once
// A byte cursor over outside input that never leaves it: little-endian
// fixed-width reads, a read that does not fit sets the sticky failure flag,
// reads nothing and gives zero. Readers of files and packets that are not
// engine streams build on it.
#include <cstddef>
#include <cstdint>
#include <cstring>

// The little-endian u32 at the bytes (at least 4 must be there).
inline std::uint32_t ReadLittleU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

class ByteCursor {
public:
    ByteCursor(const std::uint8_t* bytes, std::size_t length)
        : m_bytes(bytes), m_end(bytes ? bytes + length : nullptr) {}

    bool Failed() const { return m_failed; }
    // The bytes not read yet (0 after a failure).
    std::size_t Left() const { return m_failed ? 0 : static_cast<std::size_t>(m_end - m_bytes); }

    bool Skip(std::size_t count) { return Take(count) != nullptr || count == 0; }

    // The next `count` bytes, or null (and failed) when they are not all there.
    const std::uint8_t* Take(std::size_t count) {
        if (m_failed || count > static_cast<std::size_t>(m_end - m_bytes)) {
            m_failed = true;
            return nullptr;
        }
        const std::uint8_t* at = m_bytes;
        m_bytes += count;
        return at;
    }

    std::uint8_t U8() {
        const std::uint8_t* at = Take(1);
        return at ? *at : 0;
    }

    std::uint16_t U16() {
        const std::uint8_t* at = Take(2);
        return at ? static_cast<std::uint16_t>(at[0] | at[1] << 8) : 0;
    }

    std::uint32_t U32() {
        const std::uint8_t* at = Take(4);
        return at ? ReadLittleU32(at) : 0;
    }

    std::uint64_t U64() {
        const std::uint8_t* at = Take(8);
        return at ? static_cast<std::uint64_t>(ReadLittleU32(at)) |
                        static_cast<std::uint64_t>(ReadLittleU32(at + 4)) << 32
                  : 0;
    }

    float F32() {
        const std::uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Marks the input as failed (a count the input cannot hold, say).
    void Fail() { m_failed = true; }

protected:
    const std::uint8_t* m_bytes;
    const std::uint8_t* m_end;
    bool m_failed = false;
};
