#include "net/client/zat_network_client.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/packets/game_packet.h"
#include "platform/net/net_log.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

std::vector<std::uint8_t> GamePacketBody(std::uint16_t type, std::uint32_t id, std::size_t length) {
    std::vector<std::uint8_t> body(length, 0);
    body[0] = type & 0xFF;
    body[1] = type >> 8;
    for (int i = 0; i < 4; ++i) body[2 + i] = (id >> (8 * i)) & 0xFF;
    return body;
}

struct Sent {
    std::vector<std::uint8_t> data;
    int priority, reliability, channel;
    NetID link;
};

struct Handled {
    std::uint16_t type;
    std::uint32_t id;
    NetID sender;
};

class RecordingClient : public ZatNetworkClient {
public:
    explicit RecordingClient(MicroClock clock = {})
        : ZatNetworkClient(net::HandDrivenLoopbackOptions(), std::move(clock)) {}
    std::vector<Sent> sent;
    std::vector<Handled> handled;
    bool recordSends = true;

protected:
    bool SendOnLink(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                    std::uint8_t reliability, std::uint8_t channel, NetID link) override {
        if (!recordSends)
            return ZatNetworkClient::SendOnLink(data, length, priority, reliability, channel, link);
        sent.push_back(
            {std::vector<std::uint8_t>(data, data + length), priority, reliability, channel, link});
        return true;
    }
    void HandleGamePacket(std::uint16_t type, std::uint32_t id, const std::uint8_t*, std::uint32_t,
                          NetID sender) override {
        handled.push_back({type, id, sender});
    }
};

