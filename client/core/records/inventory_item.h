#pragma once
// An item in an inventory, as inventory, item, trade and UI code and the game
// messages that carry items hold it.
#include <cstdint>

#include "client/core/namevalue/namevalue.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

struct InventoryItem {
    std::uint64_t m_itemId = 0;
    std::int32_t m_template = -1;  // KOT
    std::uint64_t m_secondId = 0;
    std::uint32_t m_count = 0;
    std::uint16_t m_slot = 0;
    std::uint32_t m_value = 0;
    bool m_flag = false;
    NiPoint3 m_position{0.0f, 0.0f, 0.0f};
    NiQuaternion m_rotation = NiQuaternion::IDENTITY;
    bool m_isBOP = false;  // "isBOP" of the "ItemComponent" table
    bool m_isBOE = false;  // "isBOE" of the "ItemComponent" table
    bool m_networkFlag = false;
    std::uint32_t m_value2 = 0;
    NameValue m_extraInfo;
};
