#pragma once
// The game's extra data attached to engine scene nodes (zone and level,
// components, render and resources code), on the engine's extra-data base
// with an empty name.
#include <cstdint>

#include "engine/main/extra_data.h"
#include "engine/main/ni_point3.h"

class GameExtraData : public NiExtraData {
    NiDeclareRTTI;

public:
    GameExtraData() = default;

    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
    float m_value1 = 0.0f;
    std::uint32_t m_words[3] = {0, 0, 0};
    std::int32_t m_id1 = -1;
    std::int32_t m_id2 = -1;
    float m_value2 = 1.0f;
    NiPoint3 m_vector{0.0f, 0.0f, 0.0f};
    // Bits 0-1: a 2-bit field (2); bits 2, 3, 4 and 6: flags (0); bits 5 and
    // 7 unused.
    std::uint8_t m_flagBits1 = 0x02;
    // Bit 0: 0; bits 1 and 2: 1; bit 3: 0; bits 4-7 unused.
    std::uint8_t m_flagBits2 = 0x06;
};
