#include "objects/helpers/object_helpers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/main/ni_point3.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

namespace object_helpers_detail {

constexpr std::int32_t kFirstSkillBarAction = 56;
constexpr std::int32_t kLastSkillBarAction = 65;

const char16_t* const kModeAnimationNames[kModeAnimationCount] = {
    u"ball-forward",
    u"ball-forward",
    u"jump",
    u"ball-idle",
    u"build-loop",
    u"doublejump",
    u"jumpflip",
    u"fall",
    u"land",
    u"ball-reverse",
    u"ball-left",
    u"ball-right",
    u"ball-left",
    u"ball-right",
    u"backjumpflip",
    u"backjump",
    u"sprint",
    u"turn-left",
    u"turn-right",
    u"jetpack-idle",
    u"jetpack-back",
    u"jetpack-strafe-left",
    u"jetpack-strafe-right",
    u"jetpack-turn-left",
    u"jetpack-turn-right",
};

float DistanceSquared(const NiPoint3& point, ZatOBJID id) {
    MessageEvent<MsgGetPosition> position(id);
    SendToGameObject(position);
    const NiPoint3 d = position.m_message.pos - point;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace object_helpers_detail

char KeyCharLower(char character) {
    if (character == '_') return '-';
    return static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
}

bool IsSkillBarAction(std::int32_t action) {
    return action >= object_helpers_detail::kFirstSkillBarAction &&
           action <= object_helpers_detail::kLastSkillBarAction;
}

bool Contains(std::uint32_t value, const std::vector<std::uint32_t>& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::int32_t TextNumber(const std::string& text) {
    if (text.find('!') != std::string::npos) return 0;
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), limit);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

const char16_t* ModeAnimationName(std::uint32_t index) {
    return index < kModeAnimationCount ? object_helpers_detail::kModeAnimationNames[index] : u"";
}

void ApproachValue2D::ApproachTarget2D(float rate, float time) {
    const float t = std::min(1.0f, rate * time);
    for (int i = 0; i < 2; ++i) value[i] = t >= 1.0f ? target[i] : value[i] + (target[i] - value[i]) * t;
}

bool CloserToPoint(const NiPoint3& point, ZatOBJID a, ZatOBJID b) {
    return object_helpers_detail::DistanceSquared(point, a) <
           object_helpers_detail::DistanceSquared(point, b);
}
