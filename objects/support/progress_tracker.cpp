#include "objects/support/progress_tracker.h"

bool FlagProgressTracker::Test(std::uint32_t anyOf, std::uint32_t noneOf) const {
    return (m_value & anyOf) != 0 && (m_value & noneOf) == 0;
}

bool FlagProgressTracker::Advance(std::uint32_t bits) {
    const bool fresh = (m_value & bits) == 0;
    m_value |= bits;
    return fresh;
}

bool StepProgressTracker::Test(std::uint32_t from, std::uint32_t to) const {
    const auto value = static_cast<std::int32_t>(m_value);
    return static_cast<std::int32_t>(from) <= value && value < static_cast<std::int32_t>(to);
}

bool StepProgressTracker::Advance(std::uint32_t step) {
    // Compared in 32 bits, so step 0 follows the value 0xFFFFFFFF (-1).
    if (m_value != step - 1u) return false;
    m_value = step;
    return true;
}
