#pragma once
// The hit-or-heal block of the OnHit and HitOrHealResult game messages,
// filled by the attack and heal behaviours.
#include <cstdint>

struct HitOrHealInfo {
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
    bool m_flag1 = false;
    bool m_flag2 = false;
    std::uint32_t m_word3 = 0;
    std::uint32_t m_word4 = 0;
    std::int32_t m_value = -1;
};
