#pragma once
// The entries of the friends and ignore lists as nameless game messages 283
// and 289 bring them back to the social UI. No conversion of those messages
// reads or writes them.
#include <cstdint>
#include <string>
#include <vector>

// One player on the ignore list: the player's object id, then the name.
struct IgnoreListEntry {
    std::uint64_t playerId = 0;
    std::u16string name;
};

using IgnoreListEntries = std::vector<IgnoreListEntry>;

// One friend: the name, the zone the friend is in, the friend's object id,
// whether the friend is online and whether a best friend.
struct FriendListEntry {
    std::u16string name;
    std::int64_t zone = 0;
    std::uint64_t playerId = 0;
    bool online = false;
    bool bestFriend = false;
};

using FriendListEntries = std::vector<FriendListEntry>;
