#pragma once
// The game messages that friend, ignore, team and guild answers become for
// the local character. They live above this layer, which installs these
// hooks; without them the answers still reach the player as texts and the
// character's lists are not told. Zone ids travel as the 8 packet bytes read
// little-endian (map, instance, clone).
#include <cstdint>
#include <string>

namespace zatnet {

struct GuildDataNotice {
    std::u16string guildName;
    std::u16string text92;  // the 11-unit text at 92
    std::u16string text70;  // the 11-unit text at 70
    std::uint32_t value = 0;
    const std::uint8_t* members = nullptr;  // into the packet, valid during the delivery
    std::uint16_t memberCount = 0;
};

// Each message goes to `character`, the local character, at once.
struct SocialObjectHooks {
    // 280: a friend was added.
    void (*friendAdded)(std::uint64_t character, const std::u16string& name, std::uint64_t friendId,
                        std::uint64_t zone, bool online, bool bestFriend, std::uint8_t flag) = nullptr;
    // RemoveFriendResponseMsg.
    void (*friendRemoved)(std::uint64_t character, const std::u16string& name) = nullptr;
    // 296: a friend logged in, out or changed.
    void (*friendNotice)(std::uint64_t character, const std::u16string& name, bool online, std::uint64_t zone,
                         std::uint8_t flag) = nullptr;
    // 286: a player was added to the ignore list.
    void (*ignoreAdded)(std::uint64_t character, const std::u16string& name,
                        std::uint64_t playerId) = nullptr;
    // RemoveIgnoreResponseMsg.
    void (*ignoreRemoved)(std::uint64_t character, const std::u16string& name) = nullptr;
    // TeamInviteMsg.
    void (*teamInvite)(std::uint64_t character, const std::u16string& inviter,
                       std::uint64_t inviterId) = nullptr;
    // RequestGuildData.
    void (*requestGuildData)(std::uint64_t character) = nullptr;
    // GuildInvite.
    void (*guildInvite)(std::uint64_t character, const std::u16string& inviter,
                        const std::u16string& guildName) = nullptr;
    // GuildAddPlayer.
    void (*guildAddPlayer)(std::uint64_t character, const std::u16string& name, std::uint64_t playerId,
                           std::uint8_t rank, bool online, std::uint64_t zone) = nullptr;
    // GuildRemovePlayer.
    void (*guildRemovePlayer)(std::uint64_t character, std::uint64_t playerId,
                              std::uint64_t leaderId) = nullptr;
    // GuildSetOnlineStatus.
    void (*guildOnlineStatus)(std::uint64_t character, std::uint64_t playerId, std::uint64_t zone,
                              bool online) = nullptr;
    // 594: the guild's data with its member records.
    void (*guildData)(std::uint64_t character, const GuildDataNotice& data) = nullptr;
    // 279: an invitation to be friends (or best friends).
    void (*friendInvite)(std::uint64_t character, const std::u16string& inviter, bool bestFriend) = nullptr;
    // 297 (a friend), TeamUpdatePlayerNameMsg (a team member) and
    // GuildUpdatePlayerName (a guild member): a character's new name.
    enum class Circle { kFriends, kTeam, kGuild };
    void (*nameChanged)(std::uint64_t character, Circle circle, const std::u16string& oldName,
                        const std::u16string& newName) = nullptr;
};

void SetSocialObjectHooks(const SocialObjectHooks& hooks);
const SocialObjectHooks& GetSocialObjectHooks();

}  // namespace zatnet
