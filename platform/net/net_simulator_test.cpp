#include "platform/net/net_simulator.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/net/peer_testutil.h"

namespace {

TEST(NetSimulator, LossLatencyVarianceAndBandwidth) {
    net::PacketLossReset reset;
    net::NetSimulator simulator(7);
    EXPECT_FALSE(simulator.Active());
    simulator.Configure(0, 20, 10);
    EXPECT_TRUE(simulator.Active());
    int lost = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto decision = simulator.Decide(100, 5000);
        ASSERT_FALSE(decision.drop);
        EXPECT_GE(decision.dueMs, 5020u);
        EXPECT_LE(decision.dueMs, 5030u);
    }
    net::NetSimulator::SetPacketLoss(0.25f);
    for (int i = 0; i < 4000; ++i) lost += simulator.Decide(100, 5000).drop ? 1 : 0;
    EXPECT_GT(lost, 850);
    EXPECT_LT(lost, 1150);
    net::NetSimulator::SetPacketLoss(2.0f);
    EXPECT_EQ(net::NetSimulator::GetPacketLoss(), 1.0f);
    net::NetSimulator::SetPacketLoss(0.0f);

    // 8000 bits per second: a 100-byte datagram takes 100 ms of the line.
    net::NetSimulator line(1);
    line.Configure(8000, 0, 0);
    EXPECT_EQ(line.Decide(100, 1000).dueMs, 1100u);
    EXPECT_EQ(line.Decide(100, 1000).dueMs, 1200u);
    EXPECT_EQ(line.Decide(100, 5000).dueMs, 5100u);
    line.Disable();
    EXPECT_FALSE(line.Active());
    EXPECT_EQ(line.Decide(100, 6000).dueMs, 6000u);
}

}  // namespace
