#include "objects/support/social_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_5000.h"

TEST(SocialRecords, AssigningTheSameObjectLeavesTheCount) {
    NiRefPtr<NiRefObject> object = new NiRefObject;
    EffectInstanceEntry entry;
    entry.m_effectObject = object;
    entry.m_effectName = "fire";
    ASSERT_EQ(object->GetRefCount(), 2u);
    const EffectInstanceEntry& self = entry;
    entry = self;
    EXPECT_EQ(object->GetRefCount(), 2u);
    EffectInstanceEntry other = entry;
    EXPECT_EQ(object->GetRefCount(), 3u);
    other = entry;  // holds the same object already
    EXPECT_EQ(object->GetRefCount(), 3u);
    entry.m_effectName[0] = 'F';
    EXPECT_EQ(other.m_effectName, "fire");

    NiRefPtr<NiRefObject> second = new NiRefObject;
    ModulePlacement placement;
    placement.m_object = second;
    ModulePlacement copy = placement;
    EXPECT_EQ(second->GetRefCount(), 3u);
    copy.m_object = object;  // releases the old, takes the new
    EXPECT_EQ(second->GetRefCount(), 2u);
    EXPECT_EQ(object->GetRefCount(), 4u);
}

TEST(SocialRecords, CopyOfAnEmptyReferenceStaysEmpty) {
    const NpcIconEntry empty;
    const NpcIconEntry copy = empty;
    EXPECT_EQ(copy.m_iconObject.Get(), nullptr);
    EXPECT_EQ(copy.m_icon.m_compositeScale, 1.0f);
    EXPECT_EQ(copy.m_icon.m_multiMissionTemplate, -1);
    EXPECT_EQ(copy.m_icon.m_multiMissionVendorTemplate, -1);
}

TEST(SocialRecords, TeamMemberZoneAndLeader) {
    std::vector<TeamMemberEntry> team(3);
    for (int i = 0; i < 3; ++i) team[i].m_memberId = 10 + i;
    const ZatZoneID local(1100, 0, 5);
    SetTeamMemberZone(team[0], local, local);
    EXPECT_FALSE(team[0].m_inAnotherZone);
    SetTeamMemberZone(team[0], ZatZoneID(1100, 0, 6), local);
    EXPECT_TRUE(team[0].m_inAnotherZone);
    SetTeamMemberZone(team[0], ZatZoneID(1100, 1, 5), local);
    EXPECT_TRUE(team[0].m_inAnotherZone);

    SetTeamLeader(team, 11);
    EXPECT_TRUE(team[1].m_leader);
    SetTeamLeader(team, 12);
    EXPECT_FALSE(team[1].m_leader);
    EXPECT_TRUE(team[2].m_leader);
}

TEST(SocialRecords, ExhibitErasesEveryEntryOfTheId) {
    std::vector<ExhibitEntry> entries(4);
    entries[0].m_objectId = 5;
    entries[1].m_objectId = 6;
    entries[2].m_objectId = 5;
    EXPECT_EQ(EraseExhibitEntries(entries, 5), 2u);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_objectId, 6u);
}

TEST(SocialRecords, LoadedModuleEntryFromTheEightWords) {
    const std::uint32_t words[8] = {90, 1, 2, 3, 4, 5, 6, 7};
    const LoadedModuleKeyed keyed = MakeLoadedModuleEntry(words, std::string("\0ab", 3));
    EXPECT_EQ(keyed.first, 90u);
    EXPECT_EQ(keyed.second.m_words[0], 1u);
    EXPECT_EQ(keyed.second.m_words[6], 7u);
    EXPECT_EQ(keyed.second.m_fileBytes.size(), 3u);
}

TEST(SocialRecords, ClearingPetTamingEntriesRemovesTheirObjects) {
    ScopedAnsweringInterface gameObjects(ZAT_MAIN_INTERFACE_GAMEOBJ, [](InterfaceMessage*) { return false; });
    std::vector<PetTamingEntry> entries(3);
    entries[0].m_detail.m_objectId = 71;
    entries[2].m_detail.m_objectId = 73;
    ClearPetTamingEntries(entries);
    EXPECT_TRUE(entries.empty());
    std::vector<ZatOBJID> removed;
    while (InterfaceMessage* message = gameObjects.PopMessage()) {
        EXPECT_EQ(message->m_id, GameObjMessage5012::kId);
        removed.push_back(static_cast<GameObjMessage5012*>(message)->m_objectId);
        delete message;
    }
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<ZatOBJID>{71, 73}));
}
