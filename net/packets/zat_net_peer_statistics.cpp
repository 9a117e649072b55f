// The statistics of one connection in the record that the shared statistics
// writer puts into a NameValue.
#include "client/core/util/network_statistics.h"
#include "net/packets/zat_net_peer.h"
#include "platform/net/peer_statistics.h"

namespace zatnet {

bool ZatNetPeer::GetStatistics(NetID netId, NetworkStatisticsRecord& out) const {
    const net::SystemAddress address = NetIDToSysAddress(netId);
    net::Statistics kit;
    if (!peer_->GetStatistics(address, kit)) return false;
    NetworkStatisticsRecord record;
    for (int priority = 0; priority < net::NUMBER_OF_PRIORITIES; ++priority) {
        record.messagesInSendBuffer += kit.messagesInSendBuffer[priority];
        record.messagesSent += kit.messagesSent[priority];
        record.userBytesSent += kit.messageDataBitsSent[priority] / 8;
        record.bytesSent += kit.messageTotalBitsSent[priority] / 8;
    }
    record.messagesReceived = kit.messagesReceived;
    record.userBytesReceived = kit.messageDataBitsReceived / 8;
    record.bytesReceived = record.userBytesReceived;
    record.splitMessagesSent = kit.splitMessagesSent;
    record.splitMessagesReceived = kit.splitMessagesReceived;
    record.packetsSent = kit.fragmentsSent;
    record.packetsReceived = kit.fragmentsReceived;
    record.messagesDropped = kit.malformedDatagramsDropped;
    record.bytesPerSecondSent = kit.bitsPerSecondSent / 8.0;
    record.bytesPerSecondReceived = kit.bitsPerSecondReceived / 8.0;
    record.limitedByCongestionControl = kit.bandwidthLimited;
    const std::uint64_t now = peer_->Now();
    record.connectionTimeMs = now > kit.connectionStartTimeMs ? now - kit.connectionStartTimeMs : 0;
    // A ping of -1 (none measured yet) counts as 0.
    const auto ping = [](int value) { return value < 0 ? 0u : static_cast<std::uint32_t>(value); };
    record.pingMs = ping(peer_->GetLastPing(address));
    record.averagePingMs = ping(peer_->GetAveragePing(address));
    record.lowestPingMs = ping(peer_->GetLowestPing(address));
    out = record;
    return true;
}

}  // namespace zatnet
