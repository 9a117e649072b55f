#pragma once
// Message bodies as bit text for the body tests: '0' and '1' in the order the
// bits were written, and streams made from such text.
#include <cstddef>
#include <string>

#include "platform/net/bit_stream.h"

class GameMessage;

// The written bits of the stream, first bit first.
std::string BitTextOf(const net::BitStream& s);

// The bits that a message's Serialize writes.
std::string BitTextWritten(const GameMessage& m);

// A stream that holds exactly the bits of the text.
net::BitStream StreamOfBitText(const std::string& bits);

// n zero bits, n one bits.
std::string ZeroBitText(std::size_t n);
std::string OneBitText(std::size_t n);

// The bits of one value as the stream writes it.
template <class T>
std::string BitTextOfValue(T v) {
    net::BitStream s;
    s.Write(v);
    return BitTextOf(s);
}
