// Friend, ignore, team and guild answers: the texts the player sees, the
// "FriendInvite" dialog and the game messages the local character gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/locale/localizer.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_requests.h"
#include "net/client/chat_object_hooks.h"
#include "net/client/social_object_hooks.h"
#include "net/client/zat_network_client.h"
#include "net/packets/game_packet.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

constexpr std::uint64_t kSocialLocal = 100;

struct SocialUICall {
    std::string function;
    ui::KitValue argument;
    ui::KitValue Member(const std::string& name) const {
        ui::KitValue value;
        argument.GetMember(name, &value);
        return value;
    }
};

std::vector<std::string>* g_socialMessages = nullptr;
std::vector<std::u16string>* g_socialIgnored = nullptr;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class SocialTestClient : public ZatNetworkClient {
public:
    SocialTestClient() : ZatNetworkClient(net::HandDrivenLoopbackOptions()) {}
    void Feed(const std::vector<std::uint8_t>& packet) {
        DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 1);
    }
};

struct SocialRig {
    SocialRig()
        : ui(ZAT_MAIN_INTERFACE_UI,
             [this](InterfaceMessage* message) {
                 if (message->m_id != UISendMessageRequest::kId) return false;
                 auto* send = static_cast<UISendMessageRequest*>(message);
                 calls.push_back({send->m_function, send->m_argument.Kit()});
                 return true;
             }),
          gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
              if (message->m_id != GetLocalCharacterIDRequest::kId) return false;
              static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = local;
              return true;
          }) {
        g_socialMessages = &messages;
        g_socialIgnored = &ignored;
        SocialObjectHooks hooks;
        hooks.friendAdded = [](std::uint64_t, const std::u16string& name, std::uint64_t id,
                               std::uint64_t zone, bool online, bool best, std::uint8_t flag) {
            g_socialMessages->push_back("280 " + Narrow(name) + " " + std::to_string(id) + " " +
                                        std::to_string(zone) + " " + std::to_string(online) +
                                        std::to_string(best) + std::to_string(flag));
        };
        hooks.friendRemoved = [](std::uint64_t, const std::u16string& name) {
            g_socialMessages->push_back("RemoveFriend " + Narrow(name));
        };
        hooks.friendNotice = [](std::uint64_t, const std::u16string& name, bool online, std::uint64_t zone,
                                std::uint8_t flag) {
            g_socialMessages->push_back("296 " + Narrow(name) + " " + std::to_string(online) + " " +
                                        std::to_string(zone) + " " + std::to_string(flag));
        };
        hooks.ignoreAdded = [](std::uint64_t, const std::u16string& name, std::uint64_t id) {
            g_socialMessages->push_back("286 " + Narrow(name) + " " + std::to_string(id));
        };
        hooks.ignoreRemoved = [](std::uint64_t, const std::u16string& name) {
            g_socialMessages->push_back("RemoveIgnore " + Narrow(name));
        };
        hooks.teamInvite = [](std::uint64_t, const std::u16string& name, std::uint64_t id) {
            g_socialMessages->push_back("TeamInvite " + Narrow(name) + " " + std::to_string(id));
        };
        hooks.requestGuildData = [](std::uint64_t) { g_socialMessages->push_back("RequestGuildData"); };
        hooks.guildInvite = [](std::uint64_t, const std::u16string& inviter, const std::u16string& guild) {
            g_socialMessages->push_back("GuildInvite " + Narrow(inviter) + " " + Narrow(guild));
        };
        hooks.guildAddPlayer = [](std::uint64_t, const std::u16string& name, std::uint64_t id,
                                  std::uint8_t rank, bool online, std::uint64_t zone) {
            g_socialMessages->push_back("GuildAddPlayer " + Narrow(name) + " " + std::to_string(id) + " " +
                                        std::to_string(rank) + " " + std::to_string(online) + " " +
                                        std::to_string(zone));
        };
        hooks.guildRemovePlayer = [](std::uint64_t, std::uint64_t member, std::uint64_t leader) {
            g_socialMessages->push_back("GuildRemovePlayer " + std::to_string(member) + " " +
                                        std::to_string(leader));
        };
        hooks.guildOnlineStatus = [](std::uint64_t, std::uint64_t member, std::uint64_t zone, bool online) {
            g_socialMessages->push_back("GuildSetOnlineStatus " + std::to_string(member) + " " +
                                        std::to_string(zone) + " " + std::to_string(online));
        };
        hooks.guildData = [](std::uint64_t, const GuildDataNotice& data) {
            g_socialMessages->push_back("594 " + Narrow(data.guildName) + " " + Narrow(data.text92) + " " +
                                        Narrow(data.text70) + " " + std::to_string(data.value) + " " +
                                        std::to_string(data.memberCount) + " " +
                                        std::to_string(data.members[0]));
        };
        hooks.friendInvite = [](std::uint64_t, const std::u16string& name, bool best) {
            g_socialMessages->push_back("279 " + Narrow(name) + " " + std::to_string(best));
        };
        hooks.nameChanged = [](std::uint64_t, SocialObjectHooks::Circle circle, const std::u16string& oldName,
                               const std::u16string& newName) {
            static const char* const kCircles[] = {"297", "TeamUpdatePlayerNameMsg", "GuildUpdatePlayerName"};
            g_socialMessages->push_back(std::string(kCircles[static_cast<int>(circle)]) + " " +
                                        Narrow(oldName) + ">" + Narrow(newName));
        };
        SetSocialObjectHooks(hooks);
        ChatObjectHooks chat;
        chat.isIgnored = [](std::uint64_t, const std::u16string& name) {
            for (const auto& ignoredName : *g_socialIgnored) {
                if (ignoredName == name) return true;
            }
            return false;
        };
        SetChatObjectHooks(chat);
    }
    ~SocialRig() {
        SetSocialObjectHooks({});
        SetChatObjectHooks({});
        g_socialMessages = nullptr;
        g_socialIgnored = nullptr;
    }

    std::vector<SocialUICall> Calls(const std::string& function) const {
        std::vector<SocialUICall> found;
        for (const auto& call : calls) {
            if (call.function == function) found.push_back(call);
        }
        return found;
    }
    std::vector<std::u16string> ChatLines(int channel = -1) const {
        std::vector<std::u16string> lines;
        for (const auto& call : Calls("SendChat")) {
            if (channel < 0 || call.Member("chatChannel").GetNumber() == channel)
                lines.push_back(call.Member("chatVal").GetWString());
        }
        return lines;
    }

    std::uint64_t local = kSocialLocal;
    std::vector<std::string> messages;
    std::vector<std::u16string> ignored;
    std::vector<SocialUICall> calls;
    ScopedAnsweringInterface ui, gameObj;
    SocialTestClient client;
};

