// Container fields as a body holds them: the first byte picks the container
// kind (its value modulo the kinds) and the count width (bit 7: 32 bits, else
// 8); the rest is the stream. A container that reads is written, read back
// and written again to the same bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/main/ni_point3.h"
#include "messages/game_message_containers.h"
#include "platform/net/bit_stream.h"

namespace {

template <class C>
void RoundTrip(net::BitStream& in, unsigned countBits, bool (*read)(net::BitStream&, C&, unsigned),
               void (*write)(net::BitStream&, const C&, unsigned)) {
    C value;
    if (!read(in, value, countBits)) return;
    net::BitStream first;
    write(first, value, countBits);
    C again;
    if (!read(first, again, countBits)) std::abort();
    net::BitStream second;
    write(second, again, countBits);
    if (first.GetNumberOfBitsUsed() != second.GetNumberOfBitsUsed() || first.Bytes() != second.Bytes())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned countBits = (data[0] & 0x80) ? 32 : 8;
    std::vector<std::uint8_t> body(data + 1, data + size);  // exact size, so reads past the end are caught
    net::BitStream in(body.empty() ? nullptr : body.data(), body.size());
    switch ((data[0] & 0x7f) % 11) {
        case 0:
            RoundTrip(in, countBits, WireReadU32List, WireWriteU32List);
            break;
        case 1:
            RoundTrip(in, countBits, WireReadObjectIdList, WireWriteObjectIdList);
            break;
        case 2:
            RoundTrip(in, countBits, WireReadVectorList, WireWriteVectorList);
            break;
        case 3:
            RoundTrip(in, countBits, WireReadStringList, WireWriteStringList);
            break;
        case 4:
            RoundTrip(in, countBits, WireReadWStringList, WireWriteWStringList);
            break;
        case 5:
            RoundTrip(in, countBits, WireReadObjectIdSet, WireWriteObjectIdSet);
            break;
        case 6:
            RoundTrip(in, countBits, WireReadU16Set, WireWriteU16Set);
            break;
        case 7:
            RoundTrip(in, countBits, WireReadWStringObjectIdMap, WireWriteWStringObjectIdMap);
            break;
        case 8:
            RoundTrip(in, countBits, WireReadU64BoolMap, WireWriteU64BoolMap);
            break;
        case 9:
            RoundTrip(in, countBits, WireReadKotList, WireWriteKotList);
            break;
        default:
            RoundTrip(in, countBits, WireReadI64ListChecked, WireWriteI64ListChecked);
            break;
    }
    return 0;
}
