#include "objects/support/guild_roster.h"

#include <algorithm>
#include <utility>

#include "client/core/util/text_helpers.h"

bool GuildRosterNameLess(const GuildRosterEntry& a, const GuildRosterEntry& b) {
    return ToLowerAscii(a.m_playerName) < ToLowerAscii(b.m_playerName);
}

void GuildRoster::AddPlayer(ZatOBJID playerId, const GuildRosterEntry& entry) {
    m_members[playerId] = entry;
    RebuildList();
}

void GuildRoster::SetOnlineStatus(ZatOBJID playerId, bool online, const ZatZoneID& zone) {
    GuildRosterEntry& entry = m_members[playerId];
    entry.m_online = online;
    entry.m_zoneId = zone;
    RebuildList();
}

void GuildRoster::RebuildList() {
    m_list.clear();
    for (const auto& member : m_members) m_list.push_back(member.second);
    std::size_t online = 0;
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (!m_list[i].m_online) continue;
        if (i != online) std::swap(m_list[i], m_list[online]);
        ++online;
    }
    const auto offline = m_list.begin() + static_cast<std::ptrdiff_t>(online);
    std::sort(m_list.begin(), offline, GuildRosterNameLess);
    std::sort(offline, m_list.end(), GuildRosterNameLess);
}
