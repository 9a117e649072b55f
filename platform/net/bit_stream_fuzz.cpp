// Fuzz target for the bit-stream reads. The first half of the input is a list
// of read operations, the second half the stream they read (its last byte
// trimmed by a few bits). Every read either fails without moving the read
// position or changing its destination, or gives the same bytes as reading
// the bits one at a time; the read position never passes the bits written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/net/bit_stream.h"

namespace {

// The reference: the bytes read bit by bit from a copy at the same position.
bool ReadBitByBit(const net::BitStream& stream, std::size_t length, std::vector<std::uint8_t>& out) {
    net::BitStream copy = stream;
    if (copy.GetNumberOfUnreadBits() < length * 8) return false;
    out.assign(length, 0);
    for (std::size_t i = 0; i < length * 8; ++i) {
        if (copy.ReadBit()) out[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
    }
    return true;
}

// The fixed-width read, from a view and from an owned copy of the stream.
template <typename T>
void CheckTypedRead(const net::BitStream& stream, const std::vector<std::uint8_t>& expected, bool possible) {
    net::BitStream view = stream;
    net::BitStream owned;
    owned.WriteStream(stream);
    owned.SetReadOffset(stream.GetReadOffset());
    for (net::BitStream* reader : {&view, &owned}) {
        T value{};
        const bool ok = reader->Read(value);
        if (ok != possible) std::abort();
        if (ok && std::memcmp(&value, expected.data(), sizeof(T)) != 0) std::abort();
    }
}

void CheckRead(net::BitStream& stream, std::size_t length) {
    std::vector<std::uint8_t> expected;
    const bool possible = ReadBitByBit(stream, length, expected);
    switch (length) {
        case 1:
            CheckTypedRead<std::uint8_t>(stream, expected, possible);
            break;
        case 2:
            CheckTypedRead<std::uint16_t>(stream, expected, possible);
            break;
        case 4:
            CheckTypedRead<std::uint32_t>(stream, expected, possible);
            break;
        case 8:
            CheckTypedRead<std::uint64_t>(stream, expected, possible);
            break;
        default:
            break;
    }
    const std::size_t before = stream.GetReadOffset();
    std::vector<std::uint8_t> got(length, 0xA5);
    const bool ok = stream.ReadBytes(got.data(), length);
    if (ok != possible) std::abort();
    if (ok) {
        if (got != expected || stream.GetReadOffset() != before + length * 8) std::abort();
    } else {
        if (stream.GetReadOffset() != before || !stream.Failed()) std::abort();
        for (std::uint8_t b : got) {
            if (b != 0xA5) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t opCount = size / 2;
    const std::uint8_t* ops = data;
    const std::uint8_t* bytes = data + opCount;
    const std::size_t byteCount = size - opCount;
    const std::size_t bits = byteCount * 8 - (ops[0] & 7);
    net::BitStream stream = net::BitStream::ViewBits(bytes, bits);

    for (std::size_t i = 1; i < opCount; ++i) {
        const std::uint8_t op = ops[i];
        const std::uint8_t arg = (i + 1 < opCount) ? ops[i + 1] : 0;
        switch (op % 11) {
            case 0: {
                const std::size_t before = stream.GetReadOffset();
                const bool had = stream.GetNumberOfUnreadBits() > 0;
                stream.ReadBit();
                if (stream.GetReadOffset() != before + (had ? 1 : 0)) std::abort();
                break;
            }
            case 1:
                CheckRead(stream, 1);
                break;
            case 2:
                CheckRead(stream, 2);
                break;
            case 3:
                CheckRead(stream, 4);
                break;
            case 4:
                CheckRead(stream, 8);
                break;
            case 5: {
                float value = 2.0f;
                const std::size_t before = stream.GetReadOffset();
                if (!stream.Read(value) && (value != 2.0f || stream.GetReadOffset() != before)) std::abort();
                break;
            }
            case 6:
                CheckRead(stream, arg % 64);
                ++i;
                break;
            case 7: {
                const std::size_t before = stream.GetReadOffset();
                const bool ok = stream.IgnoreBits(arg);
                if (stream.GetReadOffset() != (ok ? before + arg : before)) std::abort();
                ++i;
                break;
            }
            case 8:
                stream.AlignReadToByteBoundary();
                break;
            case 9: {
                net::BitStream rest = stream.CopyUnread();
                if (rest.GetNumberOfBitsUsed() != stream.GetNumberOfUnreadBits()) std::abort();
                std::vector<std::uint8_t> expected;
                const std::size_t whole = rest.GetNumberOfBitsUsed() / 8;
                ReadBitByBit(stream, whole, expected);
                std::vector<std::uint8_t> got(whole);
                if (!rest.ReadBytes(got.data(), whole) || got != expected) std::abort();
                break;
            }
            default:
                stream.SetReadOffset(static_cast<std::size_t>(arg) * 3);
                ++i;
                break;
        }
        if (stream.GetReadOffset() > stream.GetNumberOfBitsUsed()) std::abort();
    }
    return 0;
}
