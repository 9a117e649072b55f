#include "messages/network/social_messages.h"

#include "messages/message_event.h"
#include "messages/messages_0000.h"
#include "messages/messages_0100.h"
#include "messages/messages_0200.h"
#include "messages/messages_0300.h"
#include "messages/messages_0500.h"
#include "messages/messages_1100.h"
#include "messages/messages_1300.h"

namespace {

// The 8 packet bytes of a zone id, read little-endian: map, instance, clone.
ZatZoneID ZoneOf(std::uint64_t zone) {
    return ZatZoneID(static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(zone >> 16),
                     static_cast<std::uint32_t>(zone >> 32));
}

void DeliverFriendAdded(std::uint64_t character, const std::u16string& name, std::uint64_t friendId,
                        std::uint64_t zone, bool online, bool bestFriend, std::uint8_t flag) {
    MessageEvent<MsgId280> event(character);
    event.m_message.param1 = name;
    event.m_message.param2 = static_cast<std::int64_t>(zone);
    event.m_message.param3 = static_cast<std::int64_t>(friendId);
    event.m_message.param4 = online;
    event.m_message.param5 = bestFriend;
    event.m_message.param6 = flag != 0;
    SendToGameObject(event);
}

void DeliverFriendRemoved(std::uint64_t character, const std::u16string& name) {
    MessageEvent<MsgRemoveFriendResponseMsg> event(character);
    event.m_message.wsName = name;
    SendToGameObject(event);
}

void DeliverFriendNotice(std::uint64_t character, const std::u16string& name, bool online, std::uint64_t zone,
                         std::uint8_t flag) {
    MessageEvent<MsgId296> event(character);
    event.m_message.param1 = name;
    event.m_message.param2 = static_cast<std::int64_t>(zone);
    event.m_message.param3 = online;
    event.m_message.param4 = flag != 0;
    SendToGameObject(event);
}

void DeliverIgnoreAdded(std::uint64_t character, const std::u16string& name, std::uint64_t playerId) {
    MessageEvent<MsgId286> event(character);
    event.m_message.param1 = name;
    event.m_message.param2 = static_cast<std::int64_t>(playerId);
    SendToGameObject(event);
}

void DeliverIgnoreRemoved(std::uint64_t character, const std::u16string& name) {
    MessageEvent<MsgRemoveIgnoreResponseMsg> event(character);
    event.m_message.wsName = name;
    SendToGameObject(event);
}

void DeliverTeamInvite(std::uint64_t character, const std::u16string& inviter, std::uint64_t inviterId) {
    MessageEvent<MsgTeamInviteMsg> event(character);
    event.m_message.wsName = inviter;
    event.m_message.i64Sender = inviterId;
    SendToGameObject(event);
}

void DeliverRequestGuildData(std::uint64_t character) {
    MessageEvent<MsgRequestGuildData> event(character);
    SendToGameObject(event);
}

void DeliverGuildInvite(std::uint64_t character, const std::u16string& inviter,
                        const std::u16string& guildName) {
    MessageEvent<MsgGuildInvite> event(character);
    event.m_message.wsSenderName = inviter;
    event.m_message.wsGuildName = guildName;
    SendToGameObject(event);
}

void DeliverGuildAddPlayer(std::uint64_t character, const std::u16string& name, std::uint64_t playerId,
                           std::uint8_t rank, bool online, std::uint64_t zone) {
    MessageEvent<MsgGuildAddPlayer> event(character);
    event.m_message.wsPlayerName = name;
    event.m_message.i64PlayerID = playerId;
    event.m_message.ucRank = rank;
    event.m_message.bOnline = online;
    event.m_message.zoneID = ZoneOf(zone);
    SendToGameObject(event);
}

void DeliverGuildRemovePlayer(std::uint64_t character, std::uint64_t playerId, std::uint64_t leaderId) {
    MessageEvent<MsgGuildRemovePlayer> event(character);
    event.m_message.i64PlayerID = playerId;
    event.m_message.i64LeaderID = leaderId;
    SendToGameObject(event);
}

void DeliverGuildOnlineStatus(std::uint64_t character, std::uint64_t playerId, std::uint64_t zone,
                              bool online) {
    MessageEvent<MsgGuildSetOnlineStatus> event(character);
    event.m_message.i64PlayerID = playerId;
    event.m_message.zoneID = ZoneOf(zone);
    event.m_message.bOnline = online;
    SendToGameObject(event);
}

void DeliverGuildData(std::uint64_t character, const zatnet::GuildDataNotice& data) {
    MessageEvent<MsgId594> event(character);
    event.m_message.param1 = data.guildName;
    event.m_message.param2 = data.text92;
    event.m_message.param3 = data.text70;
    event.m_message.param4 = data.value;
    // The records stay in the packet, which outlives this synchronous delivery.
    event.m_message.pMembers = const_cast<std::uint8_t*>(data.members);
    event.m_message.param5 = data.memberCount;
    SendToGameObject(event);
}

void DeliverFriendInvite(std::uint64_t character, const std::u16string& inviter, bool bestFriend) {
    MessageEvent<MsgId279> event(character);
    event.m_message.param1 = inviter;
    event.m_message.param2 = bestFriend;
    SendToGameObject(event);
}

void DeliverNameChanged(std::uint64_t character, zatnet::SocialObjectHooks::Circle circle,
                        const std::u16string& oldName, const std::u16string& newName) {
    using Circle = zatnet::SocialObjectHooks::Circle;
    if (circle == Circle::kFriends) {
        MessageEvent<MsgId297> event(character);
        event.m_message.param1 = oldName;
        event.m_message.param2 = newName;
        SendToGameObject(event);
    } else if (circle == Circle::kTeam) {
        MessageEvent<MsgTeamUpdatePlayerNameMsg> event(character);
        event.m_message.wsOldName = oldName;
        event.m_message.wsNewName = newName;
        SendToGameObject(event);
    } else {
        MessageEvent<MsgGuildUpdatePlayerName> event(character);
        event.m_message.wsOldName = oldName;
        event.m_message.wsNewName = newName;
        SendToGameObject(event);
    }
}

std::int32_t AskItemTemplate(std::uint64_t character, std::uint64_t item) {
    MessageEvent<MsgGetInventoryItemInfo> event(character);
    event.m_message.objID = item;
    SendToGameObject(event);
    return event.m_message.objTemplate;
}

std::uint8_t AskGMLevel(std::uint64_t character) {
    MessageEvent<MsgGetGMLevel> event(character);
    SendToGameObject(event);
    return event.m_message.ucGMLevel;
}

std::int32_t AskUserModelMod(std::uint64_t item) {
    MessageEvent<MsgId69> event(item);
    SendToGameObject(event);
    std::int32_t value = 1;
    event.m_message.configData.GetInt32(u"userModelMod", value);
    return value;
}

bool AskCanRemoveItem(std::uint64_t character, std::uint64_t item, std::int32_t itemTemplate,
                      std::uint64_t subKey, std::uint32_t count) {
    MessageEvent<MsgCanRemoveItemFromInventory> event(character);
    event.m_message.itemID = item;
    event.m_message.itemTemplate = itemTemplate;
    event.m_message.subKey = subKey;
    event.m_message.count = static_cast<std::int32_t>(count);
    SendToGameObject(event);
    return event.m_message.bCanRemove;
}

std::u16string AskObjectName(std::uint64_t object) {
    MessageEvent<MsgGetName> event(object);
    SendToGameObject(event);
    return event.m_message.name;
}

}  // namespace

