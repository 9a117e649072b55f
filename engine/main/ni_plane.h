// A plane: the points p with normal . p == constant. The positive side is the
// one the normal points to. Only what the client core needs so far; the
// engine's math library adds the rest in place.
#pragma once

#include "engine/main/ni_point3.h"

class NiPlane {
public:
    enum { NO_SIDE = 0, POSITIVE_SIDE = 1, NEGATIVE_SIDE = 2 };

    NiPlane() = default;
    constexpr NiPlane(const NiPoint3& kNormal, float fConstant)
        : m_kNormal(kNormal), m_fConstant(fConstant) {}

    constexpr float Distance(const NiPoint3& kPoint) const { return m_kNormal.Dot(kPoint) - m_fConstant; }
    // POSITIVE_SIDE, NEGATIVE_SIDE, or NO_SIDE for a point on the plane.
    constexpr int WhichSide(const NiPoint3& kPoint) const {
        float fDistance = Distance(kPoint);
        if (fDistance > 0.0f) return POSITIVE_SIDE;
        if (fDistance < 0.0f) return NEGATIVE_SIDE;
        return NO_SIDE;
    }

    NiPoint3 m_kNormal;
    float m_fConstant;
};
