#include <cstring>

#include "engine/main/ni_point3.h"
#include "engine/main/sqrt_mantissa_table.h"

namespace {

// The square root of a positive float from its exponent and the table entry
// of its top mantissa bits (odd exponents use the upper half of the table).
float TableSqrt(float fSquared) {
    std::uint32_t uiBits;
    std::memcpy(&uiBits, &fSquared, 4);
    const std::int32_t iExponent = static_cast<std::int32_t>(uiBits >> 23) - 127;
    std::uint32_t uiMantissa = uiBits & 0x007FFFFFu;
    if (iExponent & 1) {
        uiMantissa |= 0x00800000u;
    }
    const std::uint32_t uiRoot = (static_cast<std::uint32_t>((iExponent >> 1) + 127) << 23) |
                                 SqrtMantissaTable()[uiMantissa >> 16];
    float fRoot;
    std::memcpy(&fRoot, &uiRoot, 4);
    return fRoot;
}

}  // namespace

void NiPoint3::UnitizeVectors(NiPoint3* pkVectors, std::uint32_t uiStride, std::uint32_t uiCount) {
    auto* pcNext = reinterpret_cast<unsigned char*>(pkVectors);
    for (std::uint32_t i = 0; i < uiCount; ++i, pcNext += uiStride) {
        auto* pkVector = reinterpret_cast<NiPoint3*>(pcNext);
        const float fSquared = pkVector->x * pkVector->x + pkVector->y * pkVector->y + pkVector->z * pkVector->z;
        if (!(fSquared > 0.0f)) {
            continue;
        }
        const float fInverse = 1.0f / TableSqrt(fSquared);
        pkVector->x *= fInverse;
        pkVector->y *= fInverse;
        pkVector->z *= fInverse;
    }
}

void NiPoint3::AddScaledVectors(NiPoint3* pkDest, float fScale, const NiPoint3* pkSource, std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        pkDest[i].x += fScale * pkSource[i].x;
        pkDest[i].y += fScale * pkSource[i].y;
        pkDest[i].z += fScale * pkSource[i].z;
    }
}