// A CLIENT packet of `length` bytes from its connection type.
std::vector<std::uint8_t> Packet(std::uint32_t id, std::size_t length) {
    std::vector<std::uint8_t> packet(length, 0);
    WriteGameHeader(packet.data(), CLIENT, id);
    return packet;
}
void PutName(std::vector<std::uint8_t>& p, std::size_t at, const std::u16string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) PutLittleU16(p.data() + at + 2 * i, name[i]);
}

TEST(SocialAnswers, AddFriendResultsShowTheirTitlesAndDescriptions) {
    struct Case {
        std::uint8_t code;
        bool best;
        bool online;
        const char16_t* title;
        const char16_t* description;
        bool rejection;
        const char* message;  // the game message, or null
    };
    const Case cases[] = {
        {0, false, false, u"UI_FRIENDS_FRIENDS_TITLE", u"MSG_FRIEND_FRIEND_NAME_ADDED", false,
         "280 Fern 55 0 001"},
        {0, true, true, u"UI_FRIENDS_BEST_FRIENDS_TITLE", u"MSG_FRIEND_BESTFRIEND_NAME_ADDED", false,
         "280 Fern 55 1234 111"},
        {6, false, false, u"UI_FRIENDS_FRIENDS_TITLE", u"MSG_FRIEND_DECLINED_INVITE", true, nullptr},
        {6, true, false, u"UI_FRIENDS_BEST_FRIENDS_TITLE", u"MSG_FRIEND_DECLINED_BESTFRIEND_INVITE", true,
         nullptr},
        {9, false, false, u"UI_FRIENDS_PENDING", u"MSG_FRIEND_WAITING_APPROVAL", false, nullptr},
        {3, true, false, u"UI_FRIENDS_FAIL", u"MSG_FRIEND_COULD_NOT_ADD_BESTFRIEND_NAME", false, nullptr},
        {77, false, false, u"UI_FRIENDS_FAIL", u"MSG_FRIEND_COULD_NOT_ADD_NAME", false, nullptr},
    };
    for (const Case& c : cases) {
        SocialRig rig;
        auto packet = Packet(28, 93);
        packet[7] = c.code;
        packet[8] = c.online ? 1 : 0;
        PutName(packet, 9, u"Fern");
        PutLittleU64(packet.data() + 75, 55);
        PutLittleU64(packet.data() + 83, 1234);  // read only when online
        packet[91] = c.best ? 1 : 0;
        packet[92] = 1;
        rig.client.Feed(packet);
        const auto invites = rig.Calls("FriendInvite");
        ASSERT_EQ(invites.size(), 1u) << int(c.code);
        EXPECT_EQ(invites[0].Member("title").GetWString(), c.title) << int(c.code);
        EXPECT_EQ(invites[0].Member("description").GetWString(), c.description) << int(c.code);
        EXPECT_FALSE(invites[0].Member("confirmationRequired").GetBool());
        EXPECT_EQ(invites[0].Member("bestFriend").GetBool(), c.best);
        EXPECT_EQ(invites[0].argument.HasMember("rejection"), c.rejection);
        EXPECT_EQ(rig.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << int(c.code);
    }
}

TEST(SocialAnswers, RemovedFriendsNoticesAndTheIgnoreList) {
    SocialRig rig;
    auto removed = Packet(29, 74);
    PutName(removed, 8, u"Oak");
    rig.client.Feed(removed);
    removed[7] = 2;
    rig.client.Feed(removed);
    const auto invites = rig.Calls("FriendInvite");
    ASSERT_EQ(invites.size(), 2u);
    EXPECT_EQ(invites[0].Member("title").GetWString(), u"UI_FRIENDS_FAIL");
    EXPECT_TRUE(invites[0].Member("rejection").GetBool());
    EXPECT_EQ(invites[0].Member("description").GetWString(), u"MSG_FRIEND_EXFRIEND_YOU_REMOVED");
    EXPECT_EQ(invites[1].Member("description").GetWString(), u"MSG_FRIEND_COULD_NOT_REMOVE_NAME");

    auto notice = Packet(31, 84);
    PutName(notice, 8, u"Oak");
    PutLittleU64(notice.data() + 74, 9);
    notice[7] = 2;  // changed: no line
    rig.client.Feed(notice);
    notice[7] = 0;  // logged out: zone 0
    rig.client.Feed(notice);
    notice[7] = 1;
    notice[82] = 1;
    rig.client.Feed(notice);

    auto ignoreAdded = Packet(32, 82);
    PutName(ignoreAdded, 8, u"Pest");
    PutLittleU64(ignoreAdded.data() + 74, 66);
    rig.client.Feed(ignoreAdded);
    ignoreAdded[7] = 1;
    rig.client.Feed(ignoreAdded);
    auto ignoreRemoved = Packet(33, 74);
    ignoreRemoved[7] = 9;  // not looked at
    PutName(ignoreRemoved, 8, u"Pest");
    rig.client.Feed(ignoreRemoved);

    EXPECT_EQ(rig.messages, (std::vector<std::string>{"RemoveFriend Oak", "296 Oak 1 9 0", "296 Oak 0 0 0",
                                                      "296 Oak 1 9 0", "286 Pest 66", "RemoveIgnore Pest"}));
    EXPECT_EQ(rig.ChatLines(0),
              (std::vector<std::u16string>{
                  u"MSG_FRIEND_FRIEND_NAME_LOGGED_OUT", u"MSG_FRIEND_BESTFRIEND_NAME_LOGGED_IN",
                  u"MSG_IGNORE_IGNORE_NAME_ADDED", u"MSG_IGNORE_NAME_IS_ALREADY_IGNORE",
                  u"MSG_IGNORE_EXIGNORE_NAME_REMOVED"}));
}

TEST(SocialAnswers, TeamAndGuildAnswers) {
    SocialRig rig;
    rig.ignored.push_back(u"Troll");
    auto teamInvite = Packet(35, 81);
    PutName(teamInvite, 7, u"Leader");
    PutLittleU64(teamInvite.data() + 73, 12);
    rig.client.Feed(teamInvite);

    auto firstAnswer = Packet(36, 74);
    firstAnswer[7] = 1;
    PutName(firstAnswer, 8, u"Pal");
    rig.client.Feed(firstAnswer);
    const auto tips = rig.Calls("ToggleTooltip");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].Member("iTime").GetNumber(), 3000);
    EXPECT_EQ(tips[0].Member("strDialogText").GetWString(), u"MSG_TEAM_COULD_NOT_INVITE_NAME");

    auto created = Packet(37, 16 + 14);
    PutName(created, 16, u"Bricks");
    rig.client.Feed(created);
    created[7] = 2;
    rig.client.Feed(created);

    // Invitations: one from an ignored player shows no line but reaches the guild component.
    auto invite = Packet(39, 73 + 12);
    PutName(invite, 7, u"Troll");
    PutName(invite, 73, u"Clan");  // runs to the end of the packet
    rig.client.Feed(invite);
    PutName(invite, 7, u"Friend");
    rig.client.Feed(invite);

    auto removedSelf = Packet(44, 90);
    removedSelf[7] = 1;
    PutName(removedSelf, 8, u"Me");
    PutLittleU64(removedSelf.data() + 74, kSocialLocal);
    PutLittleU64(removedSelf.data() + 82, 3);
    rig.client.Feed(removedSelf);
    auto removedOther = removedSelf;
    PutName(removedOther, 8, u"Other");
    PutLittleU64(removedOther.data() + 74, 8);
    rig.client.Feed(removedOther);
    removedOther[7] = 2;  // no line, still the message
    rig.client.Feed(removedOther);

    auto login = Packet(45, 91);
    PutName(login, 7, u"Mate");
    PutLittleU64(login.data() + 73, 8);
    login[81] = 1;
    PutLittleU64(login.data() + 82, 1100);
    rig.client.Feed(login);
    login[90] = 1;  // quiet
    rig.client.Feed(login);

    EXPECT_EQ(rig.messages,
              (std::vector<std::string>{"TeamInvite Leader 12", "RequestGuildData", "GuildInvite Troll Clan",
                                        "GuildInvite Friend Clan", "GuildRemovePlayer 100 3",
                                        "GuildRemovePlayer 8 3", "GuildRemovePlayer 8 3",
                                        "GuildSetOnlineStatus 8 1100 1", "GuildSetOnlineStatus 8 1100 1"}));
    EXPECT_EQ(rig.ChatLines(0),
              (std::vector<std::u16string>{u"MSG_TEAM_COULD_NOT_INVITE_NAME", u"MSG_GUILD_GUILD_NAME_CREATED",
                                           u"MSG_GUILD_GUILD_NAME_ALREADY_IN_USE",
                                           u"MSG_GUILD_NAME_WANTS_YOU_TO_BE_IN_NAME_GUILD!"}));
    EXPECT_EQ(rig.ChatLines(10),
              (std::vector<std::u16string>{u"MSG_GUILD_YOU_WERE_KICKED_FROM_THE_GUILD",
                                           u"MSG_GUILD_NAME_HAS_BEEN_KICKED_FROM_THE_GUILD",
                                           u"MSG_GUILD_GUILDMATE_NAME_LOGGED_IN"}));
}

