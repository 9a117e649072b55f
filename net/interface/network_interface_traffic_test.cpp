// The network interface's requests for game messages and constructions:
// 8059 delivers a waiting construction once, 8022 and 8023 deliver and drop
// the messages held for an object, 8009 without a world sends nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_8000.h"
#include "net/client/game_message_packets.h"
#include "net/interface/zat_network_interface.h"
#include "net/replica/construction_header.h"
#include "net/replica/replica_adapter.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

struct HeldEvent : InterfaceMessage {
    explicit HeldEvent(std::uint32_t tagValue) : InterfaceMessage(5003), tag(tagValue) {}
    std::uint32_t tag;
};

std::vector<std::uint32_t>* g_trafficDelivered = nullptr;
std::vector<ReplicaAdapter*>* g_trafficAdopted = nullptr;

TEST(NetworkInterfaceTraffic, ConstructionAndHeldMessageRequests) {
    std::vector<std::uint32_t> delivered;
    std::vector<ReplicaAdapter*> adopted;
    g_trafficDelivered = &delivered;
    g_trafficAdopted = &adopted;
    bool objectsPresent = false;
    ScopedAnsweringInterface gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ, [&](InterfaceMessage* message) {
        if (message->m_id != 5003 || !objectsPresent) return false;
        g_trafficDelivered->push_back(static_cast<HeldEvent*>(message)->tag);
        return true;
    });
    ScopedAnsweringInterface resmgr(ZAT_MAIN_INTERFACE_RESMGR, [](InterfaceMessage* message) {
        if (message->m_id == ResMgrObjectPendingRequest::kId)
            static_cast<ResMgrObjectPendingRequest*>(message)->m_pending = true;
        return true;
    });
    GameMessageWireHooks wire;
    wire.read = [](std::uint32_t, std::uint64_t target, net::BitStream& body, InterfaceMessage*& event) {
        std::uint8_t tag = 0;
        body.Read(tag);
        event = new HeldEvent(static_cast<std::uint32_t>(target << 8 | tag));
        return GameMessageReadResult::kRead;
    };
    GameMessagePackets::SetHooks(wire);
    ZatNetworkReplicaManager::SetDelivery([](std::uint64_t, ReplicaAdapter* replica, net::BitStream&) {
        g_trafficAdopted->push_back(replica);
        return true;
    });

    ZatNetworkInterface network(net::HandDrivenLoopbackOptions());
    ZatNetworkClient& client = network.Client();

    ConstructionHeader header;
    header.objectId = 900;
    header.templateId = 1;
    net::BitStream stream;
    WriteConstructionHeader(stream, header);
    client.ReplicaManager().OnReceiveConstruction(&stream, 5, kNoNetID);
    NetworkRequest8059 construction;
    construction.m_objectId = 900;
    EXPECT_TRUE(network.HandleMessage(&construction));
    EXPECT_FALSE(network.HandleMessage(&construction));
    ASSERT_EQ(adopted.size(), 1u);
    std::unique_ptr<ReplicaAdapter> owned(adopted[0]);

    auto held = [&](std::uint64_t target, std::uint8_t tag) {
        std::vector<std::uint8_t> packet(18, 0);
        packet[0] = CLIENT;
        packet[2] = 12;
        packet[7] = static_cast<std::uint8_t>(target);
        packet[17] = tag;
        client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 2);
    };
    held(7, 1);
    held(7, 2);
    held(8, 3);
    objectsPresent = true;
    NetworkRequest8022 deliver;
    deliver.m_objectId = 7;
    network.HandleMessage(&deliver);
    EXPECT_EQ(delivered, (std::vector<std::uint32_t>{0x701, 0x702}));
    NetworkRequest8023 drop;
    drop.m_word1 = 8;
    drop.m_word2 = 0;
    network.HandleMessage(&drop);
    deliver.m_objectId = 8;
    network.HandleMessage(&deliver);
    EXPECT_EQ(delivered.size(), 2u);

    SendGameMessageRequest send;
    EXPECT_TRUE(network.HandleMessage(&send));  // no message: nothing to send, still handled

    GameMessagePackets::SetHooks({});
    ZatNetworkReplicaManager::SetDelivery(nullptr);
    g_trafficDelivered = nullptr;
    g_trafficAdopted = nullptr;
}

// The chat requests reach the connection: a chat line enters its source in
// the pending table (confirmed by the chat server's echo or timed out).
TEST(NetworkInterfaceTraffic, ChatRequestsReachTheConnection) {
    ZatNetworkInterface network(net::HandDrivenLoopbackOptions());
    NetworkChatRequest chat;
    chat.m_channel = 4;
    chat.m_source = 21;
    chat.m_text = u"hello";
    EXPECT_TRUE(network.HandleMessage(&chat));
    EXPECT_TRUE(network.Client().IsChatPending(21));
    NetworkMinimumChatModeRequest mode;
    mode.m_mode = 4;
    mode.m_recipient = u"rozevor";
    EXPECT_TRUE(network.HandleMessage(&mode));
    NetworkCloseGMPrivateChatRequest close;
    close.m_name = u"rozevor";
    EXPECT_TRUE(network.HandleMessage(&close));
}

}  // namespace
}  // namespace zatnet
