// The matrix routines beyond products and axis rotations: Euler angles back
// from a matrix, inversion, re-orthonormalisation, the symmetric
// eigen-decomposition and transforms of vector arrays.
#include "engine/main/ni_math.h"
#include "engine/main/ni_matrix3.h"

#include <cmath>

bool NiMatrix3::ToEulerAnglesYXZ(float& fY, float& fX, float& fZ) const {
    const auto& m = m_pEntry;
    fX = NiASin(m[1][2]);
    if (fX > -NI_HALF_PI && fX < NI_HALF_PI) {
        fY = -NiATan2(m[0][2], m[2][2]);
        fZ = -NiATan2(m[1][0], m[1][1]);
        return true;
    }
    fZ = 0.0f;
    fY = fX >= NI_HALF_PI ? -NiATan2(-m[0][1], m[0][0]) : NiATan2(-m[0][1], m[0][0]);
    return false;
}

bool NiMatrix3::ToEulerAnglesXZY(float& fX, float& fZ, float& fY) const {
    const auto& m = m_pEntry;
    fZ = NiASin(m[0][1]);
    if (fZ > -NI_HALF_PI && fZ < NI_HALF_PI) {
        fX = -NiATan2(m[2][1], m[1][1]);
        fY = -NiATan2(m[0][2], m[0][0]);
        return true;
    }
    fY = 0.0f;
    fX = fZ >= NI_HALF_PI ? -NiATan2(-m[2][0], m[2][2]) : NiATan2(-m[2][0], m[2][2]);
    return false;
}

