// Rotation, translation and uniform scale of a scene object, applied to a
// point as rotate, scale, translate. Only what the client core needs so far;
// the engine's math library adds the rest in place.
#pragma once

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"

class NiTransform {
public:
    // The identity transform.
    NiTransform() : m_Rotate(NiMatrix3::IDENTITY), m_Translate(NiPoint3::ZERO), m_fScale(1.0f) {}

    NiPoint3 operator*(const NiPoint3& kPoint) const { return m_Rotate * kPoint * m_fScale + m_Translate; }
    // This transform applied after kOther: (this * kOther) * p == this * (kOther * p).
    NiTransform operator*(const NiTransform& kOther) const;
    // The transform that undoes this one (the rotation must be orthonormal and
    // the scale not zero).
    void Invert(NiTransform& kDest) const;

    NiMatrix3 m_Rotate;
    NiPoint3 m_Translate;
    float m_fScale;
};
