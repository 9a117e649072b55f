#pragma once
// Helpers for tests of peers on 127.0.0.1: peers that the test drives by hand,
// a pump that steps them until a condition holds (bounded in time), and the
// collection of what a peer received.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/net/connection_password.h"
#include "platform/net/peer.h"

namespace net {

// The connection password the tests use: the game's default.
inline constexpr const char* kTestPassword = kDefaultConnectionPassword;

// Turns the process-wide simulated loss off again when it goes out of scope.
struct PacketLossReset {
    ~PacketLossReset() { Peer::SetPacketLoss(0.0f); }
};

// Options of a peer without a thread of its own, listening on 127.0.0.1 only.
PeerOptions HandDrivenLoopbackOptions();

// Steps the peers (1 ms apart) until done() holds or maxMs have passed;
// returns done().
bool PumpUntil(std::initializer_list<Peer*> peers, const std::function<bool()>& done, int maxMs = 5000);

struct ReceivedPacket {
    SystemAddress from;
    std::vector<std::uint8_t> bytes;
};

// Receives everything that is ready and appends it to out.
void DrainInto(Peer& peer, std::vector<ReceivedPacket>& out);

// Index of the first packet whose first byte is id, or -1.
int FindPacket(const std::vector<ReceivedPacket>& packets, std::uint8_t id);

// Starts a listening peer (password set, incoming allowed) and a client peer,
// connects them and pumps until both have reported the connection.
bool ConnectPair(Peer& server, Peer& client, const char* password, std::vector<ReceivedPacket>& serverGot,
                 std::vector<ReceivedPacket>& clientGot);

}  // namespace net
