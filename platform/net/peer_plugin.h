#pragma once
// Plugins of a peer: they see every message sent and every packet received
// (inside Receive, on the caller's thread) and run once per UpdatePlugins.
#include <cstdint>

#include "platform/net/net_types.h"

namespace net {

class Peer;

enum class PluginReceiveResult {
    kContinue,           // the packet goes on to the next plugin and the caller
    kStopAndDeallocate,  // the plugin has handled it; the peer frees it
};

class PeerPlugin {
public:
    virtual ~PeerPlugin() = default;
    virtual void OnAttach(Peer& peer) { (void)peer; }
    virtual void OnDetach(Peer& peer) { (void)peer; }
    virtual void Update(Peer& peer) { (void)peer; }
    virtual PluginReceiveResult OnReceive(Peer& peer, Packet& packet) {
        (void)peer;
        (void)packet;
        return PluginReceiveResult::kContinue;
    }
    // A message accepted by Send, before it is queued.
    virtual void OnSend(Peer& peer, const std::uint8_t* data, std::uint32_t bitSize,
                        const SystemAddress& target) {
        (void)peer;
        (void)data;
        (void)bitSize;
        (void)target;
    }
};

}  // namespace net
