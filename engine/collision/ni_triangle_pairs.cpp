#include "engine/collision/ni_volume_pairs.h"

#include "engine/collision/ni_contact_time_solver.h"
#include "engine/collision/ni_segment_distance.h"

#include <algorithm>
#include <cmath>

namespace {

using NiVolumePairsDetail::FinishFind;
using NiVolumePairsDetail::IsZero;

NiPoint3 TriUnit(NiPoint3 kVector) {
    kVector.Unitize();
    return kVector;
}

// The sphere of radius fReach around kCenter cannot reach the triangle's
// plane during the motion kMotion (already times T): it moves away from the
// plane, or its nearest point stays more than 0.001 beyond the plane on the
// side it starts on.
bool PlaneRejects(const NiPoint3& kCenter, float fReach, const NiPoint3& kMotion, const NiPoint3& kP0,
                  const NiPoint3& kNormal) {
    const float fPlane = kNormal.Dot(kP0);
    const float fHeight = kNormal.Dot(kCenter) - fPlane;
    if (!(std::fabs(fHeight) > fReach)) {
        return false;
    }
    const float fSpeed = kNormal.Dot(kMotion);
    if (fHeight > 0.0f) {
        if (fSpeed >= 0.0f) {
            return true;
        }
        const float fNearest = fHeight - fReach;
        return fNearest > 0.001f && fNearest + fSpeed > 0.001f;
    }
    if (fSpeed <= 0.0f) {
        return true;
    }
    const float fNearest = fHeight + fReach;
    return fNearest < -0.001f && fNearest + fSpeed < -0.001f;
}

// The squared distance between a parallelogram and a triangle.
float SqrDistParallelogramTriangle(const NiParallelogram3& kPar, const NiTriangle3& kTri) {
    float fA0, fA1, fB0, fB1;
    return TriangleParallelogramSquaredDistance(kTri, kPar, fA0, fA1, fB0, fB1);
}

NiTriangle3 TriangleOf(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2) {
    return NiTriangle3{kP0, kP1 - kP0, kP2 - kP0};
}

// The shared start of the sphere and capsule finds: touching at time 0, or
// no significant motion, or the plane rejection. Returns 1 for a contact at
// time 0, 0 for none, -1 to go on with the search.
int StartTriangleFind(float fTime, float fGap, const NiTriangle3& kTri, float fS, float fT,
                      const NiPoint3& kCenter, float fReach, const NiPoint3& kU, float& fIntrTime,
                      NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const NiPoint3 kNormal = TriUnit(kTri.m_kEdge0.Cross(kTri.m_kEdge1));
    if (fGap <= 0.0f) {
        fIntrTime = 0.0f;
        kIntrPt = kTri.m_kOrigin + kTri.m_kEdge0 * fS + kTri.m_kEdge1 * fT;
        if (bCalcNormals) {
            kNormal1 = kNormal;
            kNormal0 = -kNormal;
        }
        return 1;
    }
    if (kU.SqrLength() * fTime <= 0.00001f) {
        return 0;
    }
    return PlaneRejects(kCenter, fReach, kU * fTime, kTri.m_kOrigin, kNormal) ? 0 : -1;
}

}  // namespace

bool NiVolumePairs::SphereTriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                  const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                  const NiPoint3& kV1) {
    const auto& kSphere = *static_cast<const NiSphereBV*>(pkA);
    const NiTriangle3 kTri = TriangleOf(kP0, kP1, kP2);
    const NiPoint3 kU = kV0 - kV1;
    float fR, fS, fT;
    const float fSqrDist =
        IsZero(kU) ? SqrDistancePointTriangle(kSphere.GetCenter(), kTri, fS, fT)
                   : NiSqrDistSegmentTriangle(NiSegment3{kSphere.GetCenter(), kU * fTime}, kTri, fR, fS, fT);
    return kSphere.GetRadius() * kSphere.GetRadius() >= fSqrDist;
}

