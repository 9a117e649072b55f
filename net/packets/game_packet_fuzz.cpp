// Received packets as the network layer takes them: the packet reference and
// the header check with each packet's minimum length.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/packets/game_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> copy(data, data + size);  // exact size, so reads past the end are caught
    net::Packet packet;
    packet.data = copy.empty() ? nullptr : copy.data();
    packet.length = static_cast<std::uint32_t>(copy.size());
    zatnet::NetPacketRef ref(0, &packet, nullptr);
    if (!ref.IsGamePacket()) return 0;
    const std::uint8_t* body = ref.Payload();
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    if (!zatnet::ReadGameHeader(body, ref.PayloadLength(), type, id)) return 0;
    volatile std::uint8_t last = body[zatnet::MinimumPacketLength(type, id) - 1];
    (void)last;
    (void)zatnet::GetPacketName(type, id);
    return 0;
}
