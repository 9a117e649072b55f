// The traffic display's packet records: recording on and off, names and
// totals, and the trimming to the window and the display's lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_10000.h"
#include "net/client/packet_statistics.h"
#include "net/packets/game_packet.h"
#include "platform/win/time.h"

namespace zatnet {
namespace {

std::vector<std::uint8_t> Packet(std::uint16_t type, std::uint32_t id, std::size_t length,
                                 std::uint16_t message = 0) {
    std::vector<std::uint8_t> packet(length, 0);
    WriteGameHeader(packet.data(), type, id);
    if (length >= 17) {
        packet[15] = static_cast<std::uint8_t>(message);
        packet[16] = static_cast<std::uint8_t>(message >> 8);
    }
    return packet;
}

void Describe(PacketStatistics& stats, const std::vector<std::uint8_t>& packet, bool outgoing) {
    stats.DescribePacket(packet.data(), outgoing, static_cast<std::uint32_t>(packet.size()));
}

std::u16string NameMessages(std::uint32_t id) { return id == 1234 ? u"RequestSmash" : u""; }

struct StatsRig {
    StatsRig() { PacketStatistics::SetGameMessageNamer(&NameMessages); }
    ~StatsRig() { PacketStatistics::SetGameMessageNamer(nullptr); }
    win::ManualPerformanceCounter clock{win::kPerformanceFrequency * 100};
    std::uint32_t height = 120;
    ScopedAnsweringInterface render{ZAT_MAIN_INTERFACE_RENDER, [this](InterfaceMessage* message) {
                                        if (message->m_id == RenderMessage10039::kId)
                                            static_cast<RenderMessage10039*>(message)->m_height = height;
                                        return true;
                                    }};
    PacketStatistics stats;
};

TEST(PacketStatistics, NothingIsRecordedWhileOff) {
    StatsRig rig;
    for (int i = 0; i < 5; ++i) Describe(rig.stats, Packet(CLIENT, 12, 40, 1234), false);
    EXPECT_TRUE(rig.stats.Records(false).empty());
    EXPECT_TRUE(rig.stats.Totals(false).empty());
}

TEST(PacketStatistics, GameMessagesCountUnderTheirName) {
    StatsRig rig;
    rig.stats.SetRecording(true, false);
    Describe(rig.stats, Packet(CLIENT, 12, 40, 1234), false);
    Describe(rig.stats, Packet(CLIENT, 12, 50, 1234), false);
    Describe(rig.stats, Packet(CLIENT, 12, 60, 1234), false);
    Describe(rig.stats, Packet(CLIENT, 12, 30, 77), false);
    Describe(rig.stats, Packet(CLIENT, 999, 7), false);
    Describe(rig.stats, Packet(3, 1, 7), false);
    Describe(rig.stats, Packet(WORLD, 19, 15), true);
    ASSERT_EQ(rig.stats.Records(false).size(), 6u);
    std::vector<std::u16string> names;
    std::vector<std::uint32_t> counts, bytes;
    for (const PacketTotals& line : rig.stats.Totals(false)) {
        names.push_back(line.name);
        counts.push_back(line.count);
        bytes.push_back(line.bytes);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"RequestSmash", u"unknown msg name", u"unknown message"}));
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{3, 1, 2}));
    EXPECT_EQ(bytes, (std::vector<std::uint32_t>{150, 30, 14}));
    ASSERT_EQ(rig.stats.Records(true).size(), 1u);
    EXPECT_EQ(rig.stats.Records(true).front().packetId, 19u);
}

TEST(PacketStatistics, NamesOffLeavesGameMessagesUnnamed) {
    StatsRig rig;
    rig.stats.SetRecording(true, true);
    Describe(rig.stats, Packet(CLIENT, 12, 40, 1234), false);
    Describe(rig.stats, Packet(WORLD, 5, 40, 77), false);
    ASSERT_EQ(rig.stats.Totals(false).size(), 1u);
    EXPECT_EQ(rig.stats.Totals(false).front().name, u"");
    EXPECT_EQ(rig.stats.Totals(false).front().count, 2u);
}

TEST(PacketStatistics, TrimmingKeepsTheDisplayLinesAndTheWindow) {
    StatsRig rig;
    rig.stats.SetRecording(true, false);
    rig.stats.Trim();  // the first trimming sets the time
    for (int i = 0; i < 9; ++i) Describe(rig.stats, Packet(WORLD, 19, 15), true);
    rig.stats.Trim();  // within 200 ms: nothing
    EXPECT_EQ(rig.stats.Records(true).size(), 9u);
    rig.clock.AdvanceMilliseconds(201);
    rig.stats.Trim();  // height 120: (120 - 24) / 12 = 8 lines
    EXPECT_EQ(rig.stats.Records(true).size(), 8u);

    rig.clock.AdvanceMilliseconds(12000);
    Describe(rig.stats, Packet(WORLD, 19, 15), true);
    rig.stats.Trim();
    EXPECT_EQ(rig.stats.Records(true).size(), 1u);
    // The totals are never trimmed.
    EXPECT_EQ(rig.stats.Totals(true).front().count, 10u);
}

TEST(PacketStatistics, SwitchingClearsOnlyOnAChange) {
    StatsRig rig;
    rig.stats.SetRecording(true, false);
    Describe(rig.stats, Packet(WORLD, 19, 15), true);
    rig.stats.SetRecording(true, false);
    EXPECT_EQ(rig.stats.Records(true).size(), 1u);
    rig.stats.SetRecording(true, true);
    EXPECT_TRUE(rig.stats.Records(true).empty());
    EXPECT_TRUE(rig.stats.Totals(true).empty());
}

}  // namespace
}  // namespace zatnet
