// The chat server's answers about friends, the ignore list, teams and
// guilds: each reaches the player as a text and the local character as a
// game message. Handlers take packets that have passed their minimum length.
#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/ui/ui_value_setters.h"
#include "net/client/chat_object_hooks.h"
#include "net/client/chat_packets.h"
#include "net/client/chat_ui.h"
#include "net/client/network_notices.h"
#include "net/client/social_object_hooks.h"
#include "net/client/world_packets.h"
#include "net/client/zat_network_client.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

SocialObjectHooks g_socialObjectHooks;

// Phrases filled with a name: buffers of 512 and 513 units, terminator included.
constexpr std::size_t kSocialLineChars = 511;
constexpr std::size_t kFriendInviteChars = 512;
constexpr int kGuildChannel = 10;
// Bytes of one member record of the guild data.
constexpr std::size_t kGuildMemberBytes = 84;

std::u16string Phrase(const char16_t* key) { return LocalizedText(key); }

std::u16string PhraseWithName(const char16_t* key, const std::u16string& name, std::size_t chars) {
    return FillPhrase(LocalizedText(key), {name}, chars);
}

void SocialLine(int channel, const std::u16string& text) {
    ChatUILine line;
    line.channel = channel;
    line.text = text;
    SendChatToUI(line);
}

// A zero-terminated text that the packet gives no width for: it ends at its
// terminator or at the end of the packet.
std::u16string OpenEndedName(const std::uint8_t* packet, std::uint32_t length, std::uint32_t offset) {
    if (offset >= length) return {};
    return ReadFixedWide(packet + offset, (length - offset) / 2);
}

struct FriendInvite {
    bool bestFriend = false;
    bool rejection = false;
    std::u16string title;
    std::u16string description;
};

