// WORLD 5 / CLIENT 12 and the pending store, with stand-in hooks for the
// game messages (the real ones sit above this layer).
#include "net/client/game_message_packets.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_message.h"
#include "client/core/requests/requests_11000.h"
#include "net/client/packet_statistics.h"
#include "platform/net/bit_stream.h"

// The network layer only passes messages on to its hooks; this test binary
// does not link the game-message module, so a stand-in type will do.
class GameMessage {};

namespace zatnet {
namespace {

// The stand-in event: remembers which packet it came from.
struct SeenEvent : InterfaceMessage {
    explicit SeenEvent(std::uint32_t tagValue) : InterfaceMessage(5003), tag(tagValue) {}
    std::uint32_t tag;
};

std::uint32_t g_bodyBits = 0;

struct BridgeRig {
    BridgeRig()
        : gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ,
                  [this](InterfaceMessage* message) {
                      auto* event = static_cast<SeenEvent*>(message);
                      if (present.count(event->tag >> 8) == 0) return false;
                      delivered.push_back(event->tag);
                      return true;
                  }),
          resmgr(ZAT_MAIN_INTERFACE_RESMGR, [this](InterfaceMessage* message) {
              if (message->m_id != ResMgrObjectPendingRequest::kId) return false;
              auto* pending = static_cast<ResMgrObjectPendingRequest*>(message);
              pending->m_pending = loading.count(pending->m_objectId) != 0;
              return true;
          }) {
        GameMessageWireHooks hooks;
        hooks.write = [](const GameMessage&, net::BitStream& body, std::uint32_t& id) {
            for (std::uint32_t i = 0; i < g_bodyBits; ++i) body.Write(i % 2 == 0);
            id = 0x12345;
            return true;
        };
        // Message id 7 reads one byte, which becomes the tag's low part; the
        // tag's high part is the target. Id 8 has no wire form; others are unknown.
        hooks.read = [](std::uint32_t id, std::uint64_t target, net::BitStream& body,
                        InterfaceMessage*& event) {
            if (id == 8) return GameMessageReadResult::kNoCodec;
            if (id != 7) return GameMessageReadResult::kUnknown;
            std::uint8_t low = 0;
            if (!body.Read(low)) return GameMessageReadResult::kShort;
            event = new SeenEvent(static_cast<std::uint32_t>(target << 8 | low));
            return GameMessageReadResult::kRead;
        };
        GameMessagePackets::SetHooks(hooks);
    }
    ~BridgeRig() { GameMessagePackets::SetHooks({}); }

    void Receive(std::uint64_t target, std::uint16_t id, std::vector<std::uint8_t> body) {
        std::vector<std::uint8_t> packet = {5, 0, 12, 0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) packet.push_back(static_cast<std::uint8_t>(target >> (8 * i)));
        packet.push_back(static_cast<std::uint8_t>(id));
        packet.push_back(static_cast<std::uint8_t>(id >> 8));
        packet.insert(packet.end(), body.begin(), body.end());
        bridge.Receive(packet.data(), static_cast<std::uint32_t>(packet.size()));
    }

