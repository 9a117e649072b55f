#pragma once
// The peer of the networking layer: reliable, ordered or sequenced messages
// with priorities over UDP, with ENet as the transport underneath.
//
// Connections: Connect starts an attempt whose outcome arrives later as a
// notice packet (first byte 14 accepted, 15 failed, 16 already connected, 18
// no free incoming connections, 23 invalid password); the other side sees 17
// (new incoming connection). 19 (disconnection notification) and 20
// (connection lost) end a connection. After the transport has connected, the
// connecting side sends the 8-byte connection password; the listening side
// accepts or refuses it, and only then do both report the connection.
//
// Threads: Send, Receive, CloseConnection, the queries and the plugin calls
// belong to the owner's thread. The network work (transport, resends,
// time-outs, the simulator) runs in Step, which the layer's own thread calls
// every sleep period, or which a test calls by hand (PeerOptions::ownThread
// false). Received packets wait in a completed queue until the owner moves
// them into its ready queue (CollectCompletedPackets, or Receive when the
// ready queue is empty).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/bit_stream.h"
#include "platform/net/net_simulator.h"
#include "platform/net/net_types.h"
#include "platform/net/peer_plugin.h"
#include "platform/net/peer_statistics.h"

namespace net {

class NetworkIDManager;

struct PeerOptions {
    // Milliseconds of a monotonic clock; empty = the steady clock.
    std::function<std::uint64_t()> clock;
    // false: no thread of the layer's own; the caller drives Step().
    bool ownThread = true;
    // Listen on 127.0.0.1 only instead of every local address.
    bool loopbackOnly = false;
    std::uint32_t simulatorSeed = 0x5EED;
    std::uint32_t pingIntervalMs = 1000;
    // The transport's keep-alive interval; 0 = its default (500 ms).
    std::uint32_t keepAliveIntervalMs = 0;
    // An attempt or an incoming connection that has not finished the password
    // exchange after this long is given up.
    std::uint32_t handshakeTimeoutMs = 10000;
};

class Peer {
public:
    explicit Peer(PeerOptions options = {});
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Opens the socket (port 0 = any free port) for up to maxConnections
    // connections in both directions and, with ownThread, starts the thread
    // that runs Step every threadSleepMs. False when already started or when
    // the socket cannot be opened.
    bool Startup(std::uint16_t maxConnections, std::uint32_t threadSleepMs, std::uint16_t port);
    // Tells every connected system (19), waits up to blockMs for that to go
    // out, stops the thread and closes the socket. Packets not yet received
    // are dropped. Nothing when not started.
    void Shutdown(std::uint32_t blockMs, std::uint8_t orderingChannel = 0);
    bool IsActive() const { return active_.load(); }

    // The password that incoming connections must present (at most 255 bytes).
    void SetIncomingPassword(const char* password, int length);
    void SetMaximumIncomingConnections(std::uint16_t count);
    std::uint16_t GetMaximumIncomingConnections() const;
    // Bits per second that each connection sends at most, system-priority
    // messages excepted (0 = no limit). Messages over it wait their turn.
    void SetPerConnectionOutgoingBandwidthLimit(std::uint32_t bitsPerSecond);

    // Starts a connection attempt; true when it was started (host resolved,
    // peer active). The outcome arrives as a notice.
    bool Connect(const char* host, std::uint16_t port, const char* password, int passwordLength);

    // Queues a message for one connected system, or with broadcast for every
    // connected system except target. False (nothing sent) when not started,
    // for an empty or too long message, bad parameters, or an unknown target.
    bool Send(const std::uint8_t* data, std::uint32_t length, PacketPriority priority,
              PacketReliability reliability, std::uint8_t orderingChannel, const SystemAddress& target,
              bool broadcast);
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
              std::uint8_t orderingChannel, const SystemAddress& target, bool broadcast);

