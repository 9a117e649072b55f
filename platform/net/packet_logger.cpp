#include "platform/net/packet_logger.h"

#include "platform/net/net_log.h"
#include "platform/net/peer.h"

namespace net {

std::string PacketLogger::FormatLine(const char* direction, std::uint32_t time, const std::uint8_t* data,
                                     std::uint32_t bitSize, const SystemAddress& remote) {
    int id = -1;
    const std::uint32_t bytes = bitSize / 8;
    if (data != nullptr && bytes > 0) {
        id = data[0];
        if (id == kIdTimestamp) id = bytes > 5 ? data[5] : -1;
    }
    return std::string(direction) + "," + std::to_string(time) + "," + std::to_string(id) + "," +
           std::to_string(bitSize) + "," + remote.ToString();
}

void PacketLogger::OnSend(Peer& peer, const std::uint8_t* data, std::uint32_t bitSize,
                          const SystemAddress& target) {
    WriteLog(FormatLine("Snd", peer.GetTime(), data, bitSize, target));
}

PluginReceiveResult PacketLogger::OnReceive(Peer& peer, Packet& packet) {
    WriteLog(FormatLine("Rcv", peer.GetTime(), packet.data, packet.bitSize, packet.systemAddress));
    return PluginReceiveResult::kContinue;
}

void PacketLogger::WriteLog(const std::string& line) { NetLog(kNetLogDebug, line); }

}  // namespace net