TEST(SocialAnswers, GuildDataIsPassedOnOnlyWithMembersThatFit) {
    SocialRig rig;
    auto data = Packet(47, 130 + 2 * 84);
    PutName(data, 8, u"Clan");
    PutName(data, 70, u"second");
    PutName(data, 92, u"first");
    PutLittleU32(data.data() + 114, 77);
    PutLittleU16(data.data() + 128, 2);
    data[130] = 0xAB;
    rig.client.Feed(data);
    PutLittleU16(data.data() + 128, 3);  // a record past the packet: dropped
    rig.client.Feed(data);
    PutLittleU16(data.data() + 128, 0);
    rig.client.Feed(data);
    PutLittleU16(data.data() + 128, 1);
    data[7] = 1;  // another kind
    rig.client.Feed(data);
    EXPECT_EQ(rig.messages, std::vector<std::string>{"594 Clan first second 77 2 171"});
}

TEST(SocialAnswers, FriendRequestsAndRenames) {
    SocialRig rig;
    auto request = Packet(27, 74);
    PutName(request, 7, std::u16string(33, u'x'));  // no terminator: cut after 33 units
    request[73] = 4;
    rig.client.Feed(request);

    auto rename = Packet(54, 150);
    PutName(rename, 7, u"Old");
    PutName(rename, 73, u"New");
    rig.client.Feed(rename);  // no flag: nothing
    rename[148] = 1;
    rename[149] = 1;
    rig.client.Feed(rename);
    rename[147] = 1;
    rig.local = 0;  // no character: nothing
    rig.client.Feed(rename);
    rig.client.Feed(Packet(54, 149));  // short: dropped

    EXPECT_EQ(rig.messages,
              (std::vector<std::string>{"279 " + std::string(33, 'x') + " 1",
                                        "TeamUpdatePlayerNameMsg Old>New", "GuildUpdatePlayerName Old>New"}));
}