void ShowFriendInvite(const FriendInvite& invite) {
    UISendMessageRequest request("FriendInvite");
    UIValue& args = request.m_argument;
    SetUIMemberBool(args, "confirmationRequired", false);
    SetUIMemberBool(args, "bestFriend", invite.bestFriend);
    if (invite.rejection) SetUIMemberBool(args, "rejection", true);
    SetUIMemberWString(args, "title", invite.title.c_str());
    SetUIMemberWString(args, "description", invite.description.c_str());
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

struct AddFriendPhrase {
    std::uint8_t code;
    const char16_t* bestFriendKey;  // null: the same key for both
    const char16_t* key;
    const char16_t* title;  // null: the friends title stays
    bool rejection;
};

constexpr AddFriendPhrase kAddFriendPhrases[] = {
    {0, u"MSG_FRIEND_BESTFRIEND_NAME_ADDED", u"MSG_FRIEND_FRIEND_NAME_ADDED", nullptr, false},
    {1, u"MSG_FRIEND_NAME_IS_ALREADY_BESTFRIEND", u"MSG_FRIEND_NAME_IS_ALREADY_FRIEND", nullptr, false},
    {2, nullptr, u"MSG_GENERIC_NAME_IS_NOT_VALID_PLAYER", u"UI_FRIENDS_FAIL", false},
    {4, nullptr, u"MSG_FRIEND_YOUR_LIST_FULL", u"UI_FRIENDS_FAIL", false},
    {5, nullptr, u"MSG_FRIEND_THEIR_LIST_FULL", u"UI_FRIENDS_FAIL", false},
    {6, u"MSG_FRIEND_DECLINED_BESTFRIEND_INVITE", u"MSG_FRIEND_DECLINED_INVITE", nullptr, true},
    {7, nullptr, u"MSG_FRIEND_NAME_IS_BUSY", u"UI_FRIENDS_FAIL", false},
    {8, nullptr, u"MSG_FRIEND_NOT_ONLINE_FAILURE", u"UI_FRIENDS_FAIL", false},
    {9, nullptr, u"MSG_FRIEND_WAITING_APPROVAL", u"UI_FRIENDS_PENDING", false},
    {10, nullptr, u"MSG_FRIEND_COULD_NOT_ADD_ROZEVOR", u"UI_FRIENDS_FAIL", false},
    {11, nullptr, u"MSG_FRIEND_NAME_HAS_CANCELLED", u"UI_FRIENDS_FAIL", false},
};
constexpr AddFriendPhrase kAddFriendOther = {3, u"MSG_FRIEND_COULD_NOT_ADD_BESTFRIEND_NAME",
                                             u"MSG_FRIEND_COULD_NOT_ADD_NAME", u"UI_FRIENDS_FAIL", false};

const AddFriendPhrase& AddFriendPhraseOf(std::uint8_t code) {
    for (const AddFriendPhrase& phrase : kAddFriendPhrases) {
        if (phrase.code == code) return phrase;
    }
    return kAddFriendOther;
}

struct ResultLine {
    std::uint8_t code;
    const char16_t* key;
};

template <std::size_t N>
const char16_t* LineOf(const ResultLine (&table)[N], std::uint8_t code, const char16_t* otherwise) {
    for (const ResultLine& line : table) {
        if (line.code == code) return line.key;
    }
    return otherwise;
}

constexpr ResultLine kGuildInviteSent[] = {
    {0, u"MSG_GUILD_GUILD_INVITE_SENT_TO_NAME"},
    {1, u"MSG_GENERIC_NAME_IS_NOT_ONLINE"},
    {2, u"MSG_GUILD_NAME_IS_ALREADY_IN_A_GUILD"},
    {3, u"MSG_GUILD_NAME_ALREADY_HAS_A_GUILD_INVITE_PENDING"},
};
constexpr ResultLine kGuildInviteAnswered[] = {
    {0, u"MSG_GUILD_NAME_HAS_JOINED_THE_GUILD"},
    {1, u"MSG_GUILD_NAME_DECLINED_YOUR_INVITATION"},
    {2, u"MSG_GENERIC_NAME_IS_NOT_ONLINE"},
};
constexpr ResultLine kAddIgnoreLines[] = {
    {0, u"MSG_IGNORE_IGNORE_NAME_ADDED"},
    {1, u"MSG_IGNORE_NAME_IS_ALREADY_IGNORE"},
    {2, u"MSG_GENERIC_NAME_IS_NOT_VALID_PLAYER"},
};

}  // namespace

void SetSocialObjectHooks(const SocialObjectHooks& hooks) { g_socialObjectHooks = hooks; }
const SocialObjectHooks& GetSocialObjectHooks() { return g_socialObjectHooks; }

// ---- Friends and ignore list ----

void ZatNetworkClient::OnAddFriendResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint8_t code = packet[7];
    const bool online = packet[8] != 0;
    const std::u16string name = ReadNameField(packet + 9);
    const bool bestFriend = packet[91] != 0;
    FriendInvite invite;
    invite.bestFriend = bestFriend;
    invite.title = Phrase(bestFriend ? u"UI_FRIENDS_BEST_FRIENDS_TITLE" : u"UI_FRIENDS_FRIENDS_TITLE");
    const AddFriendPhrase& phrase = AddFriendPhraseOf(code);
    const char16_t* key = bestFriend && phrase.bestFriendKey != nullptr ? phrase.bestFriendKey : phrase.key;
    invite.description = PhraseWithName(key, name, kFriendInviteChars);
    if (phrase.title != nullptr) invite.title = Phrase(phrase.title);
    invite.rejection = phrase.rejection;
    if (code == 0 && g_socialObjectHooks.friendAdded != nullptr) {
        g_socialObjectHooks.friendAdded(LocalCharacterObjectId(), name, ChatU64(packet + 75),
                                        online ? ChatU64(packet + 83) : 0, online, bestFriend, packet[92]);
    }
    ShowFriendInvite(invite);
}