zatnet::SocialObjectHooks MakeSocialMessageHooks() {
    zatnet::SocialObjectHooks hooks;
    hooks.friendAdded = &DeliverFriendAdded;
    hooks.friendRemoved = &DeliverFriendRemoved;
    hooks.friendNotice = &DeliverFriendNotice;
    hooks.ignoreAdded = &DeliverIgnoreAdded;
    hooks.ignoreRemoved = &DeliverIgnoreRemoved;
    hooks.teamInvite = &DeliverTeamInvite;
    hooks.requestGuildData = &DeliverRequestGuildData;
    hooks.guildInvite = &DeliverGuildInvite;
    hooks.guildAddPlayer = &DeliverGuildAddPlayer;
    hooks.guildRemovePlayer = &DeliverGuildRemovePlayer;
    hooks.guildOnlineStatus = &DeliverGuildOnlineStatus;
    hooks.guildData = &DeliverGuildData;
    hooks.friendInvite = &DeliverFriendInvite;
    hooks.nameChanged = &DeliverNameChanged;
    return hooks;
}

zatnet::MailObjectHooks MakeMailMessageHooks() {
    zatnet::MailObjectHooks hooks;
    hooks.itemTemplate = &AskItemTemplate;
    hooks.gmLevel = &AskGMLevel;
    hooks.userModelMod = &AskUserModelMod;
    hooks.canRemoveItem = &AskCanRemoveItem;
    hooks.objectName = &AskObjectName;
    return hooks;
}
