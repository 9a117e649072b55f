#include "platform/net/peer.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/net/net_log.h"
#include "platform/net/peer_testutil.h"

namespace {

using net::FindPacket;
using net::PumpUntil;
using net::ReceivedPacket;

std::vector<std::uint8_t> GameMessage(std::uint8_t a, std::uint32_t sequence, std::size_t size = 6) {
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(size, 6), 0);
    bytes[0] = net::kIdUserPacketEnum;
    bytes[1] = a;
    std::memcpy(&bytes[2], &sequence, 4);
    for (std::size_t i = 6; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + sequence);
    return bytes;
}

std::uint32_t SequenceOf(const ReceivedPacket& packet) {
    std::uint32_t sequence = 0;
    std::memcpy(&sequence, &packet.bytes[2], 4);
    return sequence;
}

TEST(Peer, ConnectsWithThePasswordAndCarriesMessagesBothWays) {
    net::Peer server(net::HandDrivenLoopbackOptions());
    net::Peer client(net::HandDrivenLoopbackOptions());
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));

    const ReceivedPacket& accepted = clientGot[FindPacket(clientGot, net::kIdConnectionRequestAccepted)];
    EXPECT_EQ(accepted.bytes.size(), 1u);
    EXPECT_EQ(accepted.from, server.GetLoopbackAddress());
    const ReceivedPacket& incoming = serverGot[FindPacket(serverGot, net::kIdNewIncomingConnection)];
    EXPECT_EQ(incoming.bytes.size(), 1u);
    EXPECT_EQ(incoming.from.port, client.GetLocalPort());
    EXPECT_EQ(server.GetConnections(), std::vector<net::SystemAddress>{incoming.from});

    const auto toServer = GameMessage(1, 42);
    const auto toClient = GameMessage(2, 43, 300);
    ASSERT_TRUE(client.Send(toServer.data(), static_cast<std::uint32_t>(toServer.size()), net::HIGH_PRIORITY,
                            net::RELIABLE_ORDERED, 0, accepted.from, false));
    ASSERT_TRUE(server.Send(toClient.data(), static_cast<std::uint32_t>(toClient.size()),
                            net::MEDIUM_PRIORITY, net::RELIABLE, 0, incoming.from, false));
    serverGot.clear();
    clientGot.clear();
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        net::DrainInto(client, clientGot);
        return !serverGot.empty() && !clientGot.empty();
    }));
    EXPECT_EQ(serverGot[0].bytes, toServer);
    EXPECT_EQ(serverGot[0].from, incoming.from);
    EXPECT_EQ(clientGot[0].bytes, toClient);

    net::Statistics stats;
    ASSERT_TRUE(client.GetStatistics(accepted.from, stats));
    EXPECT_EQ(stats.messagesSent[net::HIGH_PRIORITY], 1u);
    EXPECT_EQ(stats.messageDataBitsSent[net::HIGH_PRIORITY], toServer.size() * 8);
    EXPECT_EQ(stats.messagesReceived, 1u);
}

TEST(Peer, RefusedConnectionsReportWhy) {
    struct Case {
        const char* what;
        const char* password;
        std::uint16_t maxIncoming;
        std::uint8_t notice;
    };
    const Case cases[] = {
        {"wrong password", "6.08 QW8", 4, net::kIdInvalidPassword},
        {"short password", "6.08", 4, net::kIdInvalidPassword},
        {"no incoming connections allowed", net::kTestPassword, 0, net::kIdNoFreeIncomingConnections},
    };
    for (const Case& c : cases) {
        net::Peer server(net::HandDrivenLoopbackOptions());
        net::Peer client(net::HandDrivenLoopbackOptions());
        ASSERT_TRUE(server.Startup(4, 0, 0));
        ASSERT_TRUE(client.Startup(1, 0, 0));
        server.SetIncomingPassword(net::kTestPassword, 8);
        server.SetMaximumIncomingConnections(c.maxIncoming);
        ASSERT_TRUE(client.Connect("127.0.0.1", server.GetLocalPort(), c.password,
                                   static_cast<int>(std::strlen(c.password))));
        std::vector<ReceivedPacket> serverGot, clientGot;
        ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
            net::DrainInto(server, serverGot);
            net::DrainInto(client, clientGot);
            return !clientGot.empty();
        })) << c.what;
        ASSERT_EQ(clientGot.size(), 1u) << c.what;
        EXPECT_EQ(clientGot[0].bytes, std::vector<std::uint8_t>{c.notice}) << c.what;
        EXPECT_TRUE(serverGot.empty()) << c.what;
        EXPECT_TRUE(server.GetConnections().empty()) << c.what;
        EXPECT_TRUE(client.GetConnections().empty()) << c.what;
    }
}