TEST(SocialAnswers, PhrasesTakeTheNameAndTheGuildValues) {
    LocaleData english;
    english.name = u"en_US";
    english.phrases[u"MSG_FRIEND_FRIEND_NAME_ADDED"] = u"%s is now your friend (100%%)";
    english.phrases[u"MSG_GUILD_NAME_WANTS_YOU_TO_BE_IN_NAME_GUILD!"] =
        u"%(InviterName) asks you into %(GuildName)";
    Localizer::Get()->SetLocales({english}, 0);
    {
        SocialRig rig;
        auto added = Packet(28, 93);
        PutName(added, 9, u"Fern %s");  // a name is never a format
        rig.client.Feed(added);
        auto invite = Packet(39, 73 + 10);
        PutName(invite, 7, u"Oak");
        PutName(invite, 73, u"Clan");
        rig.client.Feed(invite);
        ASSERT_EQ(rig.Calls("FriendInvite").size(), 1u);
        EXPECT_EQ(rig.Calls("FriendInvite")[0].Member("description").GetWString(),
                  u"Fern %s is now your friend (100%)");
        EXPECT_EQ(rig.ChatLines(0), std::vector<std::u16string>{u"Oak asks you into Clan"});
    }
    Localizer::Get()->SetLocales({}, -1);
}

}  // namespace
}  // namespace zatnet
