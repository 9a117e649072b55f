// A fake world server talks to the client over loopback: a chat line reaches
// the UI, a game message and an object construction reach the game-object
// interface through the installed game-message hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_requests.h"
#include "messages/custom/msg_id162.h"
#include "messages/custom/msg_id779.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "messages/network/game_message_net_hooks.h"
#include "net/client/chat_packets.h"
#include "net/client/fake_servers_testutil.h"
#include "net/client/game_message_packets.h"
#include "net/client/zat_network_client.h"
#include "net/replica/construction_header.h"
#include "net/replica/replica_adapter.h"
#include "platform/net/peer_testutil.h"
#include "platform/net/replica_manager.h"

namespace {

constexpr std::uint64_t kWorldObject = 0x1122334455ull;

// The server's side of one object: its construction is our head and a marker.
class ServerObject : public net::Replica {
public:
    net::ReplicaReturnResult SendConstruction(std::uint32_t, const net::SystemAddress&, std::uint32_t&,
                                              net::BitStream* out) override {
        zatnet::ConstructionHeader header;
        header.objectId = kWorldObject;
        header.templateId = 6010;
        zatnet::WriteConstructionHeader(*out, header);
        out->Write(std::uint32_t{0xBEEF});
        return net::REPLICA_PROCESSING_DONE;
    }
};

std::vector<std::uint8_t> ChatLineFromServer(const std::u16string& sender, const std::u16string& text) {
    std::vector<std::uint8_t> packet(97 + 2 * (text.size() + 1), 0);
    packet[0] = zatnet::CHAT;
    packet[2] = 1;
    packet[15] = 4;
    packet[16] = static_cast<std::uint8_t>(text.size() + 1);
    for (std::size_t i = 0; i < sender.size(); ++i) packet[20 + 2 * i] = static_cast<std::uint8_t>(sender[i]);
    packet[86] = 42;
    for (std::size_t i = 0; i < text.size(); ++i) packet[97 + 2 * i] = static_cast<std::uint8_t>(text[i]);
    return packet;
}

TEST(WorldTraffic, ChatLineGameMessageAndReplicaReachTheInterfaces) {
    InstallGameMessageNetworkHooks();
    std::vector<std::u16string> chatLines;
    std::vector<std::uint32_t> objectMessages;
    std::vector<std::unique_ptr<zatnet::ReplicaAdapter>> adopted;
    std::uint32_t constructionMarker = 0;
    ScopedAnsweringInterface ui(ZAT_MAIN_INTERFACE_UI, [&](InterfaceMessage* message) {
        if (message->m_id != UISendMessageRequest::kId) return false;
        auto* send = static_cast<UISendMessageRequest*>(message);
        ui::KitValue value;
        if (send->m_function == "SendChat" && send->m_argument.Kit().GetMember("chatVal", &value))
            chatLines.push_back(value.GetWString());
        return true;
    });
    ScopedAnsweringInterface gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ, [&](InterfaceMessage* message) {
        if (message->m_id == GetObjectByIDRequest::kId)
            return static_cast<GetObjectByIDRequest*>(message)->m_objectId == kWorldObject;
        if (message->m_id != MessageEventBase::kId) return false;
        auto* event = static_cast<MessageEventBase*>(message);
        if (event->m_target != kWorldObject) return false;
        GameMessage& game = event->GetGameMessage();
        objectMessages.push_back(game.messageID);
        if (game.messageID == MsgId162::kId) adopted.emplace_back(static_cast<MsgId162&>(game).replica);
        if (game.messageID == MsgId779::kId) static_cast<MsgId779&>(game).stream->Read(constructionMarker);
        return true;
    });

    zatnet::FakeWorldServer world;
    world.peer.GetPeer().GetNetworkIDManager()->SetIsNetworkIDAuthority(true);
    net::ReplicaManager serverReplicas;
    world.peer.GetPeer().AttachPlugin(&serverReplicas);
    zatnet::ZatNetworkClient client(net::HandDrivenLoopbackOptions());
    ASSERT_TRUE(client.NetworkInit());
    ASSERT_TRUE(client.ConnectToWorld("127.0.0.1", world.Port(), false));
    auto pump = [&](const std::function<bool()>& done) {
        return net::PumpUntil({&world.peer.GetPeer(), &client.GetPeer()}, [&] {
            world.Poll();
            client.HandlePackets();
            return done();
        });
    };
    // Without a login the client sends no validation: a chat line of its
    // own tells the server who it is.
    ASSERT_TRUE(pump([&] { return client.WorldLink().netId != zatnet::kNoNetID; }));
    client.SendChatMessage(4, u"hi", u"", 0, 1);
    ASSERT_TRUE(pump([&] { return world.Has(zatnet::WORLD, 14); }));
    const zatnet::NetID clientId = world.Find(zatnet::WORLD, 14)->from;

    world.Send(ChatLineFromServer(u"Sam", u"hello there"), clientId);
    MsgUnSmash unsmash;
    unsmash.duration = 2.0f;
    std::vector<std::uint8_t> gameMessage = zatnet::GameMessagePackets::BuildPacket(unsmash, kWorldObject);
    gameMessage[0] = zatnet::CLIENT;
    gameMessage[2] = 12;
    world.Send(gameMessage, clientId);
    ASSERT_TRUE(pump([&] { return !chatLines.empty() && !objectMessages.empty(); }));
    EXPECT_EQ(chatLines, std::vector<std::u16string>{u"hello there"});
    EXPECT_EQ(objectMessages, std::vector<std::uint32_t>{MsgUnSmash::kId});

    ServerObject object;
    serverReplicas.Reference(&object);
    const net::SystemAddress clientAddress = world.peer.NetIDToSysAddress(clientId);
    serverReplicas.AddParticipant(clientAddress);
    serverReplicas.Construct(&object, clientAddress, false);
    ASSERT_TRUE(pump([&] { return objectMessages.size() == 3; }));
    EXPECT_EQ(objectMessages, (std::vector<std::uint32_t>{MsgUnSmash::kId, MsgId162::kId, MsgId779::kId}));
    EXPECT_EQ(constructionMarker, 0xBEEFu);
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_EQ(adopted[0]->GetNetworkID(), object.GetNetworkID());

    adopted.clear();
    serverReplicas.Dereference(&object);
    world.peer.GetPeer().DetachPlugin(&serverReplicas);
    RemoveGameMessageNetworkHooks();
}

}  // namespace
