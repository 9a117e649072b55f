#include "client/core/util/small_math.h"

#include <cmath>

float DegreesToRadians(float degrees) {
    // The float closest to pi, widened.
    constexpr double kPi = static_cast<double>(3.1415927f);
    return static_cast<float>(static_cast<double>(degrees) * kPi / 180.0);
}

NiPoint2 Vector2Difference(const NiPoint2& a, const NiPoint2& b) { return NiPoint2(a.x - b.x, a.y - b.y); }

float Vector2Length(const NiPoint2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float Clamp(float value, float minimum, float maximum) {
    if (minimum > value) return minimum;
    if (value > maximum) return maximum;
    return value;
}
