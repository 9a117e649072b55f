// The manifest answer of a user-made item reaches the resource manager only
// with a whole 21-byte record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "net/client/manifest_answer.h"
#include "net/client/zat_network_client.h"
#include "net/packets/game_packet.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

std::vector<std::uint8_t> ManifestAnswerPacket(std::size_t recordBytes) {
    std::vector<std::uint8_t> packet(16 + recordBytes, 0);
    WriteGameHeader(packet.data(), CLIENT, 60);
    const std::uint8_t id[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    for (int i = 0; i < 8; ++i) packet[7 + i] = id[i];
    packet[15] = 2;
    for (std::size_t i = 0; i < recordBytes; ++i) packet[16 + i] = static_cast<std::uint8_t>(0x40 + i);
    return packet;
}

TEST(ManifestAnswer, AWholeRecordReachesTheResourceManager) {
    std::vector<ResMgrMessage11048> got;
    ScopedAnsweringInterface resmgr{ZAT_MAIN_INTERFACE_RESMGR, [&](InterfaceMessage* message) {
                                        if (message->m_id == ResMgrMessage11048::kId)
                                            got.push_back(*static_cast<ResMgrMessage11048*>(message));
                                        return true;
                                    }};
    ZatNetworkClient client(net::HandDrivenLoopbackOptions());
    for (std::size_t recordBytes : {std::size_t{0}, std::size_t{20}, std::size_t{22}, kManifestRecordBytes}) {
        const auto packet = ManifestAnswerPacket(recordBytes);
        client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 4);
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].m_contentIdLow, 0x04030201u);
    EXPECT_EQ(got[0].m_contentIdHigh, 0x08070605u);
    EXPECT_EQ(got[0].m_kind, 2);
    ASSERT_EQ(got[0].m_info.size(), kManifestRecordBytes);
    EXPECT_EQ(got[0].m_info.front(), 0x40);
    EXPECT_EQ(got[0].m_info.back(), 0x40 + 20);
}

}  // namespace
}  // namespace zatnet