void ZatNetworkClient::OnRemoveFriendResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint8_t code = packet[7];
    const std::u16string name = ReadNameField(packet + 8);
    FriendInvite invite;
    invite.rejection = true;
    invite.title = Phrase(u"UI_FRIENDS_FAIL");
    const char16_t* key = u"MSG_FRIEND_COULD_NOT_REMOVE_NAME";
    if (code == 0 || code == 1 || code == 3 || code == 4) {
        if (g_socialObjectHooks.friendRemoved != nullptr)
            g_socialObjectHooks.friendRemoved(LocalCharacterObjectId(), name);
        key = code == 3   ? u"MSG_FRIEND_EXFRIEND_THEY_REMOVED"
              : code == 4 ? u"MSG_FRIEND_EXFRIEND_CSR_REMOVED"
                          : u"MSG_FRIEND_EXFRIEND_YOU_REMOVED";
    }
    invite.description = PhraseWithName(key, name, kSocialLineChars);
    ShowFriendInvite(invite);
}

void ZatNetworkClient::OnUpdateFriendNotify(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint8_t type = packet[7];
    const std::u16string name = ReadNameField(packet + 8);
    const bool bestFriend = packet[82] != 0;
    if (g_socialObjectHooks.friendNotice != nullptr) {
        g_socialObjectHooks.friendNotice(LocalCharacterObjectId(), name, type != 0,
                                         type != 0 ? ChatU64(packet + 74) : 0, packet[83]);
    }
    if (type == 2) return;
    const char16_t* key =
        type == 1
            ? (bestFriend ? u"MSG_FRIEND_BESTFRIEND_NAME_LOGGED_IN" : u"MSG_FRIEND_FRIEND_NAME_LOGGED_IN")
            : (bestFriend ? u"MSG_FRIEND_BESTFRIEND_NAME_LOGGED_OUT" : u"MSG_FRIEND_FRIEND_NAME_LOGGED_OUT");
    ShowSystemChatLine(PhraseWithName(key, name, kSocialLineChars));
}

void ZatNetworkClient::OnAddIgnoreResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint8_t code = packet[7];
    const std::u16string name = ReadNameField(packet + 8);
    if (code == 0 && g_socialObjectHooks.ignoreAdded != nullptr)
        g_socialObjectHooks.ignoreAdded(LocalCharacterObjectId(), name, ChatU64(packet + 74));
    ShowSystemChatLine(PhraseWithName(LineOf(kAddIgnoreLines, code, u"MSG_FRIEND_COULD_NOT_ADD_NAME"), name,
                                      kSocialLineChars));
}

void ZatNetworkClient::OnRemoveIgnoreResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::u16string name = ReadNameField(packet + 8);
    if (g_socialObjectHooks.ignoreRemoved != nullptr)
        g_socialObjectHooks.ignoreRemoved(LocalCharacterObjectId(), name);
    ShowSystemChatLine(PhraseWithName(u"MSG_IGNORE_EXIGNORE_NAME_REMOVED", name, kSocialLineChars));
}

// ---- Teams ----

void ZatNetworkClient::OnTeamInvite(const std::uint8_t* packet, std::uint32_t, NetID) {
    if (g_socialObjectHooks.teamInvite != nullptr)
        g_socialObjectHooks.teamInvite(LocalCharacterObjectId(), ReadNameField(packet + 7),
                                       ChatU64(packet + 73));
}

void ZatNetworkClient::OnTeamInviteInitialResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const char16_t* key =
        packet[7] == 0 ? u"MSG_GUILD_INVITATION_SENT_TO_NAME" : u"MSG_TEAM_COULD_NOT_INVITE_NAME";
    const std::u16string text = PhraseWithName(key, ReadNameField(packet + 8), kSocialLineChars);
    ShowSystemChatLine(text);
    SendTooltipToUI(3000, text);
}

// ---- Guilds ----

