#pragma once
// Records that the buff, proximity-monitor, skill and inventory components
// keep in ordered maps, and the key orders and sorts of the skill, mission
// and script components. Field meanings beyond their order belong to the
// owning components.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/support/inventory_view_list.h"

// BuffComponent, keyed by the unsigned 32-bit buff number.
struct BuffRecord {
    std::string m_text1;
    std::string m_text2;
    float m_number = 0.0f;
    std::uint32_t m_words[3] = {0, 0, 0};
    bool m_flags[11] = {};
    std::uint32_t m_moreWords[2] = {0, 0};
    std::map<std::uint32_t, std::uint32_t> m_values;
};

// ProximityMonitorComponent, keyed by an unsigned 32-bit number.
struct ProximityEntry {
    float m_numbers[3] = {0.0f, 0.0f, 0.0f};
    std::uint32_t m_word1 = 0;
    std::set<std::uint64_t> m_objects1;
    std::uint32_t m_word2 = 0;
    std::set<std::uint64_t> m_objects2;
    std::int32_t m_last = -1;
};

// SkillComponent, keyed by a number of the skill's cast data: the three
// words of the cast and the behaviours started under it by handle.
struct OutstandingSkill {
    std::uint32_t m_castWords[3] = {0, 0, 0};
    std::map<std::uint32_t, std::uint32_t> m_behaviors;  // handle -> behaviour

    // False (nothing changed) when the handle is already present; the
    // component then warns with the handle and its object id.
    bool AddBehavior(std::uint32_t handle, std::uint32_t behavior) {
        return m_behaviors.emplace(handle, behavior).second;
    }
};

// The inventory component's filter, keyed by a signed 32-bit filter id.
struct InventoryFilterEntry {
    std::uint32_t m_kind = 0;
    std::string m_name;
    std::uint32_t m_words[2] = {0, 0};
    InventoryViewList m_items;
    bool m_flag = true;
};

// The key of the skill component's map: all false flags before all true
// ones, then the signed number.
struct SkillKey {
    bool m_flag = false;
    std::int32_t m_number = 0;

    bool operator<(const SkillKey& other) const {
        if (m_flag != other.m_flag) return !m_flag;
        return m_number < other.m_number;
    }
};
using SkillKeyMap = std::map<SkillKey, float>;

// The task-header mission list: (sort value, mission id), sorted by the
// signed sort value (equal values in no defined order).
struct TaskHeaderMission {
    std::int32_t m_sortValue = 0;
    std::int32_t m_missionId = 0;
};
void SortTaskHeaderMissions(std::vector<TaskHeaderMission>& missions);

// The game-message names of one registration text (split at ":", empty
// parts dropped), sorted byte-wise and each kept once.
std::vector<std::string> SortedUniqueMessageNames(std::string_view text);
