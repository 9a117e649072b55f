#include "objects/support/delta_bit_stream.h"

#include "platform/net/bit_stream.h"

namespace {

template <class T>
void WriteDeltaField(net::BitStream& stream, T value, T reference) {
    if (value == reference) {
        stream.Write0();
        return;
    }
    stream.Write1();
    stream.Write(value);
}

template <class T>
T ReadDeltaField(net::BitStream& stream, T reference) {
    bool changed = false;
    if (!stream.Read(changed) || !changed) return reference;
    T value = 0;
    if (!stream.Read(value)) return reference;
    return value;
}

}  // namespace

void WriteDeltaToBitStream(net::BitStream& stream, std::uint64_t value, std::uint64_t reference) {
    WriteDeltaField(stream, value, reference);
}

void WriteDeltaToBitStream(net::BitStream& stream, std::uint32_t value, std::uint32_t reference) {
    WriteDeltaField(stream, value, reference);
}

void WriteDeltaToBitStream(net::BitStream& stream, std::uint16_t value, std::uint16_t reference) {
    WriteDeltaField(stream, value, reference);
}

std::uint64_t ReadDeltaFromBitStream(net::BitStream& stream, std::uint64_t reference) {
    return ReadDeltaField(stream, reference);
}

std::uint32_t ReadDeltaFromBitStream(net::BitStream& stream, std::uint32_t reference) {
    return ReadDeltaField(stream, reference);
}

std::uint16_t ReadDeltaFromBitStream(net::BitStream& stream, std::uint16_t reference) {
    return ReadDeltaField(stream, reference);
}
