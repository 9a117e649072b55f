// A transform as translation, rotation quaternion and uniform scale. Each part
// is valid or invalid on its own: an invalid part holds -FLT_MAX (tested on
// the translation's x, the rotation's x component and the scale).
#pragma once

#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

#include <cfloat>

class NiStream;
class NiViewerStringsArray;

inline constexpr float NI_INVALID_FLOAT = -FLT_MAX;

class NiQuatTransform {
public:
    // Fully invalid.
    NiQuatTransform()
        : m_kTranslate(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT),
          m_kRotate(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT),
          m_fScale(NI_INVALID_FLOAT) {}
    NiQuatTransform(const NiPoint3& kTranslate, const NiQuaternion& kRotate, float fScale)
        : m_kTranslate(kTranslate), m_kRotate(kRotate), m_fScale(fScale) {}

    bool IsTranslateValid() const { return m_kTranslate.x != NI_INVALID_FLOAT; }
    bool IsRotateValid() const { return m_kRotate.m_fX != NI_INVALID_FLOAT; }
    bool IsScaleValid() const { return m_fScale != NI_INVALID_FLOAT; }
    // At least one part is valid.
    bool IsTransformInvalid() const { return !IsTranslateValid() && !IsRotateValid() && !IsScaleValid(); }

    void SetTranslateValid(bool bValid);
    void SetRotateValid(bool bValid);
    void SetScaleValid(bool bValid);
    void MakeInvalid() { *this = NiQuatTransform(); }

    const NiPoint3& GetTranslate() const { return m_kTranslate; }
    const NiQuaternion& GetRotate() const { return m_kRotate; }
    float GetScale() const { return m_fScale; }
    void SetTranslate(const NiPoint3& kTranslate) { m_kTranslate = kTranslate; }
    void SetRotate(const NiQuaternion& kRotate) { m_kRotate = kRotate; }
    void SetScale(float fScale) { m_fScale = fScale; }

    // Every float equal (invalid parts compare like any value).
    bool operator==(const NiQuatTransform& kOther) const {
        return m_kTranslate == kOther.m_kTranslate && m_kRotate == kOther.m_kRotate &&
               m_fScale == kOther.m_fScale;
    }
    bool operator!=(const NiQuatTransform& kOther) const { return !(*this == kOther); }

    // Full inverse: scale 1/s, conjugate rotation, translation (1/s) M(r*) (-t).
    static void Invert(const NiQuatTransform& kSource, NiQuatTransform& kResult);
    // Scale 1/s, conjugate rotation, translation -t (not rotated).
    static void Negate(const NiQuatTransform& kSource, NiQuatTransform& kResult);
    // Translations added, rotations multiplied and normalised, scales multiplied.
    static NiQuatTransform Combine(const NiQuatTransform& kA, const NiQuatTransform& kB);
    // a applied after b: scale a.s b.s, rotation a.r b.r normalised, translation
    // a.t + s M(a.r) b.t.
    static void Compose(const NiQuatTransform& kA, NiQuatTransform& kResult, const NiQuatTransform& kB);

    // Eight floats; files before 10.1.0.110 add three validity bytes.
    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) const;

    NiPoint3 m_kTranslate;
    NiQuaternion m_kRotate;
    float m_fScale;
};