void ZatNetworkClient::OnGuildCreateResponse(const std::uint8_t* packet, std::uint32_t length, NetID) {
    switch (packet[7]) {
        case 0:
            ShowSystemChatLine(PhraseWithName(u"MSG_GUILD_GUILD_NAME_CREATED",
                                              OpenEndedName(packet, length, 16), kSocialLineChars));
            if (g_socialObjectHooks.requestGuildData != nullptr)
                g_socialObjectHooks.requestGuildData(LocalCharacterObjectId());
            break;
        case 1:
            ShowSystemChatLine(Phrase(u"MSG_GUILD_GUILD_NAME_CANT_BE_USED"));
            break;
        case 2:
            ShowSystemChatLine(Phrase(u"MSG_GUILD_GUILD_NAME_ALREADY_IN_USE"));
            break;
        default:
            ShowSystemChatLine(Phrase(u"MSG_GUILD_GUILD_COULD_NOT_BE_CREATED"));
            break;
    }
}

void ZatNetworkClient::OnGuildInvite(const std::uint8_t* packet, std::uint32_t length, NetID) {
    const std::u16string inviter = ReadNameField(packet + 7);
    const std::u16string guild = OpenEndedName(packet, length, 73);
    const std::uint64_t local = LocalCharacterObjectId();
    const ChatObjectHooks& chat = GetChatObjectHooks();
    if (chat.isIgnored == nullptr || !chat.isIgnored(local, inviter)) {
        NameValue values;
        values.SetWString(u"InviterName", inviter);
        values.SetWString(u"GuildName", guild);
        const char16_t* key = u"MSG_GUILD_NAME_WANTS_YOU_TO_BE_IN_NAME_GUILD!";
        const char16_t* text = Localizer::Get()->GetText(key, &values, nullptr);
        std::u16string line = text != nullptr ? std::u16string(text) : std::u16string(key);
        if (line.size() > kFriendInviteChars) line.resize(kFriendInviteChars);
        ShowSystemChatLine(line);
    }
    if (g_socialObjectHooks.guildInvite != nullptr) g_socialObjectHooks.guildInvite(local, inviter, guild);
}

void ZatNetworkClient::OnGuildInviteInitialResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const char16_t* key = LineOf(kGuildInviteSent, packet[7], u"MSG_GUILD_COULD_NOT_INVITE_NAME");
    ShowSystemChatLine(PhraseWithName(key, ReadNameField(packet + 8), kSocialLineChars));
}

void ZatNetworkClient::OnGuildInviteFinalResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const char16_t* key = LineOf(kGuildInviteAnswered, packet[7], u"CLIENTMSG_COULD_NOT_INVITE_NAME");
    ShowSystemChatLine(PhraseWithName(key, ReadNameField(packet + 8), kSocialLineChars));
}

void ZatNetworkClient::OnGuildInviteConfirm(const std::uint8_t* packet, std::uint32_t length, NetID) {
    if (packet[7] != 0) {
        ShowSystemChatLine(Phrase(u"MSG_GUILD_YOU_COULD_NOT_BE_ADDED_TO_THE_GUILD"));
        return;
    }
    ShowSystemChatLine(PhraseWithName(u"MSG_GUILD_YOU_JOINED_THE_GUILD_NAME",
                                      OpenEndedName(packet, length, 8), kSocialLineChars));
    if (g_socialObjectHooks.requestGuildData != nullptr)
        g_socialObjectHooks.requestGuildData(LocalCharacterObjectId());
}

void ZatNetworkClient::OnGuildAddPlayer(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::u16string name = ReadNameField(packet + 7);
    SocialLine(kGuildChannel, PhraseWithName(u"MSG_GUILD_NAME_HAS_JOINED_THE_GUILD", name, kSocialLineChars));
    if (g_socialObjectHooks.guildAddPlayer != nullptr) {
        g_socialObjectHooks.guildAddPlayer(LocalCharacterObjectId(), name, ChatU64(packet + 73), packet[81],
                                           packet[90] != 0, ChatU64(packet + 82));
    }
}

