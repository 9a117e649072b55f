#include "platform/net/peer_testutil.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace net {

PeerOptions HandDrivenLoopbackOptions() {
    PeerOptions options;
    options.ownThread = false;
    options.loopbackOnly = true;
    return options;
}

bool PumpUntil(std::initializer_list<Peer*> peers, const std::function<bool()>& done, int maxMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        for (Peer* peer : peers) peer->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void DrainInto(Peer& peer, std::vector<ReceivedPacket>& out) {
    while (Packet* packet = peer.Receive()) {
        out.push_back(
            {packet->systemAddress, std::vector<std::uint8_t>(packet->data, packet->data + packet->length)});
        peer.DeallocatePacket(packet);
    }
}

int FindPacket(const std::vector<ReceivedPacket>& packets, std::uint8_t id) {
    for (std::size_t i = 0; i < packets.size(); ++i) {
        if (!packets[i].bytes.empty() && packets[i].bytes[0] == id) return static_cast<int>(i);
    }
    return -1;
}

bool ConnectPair(Peer& server, Peer& client, const char* password, std::vector<ReceivedPacket>& serverGot,
                 std::vector<ReceivedPacket>& clientGot) {
    if (!server.Startup(8, 0, 0) || !client.Startup(2, 0, 0)) return false;
    const int length = static_cast<int>(std::strlen(password));
    server.SetIncomingPassword(password, length);
    server.SetMaximumIncomingConnections(8);
    if (!client.Connect("127.0.0.1", server.GetLocalPort(), password, length)) return false;
    return PumpUntil({&server, &client}, [&] {
        DrainInto(server, serverGot);
        DrainInto(client, clientGot);
        return FindPacket(serverGot, kIdNewIncomingConnection) >= 0 &&
               FindPacket(clientGot, kIdConnectionRequestAccepted) >= 0;
    });
}

}  // namespace net