TEST(Peer, AttemptWithoutAnswerFailsAndASecondAttemptIsAlreadyConnected) {
    net::PeerOptions options = net::HandDrivenLoopbackOptions();
    options.handshakeTimeoutMs = 300;
    net::Peer client(options);
    net::Peer silent(net::HandDrivenLoopbackOptions());  // never stepped
    ASSERT_TRUE(client.Startup(2, 0, 0));
    ASSERT_TRUE(silent.Startup(2, 0, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", silent.GetLocalPort(), net::kTestPassword, 8));
    ASSERT_TRUE(client.Connect("127.0.0.1", silent.GetLocalPort(), net::kTestPassword, 8));
    std::vector<ReceivedPacket> got;
    ASSERT_TRUE(PumpUntil({&client}, [&] {
        net::DrainInto(client, got);
        return got.size() >= 2;
    }));
    EXPECT_EQ(got[0].bytes, std::vector<std::uint8_t>{net::kIdAlreadyConnected});
    EXPECT_EQ(got[1].bytes, std::vector<std::uint8_t>{net::kIdConnectionAttemptFailed});
    EXPECT_EQ(got[1].from, silent.GetLoopbackAddress());
    EXPECT_FALSE(client.Connect("no.such.host.invalid", 1001, net::kTestPassword, 8));
}

TEST(Peer, CloseWithNoticeAndTimeOut) {
    net::PeerOptions options = net::HandDrivenLoopbackOptions();
    options.keepAliveIntervalMs = 50;
    net::Peer server(options);
    net::Peer client(options);
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
    const net::SystemAddress serverAddress = server.GetLoopbackAddress();

    // With notice: the other side hears 19, this side nothing.
    client.CloseConnection(serverAddress, true);
    EXPECT_TRUE(client.GetConnections().empty());
    serverGot.clear();
    clientGot.clear();
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        net::DrainInto(client, clientGot);
        return !serverGot.empty();
    }));
    EXPECT_EQ(serverGot[0].bytes, std::vector<std::uint8_t>{net::kIdDisconnectionNotification});
    PumpUntil(
        {&server, &client}, [] { return false; }, 100);
    net::DrainInto(client, clientGot);
    EXPECT_TRUE(clientGot.empty());

    // Without notice: the other side times out. (The new attempt does not
    // wait for the last close to finish.)
    serverGot.clear();
    ASSERT_TRUE(client.Connect("127.0.0.1", serverAddress.port, net::kTestPassword, 8));
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        net::DrainInto(client, clientGot);
        return FindPacket(serverGot, net::kIdNewIncomingConnection) >= 0 &&
               FindPacket(clientGot, net::kIdConnectionRequestAccepted) >= 0;
    }));
    server.SetTimeoutTime(300);
    PumpUntil(
        {&server, &client}, [] { return false; }, 50);
    client.CloseConnection(serverAddress, false);
    serverGot.clear();
    clientGot.clear();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        net::DrainInto(client, clientGot);
        return !serverGot.empty();
    }));
    EXPECT_EQ(serverGot[0].bytes, std::vector<std::uint8_t>{net::kIdConnectionLost});
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_TRUE(clientGot.empty());
}