    // The next packet for the owner, after the plugins have seen it; null
    // when none is ready. The owner hands it back with DeallocatePacket.
    Packet* Receive();
    void DeallocatePacket(Packet* packet);
    std::size_t GetReadyPacketCount() const { return ready_.size(); }
    void CollectCompletedPackets();
    // Blocks until a received packet waits for the owner or timeoutMs has
    // passed (the owner's wait for an answer, without spinning); true when
    // one waits. Without the layer's own thread it runs one Step instead of
    // blocking; a peer not started answers at once.
    bool WaitForPackets(std::uint32_t timeoutMs);

    // Ends a connection. With notification the other side gets 19; without,
    // the connection is dropped here at once and the other side times out.
    // This side gets no notice either way.
    void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification,
                         std::uint8_t orderingChannel = 0);

    // Round-trip times in ms; -1 for an address without connection or
    // before the first measurement.
    int GetLastPing(const SystemAddress& address) const;
    int GetAveragePing(const SystemAddress& address) const;  // of the last five
    int GetLowestPing(const SystemAddress& address) const;
    // False for an address without connection.
    bool GetStatistics(const SystemAddress& address, Statistics& out) const;
    std::vector<SystemAddress> GetConnections() const;

    // Time without acknowledgement after which a connection counts as lost;
    // for every connection (target unassigned) or one.
    void SetTimeoutTime(std::uint32_t timeMs, const SystemAddress& target = kUnassignedSystemAddress);
    // Clamped to 512..1492; applies to connections made afterwards.
    void SetMTUSize(int size);
    int GetMTUSize() const { return mtu_.load(); }

    // The simulator works on what this peer receives.
    void ApplyNetworkSimulator(double maxBitsPerSecond, std::uint16_t latencyMs, std::uint16_t varianceMs);
    static void SetPacketLoss(float fraction);  // for every peer of the process
    bool IsNetworkSimulatorActive() const;

    void AttachPlugin(PeerPlugin* plugin);
    void DetachPlugin(PeerPlugin* plugin);
    void UpdatePlugins();

    void SetNetworkIDManager(NetworkIDManager* manager) { networkIdManager_ = manager; }
    NetworkIDManager* GetNetworkIDManager() const { return networkIdManager_; }

    // The bound port (after Startup) and the address others reach it at on
    // this machine (127.0.0.1).
    std::uint16_t GetLocalPort() const { return localPort_.load(); }
    SystemAddress GetLoopbackAddress() const;

    // The layer's clock (ms) and its 32-bit form used in timestamps.
    std::uint64_t Now() const;
    std::uint32_t GetTime() const { return static_cast<std::uint32_t>(Now()); }

    // One round of network work: queued sends, simulated arrivals, the
    // transport's events, pings and time-outs.
    void Step();

    // The largest message Send takes.
    static constexpr std::uint32_t kMaxMessageBytes = 16u << 20;

    // The network side's state, defined with the peer's code.
    struct Transport;
    struct Link;
    struct Outgoing;
    struct Command;
    struct Record;

private:
    void ThreadMain(std::uint32_t sleepMs);
    void Wake();
    void PostNotice(const SystemAddress& address, std::uint8_t id);
    void PostPacket(const SystemAddress& address, std::vector<std::uint8_t> bytes);

    PeerOptions options_;
    std::unique_ptr<Transport> transport_;  // the network side, touched only in Step
    std::atomic<bool> active_{false};
    std::atomic<std::uint16_t> localPort_{0};
    std::atomic<int> mtu_{1400};
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex stepMutex_;

    mutable std::mutex mutex_;  // guards what both sides see, below
    std::deque<Command> inbox_;
    std::deque<Packet*> completed_;
    std::condition_variable arrived_;  // a packet joined completed_, or the peer stops
    std::map<SystemAddress, Record> records_;
    std::string incomingPassword_;
    std::uint16_t maxIncoming_ = 0;
    std::uint32_t bandwidthLimit_ = 0;
    std::uint32_t timeoutMs_ = 0;
    double simMaxBps_ = 0;
    std::uint16_t simLatency_ = 0;
    std::uint16_t simVariance_ = 0;
    bool simConfigured_ = false;

    std::deque<Packet*> ready_;  // owner's thread only
    std::vector<PeerPlugin*> plugins_;
    NetworkIDManager* networkIdManager_ = nullptr;
};

}  // namespace net
