// The fifteen separating axes of two oriented boxes, numbered 1 to 15: A0,
// A1, A2, B0, B1, B2, then Ai x Bj (i outer, j inner). Projections use the
// dot products cij = Ai . Bj, so the cross axes are not made unit length.
#pragma once

#include "engine/collision/ni_box.h"

struct NiBoxAxisProjection {
    float m_fRadius;  // both boxes' projected radii
    float m_fD0;      // projected centre offset B - A at time 0
    float m_fD1;      // the same at time T
};

class NiBoxPairAxes {
public:
    // kOffset = centre of B - centre of A at time 0; kMotion = T times the
    // relative velocity of B seen from A.
    NiBoxPairAxes(const NiBox& kA, const NiBox& kB, const NiPoint3& kOffset, const NiPoint3& kMotion);
    static constexpr int AXIS_COUNT = 15;
    NiBoxAxisProjection Project(int iAxis) const;
    float GetDot(int i, int j) const { return m_afC[i][j]; }
    // Ai x Bj itself, for contact points.
    NiPoint3 CrossAxis(int i, int j) const { return m_kA.m_akAxis[i].Cross(m_kB.m_akAxis[j]); }

private:
    const NiBox& m_kA;
    const NiBox& m_kB;
    float m_afC[3][3];
    float m_afAbsC[3][3];
    float m_afAD0[3], m_afAD1[3];  // Ai . offset at time 0 and T
    float m_afBD0[3], m_afBD1[3];  // Bj . offset
};

// Where two boxes touch along a deciding axis, positions at their centres
// kCenterA, kCenterB (already carried to the contact time). iAxis 1 to 15,
// iSide +1 when B lies on the positive side of the axis, -1 on the other.
NiPoint3 NiBoxAxisContactPoint(const NiBox& kA, const NiBox& kB, const NiBoxPairAxes& kAxes, int iAxis,
                               int iSide, const NiPoint3& kCenterA, const NiPoint3& kCenterB);
