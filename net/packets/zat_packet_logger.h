#pragma once
// The packet logger of the game's peer: the networking layer's packet
// logger, whose formatted lines go to the owning peer's OnLogLine instead of
// the layer's log.
#include <string>

#include "platform/net/packet_logger.h"

namespace zatnet {

class ZatNetPeer;

class ZatPacketLogger : public net::PacketLogger {
public:
    explicit ZatPacketLogger(ZatNetPeer& owner) : owner_(owner) {}

protected:
    void WriteLog(const std::string& line) override;

private:
    ZatNetPeer& owner_;
};

}  // namespace zatnet
