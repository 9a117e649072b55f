#pragma once
// The state of one input action of the control input's key maps.
#include <cstdint>

struct InputActionState {
    std::uint8_t m_down = 0;
    std::uint8_t m_alreadyReported = 0;
    std::uint8_t m_reportOnce = 0;
    std::uint8_t m_flag4 = 0;
    std::uint8_t m_flag5 = 0;
    std::uint8_t m_flag6 = 0;
    std::int32_t m_mode = 0;

    // Clears the down, already-reported and fourth flags; true when the
    // action stays armed: the fifth flag is set and either the sixth is set or
    // the mode is 1.
    bool ResetAndTest();
};