TEST(Peer, ANewAttemptRightAfterACloseIsNotAlreadyConnected) {
    net::Peer server(net::HandDrivenLoopbackOptions());
    net::Peer client(net::HandDrivenLoopbackOptions());
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
    const net::SystemAddress serverAddress = server.GetLoopbackAddress();
    client.CloseConnection(serverAddress, true);
    ASSERT_TRUE(client.Connect("127.0.0.1", serverAddress.port, net::kTestPassword, 8));
    clientGot.clear();
    serverGot.clear();
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        net::DrainInto(client, clientGot);
        return !clientGot.empty() && FindPacket(serverGot, net::kIdNewIncomingConnection) >= 0;
    }));
    EXPECT_EQ(clientGot[0].bytes, std::vector<std::uint8_t>{net::kIdConnectionRequestAccepted});
    EXPECT_EQ(client.GetConnections(), std::vector<net::SystemAddress>{serverAddress});
}

TEST(Peer, MessagesLargerThanTheMtuAreSplitAndReassembled) {
    net::Peer server(net::HandDrivenLoopbackOptions());
    net::Peer client(net::HandDrivenLoopbackOptions());
    client.SetMTUSize(100);
    EXPECT_EQ(client.GetMTUSize(), 512);
    client.SetMTUSize(9000);
    EXPECT_EQ(client.GetMTUSize(), 1492);
    client.SetMTUSize(576);
    server.SetMTUSize(576);
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
    const auto big = GameMessage(9, 1, 10000);
    const auto small = GameMessage(9, 2);
    const net::SystemAddress to = server.GetLoopbackAddress();
    ASSERT_TRUE(client.Send(big.data(), static_cast<std::uint32_t>(big.size()), net::MEDIUM_PRIORITY,
                            net::RELIABLE_ORDERED, 3, to, false));
    ASSERT_TRUE(client.Send(small.data(), static_cast<std::uint32_t>(small.size()), net::MEDIUM_PRIORITY,
                            net::RELIABLE_ORDERED, 3, to, false));
    serverGot.clear();
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        return serverGot.size() >= 2;
    }));
    EXPECT_EQ(serverGot[0].bytes, big);
    EXPECT_EQ(serverGot[1].bytes, small);
    net::Statistics sent, received;
    ASSERT_TRUE(client.GetStatistics(to, sent));
    EXPECT_EQ(sent.splitMessagesSent, 1u);
    EXPECT_GE(sent.fragmentsSent, 10000u / 576);
    ASSERT_TRUE(server.GetStatistics(serverGot[0].from, received));
    EXPECT_EQ(received.splitMessagesReceived, 1u);
}

// Messages over the per-connection bandwidth limit wait in the send buffer;
// system-priority messages pass them, and higher priorities leave first.
TEST(Peer, BandwidthLimitHoldsBackAllButSystemMessages) {
    net::Peer server(net::HandDrivenLoopbackOptions());
    net::Peer client(net::HandDrivenLoopbackOptions());
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
    client.SetPerConnectionOutgoingBandwidthLimit(8000);  // 1000 bytes a second
    const net::SystemAddress to = server.GetLoopbackAddress();
    for (std::uint32_t i = 0; i < 10; ++i) {
        const auto low = GameMessage(3, i, 500);
        ASSERT_TRUE(client.Send(low.data(), 500, net::LOW_PRIORITY, net::RELIABLE, 0, to, false));
    }
    const auto high = GameMessage(1, 100, 500);
    ASSERT_TRUE(client.Send(high.data(), 500, net::HIGH_PRIORITY, net::RELIABLE, 0, to, false));
    const auto system = GameMessage(0, 200, 500);
    ASSERT_TRUE(client.Send(system.data(), 500, net::SYSTEM_PRIORITY, net::RELIABLE, 0, to, false));
    serverGot.clear();
    net::PumpUntil(
        {&server, &client},
        [&] {
            net::DrainInto(server, serverGot);
            return false;
        },
        200);
    // The system message first, then what the first second's budget allows.
    ASSERT_GE(serverGot.size(), 2u);
    EXPECT_EQ(serverGot[0].bytes, system);
    EXPECT_EQ(serverGot[1].bytes, high);
    EXPECT_LT(serverGot.size(), 6u);
    net::Statistics stats;
    ASSERT_TRUE(client.GetStatistics(to, stats));
    EXPECT_GT(stats.messagesInSendBuffer[net::LOW_PRIORITY], 0u);
    EXPECT_EQ(stats.messagesSent[net::SYSTEM_PRIORITY], 1u);

    // Without the limit the rest goes at once, in order.
    client.SetPerConnectionOutgoingBandwidthLimit(0);
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        return serverGot.size() == 12;
    }));
    for (std::uint32_t i = 0; i < 10; ++i) EXPECT_EQ(SequenceOf(serverGot[2 + i]), i);
}