TEST(ZatNetworkClient, RoutedSendPicksLinkAndSendParameters) {
    struct Case {
        std::uint16_t type;
        std::uint32_t id;
        int priority, reliability;  // given by the caller, -1 = default
        bool sent;
        int wantPriority, wantReliability, wantChannel;
        NetID wantLink;
    };
    const Case cases[] = {
        {AUTH, 0, 2, 2, true, 2, 2, 0, 1},      {AUTH, 1, -1, -1, true, 2, 3, 0, 1},
        {WORLD, 4, -1, -1, true, 2, 3, 0, 2},   {WORLD, 11, -1, -1, true, 3, 3, 1, 2},
        {WORLD, 22, -1, -1, true, 3, 1, 0, 2},  {WORLD, 22, -1, 3, true, 3, 3, 0, 2},
        {WORLD, 11, 1, -1, true, 1, 3, 1, 2},   {CHAT, 1, -1, -1, true, 2, 3, 0, 2},
        {CLIENT, 0, -1, -1, false, 0, 0, 0, 0}, {SERVER, 0, -1, -1, false, 0, 0, 0, 0},
        {IM, 0, -1, -1, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        RecordingClient client;
        client.SetAuthLink({1, 0x0100007F, 1001});
        client.SetWorldLink({2, 0x0100007F, 2002});
        const auto body = GamePacketBody(c.type, c.id, 12);
        EXPECT_EQ(client.SendPacket(body.data(), 12, c.priority, c.reliability), c.sent)
            << c.type << "/" << c.id;
        if (!c.sent) {
            EXPECT_TRUE(client.sent.empty());
            continue;
        }
        ASSERT_EQ(client.sent.size(), 1u);
        const Sent& s = client.sent[0];
        EXPECT_EQ(s.priority, c.wantPriority) << c.type << "/" << c.id;
        EXPECT_EQ(s.reliability, c.wantReliability) << c.type << "/" << c.id;
        EXPECT_EQ(s.channel, c.wantChannel) << c.type << "/" << c.id;
        EXPECT_EQ(s.link, c.wantLink);
        if (c.type == CHAT) {
            // Wrapped in WORLD 21: header, the chat packet's length, the chat packet.
            ASSERT_EQ(s.data.size(), 12u + 11u);
            EXPECT_EQ(std::vector<std::uint8_t>(s.data.begin(), s.data.begin() + 11),
                      (std::vector<std::uint8_t>{4, 0, 21, 0, 0, 0, 0, 12, 0, 0, 0}));
            EXPECT_EQ(std::vector<std::uint8_t>(s.data.begin() + 11, s.data.end()), body);
        } else {
            EXPECT_EQ(s.data, body);
        }
    }
}

TEST(ZatNetworkClient, PacketsForAnUnsetLinkAreDropped) {
    RecordingClient client;
    for (std::uint16_t type : {AUTH, WORLD, CHAT}) {
        const auto body = GamePacketBody(type, 1, 9);
        EXPECT_FALSE(client.SendPacket(body.data(), 9)) << type;
    }
    EXPECT_TRUE(client.sent.empty());
    const auto shortBody = GamePacketBody(WORLD, 1, 7);
    client.SetWorldLink({2, 0x0100007F, 2002});
    EXPECT_FALSE(client.SendPacket(shortBody.data(), 6));
}

TEST(ZatNetworkClient, DispatchChecksLengthsTableAndSender) {
    RecordingClient client;
    client.SetAuthLink({1, 0x0100007F, 1001});
    client.SetWorldLink({2, 0x0100007F, 2002});
    struct Case {
        std::uint16_t type;
        std::uint32_t id;
        std::size_t length;
        NetID sender;
        bool handled;
    };
    const Case cases[] = {
        {SERVER, 0, 19, 2, true},   {SERVER, 0, 18, 2, false},  {SERVER, 1, 14, 2, false},
        {SERVER, 2, 12, 1, true},   {SERVER, 3, 30, 1, false},  {CLIENT, 0, 503, 1, true},
        {CLIENT, 0, 502, 1, false}, {CLIENT, 0, 503, 2, false},  // login answer not from the auth link
        {CLIENT, 10, 40, 2, false}, {CLIENT, 10, 40, 1, true},  {CLIENT, 2, 36, 2, false},
        {CLIENT, 2, 37, 2, true},   {CLIENT, 61, 19, 2, true},  {CLIENT, 3, 30, 2, false},
        {CLIENT, 65, 30, 2, false}, {CHAT, 33, 30, 2, true},    {CHAT, 4, 30, 2, false},
        {WORLD, 1, 30, 2, false},   {AUTH, 0, 30, 2, false},
    };
    for (const Case& c : cases) {
        client.handled.clear();
        const auto body = GamePacketBody(c.type, c.id, c.length);
        EXPECT_EQ(client.DispatchPacket(body.data(), static_cast<std::uint32_t>(body.size()), c.sender),
                  c.handled)
            << c.type << "/" << c.id << "/" << c.length;
        EXPECT_EQ(client.handled.size(), c.handled ? 1u : 0u);
    }
}

// A server peer sends count game packets to the client and the client's
// receive loop runs once with a clock that moves 300 us per reading.
void RunLoopBudget(std::size_t count, std::size_t wantMin, std::size_t wantMax) {
    std::uint64_t now = 0;
    RecordingClient client([&now] { return now += 300; });
    ZatNetPeer server(net::HandDrivenLoopbackOptions());
    ASSERT_TRUE(server.Startup(3, 0));
    ASSERT_TRUE(client.Startup(3, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetPeer().GetLocalPort()));
    NetID toClient = kNoNetID;
    bool connected = false;
    ASSERT_TRUE(net::PumpUntil({&server.GetPeer(), &client.GetPeer()}, [&] {
        for (NetPacketRef ref = server.Receive(); ref.GetPacket() != nullptr; ref = server.Receive()) {
            if (ref.GetPacketId() == net::kIdNewIncomingConnection) toClient = ref.GetNetID();
        }
        for (NetPacketRef ref = client.Receive(); ref.GetPacket() != nullptr; ref = client.Receive()) {
            if (ref.GetPacketId() == net::kIdConnectionRequestAccepted) connected = true;
        }
        return connected && toClient != kNoNetID;
    }));
    const auto body = GamePacketBody(SERVER, 2, 12);
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_TRUE(server.SendToNetID(body.data(), 12, 2, 3, 0, toClient, false));
    ASSERT_TRUE(net::PumpUntil({&server.GetPeer(), &client.GetPeer()}, [&] {
        client.GetPeer().CollectCompletedPackets();
        return client.GetPeer().GetReadyPacketCount() >= count;
    }));
    client.HandlePackets();
    EXPECT_GE(client.handled.size(), wantMin) << count;
    EXPECT_LE(client.handled.size(), wantMax) << count;
    EXPECT_GT(client.GetPeer().GetReadyPacketCount(), 0u) << count;
}

TEST(ZatNetworkClient, ReceiveLoopStopsAfterItsBudget) { RunLoopBudget(40, 1, 5); }

TEST(ZatNetworkClient, ReceiveLoopTakesTheBacklogOverFifty) { RunLoopBudget(200, 150, 150); }

TEST(ZatNetworkClient, ShortMailPacketsAreLoggedAndLeavingTheWorldUnloadsTheMailWidget) {
    std::vector<std::string> lines;
    net::SetNetLogCallback([&lines](int, const std::string& line) { lines.push_back(line); });
    ZatNetworkClient client(net::HandDrivenLoopbackOptions());
    std::vector<std::uint8_t> packet(10, 0);
    WriteGameHeader(packet.data(), CLIENT, 49);
    EXPECT_TRUE(client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 1));
    net::SetNetLogCallback({});
    EXPECT_EQ(lines, std::vector<std::string>{"Failed to process mail packet, inadequate size 10"});

    client.Mail().SetNotificationWidgetLoaded(true);
    client.LeaveWorld();
    EXPECT_FALSE(client.Mail().NotificationWidgetLoaded());
}

}  // namespace
}  // namespace zatnet
