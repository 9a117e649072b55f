// Rotation, translation and uniform scale of a scene object, applied to a
// point as rotate, scale, translate. In files: 9 rotation floats (row by
// row), 3 translation floats, 1 scale float.
#pragma once

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"

class NiTransform {
public:
    // The identity transform.
    NiTransform() : m_Rotate(NiMatrix3::IDENTITY), m_Translate(NiPoint3::ZERO), m_fScale(1.0f) {}

    // translate + scale * (rotate . p).
    NiPoint3 operator*(const NiPoint3& kPoint) const { return m_Rotate * kPoint * m_fScale + m_Translate; }
    // This transform applied after kOther: (this * kOther) * p == this * (kOther * p).
    NiTransform operator*(const NiTransform& kOther) const;
    // True when any of the thirteen floats differs (exact comparison).
    bool operator!=(const NiTransform& kOther) const;
    bool operator==(const NiTransform& kOther) const { return !(*this != kOther); }
    // The transform that undoes this one: transposed rotation, reciprocal
    // scale, translation -(R^T t) / s (the rotation must be orthonormal and
    // the scale not zero).
    void Invert(NiTransform& kDest) const;
    NiTransform Invert() const {
        NiTransform kDest;
        Invert(kDest);
        return kDest;
    }
    void MakeIdentity() { *this = NiTransform(); }

    NiMatrix3 m_Rotate;
    NiPoint3 m_Translate;
    float m_fScale;
};
