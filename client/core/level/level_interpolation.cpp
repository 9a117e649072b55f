#include "client/core/level/level_interpolation.h"

#include <cmath>

bool StepInterpolation(NiPoint3& current, const NiPoint3& target, NiPoint3& out, bool& active, float& t,
                       float dt) {
    if (!active) return false;
    t += dt;
    if (t >= 1.0f) {
        t = 0.0f;
        active = false;
        current = target;
        return true;
    }
    out = current * (1.0f - t) + target * t;
    return true;
}

void Interpolate(const NiPoint3& a, const NiPoint3& b, NiPoint3& out, float t) {
    if (t >= 1.0f) {
        out = b;
    } else if (t == 0.0f) {
        out = a;
    } else {
        out = a + (b - a) * t;
    }
}

float NearestWholeValue(float x) { return std::floor(x + 0.5f); }
