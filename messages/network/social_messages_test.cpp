// Social and mail answers reach the local character as game messages with
// their fields, and the mail client's item checks ask the character.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_5000.h"
#include "messages/message_event.h"
#include "messages/messages_0000.h"
#include "messages/messages_0100.h"
#include "messages/messages_0200.h"
#include "messages/messages_0300.h"
#include "messages/messages_0500.h"
#include "messages/messages_1100.h"
#include "messages/messages_1300.h"
#include "messages/network/game_message_net_hooks.h"
#include "net/client/social_object_hooks.h"
#include "net/mail/mail_object_hooks.h"

namespace zatnet {
namespace {

struct SocialMessageRig {
    SocialMessageRig() { InstallGameMessageNetworkHooks(); }
    ~SocialMessageRig() { RemoveGameMessageNetworkHooks(); }

    std::vector<std::uint32_t> ids;
    std::vector<std::uint64_t> targets;
    MsgId280 added;
    MsgId296 notice;
    MsgId279 invite;
    MsgTeamUpdatePlayerNameMsg teamRename;
    MsgId297 friendRename;
    MsgTeamInviteMsg teamInvite;
    MsgCanRemoveItemFromInventory removal;
    MsgGuildAddPlayer guildAdd;
    MsgId594 guildData;
    MsgGuildUpdatePlayerName guildRename;
    ScopedAnsweringInterface objects{
        ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
            if (message->m_id != MessageEventBase::kId) return false;
            auto* event = static_cast<MessageEventBase*>(message);
            const std::uint32_t id = event->GetGameMessage().messageID;
            ids.push_back(id);
            targets.push_back(event->m_target);
            switch (id) {
                case MsgId280::kId:
                    added = static_cast<MessageEvent<MsgId280>*>(event)->m_message;
                    break;
                case MsgId296::kId:
                    notice = static_cast<MessageEvent<MsgId296>*>(event)->m_message;
                    break;
                case MsgId279::kId:
                    invite = static_cast<MessageEvent<MsgId279>*>(event)->m_message;
                    break;
                case MsgId297::kId:
                    friendRename = static_cast<MessageEvent<MsgId297>*>(event)->m_message;
                    break;
                case MsgTeamUpdatePlayerNameMsg::kId:
                    teamRename = static_cast<MessageEvent<MsgTeamUpdatePlayerNameMsg>*>(event)->m_message;
                    break;
                case MsgTeamInviteMsg::kId:
                    teamInvite = static_cast<MessageEvent<MsgTeamInviteMsg>*>(event)->m_message;
                    break;
                case MsgGuildAddPlayer::kId:
                    guildAdd = static_cast<MessageEvent<MsgGuildAddPlayer>*>(event)->m_message;
                    break;
                case MsgId594::kId:
                    guildData = static_cast<MessageEvent<MsgId594>*>(event)->m_message;
                    break;
                case MsgGuildUpdatePlayerName::kId:
                    guildRename = static_cast<MessageEvent<MsgGuildUpdatePlayerName>*>(event)->m_message;
                    break;
                case MsgGetInventoryItemInfo::kId:
                    static_cast<MessageEvent<MsgGetInventoryItemInfo>*>(event)->m_message.objTemplate = 31;
                    break;
                case MsgGetGMLevel::kId:
                    static_cast<MessageEvent<MsgGetGMLevel>*>(event)->m_message.ucGMLevel = 9;
                    break;
                case MsgId69::kId:
                    static_cast<MessageEvent<MsgId69>*>(event)->m_message.configData.SetInt32(u"userModelMod",
                                                                                              0);
                    break;
                case MsgCanRemoveItemFromInventory::kId: {
                    auto& ask = static_cast<MessageEvent<MsgCanRemoveItemFromInventory>*>(event)->m_message;
                    ask.bCanRemove = true;
                    removal = ask;
                    break;
                }
                case MsgGetName::kId:
                    static_cast<MessageEvent<MsgGetName>*>(event)->m_message.name = u"Red Brick";
                    break;
                default:
                    break;
            }
            return true;
        }};
};

TEST(SocialMessages, AnswersBecomeTheCharactersMessages) {
    SocialMessageRig rig;
    const SocialObjectHooks& hooks = GetSocialObjectHooks();
    ASSERT_NE(hooks.friendAdded, nullptr);
    hooks.friendAdded(7, u"Fern", 55, 1100, true, true, 1);
    EXPECT_EQ(rig.added.param1, u"Fern");
    EXPECT_EQ(rig.added.param2, 1100);
    EXPECT_EQ(rig.added.param3, 55);
    EXPECT_TRUE(rig.added.param4);
    EXPECT_TRUE(rig.added.param5);
    EXPECT_TRUE(rig.added.param6);
    hooks.friendNotice(7, u"Fern", false, 0, 0);
    EXPECT_EQ(rig.notice.param1, u"Fern");
    EXPECT_FALSE(rig.notice.param3);
    hooks.friendInvite(7, u"Oak", true);
    EXPECT_EQ(rig.invite.param1, u"Oak");
    EXPECT_TRUE(rig.invite.param2);
    hooks.teamInvite(7, u"Leader", 12);
    EXPECT_EQ(rig.teamInvite.wsName, u"Leader");
    EXPECT_EQ(rig.teamInvite.i64Sender, 12u);
    hooks.nameChanged(7, SocialObjectHooks::Circle::kFriends, u"Old", u"New");
    hooks.nameChanged(7, SocialObjectHooks::Circle::kTeam, u"Old", u"New");
    EXPECT_EQ(rig.friendRename.param1, u"Old");
    EXPECT_EQ(rig.friendRename.param2, u"New");
    EXPECT_EQ(rig.teamRename.wsNewName, u"New");
    hooks.ignoreAdded(7, u"Pest", 66);
    hooks.friendRemoved(7, u"Fern");
    hooks.ignoreRemoved(7, u"Pest");
    EXPECT_EQ(rig.ids, (std::vector<std::uint32_t>{280, 296, 279, 324, 297, 328, 286, 281, 287}));
    EXPECT_EQ(rig.targets, std::vector<std::uint64_t>(9, 7));
}

TEST(SocialMessages, GuildAnswersBecomeTheGuildMessages) {
    SocialMessageRig rig;
    const SocialObjectHooks& hooks = GetSocialObjectHooks();
    hooks.guildAddPlayer(7, u"Mate", 8, 2, true, 0x0000000300020001ull);
    EXPECT_EQ(rig.guildAdd.wsPlayerName, u"Mate");
    EXPECT_EQ(rig.guildAdd.i64PlayerID, 8u);
    EXPECT_EQ(rig.guildAdd.ucRank, 2);
    EXPECT_TRUE(rig.guildAdd.bOnline);
    EXPECT_EQ(rig.guildAdd.zoneID, ZatZoneID(1, 2, 3));
    const std::uint8_t records[84] = {0xAB};
    GuildDataNotice data;
    data.guildName = u"Clan";
    data.text92 = u"a";
    data.text70 = u"b";
    data.value = 77;
    data.members = records;
    data.memberCount = 1;
    hooks.guildData(7, data);
    EXPECT_EQ(rig.guildData.param1, u"Clan");
    EXPECT_EQ(rig.guildData.param2, u"a");
    EXPECT_EQ(rig.guildData.param3, u"b");
    EXPECT_EQ(rig.guildData.param4, 77u);
    EXPECT_EQ(rig.guildData.pMembers, records);
    EXPECT_EQ(rig.guildData.param5, 1u);
    hooks.nameChanged(7, SocialObjectHooks::Circle::kGuild, u"Old", u"New");
    EXPECT_EQ(rig.guildRename.wsOldName, u"Old");
    hooks.requestGuildData(7);
    hooks.guildInvite(7, u"Oak", u"Clan");
    hooks.guildRemovePlayer(7, 8, 9);
    hooks.guildOnlineStatus(7, 8, 0, false);
    EXPECT_EQ(rig.ids, (std::vector<std::uint32_t>{587, 594, 589, 593, 592, 588, 591}));
}

TEST(SocialMessages, MailItemChecksAskTheCharacterAndTheItem) {
    SocialMessageRig rig;
    const MailObjectHooks& hooks = GetMailObjectHooks();
    ASSERT_NE(hooks.canRemoveItem, nullptr);
    EXPECT_EQ(hooks.itemTemplate(7, 900), 31);
    EXPECT_EQ(hooks.gmLevel(7), 9);
    EXPECT_EQ(hooks.userModelMod(900), 0);
    EXPECT_TRUE(hooks.canRemoveItem(7, 900, 31, 0, 1));
    EXPECT_EQ(rig.removal.itemID, 900u);
    EXPECT_EQ(rig.removal.itemTemplate, 31);
    EXPECT_EQ(rig.removal.count, 1);
    EXPECT_EQ(hooks.objectName(900), u"Red Brick");
    EXPECT_EQ(rig.targets, (std::vector<std::uint64_t>{7, 7, 900, 7, 900}));
}

}  // namespace
}  // namespace zatnet