bool NiVolumePairs::SphereTriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                  const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                  const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, bool bCalcNormals,
                                  NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const auto& kSphere = *static_cast<const NiSphereBV*>(pkA);
    const NiTriangle3 kTri = TriangleOf(kP0, kP1, kP2);
    const float fRadius = kSphere.GetRadius();
    float fS, fT;
    const float fGap = SqrDistancePointTriangle(kSphere.GetCenter(), kTri, fS, fT) - fRadius * fRadius;
    const int iStart = StartTriangleFind(fTime, fGap, kTri, fS, fT, kSphere.GetCenter(), fRadius, kV0 - kV1,
                                         fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
    if (iStart >= 0) {
        return iStart == 1;
    }
    NiSphereTriangleIntersector kSearch(kSphere, kP0, kP1, kP2, fTime, NiContactTimeSolver::DERIVATIVE_STEP,
                                        NiContactTimeSolver::TOLERANCE);
    return FinishFind(kSearch, kV0, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

bool NiVolumePairs::CapsuleTriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                   const NiPoint3& kV1) {
    const auto& kCapsule = *static_cast<const NiCapsuleBV*>(pkA);
    const NiTriangle3 kTri = TriangleOf(kP0, kP1, kP2);
    const NiPoint3 kU = kV0 - kV1;
    const float fRadius = kCapsule.GetRadius();
    const float fReach = std::max(kCapsule.GetExtent(), fRadius);
    if (PlaneRejects(kCapsule.GetCenter(), fReach, kU * fTime, kP0,
                     TriUnit(kTri.m_kEdge0.Cross(kTri.m_kEdge1)))) {
        return false;
    }
    const NiSegment3 kSegment{kCapsule.GetSegmentOrigin(), kCapsule.GetSegmentDirection()};
    float fR, fS, fT;
    const float fSqrDist =
        IsZero(kU) ? NiSqrDistSegmentTriangle(kSegment, kTri, fR, fS, fT)
                   : SqrDistParallelogramTriangle(
                         NiParallelogram3{kSegment.m_kOrigin, kSegment.m_kDirection, kU * fTime}, kTri);
    return fRadius * fRadius >= fSqrDist;
}

bool NiVolumePairs::CapsuleTriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                   const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt,
                                   bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const auto& kCapsule = *static_cast<const NiCapsuleBV*>(pkA);
    const NiTriangle3 kTri = TriangleOf(kP0, kP1, kP2);
    const float fRadius = kCapsule.GetRadius();
    float fR, fS, fT;
    const float fGap =
        NiSqrDistSegmentTriangle(NiSegment3{kCapsule.GetSegmentOrigin(), kCapsule.GetSegmentDirection()},
                                 kTri, fR, fS, fT) -
        fRadius * fRadius;
    const int iStart = StartTriangleFind(fTime, fGap, kTri, fS, fT, kCapsule.GetCenter(),
                                         std::max(kCapsule.GetExtent(), fRadius), kV0 - kV1, fIntrTime,
                                         kIntrPt, bCalcNormals, kNormal0, kNormal1);
    if (iStart >= 0) {
        return iStart == 1;
    }
    NiCapsuleTriangleIntersector kSearch(kCapsule, kP0, kP1, kP2, fTime, NiContactTimeSolver::DERIVATIVE_STEP,
                                         NiContactTimeSolver::TOLERANCE);
    return FinishFind(kSearch, kV0, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

// ------------------------------------------------------------------ box, triangle

namespace {

struct NiBoxTriAxis {
    NiPoint3 kAxis;
    float fRadius;               // the box's projected radius
    float fMin0, fMax0;          // the triangle's interval at time 0
    int iMinVertex, iMaxVertex;  // the vertices giving the bounds
    float fShift;                // T times the triangle's speed along the axis
};

NiBoxTriAxis ProjectBoxTriangle(const NiBox& kBox, const NiPoint3 akP[3], const NiPoint3& kMotion,
                                const NiPoint3& kAxis) {
    NiBoxTriAxis k;
    k.kAxis = kAxis;
    k.fRadius = kBox.m_afExtent[0] * std::fabs(kAxis.Dot(kBox.m_akAxis[0])) +
                kBox.m_afExtent[1] * std::fabs(kAxis.Dot(kBox.m_akAxis[1])) +
                kBox.m_afExtent[2] * std::fabs(kAxis.Dot(kBox.m_akAxis[2]));
    k.fMin0 = k.fMax0 = kAxis.Dot(akP[0] - kBox.m_kCenter);
    k.iMinVertex = k.iMaxVertex = 0;
    for (int i = 1; i < 3; ++i) {
        const float f = kAxis.Dot(akP[i] - kBox.m_kCenter);
        if (f < k.fMin0) {
            k.fMin0 = f;
            k.iMinVertex = i;
        }
        if (f > k.fMax0) {
            k.fMax0 = f;
            k.iMaxVertex = i;
        }
    }
    k.fShift = kAxis.Dot(kMotion);
    return k;
}

// The thirteen axes: the triangle's normal, the box axes, then box axis i
// times triangle edge k (E0, E1, E2 = P2 - P1).
NiPoint3 BoxTriAxis(const NiBox& kBox, const NiPoint3 akP[3], int iAxis) {
    const NiPoint3 akEdges[3] = {akP[1] - akP[0], akP[2] - akP[0], akP[2] - akP[1]};
    if (iAxis == 0) {
        return akEdges[0].Cross(akEdges[1]);
    }
    if (iAxis <= 3) {
        return kBox.m_akAxis[iAxis - 1];
    }
    return kBox.m_akAxis[(iAxis - 4) / 3].Cross(akEdges[(iAxis - 4) % 3]);
}

constexpr int kiBoxTriAxes = 13;

float SignOfTri(float f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); }

}  // namespace

bool NiVolumePairs::BoxTriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                               const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                               const NiPoint3& kV1) {
    const NiBox& kBox = static_cast<const NiBoxBV*>(pkA)->GetBox();
    const NiPoint3 akP[3] = {kP0, kP1, kP2};
    const NiPoint3 kMotion = (kV1 - kV0) * fTime;
    for (int iAxis = 0; iAxis < kiBoxTriAxes; ++iAxis) {
        const NiBoxTriAxis k = ProjectBoxTriangle(kBox, akP, kMotion, BoxTriAxis(kBox, akP, iAxis));
        if ((k.fMin0 > k.fRadius && k.fMin0 + k.fShift > k.fRadius) ||
            (k.fMax0 < -k.fRadius && k.fMax0 + k.fShift < -k.fRadius)) {
            return false;
        }
    }
    return true;
}

