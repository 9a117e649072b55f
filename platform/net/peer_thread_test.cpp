// Peers that run their network work on the layer's own thread, while the test
// thread sends, receives and queries as the owner does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/net/peer.h"
#include "platform/net/peer_testutil.h"

namespace {

using net::ReceivedPacket;

bool WaitFor(const std::function<bool()>& done, int maxMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(PeerThread, EchoesRoundTripWhileTheNetworkThreadsRun) {
    net::PeerOptions options;
    options.loopbackOnly = true;
    options.pingIntervalMs = 10;
    net::Peer server(options);
    net::Peer client(options);
    ASSERT_TRUE(server.Startup(4, 1, 0));
    ASSERT_TRUE(client.Startup(1, 1, 0));
    server.SetIncomingPassword(net::kTestPassword, 8);
    server.SetMaximumIncomingConnections(4);
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetLocalPort(), net::kTestPassword, 8));

    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(WaitFor([&] {
        net::DrainInto(server, serverGot);
        net::DrainInto(client, clientGot);
        return net::FindPacket(clientGot, net::kIdConnectionRequestAccepted) >= 0 &&
               net::FindPacket(serverGot, net::kIdNewIncomingConnection) >= 0;
    }));
    const net::SystemAddress to = server.GetLoopbackAddress();

    constexpr std::uint32_t kCount = 200;
    std::uint32_t sent = 0;
    std::vector<std::uint32_t> echoed;
    clientGot.clear();
    ASSERT_TRUE(WaitFor(
        [&] {
            if (sent < kCount) {
                std::uint8_t message[5] = {net::kIdUserPacketEnum};
                std::memcpy(message + 1, &sent, 4);
                if (client.Send(message, 5, net::HIGH_PRIORITY, net::RELIABLE_ORDERED, 1, to, false)) ++sent;
            }
            while (net::Packet* packet = server.Receive()) {
                if (packet->data[0] == net::kIdUserPacketEnum) {
                    server.Send(packet->data, packet->length, net::HIGH_PRIORITY, net::RELIABLE_ORDERED, 1,
                                packet->systemAddress, false);
                }
                server.DeallocatePacket(packet);
            }
            net::Statistics stats;
            client.GetStatistics(to, stats);
            client.GetAveragePing(to);
            while (net::Packet* packet = client.Receive()) {
                std::uint32_t sequence = 0;
                std::memcpy(&sequence, packet->data + 1, 4);
                echoed.push_back(sequence);
                client.DeallocatePacket(packet);
            }
            return echoed.size() == kCount;
        },
        10000));
    for (std::uint32_t i = 0; i < kCount; ++i) EXPECT_EQ(echoed[i], i);
    EXPECT_GE(client.GetLastPing(to), 0);

    // Shutting down tells the other side, whose thread reports it.
    client.Shutdown(500);
    serverGot.clear();
    ASSERT_TRUE(WaitFor([&] {
        net::DrainInto(server, serverGot);
        return net::FindPacket(serverGot, net::kIdDisconnectionNotification) >= 0;
    }));
    server.Shutdown(0);
}

TEST(PeerThread, WaitingForPacketsSleepsUntilOneArrives) {
    net::Peer idle;
    EXPECT_FALSE(idle.WaitForPackets(10000));  // not started: at once

    net::PeerOptions options;
    options.loopbackOnly = true;
    net::Peer server(options);
    net::Peer client(options);
    ASSERT_TRUE(server.Startup(2, 1, 0));
    ASSERT_TRUE(client.Startup(1, 1, 0));
    const int length = static_cast<int>(std::strlen(net::kTestPassword));
    server.SetIncomingPassword(net::kTestPassword, length);
    server.SetMaximumIncomingConnections(2);
    EXPECT_FALSE(client.WaitForPackets(1));  // nothing yet
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetLocalPort(), net::kTestPassword, length));
    // The peers' own threads do the work; the wait ends with the notice.
    ASSERT_TRUE(client.WaitForPackets(10000));
    net::Packet* packet = client.Receive();
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->data[0], net::kIdConnectionRequestAccepted);
    client.DeallocatePacket(packet);
    client.Shutdown(0);
    server.Shutdown(0);
}

}  // namespace
