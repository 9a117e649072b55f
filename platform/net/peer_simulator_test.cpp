// Two peers on 127.0.0.1 with the network simulator on both: a quarter of the
// datagrams lost in each direction, 5 ms latency and up to 10 ms of jitter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/net/peer.h"
#include "platform/net/peer_testutil.h"

namespace {

using net::ReceivedPacket;

std::vector<std::uint8_t> Numbered(std::uint8_t reliability, std::uint32_t sequence, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, static_cast<std::uint8_t>(sequence));
    bytes[0] = net::kIdUserPacketEnum;
    bytes[1] = reliability;
    std::memcpy(&bytes[2], &sequence, 4);
    return bytes;
}

TEST(PeerSimulator, EveryReliabilityKeepsItsPromiseUnderLossAndJitter) {
    net::PacketLossReset reset;
    net::PeerOptions options = net::HandDrivenLoopbackOptions();
    options.simulatorSeed = 11;
    net::Peer server(options);
    options.simulatorSeed = 12;
    net::Peer client(options);
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
    const net::SystemAddress to = server.GetLoopbackAddress();

    // A few exchanges first, so that the transport's round-trip estimate
    // (and with it the resend delay) comes down from its starting value.
    for (std::uint32_t i = 0; i < 20; ++i) {
        const auto warm = Numbered(9, i, 8);
        ASSERT_TRUE(client.Send(warm.data(), 8, net::HIGH_PRIORITY, net::RELIABLE, 0, to, false));
        serverGot.clear();
        ASSERT_TRUE(net::PumpUntil({&server, &client}, [&] {
            net::DrainInto(server, serverGot);
            return !serverGot.empty();
        }));
    }
    server.SetTimeoutTime(30000);
    client.SetTimeoutTime(30000);
    server.ApplyNetworkSimulator(0, 5, 10);
    client.ApplyNetworkSimulator(0, 5, 10);
    net::Peer::SetPacketLoss(0.25f);
    EXPECT_TRUE(client.IsNetworkSimulatorActive());

    constexpr std::uint32_t kCount = 40;
    const net::PacketReliability kinds[] = {net::UNRELIABLE, net::UNRELIABLE_SEQUENCED, net::RELIABLE,
                                            net::RELIABLE_ORDERED, net::RELIABLE_SEQUENCED};
    const auto split = Numbered(7, 0, 3000);
    serverGot.clear();
    for (std::uint32_t sequence = 0; sequence < kCount; ++sequence) {
        for (net::PacketReliability kind : kinds) {
            const auto message = Numbered(kind, sequence, 12);
            ASSERT_TRUE(client.Send(message.data(), 12, net::MEDIUM_PRIORITY, kind, 2, to, false));
        }
        if (sequence == kCount / 2) {
            ASSERT_TRUE(client.Send(split.data(), static_cast<std::uint32_t>(split.size()), net::LOW_PRIORITY,
                                    net::RELIABLE_ORDERED, 2, to, false));
        }
        if (sequence % 4 == 3)
            net::PumpUntil(
                {&server, &client}, [] { return false; }, 4);
    }

    std::map<int, std::vector<std::uint32_t>> arrived;
    bool splitArrived = false;
    auto sort = [&] {
        net::DrainInto(server, serverGot);
        for (const ReceivedPacket& packet : serverGot) {
            ASSERT_GE(packet.bytes.size(), 6u);
            if (packet.bytes[1] == 7) {
                EXPECT_EQ(packet.bytes, split);
                splitArrived = true;
                continue;
            }
            std::uint32_t sequence = 0;
            std::memcpy(&sequence, &packet.bytes[2], 4);
            arrived[packet.bytes[1]].push_back(sequence);
        }
        serverGot.clear();
    };
    ASSERT_TRUE(net::PumpUntil(
        {&server, &client},
        [&] {
            sort();
            const auto& sequenced = arrived[net::RELIABLE_SEQUENCED];
            return splitArrived && arrived[net::RELIABLE].size() == kCount &&
                   arrived[net::RELIABLE_ORDERED].size() == kCount && !sequenced.empty() &&
                   sequenced.back() == kCount - 1;
        },
        30000));
    net::PumpUntil(
        {&server, &client}, [] { return false; }, 100);
    sort();

    std::vector<std::uint32_t> all(kCount);
    for (std::uint32_t i = 0; i < kCount; ++i) all[i] = i;
    EXPECT_EQ(arrived[net::RELIABLE_ORDERED], all);  // complete and in order
    std::vector<std::uint32_t> reliable = arrived[net::RELIABLE];
    std::sort(reliable.begin(), reliable.end());
    EXPECT_EQ(reliable, all);  // complete, each once
    for (int kind : {int{net::UNRELIABLE_SEQUENCED}, int{net::RELIABLE_SEQUENCED}}) {
        const auto& got = arrived[kind];
        for (std::size_t i = 1; i < got.size(); ++i)
            EXPECT_LT(got[i - 1], got[i]) << kind;  // never backwards
    }
    const auto& unreliable = arrived[net::UNRELIABLE];
    EXPECT_LE(unreliable.size(), kCount);
    EXPECT_EQ(std::set<std::uint32_t>(unreliable.begin(), unreliable.end()).size(), unreliable.size());
}

}  // namespace
