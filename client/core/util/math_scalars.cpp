#include "client/core/util/math_scalars.h"

#include <bit>
#include <cmath>

#include "engine/main/ni_math.h"

float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

float RemapRange(float x, float in0, float in1, float out0, float out1) {
    return LerpFloat(out0, out1, (x - in0) / (in1 - in0));
}

float SmoothStep(float e0, float e1, float x) {
    if (x < e0) return 0.0f;
    if (x >= e1) return 1.0f;
    const float t = (x - e0) / (e1 - e0);
    return t * t * (3.0f - 2.0f * t);
}

bool NearlyEqual(float a, float b, float eps) { return std::fabs(a - b) < eps; }

bool IsFiniteFloat(float x) { return (std::bit_cast<std::uint32_t>(x) & 0x7F800000u) != 0x7F800000u; }

float IntPowF(float x, std::int32_t n) {
    // The magnitude in unsigned arithmetic, so that the most negative n has one.
    std::uint32_t remaining = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    float result = 1.0f;
    float square = x;
    while (remaining != 0) {
        if ((remaining & 1u) != 0) result *= square;
        square *= square;
        remaining >>= 1;
    }
    return n < 0 ? 1.0f / result : result;
}

float LogF(float x) { return std::log(x); }

float WrapAngle(float angle) {
    float whole = 0.0f;
    float fraction = std::modf(angle / NI_TWO_PI, &whole);  // keeps the angle's sign
    if (fraction < 0.0f) fraction += 1.0f;
    // A fraction just below 0 rounds up to 1 when 1 is added; it is a whole turn.
    if (fraction >= 1.0f) fraction = 0.0f;
    return fraction * NI_TWO_PI;
}

float BiasCurve(float b, float t) { return std::pow(t, std::log(b) / std::log(0.5f)); }

float GainCurve(float g, float t) {
    if (t < 0.5f) return BiasCurve(1.0f - g, 2.0f * t) / 2.0f;
    return 1.0f - BiasCurve(1.0f - g, 2.0f - 2.0f * t) / 2.0f;
}

float BumpCurve(float x, float height, float exponent) {
    return height * (1.0f - std::pow(std::fabs(2.0f * x - 1.0f), exponent));
}