void ZatNetworkClient::OnGuildRemovePlayer(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint8_t reason = packet[7];
    const std::u16string name = ReadNameField(packet + 8);
    const std::uint64_t member = ChatU64(packet + 74);
    const std::uint64_t local = LocalCharacterObjectId();
    if (reason <= 1) {
        std::u16string text;
        if (member == local) {
            text = Phrase(reason == 0 ? u"MSG_GUILD_YOU_HAVE_LEFT_THE_GUILD"
                                      : u"MSG_GUILD_YOU_WERE_KICKED_FROM_THE_GUILD");
        } else {
            text = PhraseWithName(reason == 0 ? u"MSG_GUILD_NAME_HAS_LEFT_THE_GUILD"
                                              : u"MSG_GUILD_NAME_HAS_BEEN_KICKED_FROM_THE_GUILD",
                                  name, kSocialLineChars);
        }
        SocialLine(kGuildChannel, text);
    }
    if (g_socialObjectHooks.guildRemovePlayer != nullptr)
        g_socialObjectHooks.guildRemovePlayer(local, member, ChatU64(packet + 82));
}

void ZatNetworkClient::OnGuildLoginLogout(const std::uint8_t* packet, std::uint32_t, NetID) {
    const bool online = packet[81] != 0;
    if (packet[90] == 0) {
        SocialLine(kGuildChannel, PhraseWithName(online ? u"MSG_GUILD_GUILDMATE_NAME_LOGGED_IN"
                                                        : u"MSG_GUILD_GUILDMATE_NAME_LOGGED_OFF",
                                                 ReadNameField(packet + 7), kSocialLineChars));
    }
    if (g_socialObjectHooks.guildOnlineStatus != nullptr)
        g_socialObjectHooks.guildOnlineStatus(LocalCharacterObjectId(), ChatU64(packet + 73),
                                              ChatU64(packet + 82), online);
}

void ZatNetworkClient::OnGuildData(const std::uint8_t* packet, std::uint32_t length, NetID) {
    GuildDataNotice data;
    data.memberCount = ChatU16(packet + 128);
    if (packet[7] != 0 || data.memberCount == 0) return;
    if (static_cast<std::uint64_t>(data.memberCount) * kGuildMemberBytes > length - 130u) {
        net::NetLog(3, "Dropped guild data whose member records run past the packet (" +
                           std::to_string(length) + " bytes)");
        return;
    }
    data.guildName = ReadFixedWide(packet + 8, 31);
    data.text70 = ReadFixedWide(packet + 70, 11);
    data.text92 = ReadFixedWide(packet + 92, 11);
    data.value = ChatU32(packet + 114);
    data.members = packet + 130;
    if (g_socialObjectHooks.guildData != nullptr)
        g_socialObjectHooks.guildData(LocalCharacterObjectId(), data);
}

// ---- Friend invitations and renames ----

void ZatNetworkClient::OnFriendRequest(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint64_t local = LocalCharacterObjectId();
    if (g_socialObjectHooks.friendInvite != nullptr)
        g_socialObjectHooks.friendInvite(local, ReadFixedWide(packet + 7, kNameFieldUnits), packet[73] != 0);
}

void ZatNetworkClient::OnCharacterNameUpdate(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint64_t local = LocalCharacterObjectId();
    if (local == 0 || g_socialObjectHooks.nameChanged == nullptr) return;
    const std::u16string oldName = ReadFixedWide(packet + 7, kNameFieldUnits);
    const std::u16string newName = ReadFixedWide(packet + 73, kNameFieldUnits);
    using Circle = SocialObjectHooks::Circle;
    const std::pair<std::uint32_t, Circle> flags[] = {
        {147, Circle::kFriends}, {148, Circle::kTeam}, {149, Circle::kGuild}};
    for (const auto& [offset, circle] : flags) {
        if (packet[offset] != 0) g_socialObjectHooks.nameChanged(local, circle, oldName, newName);
    }
}

}  // namespace zatnet
