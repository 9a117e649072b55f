// 3x3 matrix of the engine, row-major: entry (row i, column j) is word 3i + j.
// A rotation holds the frame's axes as its columns. Axis rotations by an
// angle a (c = cos a, s = sin a), row by row:
//   X: (1, 0, 0 / 0, c, s / 0, -s, c)
//   Y: (c, 0, -s / 0, 1, 0 / s, 0, c)
//   Z: (c, s, 0 / -s, c, 0 / 0, 0, 1)
// In files: nine 4-byte floats, row after row.
#pragma once

#include "engine/main/ni_point3.h"

#include <cstdint>

class NiStream;

class NiMatrix3 {
public:
    NiMatrix3() = default;
    // The nine entries row by row.
    constexpr NiMatrix3(float f00, float f01, float f02, float f10, float f11, float f12, float f20,
                        float f21, float f22)
        : m_pEntry{{f00, f01, f02}, {f10, f11, f12}, {f20, f21, f22}} {}

    float GetEntry(std::uint32_t uiRow, std::uint32_t uiCol) const { return m_pEntry[uiRow][uiCol]; }
    void SetEntry(std::uint32_t uiRow, std::uint32_t uiCol, float f) { m_pEntry[uiRow][uiCol] = f; }
    NiPoint3 GetCol(std::uint32_t uiCol) const {
        return NiPoint3(m_pEntry[0][uiCol], m_pEntry[1][uiCol], m_pEntry[2][uiCol]);
    }
    void SetCol(std::uint32_t uiCol, const NiPoint3& kCol) {
        m_pEntry[0][uiCol] = kCol.x;
        m_pEntry[1][uiCol] = kCol.y;
        m_pEntry[2][uiCol] = kCol.z;
    }
    void SetCols(const NiPoint3& kCol0, const NiPoint3& kCol1, const NiPoint3& kCol2) {
        SetCol(0, kCol0);
        SetCol(1, kCol1);
        SetCol(2, kCol2);
    }

    // M . v (row i of M dotted with v).
    constexpr NiPoint3 operator*(const NiPoint3& kPoint) const {
        return NiPoint3(m_pEntry[0][0] * kPoint.x + m_pEntry[0][1] * kPoint.y + m_pEntry[0][2] * kPoint.z,
                        m_pEntry[1][0] * kPoint.x + m_pEntry[1][1] * kPoint.y + m_pEntry[1][2] * kPoint.z,
                        m_pEntry[2][0] * kPoint.x + m_pEntry[2][1] * kPoint.y + m_pEntry[2][2] * kPoint.z);
    }
    // M^T . v.
    NiPoint3 TransposeTimes(const NiPoint3& kPoint) const;
    NiMatrix3 operator*(const NiMatrix3& kOther) const;
    NiMatrix3 operator*(float fScalar) const;
    NiMatrix3 operator+(const NiMatrix3& kOther) const;
    NiMatrix3 operator-(const NiMatrix3& kOther) const;
    // B^T . this.
    NiMatrix3 TransposeProduct(const NiMatrix3& kB) const;
    // The inverse of a rotation.
    NiMatrix3 Transpose() const;
    // All nine entries equal (a NaN entry never is).
    bool operator==(const NiMatrix3& kOther) const;
    bool operator!=(const NiMatrix3& kOther) const { return !(*this == kOther); }

    void MakeZero();
    void MakeIdentity();
    void MakeXRotation(float fAngle);
    void MakeYRotation(float fAngle);
    void MakeZRotation(float fAngle);
    // Rotation about a unit axis.
    void MakeRotation(float fAngle, float fX, float fY, float fZ);
    void MakeRotation(float fAngle, const NiPoint3& kAxis) {
        MakeRotation(fAngle, kAxis.x, kAxis.y, kAxis.z);
    }

    // X(x) Y(y) Z(z); Y(y) X(x) Z(z); X(x) Z(z) Y(y).
    void FromEulerAnglesXYZ(float fX, float fY, float fZ);
    void FromEulerAnglesYXZ(float fY, float fX, float fZ);
    void FromEulerAnglesXZY(float fX, float fZ, float fY);
    // False at gimbal lock (the middle angle at +-pi/2).
    bool ToEulerAnglesYXZ(float& fY, float& fX, float& fZ) const;
    bool ToEulerAnglesXZY(float& fX, float& fZ, float& fY) const;

    // The adjugate divided by the determinant; false (result the unscaled
    // adjugate) when |determinant| <= 1e-6.
    bool Invert(NiMatrix3& kResult) const;
    // The inverse, or the zero matrix when Invert fails.
    NiMatrix3 Inverse() const;
    // Gram-Schmidt on the columns; false when a column is shorter than 1e-5.
    bool Reorthonormalize();
    // Eigenvalues and eigenvectors (rows of the output) of a symmetric matrix.
    void EigenSolve(float afEigenvalues[3], NiMatrix3& kEigenvectors) const;
    // Entries of magnitude up to 1e-8 become 0.
    void Snap();

    // output[i] = M^T . input[i].
    void TransformVectors(std::uint32_t uiCount, const NiPoint3* pkIn, NiPoint3* pkOut) const;
    // output[i] = M . input[i] + translation.
    void TransformPoints(const NiPoint3& kTranslate, std::uint32_t uiCount, const NiPoint3* pkIn,
                         NiPoint3* pkOut) const;

    void LoadBinary(NiStream& kStream);
    void SaveBinary(NiStream& kStream) const;
    // "%s = ((%g,%g,%g),(%g,%g,%g),(%g,%g,%g))", engine-allocated.
    char* GetViewerString(const char* pcName) const;

    static const NiMatrix3 IDENTITY;
    static const NiMatrix3 ZERO;

    float m_pEntry[3][3];
};

inline constexpr NiMatrix3 NiMatrix3::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr NiMatrix3 NiMatrix3::ZERO{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
