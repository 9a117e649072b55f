#include "engine/collision/ni_box_axes.h"

#include <cmath>

namespace {

float SignOf(float f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); }

}  // namespace

NiBoxPairAxes::NiBoxPairAxes(const NiBox& kA, const NiBox& kB, const NiPoint3& kOffset,
                             const NiPoint3& kMotion)
    : m_kA(kA), m_kB(kB) {
    const NiPoint3 kOffsetEnd = kOffset + kMotion;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m_afC[i][j] = kA.m_akAxis[i].Dot(kB.m_akAxis[j]);
            m_afAbsC[i][j] = std::fabs(m_afC[i][j]);
        }
        m_afAD0[i] = kA.m_akAxis[i].Dot(kOffset);
        m_afAD1[i] = kA.m_akAxis[i].Dot(kOffsetEnd);
        m_afBD0[i] = kB.m_akAxis[i].Dot(kOffset);
        m_afBD1[i] = kB.m_akAxis[i].Dot(kOffsetEnd);
    }
}

NiBoxAxisProjection NiBoxPairAxes::Project(int iAxis) const {
    const float* afE = m_kA.m_afExtent;
    const float* afF = m_kB.m_afExtent;
    if (iAxis <= 3) {
        const int i = iAxis - 1;
        return {afE[i] + afF[0] * m_afAbsC[i][0] + afF[1] * m_afAbsC[i][1] + afF[2] * m_afAbsC[i][2],
                m_afAD0[i], m_afAD1[i]};
    }
    if (iAxis <= 6) {
        const int j = iAxis - 4;
        return {afF[j] + afE[0] * m_afAbsC[0][j] + afE[1] * m_afAbsC[1][j] + afE[2] * m_afAbsC[2][j],
                m_afBD0[j], m_afBD1[j]};
    }
    const int i = (iAxis - 7) / 3, j = (iAxis - 7) % 3;
    const int k = (i + 1) % 3, l = (i + 2) % 3;
    const int m = (j + 1) % 3, n = (j + 2) % 3;
    const float fRadius =
        afE[k] * m_afAbsC[l][j] + afE[l] * m_afAbsC[k][j] + afF[m] * m_afAbsC[i][n] + afF[n] * m_afAbsC[i][m];
    return {fRadius, m_afC[k][j] * m_afAD0[l] - m_afC[l][j] * m_afAD0[k],
            m_afC[k][j] * m_afAD1[l] - m_afC[l][j] * m_afAD1[k]};
}

NiPoint3 NiBoxAxisContactPoint(const NiBox& kA, const NiBox& kB, const NiBoxPairAxes& kAxes, int iAxis,
                               int iSide, const NiPoint3& kCenterA, const NiPoint3& kCenterB) {
    const float fSide = static_cast<float>(iSide);
    if (iAxis <= 3) {
        // B's support point towards A.
        const int i = iAxis - 1;
        NiPoint3 kPoint = kCenterB;
        for (int j = 0; j < 3; ++j) {
            kPoint += kB.m_akAxis[j] * (-fSide * kB.m_afExtent[j] * SignOf(kAxes.GetDot(i, j)));
        }
        return kPoint;
    }
    if (iAxis <= 6) {
        // A's support point towards B.
        const int j = iAxis - 4;
        NiPoint3 kPoint = kCenterA;
        for (int i = 0; i < 3; ++i) {
            kPoint += kA.m_akAxis[i] * (fSide * kA.m_afExtent[i] * SignOf(kAxes.GetDot(i, j)));
        }
        return kPoint;
    }
    // A's edge along Ai that faces B and B's edge along Bj that faces A; the
    // point of A's edge closest to B's edge line (its middle when parallel).
    const int i = (iAxis - 7) / 3, j = (iAxis - 7) % 3;
    const NiPoint3 kAxis = kAxes.CrossAxis(i, j);
    NiPoint3 kEdgeA = kCenterA;
    NiPoint3 kEdgeB = kCenterB;
    for (int m = 0; m < 3; ++m) {
        if (m != i) {
            kEdgeA += kA.m_akAxis[m] * (fSide * kA.m_afExtent[m] * SignOf(kAxis.Dot(kA.m_akAxis[m])));
        }
        if (m != j) {
            kEdgeB += kB.m_akAxis[m] * (-fSide * kB.m_afExtent[m] * SignOf(kAxis.Dot(kB.m_akAxis[m])));
        }
    }
    const float fC = kAxes.GetDot(i, j);
    const float fDenom = 1.0f - fC * fC;
    float fS = 0.0f;
    if (std::fabs(fDenom) > 1e-6f) {
        const NiPoint3 kW = kEdgeA - kEdgeB;
        fS = (fC * kB.m_akAxis[j].Dot(kW) - kA.m_akAxis[i].Dot(kW)) / fDenom;
    }
    return kEdgeA + kA.m_akAxis[i] * fS;
}
