// Packet logging of the game's peer: its lines reach the peer's OnLogLine
// while it is on, and nothing is logged once it is off.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/packets/zat_net_peer.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

class LoggingPeer : public ZatNetPeer {
public:
    LoggingPeer() : ZatNetPeer(net::HandDrivenLoopbackOptions()) {}
    void OnConnectionAcquired(std::uint32_t, std::uint16_t, NetID netId) override { connectedTo = netId; }
    void OnLogLine(const std::string& line) override { lines.push_back(line); }
    NetID connectedTo = kNoNetID;
    std::vector<std::string> lines;
};

TEST(ZatPacketLogger, LinesGoToTheOwnerWhileLoggingIsOn) {
    LoggingPeer server;
    LoggingPeer client;
    EXPECT_FALSE(client.IsPacketLogging());
    ASSERT_TRUE(server.Startup(3, 0));
    ASSERT_TRUE(client.Startup(3, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetPeer().GetLocalPort()));
    int received = 0;
    auto pump = [&] {
        while (server.Receive().GetPacket() != nullptr) ++received;
        while (client.Receive().GetPacket() != nullptr) {
        }
    };
    ASSERT_TRUE(net::PumpUntil({&server.GetPeer(), &client.GetPeer()}, [&] {
        pump();
        return client.connectedTo != kNoNetID && server.connectedTo != kNoNetID;
    }));

    client.SetPacketLogging(true);
    client.SetPacketLogging(true);  // a second switch-on adds no second logger
    EXPECT_TRUE(client.IsPacketLogging());
    const std::uint8_t body[7] = {5, 0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(client.SendToNetID(body, sizeof body, 2, 3, 0, client.connectedTo, false));
    ASSERT_EQ(client.lines.size(), 1u);
    // One line per message: direction, time, message id 83, size in bits, address.
    EXPECT_NE(client.lines[0].find(",83,"), std::string::npos) << client.lines[0];
    EXPECT_NE(client.lines[0].find(",64,"), std::string::npos) << client.lines[0];

    client.SetPacketLogging(false);
    EXPECT_FALSE(client.IsPacketLogging());
    received = 0;
    ASSERT_TRUE(client.SendToNetID(body, sizeof body, 2, 3, 0, client.connectedTo, false));
    ASSERT_TRUE(net::PumpUntil({&server.GetPeer(), &client.GetPeer()}, [&] {
        pump();
        return received > 0;
    }));
    EXPECT_EQ(client.lines.size(), 1u);
    EXPECT_TRUE(server.lines.empty());
}

TEST(ZatPacketLogger, APeerDestroyedWhileLoggingDetachesItsLogger) {
    LoggingPeer peer;
    peer.SetPacketLogging(true);
    EXPECT_TRUE(peer.IsPacketLogging());
}

}  // namespace
}  // namespace zatnet
