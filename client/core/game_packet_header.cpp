#include "client/core/game_packet_header.h"

void GamePacketHeader::InitWorld() {
    m_connectionType = kConnectionWorld;
    m_pad = 0;
}

void GamePacketHeader::WriteTo(std::uint8_t* out) const {
    out[0] = static_cast<std::uint8_t>(m_connectionType);
    out[1] = static_cast<std::uint8_t>(m_connectionType >> 8);
    for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<std::uint8_t>(m_packetId >> (8 * i));
    out[6] = m_pad;
}
