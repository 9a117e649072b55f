#include "net/packets/zat_packet_logger.h"

#include "net/packets/zat_net_peer.h"

namespace zatnet {

void ZatPacketLogger::WriteLog(const std::string& line) { owner_.OnLogLine(line); }

void ZatNetPeer::SetPacketLogging(bool on) {
    if (on) {
        if (packetLogger_ != nullptr) return;
        packetLogger_ = std::make_unique<ZatPacketLogger>(*this);
        peer_->AttachPlugin(packetLogger_.get());
    } else if (packetLogger_ != nullptr) {
        peer_->DetachPlugin(packetLogger_.get());
        packetLogger_.reset();
    }
}

}  // namespace zatnet
