#pragma once
// Working records of the team, skinned-render, effects, render, module
// assembly, exhibit, modular-build and pet-taming components. Plain values:
// copied member by member, texts deep; a counted engine reference is copied
// by taking a reference of its own, and assigning the object it already
// holds changes no count. Field meanings beyond their order are the owning
// components'.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/core/records/axis_aligned_box.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "objects/object_id.h"

// One member of the local player's team (TeamComponent).
struct TeamMemberEntry {
    std::u16string m_name;
    ZatOBJID m_memberId = 0;
    ZatZoneID m_zoneId;
    bool m_leader = false;
    bool m_inAnotherZone = false;
};

// Clears the leader flag on every entry and sets it on the entries of the id.
void SetTeamLeader(std::vector<TeamMemberEntry>& members, ZatOBJID leaderId);
// Stores the member's zone; the member is in another zone when it differs
// from the local player's in map, instance or clone.
void SetTeamMemberZone(TeamMemberEntry& member, const ZatZoneID& memberZone, const ZatZoneID& localZone);

// A model waiting for a skinned figure whose scene graph is not ready.
struct PendingAttachment {
    std::u16string m_attachPoint;  // e.g. "hair"
    NiRefPtr<NiRefObject> m_model;
};

// One effect that the effects component started.
struct EffectInstanceEntry {
    ZatOBJID m_objectId = 0;  // issued for the effect (request 5020)
    float m_value = 0.0f;
    NiRefPtr<NiRefObject> m_effectObject;
    std::string m_effectName;
    bool m_flag = false;
};

// The NPC icon of a render component ("NpcIcons" composite values).
struct NpcIconRecord {
    float m_compositeScale = 1.0f;                   // "compositeScale"
    float m_compositeVertOffset = 0.0f;              // "compositeVertOffset"
    float m_compositeHorizOffset = 0.0f;             // "compositeHorizOffset"
    std::int32_t m_multiMissionTemplate = -1;        // "compositeKOTMultiMission"
    std::int32_t m_multiMissionVendorTemplate = -1;  // "compositeKOTMultiMissionVentor"
    std::uint32_t m_word = 0;
    std::string m_text;
    std::string m_connectionNode;  // "compositeConnectionNode"
    std::uint32_t m_words[2] = {0, 0};
    bool m_flag = false;
    std::u16string m_wideText;
};

struct NpcIconEntry {
    std::uint32_t m_word = 0;
    NiRefPtr<NiRefObject> m_iconObject;
    NpcIconRecord m_icon;
};

// A module file loaded for the module assembly component (message 1494).
struct LoadedModuleEntry {
    std::uint32_t m_words[7] = {};
    std::string m_fileBytes;
    AxisAlignedBox m_bounds;
};
using LoadedModuleKeyed = std::pair<std::uint32_t, LoadedModuleEntry>;
// The first of the load request's eight words is the key, the other seven go
// into the entry with the loaded bytes.
LoadedModuleKeyed MakeLoadedModuleEntry(const std::uint32_t (&words)[8], std::string fileBytes);

struct ModuleReference {
    std::uint32_t m_word = 0;
    NiRefPtr<NiRefObject> m_object;
};

struct ExhibitEntry {
    std::uint32_t m_words1[2] = {0, 0};
    ZatOBJID m_objectId = 0;
    std::u16string m_text1;
    std::u16string m_text2;
    std::uint32_t m_words2[4] = {};
    std::u16string m_text3;
    AxisAlignedBox m_bounds;
    std::uint32_t m_word = 0;
};
// Removes every entry of the object id; the number removed.
std::size_t EraseExhibitEntries(std::vector<ExhibitEntry>& entries, ZatOBJID objectId);

struct ModulePlacement {
    std::uint32_t m_words1[8] = {};
    std::uint32_t m_words2[8] = {};
    std::uint32_t m_word1 = 0;
    std::uint32_t m_words3[5] = {};
    std::uint32_t m_words4[2] = {};
    std::uint32_t m_words5[2] = {};
    NiRefPtr<NiRefObject> m_object;
    std::string m_text1;
    std::string m_text2;
    std::uint32_t m_word2 = 0;
};

struct PetTamingEntry {
    struct Detail {
        std::uint32_t m_words1[3] = {};
        std::uint32_t m_words2[4] = {};
        std::vector<std::uint32_t> m_values;
        std::uint32_t m_words3[2] = {};
        float m_number = 0.0f;
        std::uint32_t m_word = 0;
        ZatOBJID m_objectId = 0;
    };

    std::uint32_t m_words[2] = {0, 0};
    float m_numbers[2] = {0.0f, 0.0f};
    std::uint32_t m_word = 0;
    Detail m_detail;
};
// Asks the game-object interface to remove each entry's object (request
// 5012, posted) when its id is not 0, then empties the list.
void ClearPetTamingEntries(std::vector<PetTamingEntry>& entries);
