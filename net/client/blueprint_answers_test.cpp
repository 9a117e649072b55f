// The world server's blueprint answers go to the brick-building interface
// unchanged, each under its own request id.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_2000.h"
#include "net/client/zat_network_client.h"
#include "net/packets/game_packet.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

TEST(BlueprintAnswers, EachAnswerReachesBrickBuildingWithThePacket) {
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> got;
    ScopedAnsweringInterface building{
        ZAT_MAIN_INTERFACE_BBB, [&](InterfaceMessage* message) {
            auto* answer = static_cast<BBBBlueprintAnswerRequest*>(message);
            got.push_back(
                {message->m_id, std::vector<std::uint8_t>(answer->m_data, answer->m_data + answer->m_size)});
            return true;
        }};
    ZatNetworkClient client(net::HandDrivenLoopbackOptions());
    const std::pair<std::uint32_t, std::uint32_t> routes[] = {{21, 2025}, {22, 2026}, {23, 2027}};
    for (const auto& [packetId, requestId] : routes) {
        std::vector<std::uint8_t> packet(7 + packetId, 0xAB);
        WriteGameHeader(packet.data(), CLIENT, packetId);
        got.clear();
        EXPECT_TRUE(client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 4));
        ASSERT_EQ(got.size(), 1u) << packetId;
        EXPECT_EQ(got[0].first, requestId);
        EXPECT_EQ(got[0].second, packet);
    }
}

}  // namespace
}  // namespace zatnet
