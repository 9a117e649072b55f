#pragma once
// One row of the client-database table "Animations" (looked up by the column
// "animationGroupID"), as the object-template code reads it. The comment of
// each member names its column.
#include <cstdint>
#include <string>

struct AnimationsRow {
    std::u16string m_animationName;  // "animation_name"
    float m_chanceToPlay = 0.0f;     // "chance_to_play"
    std::uint16_t m_minLoops = 0;    // "min_loops"
    std::uint16_t m_maxLoops = 0;    // "max_loops"
    float m_animationLength = 0.0f;  // "animation_length"
    bool m_hideEquip = false;        // "hideEquip"
    bool m_ignoreUpperBody = false;  // "ignoreUpperBody"
    bool m_restartable = false;      // "restartable"
    std::u16string m_animationType;  // "animation_type"
    float m_priority = -1.0f;        // "priority"
    float m_blendTime = 0.25f;       // "blendTime"
};
