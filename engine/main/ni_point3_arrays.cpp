#include "engine/main/ni_point3.h"
#include "engine/main/sqrt_mantissa_table.h"

void NiPoint3::UnitizeVectors(NiPoint3* pkVectors, std::uint32_t uiStride, std::uint32_t uiCount) {
    auto* pcNext = reinterpret_cast<unsigned char*>(pkVectors);
    for (std::uint32_t i = 0; i < uiCount; ++i, pcNext += uiStride) {
        auto* pkVector = reinterpret_cast<NiPoint3*>(pcNext);
        const float fSquared =
            pkVector->x * pkVector->x + pkVector->y * pkVector->y + pkVector->z * pkVector->z;
        if (!(fSquared > 0.0f)) {
            continue;
        }
        const float fInverse = 1.0f / SqrtByMantissaTable(fSquared);
        pkVector->x *= fInverse;
        pkVector->y *= fInverse;
        pkVector->z *= fInverse;
    }
}

void NiPoint3::AddScaledVectors(NiPoint3* pkDest, float fScale, const NiPoint3* pkSource,
                                std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        pkDest[i].x += fScale * pkSource[i].x;
        pkDest[i].y += fScale * pkSource[i].y;
        pkDest[i].z += fScale * pkSource[i].z;
    }
}