TEST(Peer, SendRefusesWhatCannotGo) {
    net::Peer peer(net::HandDrivenLoopbackOptions());
    const auto message = GameMessage(1, 1);
    const auto size = static_cast<std::uint32_t>(message.size());
    net::SystemAddress nobody;
    nobody.binaryAddress = 0x0100007F;
    nobody.port = 9;
    EXPECT_FALSE(
        peer.Send(message.data(), size, net::HIGH_PRIORITY, net::RELIABLE, 0, nobody, true));  // not started
    ASSERT_TRUE(peer.Startup(2, 0, 0));
    EXPECT_FALSE(peer.Startup(2, 0, 0));
    EXPECT_FALSE(peer.Send(message.data(), size, net::HIGH_PRIORITY, net::RELIABLE, 0, nobody, false));
    EXPECT_FALSE(peer.Send(message.data(), 0, net::HIGH_PRIORITY, net::RELIABLE, 0, nobody, true));
    EXPECT_FALSE(peer.Send(message.data(), size, net::NUMBER_OF_PRIORITIES, net::RELIABLE, 0, nobody, true));
    EXPECT_FALSE(peer.Send(message.data(), size, net::HIGH_PRIORITY, static_cast<net::PacketReliability>(5),
                           0, nobody, true));
    EXPECT_FALSE(peer.Send(message.data(), size, net::HIGH_PRIORITY, net::RELIABLE, 32, nobody, true));
    EXPECT_TRUE(
        peer.Send(message.data(), size, net::HIGH_PRIORITY, net::RELIABLE, 31, nobody, true));  // to no one
    EXPECT_EQ(peer.GetLastPing(nobody), -1);
    EXPECT_EQ(peer.GetAveragePing(nobody), -1);
    EXPECT_EQ(peer.GetLowestPing(nobody), -1);
    net::Statistics stats;
    EXPECT_FALSE(peer.GetStatistics(nobody, stats));
    peer.Shutdown(0);
    EXPECT_FALSE(peer.IsActive());
    EXPECT_TRUE(peer.Startup(2, 0, 0));
}

TEST(Peer, PingsAndTheTimeOfTimestampedPackets) {
    // The server's clock runs 100 s ahead of the client's.
    std::atomic<std::int64_t> skew{100000};
    net::PeerOptions serverOptions = net::HandDrivenLoopbackOptions();
    serverOptions.pingIntervalMs = 20;
    serverOptions.clock = [&skew] {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count() +
                                          skew.load());
    };
    net::PeerOptions clientOptions = net::HandDrivenLoopbackOptions();
    clientOptions.pingIntervalMs = 20;
    net::Peer server(serverOptions);
    net::Peer client(clientOptions);
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
    const net::SystemAddress to = server.GetLoopbackAddress();
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return client.GetLastPing(to) >= 0; }));
    PumpUntil(
        {&server, &client}, [] { return false; }, 120);
    EXPECT_GE(client.GetAveragePing(to), 0);
    EXPECT_LE(client.GetLowestPing(to), client.GetAveragePing(to));
    EXPECT_LT(client.GetLastPing(to), 1000);

    std::vector<std::uint8_t> stamped = {net::kIdTimestamp, 0, 0, 0, 0, net::kIdUserPacketEnum, 7};
    const std::uint32_t sentAt = client.GetTime();
    std::memcpy(&stamped[1], &sentAt, 4);
    ASSERT_TRUE(client.Send(stamped.data(), static_cast<std::uint32_t>(stamped.size()), net::HIGH_PRIORITY,
                            net::RELIABLE, 0, to, false));
    serverGot.clear();
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        net::DrainInto(server, serverGot);
        return !serverGot.empty();
    }));
    std::uint32_t arrivedAs = 0;
    std::memcpy(&arrivedAs, &serverGot[0].bytes[1], 4);
    const auto difference = static_cast<std::int32_t>(arrivedAs - (sentAt + 100000u));
    EXPECT_LT(std::abs(difference), 500) << difference;
    EXPECT_EQ(serverGot[0].bytes[5], net::kIdUserPacketEnum);
}

