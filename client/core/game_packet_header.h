#pragma once
// The header at the start of every game packet as the game code builds it:
// the connection type, the packet id and an unused byte. On the wire it takes
// 7 bytes, little-endian, without padding.
#include <cstddef>
#include <cstdint>

struct GamePacketHeader {
    static constexpr std::size_t kSize = 7;
    static constexpr std::uint16_t kConnectionWorld = 4;

    std::uint16_t m_connectionType = 0;
    std::uint32_t m_packetId = 0;
    std::uint8_t m_pad = 0;

    // A world packet: connection type 4 and the unused byte 0. The caller
    // stores the packet id.
    void InitWorld();

    // The wire form, field by field, into the first kSize bytes of out.
    void WriteTo(std::uint8_t* out) const;
};
