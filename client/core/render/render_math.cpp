#include "client/core/render/render_math.h"

#include <bit>
#include <cmath>
#include <cstdint>

float FastInverseSqrt(float x) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    if (bits == 0) return x;
    float y = std::bit_cast<float>(0x5F3759DFu - (bits >> 1));
    return y * (1.5f - 0.5f * x * y * y);
}

bool QuadInFrustum(const NiPoint3 (&quad)[4], const NiPlane (&planes)[6]) {
    for (const NiPoint3& corner : quad) {
        bool inside = true;
        for (const NiPlane& plane : planes) {
            if (plane.WhichSide(corner) == NiPlane::NEGATIVE_SIDE) {
                inside = false;
                break;
            }
        }
        if (inside) return true;
    }
    for (const NiPlane& plane : planes) {
        bool allBehind = true;
        for (const NiPoint3& corner : quad) {
            if (plane.WhichSide(corner) != NiPlane::NEGATIVE_SIDE) {
                allBehind = false;
                break;
            }
        }
        if (allBehind) return false;
    }
    return true;
}

void SetWorldTransform(NiTransform& local, const NiTransform* parentWorld, const NiTransform& world) {
    if (parentWorld) {
        NiTransform inverse;
        parentWorld->Invert(inverse);
        local = inverse * world;
    } else {
        local = world;
    }
    local.m_fScale = std::fabs(local.m_fScale);
}

float PlanarSqrLength(const NiPoint2& v) { return v.x * v.x + v.y * v.y; }

NiPoint2 PlanarSum(const NiPoint2& a, const NiPoint2& b) { return NiPoint2(a.x + b.x, a.y + b.y); }
