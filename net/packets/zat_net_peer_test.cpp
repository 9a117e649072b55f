#include "net/packets/zat_net_peer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/net_log.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

struct Event {
    bool acquired;
    NetID netId;
    ConnectionDropReason reason;
};

class RecordingPeer : public ZatNetPeer {
public:
    RecordingPeer() : ZatNetPeer(net::HandDrivenLoopbackOptions()) {}
    void OnConnectionAcquired(std::uint32_t, std::uint16_t, NetID netId) override {
        events.push_back({true, netId, kDropUnknown});
    }
    void OnConnectionDropped(std::uint32_t, std::uint16_t, NetID netId,
                             ConnectionDropReason reason) override {
        events.push_back({false, netId, reason});
    }
    std::vector<Event> events;
};

net::Packet Notice(std::uint8_t& byte, std::uint8_t id, std::uint16_t port) {
    byte = id;
    net::Packet packet;
    packet.systemAddress = {0x0100007F, port};
    packet.data = &byte;
    packet.length = 1;
    return packet;
}

struct LogCapture {
    LogCapture() {
        net::SetNetLogCallback([this](int level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogCapture() { net::SetNetLogCallback({}); }
    std::vector<std::pair<int, std::string>> lines;
};

TEST(ZatNetPeer, NoticesAssignAndForgetNetIDs) {
    RecordingPeer peer;
    std::uint8_t byte = 0;
    net::Packet accepted = Notice(byte, 14, 1000);
    EXPECT_TRUE(peer.ProcessConnectionPacket(&accepted));
    ASSERT_EQ(peer.events.size(), 1u);
    EXPECT_TRUE(peer.events[0].acquired);
    EXPECT_EQ(peer.events[0].netId, 0u);
    EXPECT_EQ(peer.NetIDToSysAddress(0), accepted.systemAddress);

    // The same address again: the old NetID is dropped with reason 9 first.
    net::Packet again = Notice(byte, 17, 1000);
    EXPECT_TRUE(peer.ProcessConnectionPacket(&again));
    ASSERT_EQ(peer.events.size(), 3u);
    EXPECT_FALSE(peer.events[1].acquired);
    EXPECT_EQ(peer.events[1].netId, 0u);
    EXPECT_EQ(peer.events[1].reason, kDropReconnected);
    EXPECT_TRUE(peer.events[2].acquired);
    EXPECT_EQ(peer.events[2].netId, 1u);
    EXPECT_TRUE(peer.NetIDToSysAddress(0).IsUnassigned());

    // Each drop notice reports its reason and forgets the NetID.
    const std::pair<std::uint8_t, ConnectionDropReason> drops[] = {
        {15, kDropAttemptFailed},  {16, kDropUnknown},
        {18, kDropNoFreeIncoming}, {19, kDropRemoteDisconnected},
        {20, kDropConnectionLost}, {21, kDropPublicKeyMismatch},
        {22, kDropBanned},         {23, kDropInvalidPassword}};
    for (const auto& [id, reason] : drops) {
        peer.events.clear();
        net::Packet up = Notice(byte, 14, 2000);
        peer.ProcessConnectionPacket(&up);
        const NetID netId = peer.events.back().netId;
        net::Packet drop = Notice(byte, id, 2000);
        EXPECT_FALSE(peer.ProcessConnectionPacket(&drop)) << int(id);
        ASSERT_EQ(peer.events.size(), 2u);
        EXPECT_EQ(peer.events[1].netId, netId);
        EXPECT_EQ(peer.events[1].reason, reason) << int(id);
        EXPECT_TRUE(peer.NetIDToSysAddress(netId).IsUnassigned());
    }
    std::uint8_t data = 83;
    net::Packet game = Notice(data, 83, 1000);
    EXPECT_TRUE(peer.ProcessConnectionPacket(&game));
    EXPECT_TRUE(peer.ProcessConnectionPacket(nullptr));
}

TEST(ZatNetPeer, DropsOfAnUnknownAddressLogOnlyForDisconnectionAndLoss) {
    struct Case {
        std::uint8_t id;
        bool logged;
    };
    for (const Case c : {Case{19, true}, Case{20, true}, Case{15, false}, Case{23, false}}) {
        RecordingPeer peer;
        LogCapture log;
        std::uint8_t byte = 0;
        net::Packet drop = Notice(byte, c.id, 3000);
        EXPECT_FALSE(peer.ProcessConnectionPacket(&drop));
        ASSERT_EQ(peer.events.size(), 1u);
        EXPECT_EQ(peer.events[0].netId, kNoNetID);
        int warnings = 0;
        for (const auto& [level, line] : log.lines) {
            if (level == 2 && line.find("_IProcessPacket connection drop missing valid netID") == 0)
                ++warnings;
        }
        EXPECT_EQ(warnings, c.logged ? 1 : 0) << int(c.id);
    }
}

TEST(ZatNetPeer, NetIDsWrapAndNeverUseTheNoneValue) {
    RecordingPeer peer;
    peer.SetNextNetIDForTest(0xFFFFFFFE);
    std::uint8_t byte = 0;
    for (std::uint16_t port : {4000, 4001, 4002}) {
        net::Packet up = Notice(byte, 14, port);
        peer.ProcessConnectionPacket(&up);
    }
    ASSERT_EQ(peer.events.size(), 3u);
    EXPECT_EQ(peer.events[0].netId, 0xFFFFFFFEu);
    EXPECT_EQ(peer.events[1].netId, 0u);
    EXPECT_EQ(peer.events[2].netId, 1u);
}

TEST(ZatNetPeer, SendsNeedAStartedPeerAndAKnownNetID) {
    RecordingPeer peer;
    const std::uint8_t data[7] = {};
    EXPECT_FALSE(peer.SendRaw(data, sizeof data, 2, 3, 0, 0x0100007F, 1000, false));
    ASSERT_TRUE(peer.Startup(3, 0));
    EXPECT_FALSE(peer.SendToNetID(data, sizeof data, 2, 3, 0, 7, false));
    EXPECT_EQ(peer.GetLastPing(7), -1);
    peer.CloseConnectionByNetID(7, false);  // unknown: nothing happens
    EXPECT_TRUE(peer.events.empty());
}

// Two game peers on 127.0.0.1: the connection, game packets both sides of the
// 2048-byte line, and a close without notice.
TEST(ZatNetPeer, LoopbackConnectionCarriesGamePackets) {
    RecordingPeer server;
    RecordingPeer client;
    ASSERT_TRUE(server.Startup(3, 0));
    ASSERT_TRUE(client.Startup(3, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetPeer().GetLocalPort()));
    std::vector<std::vector<std::uint8_t>> got;
    auto pump = [&] {
        while (true) {
            NetPacketRef ref = server.Receive();
            if (ref.GetPacket() == nullptr) break;
            if (ref.IsGamePacket()) got.emplace_back(ref.Payload(), ref.Payload() + ref.PayloadLength());
        }
        while (client.Receive().GetPacket() != nullptr) {
        }
    };
    ASSERT_TRUE(net::PumpUntil({&server.GetPeer(), &client.GetPeer()}, [&] {
        pump();
        return !server.events.empty() && !client.events.empty();
    }));
    ASSERT_TRUE(client.events[0].acquired);
    const NetID toServer = client.events[0].netId;
    for (std::uint32_t size : {7u, 2047u, 2048u, 5000u}) {
        std::vector<std::uint8_t> body(size);
        for (std::uint32_t i = 0; i < size; ++i) body[i] = static_cast<std::uint8_t>(i * 7);
        ASSERT_TRUE(client.SendToNetID(body.data(), size, 2, 3, 0, toServer, false));
        ASSERT_TRUE(net::PumpUntil({&server.GetPeer(), &client.GetPeer()}, [&] {
            pump();
            return !got.empty();
        }));
        EXPECT_EQ(got.back(), body) << size;
        got.clear();
    }
    client.events.clear();
    client.CloseConnectionByNetID(toServer, false);
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events[0].reason, kDropClosedWithoutNotice);
    EXPECT_TRUE(client.NetIDToSysAddress(toServer).IsUnassigned());

    // The server closes with notice: its drop is reported as the disconnection.
    ASSERT_TRUE(server.events[0].acquired);
    const NetID toClient = server.events[0].netId;
    server.events.clear();
    server.CloseConnectionByNetID(toClient, true);
    ASSERT_EQ(server.events.size(), 1u);
    EXPECT_EQ(server.events[0].reason, kDropRemoteDisconnected);
    EXPECT_TRUE(server.NetIDToSysAddress(toClient).IsUnassigned());
}

}  // namespace
}  // namespace zatnet
