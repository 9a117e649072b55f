// The network layer's game-message hooks over the real registry: CLIENT 12
// bodies read into events of their kind, bad and unfinished kinds refused,
// and a construction's replica and data handed to its object.
#include "messages/network/game_message_net_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "messages/custom/msg_id162.h"
#include "messages/custom/msg_id779.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "net/client/game_message_packets.h"
#include "net/replica/replica_adapter.h"
#include "platform/net/bit_stream.h"

namespace {

using zatnet::GameMessageReadResult;

struct HookRig {
    HookRig() { InstallGameMessageNetworkHooks(); }
    ~HookRig() { RemoveGameMessageNetworkHooks(); }
};

// A CLIENT 12 packet of the given WORLD 5 packet's target, id and body.
std::vector<std::uint8_t> AsReceived(std::vector<std::uint8_t> packet) {
    packet[0] = 5;
    packet[2] = 12;
    return packet;
}

TEST(GameMessageNetHooks, IdEqualToTheRegistrySizeIsBad) {
    HookRig rig;
    net::BitStream body;
    InterfaceMessage* event = nullptr;
    EXPECT_EQ(ReadNetworkGameMessage(GameMessageRegistry::kSlotCount, 1, body, event),
              GameMessageReadResult::kUnknown);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(ReadNetworkGameMessage(0xFFFF, 1, body, event), GameMessageReadResult::kUnknown);
}

TEST(GameMessageNetHooks, KindsWithoutAWireFormAreNotRead) {
    HookRig rig;
    for (const GameMessageDescriptor* descriptor : GameMessageRegistry::Get().IdTable()) {
        if (descriptor == nullptr || !descriptor->IsPending()) continue;
        net::BitStream body;
        InterfaceMessage* event = nullptr;
        EXPECT_EQ(ReadNetworkGameMessage(descriptor->GetID(), 1, body, event),
                  GameMessageReadResult::kNoCodec);
        EXPECT_EQ(event, nullptr);
        return;
    }
    GTEST_SKIP() << "every kind has its fields";
}

TEST(GameMessageNetHooks, AMessageTravelsToItsObjectMarkedAsFromTheNetwork) {
    HookRig rig;
    std::vector<MsgUnSmash> got;
    std::vector<std::uint32_t> flags;
    ScopedAnsweringInterface gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ, [&](InterfaceMessage* message) {
        auto* event = static_cast<MessageEventBase*>(message);
        EXPECT_EQ(event->m_target, 42u);
        got.push_back(static_cast<MsgUnSmash&>(event->GetGameMessage()));
        flags.push_back(event->GetGameMessage().flags);
        return true;
    });
    MsgUnSmash sent;
    sent.builderID = 0x1122334455667788ull;
    sent.duration = 7.5f;
    const std::vector<std::uint8_t> packet = zatnet::GameMessagePackets::BuildPacket(sent, 42);
    ASSERT_GE(packet.size(), 17u);
    EXPECT_EQ(packet[15] | packet[16] << 8, 538);

    zatnet::GameMessagePackets bridge;
    const std::vector<std::uint8_t> received = AsReceived(packet);
    bridge.Receive(received.data(), static_cast<std::uint32_t>(received.size()));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].builderID, sent.builderID);
    EXPECT_EQ(got[0].duration, 7.5f);
    EXPECT_NE(flags[0] & GameMessageFlags::kFromNetwork, 0u);

    // The same message cut inside the builder id is dropped, not delivered half-read.
    std::vector<std::uint8_t> cut(received.begin(), received.begin() + 19);
    bridge.Receive(cut.data(), static_cast<std::uint32_t>(cut.size()));
    EXPECT_EQ(got.size(), 1u);
}

TEST(GameMessageNetHooks, EmptyBodyGivesTheDefaults) {
    HookRig rig;
    // The first networked kind whose defaults write no bits.
    const GameMessageDescriptor* chosen = nullptr;
    for (const GameMessageDescriptor* descriptor : GameMessageRegistry::Get().IdTable()) {
        if (descriptor == nullptr || descriptor->IsPending() ||
            !descriptor->GetFlags().Has(GameMessageFlags::kSerialize | GameMessageFlags::kUnserialize))
            continue;
        std::unique_ptr<MessageEventBase> event(descriptor->Create(1));
        net::BitStream body;
        event->GetGameMessage().Serialize(body);
        if (body.GetNumberOfBitsUsed() == 0) {
            chosen = descriptor;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    std::vector<std::uint32_t> ids;
    ScopedAnsweringInterface gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ, [&](InterfaceMessage* message) {
        auto* event = static_cast<MessageEventBase*>(message);
        ids.push_back(event->GetGameMessage().messageID);
        EXPECT_NE(event->GetGameMessage().flags & GameMessageFlags::kFromNetwork, 0u);
        return true;
    });
    std::unique_ptr<MessageEventBase> prototype(chosen->Create(9));
    const std::vector<std::uint8_t> packet =
        AsReceived(zatnet::GameMessagePackets::BuildPacket(prototype->GetGameMessage(), 9));
    ASSERT_EQ(packet.size(), 17u);
    zatnet::GameMessagePackets bridge;
    bridge.Receive(packet.data(), 17);
    EXPECT_EQ(ids, std::vector<std::uint32_t>{chosen->GetID()});
}

TEST(GameMessageNetHooks, ConstructionReachesTheObjectAsReplicaThenData) {
    HookRig rig;
    std::vector<std::unique_ptr<zatnet::ReplicaAdapter>> adopted;
    std::vector<std::uint32_t> order;
    std::uint32_t marker = 0;
    bool construction = false;
    bool present = true;
    ScopedAnsweringInterface gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ, [&](InterfaceMessage* message) {
        if (!present) return false;
        auto& game = static_cast<MessageEventBase*>(message)->GetGameMessage();
        order.push_back(game.messageID);
        if (game.messageID == MsgId162::kId) adopted.emplace_back(static_cast<MsgId162&>(game).replica);
        if (game.messageID == MsgId779::kId) {
            auto& apply = static_cast<MsgId779&>(game);
            apply.stream->Read(marker);
            construction = apply.bConstruction;
        }
        return true;
    });
    net::BitStream stream;
    stream.Write(std::uint32_t{0xFEED});
    EXPECT_TRUE(DeliverConstructionToObject(5, new zatnet::ReplicaAdapter(nullptr, 1), stream));
    EXPECT_EQ(order, (std::vector<std::uint32_t>{162, 779}));
    EXPECT_EQ(marker, 0xFEEDu);
    EXPECT_TRUE(construction);
    EXPECT_EQ(adopted.size(), 1u);

    present = false;
    zatnet::ReplicaAdapter unwanted(nullptr, 2);
    EXPECT_FALSE(DeliverConstructionToObject(5, &unwanted, stream));
}

}  // namespace
