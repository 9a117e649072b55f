#pragma once
// The guild roster of the guild component: the members by object id, and
// the list shown to the player, rebuilt after every change: online members
// first, each group in name order regardless of A-Z case.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/types/zone_id.h"
#include "objects/object_id.h"

struct GuildRosterEntry {
    std::u16string m_playerName;  // "wsPlayerName"
    ZatZoneID m_zoneId;           // "zoneID"
    std::uint8_t m_rank = 0;      // "ucRank"
    bool m_online = false;        // "bOnline"
};

// The name order of the roster list: both names with A-Z lowered, compared
// as UTF-16 code units (a prefix first).
bool GuildRosterNameLess(const GuildRosterEntry& a, const GuildRosterEntry& b);

class GuildRoster {
public:
    // GuildAddPlayer: the whole entry of the member.
    void AddPlayer(ZatOBJID playerId, const GuildRosterEntry& entry);
    // GuildSetOnlineStatus: the online flag and zone of the member, who is
    // added with an empty name and rank 0 when not yet known.
    void SetOnlineStatus(ZatOBJID playerId, bool online, const ZatZoneID& zone);

    // Copies the map into the list in display order.
    void RebuildList();

    const std::map<ZatOBJID, GuildRosterEntry>& Members() const { return m_members; }
    const std::vector<GuildRosterEntry>& List() const { return m_list; }

private:
    std::map<ZatOBJID, GuildRosterEntry> m_members;
    std::vector<GuildRosterEntry> m_list;
};
