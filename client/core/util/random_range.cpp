#include "client/core/util/random_range.h"

#include "client/core/util/random_generator.h"

std::int32_t RandomIntInRange(std::int32_t lo, std::int32_t hi) {
    if (lo == hi) return lo;
    if (lo > hi) return 0;
    // The span and the sum in unsigned 32-bit arithmetic: hi - lo may not fit
    // a signed number, and lo + draw never leaves [lo, hi].
    const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + RandomGenerator::Get().NextUpTo(span));
}

float RandomFloatInRange(double lo, double hi) {
    if (lo == hi) return static_cast<float>(lo);
    if (lo > hi) return 0.0f;
    const double unit = RandomGenerator::ToUnit(RandomGenerator::Get().NextInt());
    return static_cast<float>(lo + (hi - lo) * unit);
}

NiPoint3 JitterXZ(const NiPoint3& p, float r) {
    if (!(r > 0.0f)) return p;
    const float dx = RandomFloatInRange(-r, r);
    const float dz = RandomFloatInRange(-r, r);
    return NiPoint3(p.x + dx, p.y, p.z + dz);
}
