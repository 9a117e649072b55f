#pragma once
// Small helpers the component modules and the user interface share with the
// game-object code.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/object_id.h"

class NiPoint3;

// A key character for text keys: '_' becomes '-', letters become lower case.
char KeyCharLower(char character);
// The ten skill-bar actions, 56 to 65; the bar index is action - 56.
bool IsSkillBarAction(std::int32_t action);
// Whether the list holds the value.
bool Contains(std::uint32_t value, const std::vector<std::uint32_t>& values);
// The numeric value of a record's text: 0 when it contains "!", otherwise
// its leading decimal integer (optional sign; 0 without digits), saturated
// to the 32-bit range.
std::int32_t TextNumber(const std::string& text);
// The animation of the special movement mode for an index 0..24; empty
// beyond.
const char16_t* ModeAnimationName(std::uint32_t index);
inline constexpr std::uint32_t kModeAnimationCount = 25;

// Two floats moving toward a target: t = min(1, rate * time), value +=
// (target - value) * t.
struct ApproachValue2D {
    float value[2] = {0.0f, 0.0f};
    float target[2] = {0.0f, 0.0f};
    void ApproachTarget2D(float rate, float time);
};

// The state word of a component effect: 0 idle, 1 requested, 2 active,
// 3 stopped.
struct ActivationState {
    std::uint32_t state = 0;
    // From idle or active to requested; requested and stopped stay.
    void Request() {
        if (state == 0 || state == 2) state = 1;
    }
    void Stop() { state = 3; }
    bool IsRequested() const { return state == 1; }
};

// True when object a lies strictly nearer to the point than object b (each
// position asked with MsgGetPosition through the game-object interface).
bool CloserToPoint(const NiPoint3& point, ZatOBJID a, ZatOBJID b);