bool NiMatrix3::Invert(NiMatrix3& kResult) const {
    const auto& m = m_pEntry;
    auto& r = kResult.m_pEntry;
    r[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    r[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    r[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    r[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    r[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    r[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    r[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    r[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    r[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    float fDet = m[0][0] * r[0][0] + m[0][1] * r[1][0] + m[0][2] * r[2][0];
    if (std::fabs(fDet) <= 1e-6f) {
        return false;
    }
    float fInvDet = 1.0f / fDet;
    for (auto& afRow : r) {
        for (float& f : afRow) {
            f *= fInvDet;
        }
    }
    return true;
}

NiMatrix3 NiMatrix3::Inverse() const {
    NiMatrix3 kResult;
    if (!Invert(kResult)) {
        kResult.MakeZero();
    }
    return kResult;
}

bool NiMatrix3::Reorthonormalize() {
    NiPoint3 kX = GetCol(0);
    float fLength = kX.Length();
    if (fLength < 1e-5f) {
        return false;
    }
    kX = kX / fLength;
    SetCol(0, kX);

    NiPoint3 kY = GetCol(1);
    kY = kY - kX * kX.Dot(kY);
    fLength = kY.Length();
    if (fLength < 1e-5f) {
        return false;
    }
    kY = kY / fLength;
    SetCol(1, kY);

    NiPoint3 kZ = GetCol(2);
    kZ = kZ - kX * kX.Dot(kZ) - kY * kY.Dot(kZ);
    fLength = kZ.Length();
    if (fLength < 1e-5f) {
        return false;
    }
    SetCol(2, kZ / fLength);
    return true;
}

void NiMatrix3::EigenSolve(float afEigenvalues[3], NiMatrix3& kEigenvectors) const {
    const auto& m = m_pEntry;
    float afDiag[3];
    float afSubd[3] = {0.0f, 0.0f, 0.0f};
    NiMatrix3 kWork;
    bool bReflection = false;

    // Tridiagonal form: a Householder reflection in the plane of axes 1 and
    // 2 zeroes entry (0, 2) unless it already is (almost) zero.
    afDiag[0] = m[0][0];
    if (std::fabs(m[0][2]) < 1e-8f) {
        afDiag[1] = m[1][1];
        afDiag[2] = m[2][2];
        afSubd[0] = m[0][1];
        afSubd[1] = m[1][2];
        kWork.MakeIdentity();
    } else {
        bReflection = true;
        float fLength = std::sqrt(m[0][1] * m[0][1] + m[0][2] * m[0][2]);
        float fA = m[0][1] / fLength;
        float fB = m[0][2] / fLength;
        float fQ = 2.0f * fA * m[1][2] + fB * (m[2][2] - m[1][1]);
        afDiag[1] = m[1][1] + fB * fQ;
        afDiag[2] = m[2][2] - fB * fQ;
        afSubd[0] = fLength;
        afSubd[1] = m[1][2] - fA * fQ;
        kWork = NiMatrix3(1.0f, 0.0f, 0.0f, 0.0f, fA, fB, 0.0f, fB, -fA);
    }

    // QL with implicit shifts, the rotations accumulated into the work matrix.
    auto& w = kWork.m_pEntry;
    for (int i0 = 0; i0 < 3; ++i0) {
        for (int iSweep = 0; iSweep < 32; ++iSweep) {
            int i2 = i0;
            for (; i2 <= 1; ++i2) {
                float fSum = std::fabs(afDiag[i2]) + std::fabs(afDiag[i2 + 1]);
                if (std::fabs(afSubd[i2]) + fSum == fSum) {
                    break;
                }
            }
            if (i2 == i0) {
                break;
            }
            float fG = (afDiag[i0 + 1] - afDiag[i0]) / (2.0f * afSubd[i0]);
            float fR = std::sqrt(fG * fG + 1.0f);
            fG = afDiag[i2] - afDiag[i0] + afSubd[i0] / (fG < 0.0f ? fG - fR : fG + fR);
            float fSin = 1.0f, fCos = 1.0f, fP = 0.0f;
            for (int i3 = i2 - 1; i3 >= i0; --i3) {
                float fF = fSin * afSubd[i3];
                float fB = fCos * afSubd[i3];
                if (std::fabs(fF) >= std::fabs(fG)) {
                    fCos = fG / fF;
                    fR = std::sqrt(fCos * fCos + 1.0f);
                    afSubd[i3 + 1] = fF * fR;
                    fSin = 1.0f / fR;
                    fCos *= fSin;
                } else {
                    fSin = fF / fG;
                    fR = std::sqrt(fSin * fSin + 1.0f);
                    afSubd[i3 + 1] = fG * fR;
                    fCos = 1.0f / fR;
                    fSin *= fCos;
                }
                fG = afDiag[i3 + 1] - fP;
                fR = (afDiag[i3] - fG) * fSin + 2.0f * fB * fCos;
                fP = fSin * fR;
                afDiag[i3 + 1] = fG + fP;
                fG = fCos * fR - fB;
                for (int i4 = 0; i4 < 3; ++i4) {
                    fF = w[i4][i3 + 1];
                    w[i4][i3 + 1] = fSin * w[i4][i3] + fCos * fF;
                    w[i4][i3] = fCos * w[i4][i3] - fSin * fF;
                }
            }
            afDiag[i0] -= fP;
            afSubd[i0] = fG;
            afSubd[i2] = 0.0f;
        }
    }

    for (int i = 0; i < 3; ++i) {
        afEigenvalues[i] = afDiag[i];
    }
    kEigenvectors = kWork.Transpose();
    if (bReflection) {
        // A reflection leaves a left-handed frame.
        for (float& f : kEigenvectors.m_pEntry[2]) {
            f = -f;
        }
    }
}

void NiMatrix3::TransformVectors(std::uint32_t uiCount, const NiPoint3* pkIn, NiPoint3* pkOut) const {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        pkOut[i] = TransposeTimes(pkIn[i]);
    }
}

void NiMatrix3::TransformPoints(const NiPoint3& kTranslate, std::uint32_t uiCount, const NiPoint3* pkIn,
                                NiPoint3* pkOut) const {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        pkOut[i] = *this * pkIn[i] + kTranslate;
    }
}