    ScopedAnsweringInterface gameObj;
    ScopedAnsweringInterface resmgr;
    GameMessagePackets bridge;
    std::set<std::uint64_t> present, loading;
    std::vector<std::uint32_t> delivered;
};

TEST(GameMessagePackets, PacketSizeFollowsTheBodyBits) {
    BridgeRig rig;
    const GameMessage message;
    struct Case {
        std::uint32_t bits;
        std::size_t size;
    };
    for (const Case c : {Case{0, 17}, Case{1, 18}, Case{8, 18}, Case{9, 19}}) {
        g_bodyBits = c.bits;
        const std::vector<std::uint8_t> packet =
            GameMessagePackets::BuildPacket(message, 0x0102030405060708ull);
        ASSERT_EQ(packet.size(), c.size) << c.bits;
        EXPECT_EQ(packet[0], 4);  // WORLD
        EXPECT_EQ(packet[2], 5);
        EXPECT_EQ(packet[6], 0);
        EXPECT_EQ(packet[7], 0x08);
        EXPECT_EQ(packet[14], 0x01);
        // The id goes out as its low 16 bits.
        EXPECT_EQ(packet[15], 0x45);
        EXPECT_EQ(packet[16], 0x23);
    }
    g_bodyBits = 9;
    const std::vector<std::uint8_t> packet = GameMessagePackets::BuildPacket(message, 1);
    EXPECT_EQ(packet[17], 0xAA);  // bits 1 0 1 0 1 0 1 0
    EXPECT_EQ(packet[18], 0x80);  // bit 1 and padding
}

TEST(GameMessagePackets, NoWriteHookSendsNothing) {
    GameMessagePackets::SetHooks({});
    EXPECT_TRUE(GameMessagePackets::BuildPacket(GameMessage(), 1).empty());
}

TEST(GameMessagePackets, PresentObjectsTakeTheirMessagesAtOnce) {
    BridgeRig rig;
    rig.present.insert(3);
    rig.Receive(3, 7, {0x11});
    EXPECT_EQ(rig.delivered, std::vector<std::uint32_t>{0x311});
    EXPECT_EQ(rig.bridge.PendingCount(3), 0u);
}

TEST(GameMessagePackets, BadShortAndUncodedPacketsAreDropped) {
    BridgeRig rig;
    rig.present.insert(3);
    rig.loading.insert(3);
    // Under 17 bytes: nothing is read.
    const std::uint8_t tiny[16] = {5, 0, 12};
    rig.bridge.Receive(tiny, sizeof(tiny));
    rig.Receive(3, 9, {0x11});  // unknown id
    rig.Receive(3, 8, {0x11});  // no wire form yet
    rig.Receive(3, 7, {});      // body reads short
    EXPECT_TRUE(rig.delivered.empty());
    EXPECT_EQ(rig.bridge.PendingCount(3), 0u);
}

TEST(GameMessagePackets, LoadingObjectsGetTheirMessagesInArrivalOrder) {
    BridgeRig rig;
    rig.loading.insert(4);
    rig.Receive(4, 7, {1});
    rig.Receive(4, 7, {2});
    rig.Receive(4, 7, {3});
    rig.Receive(5, 7, {9});  // neither present nor loading: dropped
    EXPECT_TRUE(rig.delivered.empty());
    EXPECT_EQ(rig.bridge.PendingCount(4), 3u);
    EXPECT_EQ(rig.bridge.PendingCount(5), 0u);

    rig.present.insert(4);
    rig.bridge.Deliver(4);
    EXPECT_EQ(rig.delivered, (std::vector<std::uint32_t>{0x401, 0x402, 0x403}));
    rig.bridge.Deliver(4);
    EXPECT_EQ(rig.delivered.size(), 3u);
}

TEST(GameMessagePackets, DroppedObjectsMessagesAreNeverDispatched) {
    BridgeRig rig;
    rig.loading.insert(6);
    rig.Receive(6, 7, {1});
    rig.Receive(6, 7, {2});
    rig.bridge.Drop(6);
    rig.present.insert(6);
    rig.bridge.Deliver(6);
    EXPECT_TRUE(rig.delivered.empty());
    EXPECT_EQ(rig.bridge.PendingCount(6), 0u);
}

TEST(GameMessagePackets, NamesOffStatisticsReadTheMessageAndNameOnlyFailures) {
    BridgeRig rig;
    ScopedAnsweringInterface render(ZAT_MAIN_INTERFACE_RENDER, [](InterfaceMessage*) { return true; });
    PacketStatistics stats;
    stats.SetRecording(true, true);
    std::vector<std::uint8_t> known = {5, 0, 12, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0x11};
    std::vector<std::uint8_t> unknown = known;
    unknown[15] = 9;
    std::vector<std::uint8_t> cut(known.begin(), known.begin() + 16);
    for (const auto* packet : {&known, &unknown, &cut})
        stats.DescribePacket(packet->data(), false, static_cast<std::uint32_t>(packet->size()));
    std::vector<std::u16string> names;
    for (const PacketRecord& record : stats.Records(false)) names.push_back(record.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"failed to get game message base",
                                                  u"didn't have raknet bitstream"}));
    // Nothing reached the objects.
    EXPECT_TRUE(rig.delivered.empty());
}

}  // namespace
}  // namespace zatnet
