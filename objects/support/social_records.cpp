#include "objects/support/social_records.h"

#include <algorithm>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

void SetTeamLeader(std::vector<TeamMemberEntry>& members, ZatOBJID leaderId) {
    for (TeamMemberEntry& member : members) member.m_leader = member.m_memberId == leaderId;
}

void SetTeamMemberZone(TeamMemberEntry& member, const ZatZoneID& memberZone, const ZatZoneID& localZone) {
    member.m_zoneId = memberZone;
    member.m_inAnotherZone = !(memberZone == localZone);
}

LoadedModuleKeyed MakeLoadedModuleEntry(const std::uint32_t (&words)[8], std::string fileBytes) {
    LoadedModuleKeyed keyed;
    keyed.first = words[0];
    std::copy(words + 1, words + 8, keyed.second.m_words);
    keyed.second.m_fileBytes = std::move(fileBytes);
    return keyed;
}

std::size_t EraseExhibitEntries(std::vector<ExhibitEntry>& entries, ZatOBJID objectId) {
    const std::size_t before = entries.size();
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [objectId](const ExhibitEntry& entry) { return entry.m_objectId == objectId; }),
        entries.end());
    return before - entries.size();
}

void ClearPetTamingEntries(std::vector<PetTamingEntry>& entries) {
    for (const PetTamingEntry& entry : entries) {
        const ZatOBJID id = entry.m_detail.m_objectId;
        if (id == 0) continue;
        GameObjMessage5012* remove = NewGameObjMessage5012(id);
        if (remove != nullptr)
            ZatInterfaceManager::Get()->PostMessage(ZAT_MAIN_INTERFACE_GAMEOBJ, 1.0f, remove);
    }
    entries.clear();
}
