// Object constructions as the world server sends them: the head reader and
// the load request made from it, over any bits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/core/requests/requests_11000.h"
#include "net/replica/construction_header.h"
#include "platform/net/bit_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> copy(data, data + size);  // exact size, so reads past the end are caught
    net::BitStream stream = net::BitStream::View(copy.data(), copy.size());
    zatnet::ConstructionHeader header;
    if (!zatnet::ReadConstructionStart(stream, header)) return 0;
    zatnet::ReadConstructionRest(stream, header);
    if (header.name.size() > zatnet::ConstructionHeader::kMaxNameUnits) __builtin_trap();
    ResMgrRequest11005 load;
    zatnet::FillLoadObjectRequest(header, load);
    const net::BitStream rest = stream.CopyUnread();
    (void)rest;
    return 0;
}
