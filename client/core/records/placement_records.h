#pragma once
// Brick placements: the entries the brick-building interface answers for a
// model file (BBBMessage2010) and the records the game keeps of them.
#include <cstdint>
#include <vector>

#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

// One brick of a parsed model, as the brick-building interface answers it.
struct BBBListEntry {
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    float m_rotation[4] = {1.0f, 0.0f, 0.0f, 0.0f};  // a quaternion, copied whole
    std::vector<std::uint32_t> m_materials;          // the brick's material ids
    std::uint32_t m_brickId = 0;                     // the brick's design id
};

struct PlacementRecord {
    NiPoint3 m_position{0.0f, 0.0f, 0.0f};
    NiQuaternion m_rotation = NiQuaternion::IDENTITY;
    std::vector<std::uint32_t> m_materials;
    std::uint32_t m_brickId = 0;
};

struct PlacementRecordEx : PlacementRecord {
    std::uint32_t m_word1 = 10;
    float m_value = 0.0f;
    std::uint32_t m_word2 = 0;
    std::uint32_t m_word3 = 0;
    std::uint32_t m_word4 = 0;
};
