#pragma once
// Delta-coded fields of bit streams: a field is written against a reference
// value that both sides know, so a field equal to its reference costs one
// bit. Written: bit 0 when equal; else bit 1 and every bit of the value.
// Read: bit 1 followed by the full width gives the value read; a 0 bit, or a
// stream that runs short anywhere, gives the reference (the stream's own
// failure flag tells the caller about a short stream).
#include <cstdint>

namespace net {
class BitStream;
}

void WriteDeltaToBitStream(net::BitStream& stream, std::uint64_t value, std::uint64_t reference);
void WriteDeltaToBitStream(net::BitStream& stream, std::uint32_t value, std::uint32_t reference);
void WriteDeltaToBitStream(net::BitStream& stream, std::uint16_t value, std::uint16_t reference);

std::uint64_t ReadDeltaFromBitStream(net::BitStream& stream, std::uint64_t reference);
std::uint32_t ReadDeltaFromBitStream(net::BitStream& stream, std::uint32_t reference);
std::uint16_t ReadDeltaFromBitStream(net::BitStream& stream, std::uint16_t reference);
