#pragma once
// How far a multi-step activity has got. A flag tracker records which steps
// happened at least once (one bit per step, any order); a step tracker
// records the number of the step reached when the steps must come in order.
// The owner (the property-editor component) gives the bits and steps their
// meaning; the trackers only keep the number and answer questions about it.
#include <cstdint>

class ProgressTracker {
public:
    ProgressTracker() = default;
    virtual ~ProgressTracker() = default;

    virtual bool Test(std::uint32_t a, std::uint32_t b) const = 0;
    virtual void Set(std::uint32_t value) { m_value = value; }
    virtual bool Advance(std::uint32_t x) = 0;

    std::uint32_t GetValue() const { return m_value; }

protected:
    std::uint32_t m_value = 0;
};

// The value is a bit set.
class FlagProgressTracker : public ProgressTracker {
public:
    // True when at least one bit of `anyOf` and no bit of `noneOf` is set.
    bool Test(std::uint32_t anyOf, std::uint32_t noneOf) const override;
    // True when none of the bits was set before; sets them all either way.
    bool Advance(std::uint32_t bits) override;
};

// The value is a step number, compared as a signed 32-bit number.
class StepProgressTracker : public ProgressTracker {
public:
    // True when from <= value < to.
    bool Test(std::uint32_t from, std::uint32_t to) const override;
    // Moves to `step` only from the step just before it.
    bool Advance(std::uint32_t step) override;
};