// A client that speaks the transport directly, sending frames of the layer's
// wire format by hand: 1 message, 2 fragment, 3 hello, 5 ping.
TEST(Peer, MalformedFramesAreDroppedWithADebugLine) {
    std::vector<std::string> lines;
    net::SetNetLogCallback([&lines](int level, const std::string& line) {
        if (level == net::kNetLogDebug) lines.push_back(line);
    });
    net::Peer server(net::HandDrivenLoopbackOptions());
    ASSERT_TRUE(server.Startup(4, 0, 0));
    server.SetIncomingPassword(net::kTestPassword, 8);
    server.SetMaximumIncomingConnections(4);

    ENetHost* raw = enet_host_create(nullptr, 1, 97, 0, 0);
    ASSERT_NE(raw, nullptr);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = server.GetLocalPort();
    ENetPeer* link = enet_host_connect(raw, &address, 97, 0);
    ASSERT_NE(link, nullptr);
    bool connected = false;
    ENetEvent event;
    ASSERT_TRUE(PumpUntil({&server}, [&] {
        while (enet_host_service(raw, &event, 0) > 0) connected |= event.type == ENET_EVENT_TYPE_CONNECT;
        return connected;
    }));
    auto sendFrame = [&](std::vector<std::uint8_t> frame) {
        enet_peer_send(link, 0, enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(raw);
    };
    std::vector<std::uint8_t> hello = {3, 'Z', 'N', 'E', 'T', 1, 8};
    hello.insert(hello.end(), net::kTestPassword, net::kTestPassword + 8);
    sendFrame(hello);
    sendFrame({0x99});                                                  // unknown frame
    sendFrame({2, 1, 2, 3});                                            // fragment shorter than its header
    sendFrame({2, 0, 0, 0, 0, 9, 0, 0, 0, 3, 0, 7, 0, 0, 0, 1, 2, 3});  // fragment number beyond its count
    sendFrame({5, 1, 2, 3});                                            // ping of the wrong size
    sendFrame({1});                                                     // empty message
    sendFrame({1, net::kIdUserPacketEnum, 5});                          // a good one after them
    std::vector<ReceivedPacket> got;
    ASSERT_TRUE(PumpUntil({&server}, [&] {
        while (enet_host_service(raw, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
        net::DrainInto(server, got);
        return got.size() >= 2;
    }));
    EXPECT_EQ(got[0].bytes, std::vector<std::uint8_t>{net::kIdNewIncomingConnection});
    EXPECT_EQ(got[1].bytes, (std::vector<std::uint8_t>{net::kIdUserPacketEnum, 5}));
    EXPECT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) EXPECT_NE(line.find("malformed"), std::string::npos) << line;
    net::Statistics stats;
    ASSERT_TRUE(server.GetStatistics(got[0].from, stats));
    EXPECT_EQ(stats.malformedDatagramsDropped, 5u);
    net::SetNetLogCallback(nullptr);
    enet_peer_reset(link);
    enet_host_destroy(raw);
}

}  // namespace
