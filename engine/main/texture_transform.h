// How a texture map's coordinates are moved, rotated and scaled before
// sampling: translation, rotation angle, scale and a centre, combined by one
// of three methods into a 3x3 matrix applied to (u, v, 1). The matrix is
// rebuilt when it is read after a change.
//   method 0: translate(centre) . rotate(angle) . translate(translation - centre) . scale
//   method 1: translate(centre) . scale . rotate(-angle) . translate(-tx - cx, ty - cy)
//   method 2: translate(centre) . flip(v) . rotate(angle) . translate(tx - cx, ty + cy - 1) . scale
#pragma once

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point2.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiStream;

class NiTextureTransform : public NiMemObject {
public:
    static constexpr std::uint32_t NUM_METHODS = 3;

    // Translation (0, 0), rotation 0, scale (1, 1), centre (0.5, 0.5),
    // method 2; the matrix is built when first read.
    NiTextureTransform();
    // The matrix is built at once.
    NiTextureTransform(const NiPoint2& kTranslate, float fRotate, const NiPoint2& kScale,
                       const NiPoint2& kCenter, std::uint32_t eMethod);

    const NiPoint2& GetTranslate() const { return m_kTranslate; }
    float GetRotate() const { return m_fRotate; }
    const NiPoint2& GetScale() const { return m_kScale; }
    const NiPoint2& GetCenter() const { return m_kCenter; }
    std::uint32_t GetTransformMethod() const { return m_eMethod; }
    void SetTranslate(const NiPoint2& k) {
        m_kTranslate = k;
        m_bMatrixDirty = true;
    }
    void SetRotate(float f) {
        m_fRotate = f;
        m_bMatrixDirty = true;
    }
    void SetScale(const NiPoint2& k) {
        m_kScale = k;
        m_bMatrixDirty = true;
    }
    void SetCenter(const NiPoint2& k) {
        m_kCenter = k;
        m_bMatrixDirty = true;
    }
    void SetTransformMethod(std::uint32_t e) {
        m_eMethod = e;
        m_bMatrixDirty = true;
    }

    bool IsMatrixDirty() const { return m_bMatrixDirty; }
    // The matrix, rebuilt first when a parameter changed.
    const NiMatrix3& GetMatrix();
    // Rebuilds the matrix for methods 0-2 (other methods keep the previous
    // entries) and clears the dirty flag.
    void UpdateMatrix();

    // Rotation, translation, scale, method and centre, exactly (a NaN differs).
    bool operator==(const NiTextureTransform& kOther) const;
    bool operator!=(const NiTextureTransform& kOther) const { return !(*this == kOther); }

    // Translation, scale, rotation, method, centre; loading marks the matrix
    // out of date.
    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;

private:
    NiPoint2 m_kTranslate{0.0f, 0.0f};
    float m_fRotate = 0.0f;
    NiPoint2 m_kScale{1.0f, 1.0f};
    NiPoint2 m_kCenter{0.5f, 0.5f};
    bool m_bMatrixDirty = true;
    NiMatrix3 m_kMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::uint32_t m_eMethod = 2;
};
