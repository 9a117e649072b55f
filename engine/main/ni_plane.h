// A plane: the points p with normal . p == constant. The positive side is the
// one the normal points to. In files: the normal (three floats), then the
// constant.
#pragma once

#include "engine/main/ni_point3.h"

class NiStream;

class NiPlane {
public:
    enum { NO_SIDE = 0, POSITIVE_SIDE = 1, NEGATIVE_SIDE = 2 };

    NiPlane() = default;
    constexpr NiPlane(const NiPoint3& kNormal, float fConstant)
        : m_kNormal(kNormal), m_fConstant(fConstant) {}

    const NiPoint3& GetNormal() const { return m_kNormal; }
    void SetNormal(const NiPoint3& kNormal) { m_kNormal = kNormal; }
    float GetConstant() const { return m_fConstant; }
    void SetConstant(float fConstant) { m_fConstant = fConstant; }

    constexpr float Distance(const NiPoint3& kPoint) const { return m_kNormal.Dot(kPoint) - m_fConstant; }
    // POSITIVE_SIDE, NEGATIVE_SIDE, or NO_SIDE for a point on the plane.
    constexpr int WhichSide(const NiPoint3& kPoint) const {
        float fDistance = Distance(kPoint);
        if (fDistance > 0.0f) return POSITIVE_SIDE;
        if (fDistance < 0.0f) return NEGATIVE_SIDE;
        return NO_SIDE;
    }
    constexpr bool operator==(const NiPlane& kOther) const {
        return m_kNormal == kOther.m_kNormal && m_fConstant == kOther.m_fConstant;
    }
    constexpr bool operator!=(const NiPlane& kOther) const { return !(*this == kOther); }

    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;
    // "(%g,%g,%g), %g" (the line carries no name), engine-allocated.
    char* GetViewerString() const;

    NiPoint3 m_kNormal;
    float m_fConstant;
};
