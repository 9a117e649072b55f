#include "messages/bodies/body_bits_testutil.h"

#include <cstdint>
#include <vector>

#include "messages/game_message.h"

std::string BitTextOf(const net::BitStream& s) {
    std::string bits;
    const std::vector<std::uint8_t> bytes = s.Bytes();
    for (std::size_t i = 0; i < s.GetNumberOfBitsUsed(); ++i)
        bits += (bytes[i >> 3] & (0x80u >> (i & 7))) ? '1' : '0';
    return bits;
}

std::string BitTextWritten(const GameMessage& m) {
    net::BitStream s;
    m.Serialize(s);
    return BitTextOf(s);
}

net::BitStream StreamOfBitText(const std::string& bits) {
    net::BitStream s;
    for (char c : bits) s.Write(c == '1');
    return s;
}

std::string ZeroBitText(std::size_t n) { return std::string(n, '0'); }

std::string OneBitText(std::size_t n) { return std::string(n, '1'); }
