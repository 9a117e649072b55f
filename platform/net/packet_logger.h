#pragma once
// A plugin that writes one line for every message its peer sends and every
// packet it receives: direction, time (ms), message id (the one behind a
// timestamp), size in bits and the other system's address, comma-separated.
// The lines go to WriteLog, which a subclass may take over; by default they
// go to the networking layer's log at debug level.
#include <cstdint>
#include <string>

#include "platform/net/peer_plugin.h"

namespace net {

class PacketLogger : public PeerPlugin {
public:
    void OnSend(Peer& peer, const std::uint8_t* data, std::uint32_t bitSize,
                const SystemAddress& target) override;
    PluginReceiveResult OnReceive(Peer& peer, Packet& packet) override;

    // The line of one message, without a line end.
    static std::string FormatLine(const char* direction, std::uint32_t time, const std::uint8_t* data,
                                  std::uint32_t bitSize, const SystemAddress& remote);

protected:
    virtual void WriteLog(const std::string& line);
};

}  // namespace net
