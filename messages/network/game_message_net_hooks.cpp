#include "messages/network/game_message_net_hooks.h"

#include <memory>
#include <string>

#include "messages/custom/msg_id162.h"
#include "messages/custom/msg_id779.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/message_event.h"
#include "messages/network/chat_messages.h"
#include "messages/network/object_notice_messages.h"
#include "messages/network/social_messages.h"
#include "net/client/game_message_packets.h"
#include "net/client/object_notices.h"
#include "net/client/packet_statistics.h"
#include "net/replica/zat_network_replica_manager.h"
#include "platform/net/bit_stream.h"

namespace {

bool WriteNetworkGameMessage(const GameMessage& message, net::BitStream& body, std::uint32_t& messageId) {
    message.Serialize(body);
    messageId = message.messageID;
    return true;
}

std::u16string NameNetworkGameMessage(std::uint32_t messageId) {
    const GameMessageDescriptor* descriptor = GameMessageRegistry::Get().FindByID(messageId);
    const char* name = descriptor != nullptr ? descriptor->GetName() : nullptr;
    if (name == nullptr) return {};
    std::u16string wide;
    for (const char* at = name; *at != '\0'; ++at) wide.push_back(static_cast<unsigned char>(*at));
    return wide;
}

}  // namespace

zatnet::GameMessageReadResult ReadNetworkGameMessage(std::uint32_t messageId, std::uint64_t target,
                                                     net::BitStream& body, InterfaceMessage*& event) {
    event = nullptr;
    const GameMessageDescriptor* descriptor = GameMessageRegistry::Get().FindByID(messageId);
    if (descriptor == nullptr) return zatnet::GameMessageReadResult::kUnknown;
    if (descriptor->IsPending()) return zatnet::GameMessageReadResult::kNoCodec;
    std::unique_ptr<MessageEventBase> made(descriptor->Create(target));
    if (!made) return zatnet::GameMessageReadResult::kUnknown;
    GameMessage& message = made->GetGameMessage();
    if (!message.Unserialize(body)) return zatnet::GameMessageReadResult::kShort;
    message.flags |= GameMessageFlags::kFromNetwork;
    event = made.release();
    return zatnet::GameMessageReadResult::kRead;
}

bool DeliverConstructionToObject(std::uint64_t objectId, zatnet::ReplicaAdapter* replica,
                                 net::BitStream& stream) {
    MessageEvent<MsgId162> adopt(objectId);
    adopt.m_message.replica = replica;
    if (!SendToGameObject(adopt)) return false;
    MessageEvent<MsgId779> construct(objectId);
    construct.m_message.stream = &stream;
    construct.m_message.bConstruction = true;
    SendToGameObject(construct);
    return true;
}

void InstallGameMessageNetworkHooks() {
    zatnet::GameMessageWireHooks wire;
    wire.write = &WriteNetworkGameMessage;
    wire.read = &ReadNetworkGameMessage;
    zatnet::GameMessagePackets::SetHooks(wire);
    zatnet::PacketStatistics::SetGameMessageNamer(&NameNetworkGameMessage);
    zatnet::ZatNetworkReplicaManager::SetDelivery(&DeliverConstructionToObject);
    zatnet::ObjectNoticeHooks notices;
    notices.socialList = &DeliverSocialListMessage;
    notices.moderationChanged = &DeliverModerationChangedMessage;
    notices.resetControlScheme = &DeliverResetControlSchemeMessage;
    zatnet::SetObjectNoticeHooks(notices);
    zatnet::SetChatObjectHooks(MakeChatMessageHooks());
    zatnet::SetSocialObjectHooks(MakeSocialMessageHooks());
    zatnet::SetMailObjectHooks(MakeMailMessageHooks());
}

void RemoveGameMessageNetworkHooks() {
    zatnet::GameMessagePackets::SetHooks({});
    zatnet::PacketStatistics::SetGameMessageNamer(nullptr);
    zatnet::ZatNetworkReplicaManager::SetDelivery(nullptr);
    zatnet::SetObjectNoticeHooks({});
    zatnet::SetChatObjectHooks({});
    zatnet::SetSocialObjectHooks({});
    zatnet::SetMailObjectHooks({});
}