bool NiVolumePairs::BoxTriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                               const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                               const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, bool bCalcNormals,
                               NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const NiBox& kBox = static_cast<const NiBoxBV*>(pkA)->GetBox();
    const NiPoint3 akP[3] = {kP0, kP1, kP2};
    const NiPoint3 kMotion = (kV1 - kV0) * fTime;
    float fFirst = 0.0f;
    int iDeciding = -1;
    int iSide = 0;
    int iVertex = 0;
    for (int iAxis = 0; iAxis < kiBoxTriAxes; ++iAxis) {
        const NiBoxTriAxis k = ProjectBoxTriangle(kBox, akP, kMotion, BoxTriAxis(kBox, akP, iAxis));
        float fEnter;
        int iAxisSide, iAxisVertex;
        if (k.fMin0 > k.fRadius) {
            const float fMin1 = k.fMin0 + k.fShift;
            if (fMin1 > k.fRadius) {
                return false;
            }
            fEnter = fTime * (k.fMin0 - k.fRadius) / (k.fMin0 - fMin1);
            iAxisSide = 1;
            iAxisVertex = k.iMinVertex;
        } else if (k.fMax0 < -k.fRadius) {
            const float fMax1 = k.fMax0 + k.fShift;
            if (fMax1 < -k.fRadius) {
                return false;
            }
            fEnter = fTime * (-k.fRadius - k.fMax0) / (fMax1 - k.fMax0);
            iAxisSide = -1;
            iAxisVertex = k.iMaxVertex;
        } else {
            continue;
        }
        if (fEnter > fFirst) {
            fFirst = fEnter;
            iDeciding = iAxis;
            iSide = iAxisSide;
            iVertex = iAxisVertex;
        }
    }
    fIntrTime = fFirst;
    const NiPoint3 kBoxCenter = kBox.m_kCenter + kV0 * fFirst;
    const float fSide = static_cast<float>(iSide);
    const NiPoint3 kTriNormal = (kP1 - kP0).Cross(kP2 - kP0);
    if (iDeciding < 0) {
        kIntrPt = kBox.m_kCenter * 0.5f + (kP0 + kP1 + kP2) * (1.0f / 6.0f);
    } else if (iDeciding == 0) {
        // The box corner, edge or face middle nearest the triangle's plane.
        kIntrPt = kBoxCenter;
        for (int i = 0; i < 3; ++i) {
            kIntrPt +=
                kBox.m_akAxis[i] * (fSide * kBox.m_afExtent[i] * SignOfTri(kTriNormal.Dot(kBox.m_akAxis[i])));
        }
    } else if (iDeciding <= 3) {
        kIntrPt = akP[iVertex] + kV1 * fFirst;
    } else {
        // The box edge along axis i that faces the triangle, at the point
        // closest to the triangle edge's line.
        const int i = (iDeciding - 4) / 3;
        const int iEdge = (iDeciding - 4) % 3;
        const NiPoint3 kAxis = BoxTriAxis(kBox, akP, iDeciding);
        NiPoint3 kEdgePoint = kBoxCenter;
        for (int m = 0; m < 3; ++m) {
            if (m != i) {
                kEdgePoint +=
                    kBox.m_akAxis[m] * (fSide * kBox.m_afExtent[m] * SignOfTri(kAxis.Dot(kBox.m_akAxis[m])));
            }
        }
        const NiPoint3 kEdgeStart = (iEdge == 2 ? kP1 : kP0) + kV1 * fFirst;
        const NiPoint3 kEdgeDir = iEdge == 0 ? kP1 - kP0 : (iEdge == 1 ? kP2 - kP0 : kP2 - kP1);
        const NiPoint3& kBoxDir = kBox.m_akAxis[i];
        const NiPoint3 kW = kEdgePoint - kEdgeStart;
        const float fB = kBoxDir.Dot(kEdgeDir), fC = kEdgeDir.Dot(kEdgeDir);
        const float fD = kBoxDir.Dot(kW), fE = kEdgeDir.Dot(kW);
        const float fDenom = fC - fB * fB;
        float fS = 0.0f;
        if (std::fabs(fDenom) > 1e-6f * fC) {
            fS = (fB * fE - fC * fD) / fDenom;
        }
        fS = std::max(-kBox.m_afExtent[i], std::min(kBox.m_afExtent[i], fS));
        kIntrPt = kEdgePoint + kBoxDir * fS;
    }
    if (bCalcNormals) {
        kNormal1 = TriUnit(kTriNormal);
        kNormal0 = -kNormal1;
    }
    return true;
}
