#pragma once
// The records of the network traffic display: one recorded game packet, and
// one line of the per-name totals.
#include <cstdint>
#include <string>

struct PacketRecord {
    std::uint16_t connectionType = 0;
    std::uint32_t packetId = 0;
    std::uint32_t length = 0;  // from the connection type on
    std::uint32_t time = 0;    // tick count in ms when recorded
    std::u16string name;
};

struct PacketTotals {
    // Of the first packet counted under the name.
    std::uint16_t connectionType = 0;
    std::uint32_t packetId = 0;
    std::u16string name;
    std::uint32_t count = 0;
    std::uint32_t bytes = 0;
};
