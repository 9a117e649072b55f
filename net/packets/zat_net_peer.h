#pragma once
// The game's peer: one peer of the networking layer with the game's
// connection password, a NetID of its own for every connected system, the
// connection notices turned into callbacks, and sends and queries by NetID.
// Everything here runs on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "net/packets/game_packet.h"
#include "platform/net/net_types.h"
#include "platform/net/network_id_manager.h"
#include "platform/net/peer.h"

struct NetworkStatisticsRecord;

namespace zatnet {

class ZatPacketLogger;

class ZatNetPeer {
public:
    explicit ZatNetPeer(net::PeerOptions options = {});
    virtual ~ZatNetPeer();
    ZatNetPeer(const ZatNetPeer&) = delete;
    ZatNetPeer& operator=(const ZatNetPeer&) = delete;

    // Stops the peer (100 ms), starts it again and, on success, sets the
    // incoming password, the incoming connection count and the bandwidth limit.
    bool Startup(std::uint16_t maxConnections, std::uint16_t port);
    void Shutdown(std::uint32_t blockMs);
    // Starts an attempt with the connection password; the outcome arrives as a notice.
    virtual bool Connect(const std::string& host, std::uint16_t port);

    virtual void OnConnectionAcquired(std::uint32_t address, std::uint16_t port, NetID netId);
    virtual void OnConnectionDropped(std::uint32_t address, std::uint16_t port, NetID netId,
                                     ConnectionDropReason reason);
    virtual void OnLogLine(const std::string& line);
    // Assigns and forgets NetIDs for the notices; false when the packet does
    // not keep its sender's NetID (a drop notice).
    virtual bool ProcessConnectionPacket(const net::Packet* packet);
    virtual bool HandlePackets() { return true; }

    // Sends 83 followed by the data. False without a started peer.
    bool SendRaw(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                 std::uint8_t reliability, std::uint8_t channel, std::uint32_t address, std::uint16_t port,
                 bool broadcast);
    bool SendToNetID(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                     std::uint8_t reliability, std::uint8_t channel, NetID netId, bool broadcast);
    void CloseConnectionByNetID(NetID netId, bool notify, std::uint8_t channel = 0);
    NetPacketRef Receive();

    NetID SysAddressToNetID(const net::SystemAddress& address);
    net::SystemAddress NetIDToSysAddress(NetID netId) const;
    int GetLastPing(NetID netId) const;
    int GetAveragePing(NetID netId) const;
    int GetLowestPing(NetID netId) const;
    // The connection's statistics, the per-priority counters summed, with the
    // connection's age and its pings; false without such a connection.
    bool GetStatistics(NetID netId, NetworkStatisticsRecord& out) const;

    // On: a packet logger whose lines go to OnLogLine is attached (once);
    // off: it is detached and deleted. Off by default and at destruction.
    void SetPacketLogging(bool on);
    bool IsPacketLogging() const { return packetLogger_ != nullptr; }

    net::Peer& GetPeer() { return *peer_; }
    // The counter of the next NetID (for tests of the wrap).
    void SetNextNetIDForTest(NetID next) { nextNetId_ = next; }

    static constexpr std::uint32_t kThreadSleepMs = 10;
    static constexpr std::uint32_t kBandwidthLimit = 16000;
    static constexpr std::uint32_t kSmallSendBytes = 2048;

private:
    NetID AssignNetID(const net::SystemAddress& address);
    void ForgetNetID(const net::SystemAddress& address);

    std::unique_ptr<net::NetworkIDManager> networkIdManager_;
    std::unique_ptr<net::Peer> peer_;
    std::map<net::SystemAddress, NetID> addressToNetId_;
    std::map<NetID, net::SystemAddress> netIdToAddress_;
    NetID nextNetId_ = 0;
    std::unique_ptr<ZatPacketLogger> packetLogger_;
};

}  // namespace zatnet
