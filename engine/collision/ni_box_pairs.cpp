#include "engine/collision/ni_volume_pairs.h"

#include "engine/collision/ni_box_axes.h"
#include "engine/collision/ni_box_distance.h"
#include "engine/collision/ni_contact_time_solver.h"

#include <cmath>

namespace {

using NiVolumePairsDetail::FinishFind;
using NiVolumePairsDetail::IsZero;

constexpr float kfBoxEntryEpsilon = 1.1920929e-7f;

const NiBox& BoxOf(const NiBoundingVolume* pkVolume) {
    return static_cast<const NiBoxBV*>(pkVolume)->GetBox();
}

bool PointInBox(const NiPoint3& kPoint, const NiBox& kBox) {
    const NiPoint3 kDiff = kPoint - kBox.m_kCenter;
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(kDiff.Dot(kBox.m_akAxis[i])) <= kBox.m_afExtent[i])) {
            return false;
        }
    }
    return true;
}

// The box radius projected on an axis.
float BoxRadius(const NiBox& kBox, const NiPoint3& kAxis) {
    return kBox.m_afExtent[0] * std::fabs(kAxis.Dot(kBox.m_akAxis[0])) +
           kBox.m_afExtent[1] * std::fabs(kAxis.Dot(kBox.m_akAxis[1])) +
           kBox.m_afExtent[2] * std::fabs(kAxis.Dot(kBox.m_akAxis[2]));
}

// When a small sphere at the point misses the box during its motion, the
// point is moved onto the box (carried to the time): coordinates near an
// extent snap to it.
NiPoint3 SnapOntoBox(const NiBox& kBox, float fTMax, const NiPoint3& kVelocity, float fTime,
                     const NiPoint3& kProbe, const NiPoint3& kPoint) {
    NiBoxBV kBoxVolume(kBox);
    NiSphereBV kSphere(kProbe, 0.01f);
    if (NiVolumePairs::BoxSphereTest(fTMax, &kBoxVolume, kVelocity, &kSphere, NiPoint3(0.0f, 0.0f, 0.0f))) {
        return kPoint;
    }
    const NiPoint3 kCenter = kBox.m_kCenter + kVelocity * fTime;
    const NiPoint3 kDiff = kPoint - kCenter;
    NiPoint3 kSnapped = kCenter;
    for (int i = 0; i < 3; ++i) {
        float fCoord = kDiff.Dot(kBox.m_akAxis[i]);
        const float fExtent = kBox.m_afExtent[i];
        if (fCoord > 0.99f * fExtent) {
            fCoord = fExtent;
        } else if (fCoord < -0.99f * fExtent) {
            fCoord = -fExtent;
        }
        kSnapped += kBox.m_akAxis[i] * fCoord;
    }
    return kSnapped;
}

}  // namespace

bool NiVolumePairs::BoxSphereTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                  const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiBox& kBox = BoxOf(pkA);
    const auto& kSphere = *static_cast<const NiSphereBV*>(pkB);
    const NiPoint3& kCenter = kSphere.GetCenter();
    if (PointInBox(kCenter, kBox)) {
        return true;
    }
    const NiPoint3 kW = kV1 - kV0;
    const float fRSqr = kSphere.GetRadius() * kSphere.GetRadius();
    float afBox[3];
    if (IsZero(kW)) {
        return fRSqr >= NiSqrDistPointBox(kCenter, kBox, afBox);
    }
    float fS;
    return fRSqr >= NiSqrDistSegmentBox(NiSegment3{kCenter, kW * fTime}, kBox, fS, afBox);
}

bool NiVolumePairs::BoxSphereFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                  const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                  NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                  NiPoint3& kNormal1) {
    NiBoxSphereIntersector kSearch(*static_cast<const NiBoxBV*>(pkA), *static_cast<const NiSphereBV*>(pkB),
                                   fTime, NiContactTimeSolver::DERIVATIVE_STEP,
                                   NiContactTimeSolver::TOLERANCE);
    return FinishFind(kSearch, kV0, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

bool NiVolumePairs::BoxCapsuleTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const auto& kCapsule = *static_cast<const NiCapsuleBV*>(pkB);
    if (PointInBox(kCapsule.GetCenter(), BoxOf(pkA))) {
        return true;
    }
    NiBoxCapsuleIntersector kSearch(kCapsule, *static_cast<const NiBoxBV*>(pkA), fTime,
                                    NiContactTimeSolver::DERIVATIVE_STEP, NiContactTimeSolver::TOLERANCE);
    kSearch.FindContact(kV0, kV1);
    return kSearch.HasContact();
}

bool NiVolumePairs::BoxCapsuleFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                   NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                   NiPoint3& kNormal1) {
    NiBoxCapsuleIntersector kSearch(*static_cast<const NiCapsuleBV*>(pkB), *static_cast<const NiBoxBV*>(pkA),
                                    fTime, NiContactTimeSolver::DERIVATIVE_STEP,
                                    NiContactTimeSolver::TOLERANCE);
    return FinishFind(kSearch, kV0, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

bool NiVolumePairs::BoxBoxTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                               const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiBox& kA = BoxOf(pkA);
    const NiBox& kB = BoxOf(pkB);
    if (!NiBox::TestMovingBoxes(kA, kB, kV0, kV1, fTime)) {
        return false;
    }
    // Axes across the relative motion, along which it changes nothing.
    const NiPoint3 kW = kV1 - kV0;
    const NiPoint3 kOffset = kB.m_kCenter - kA.m_kCenter;
    for (int iBox = 0; iBox < 2; ++iBox) {
        const NiBox& kAxes = iBox == 0 ? kA : kB;
        for (const NiPoint3& kBoxAxis : kAxes.m_akAxis) {
            const NiPoint3 kAxis = kW.Cross(kBoxAxis);
            if (std::fabs(kAxis.Dot(kOffset)) > BoxRadius(kA, kAxis) + BoxRadius(kB, kAxis)) {
                return false;
            }
        }
    }
    return true;
}

bool NiVolumePairs::BoxBoxFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                               const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                               NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const NiBox& kA = BoxOf(pkA);
    const NiBox& kB = BoxOf(pkB);
    const NiBoxPairAxes kAxes(kA, kB, kB.m_kCenter - kA.m_kCenter, (kV1 - kV0) * fTime);
    float fFirst = 0.0f;
    int iDeciding = 0;
    int iSide = 0;
    for (int iAxis = 1; iAxis <= NiBoxPairAxes::AXIS_COUNT; ++iAxis) {
        const NiBoxAxisProjection k = kAxes.Project(iAxis);
        float fEnter;
        int iAxisSide;
        if (k.m_fD0 > k.m_fRadius) {
            if (k.m_fD1 > k.m_fRadius) {
                return false;
            }
            fEnter = fTime * (k.m_fD0 - k.m_fRadius) / (k.m_fD0 - k.m_fD1);
            iAxisSide = 1;
        } else if (k.m_fD0 < -k.m_fRadius) {
            if (k.m_fD1 < -k.m_fRadius) {
                return false;
            }
            fEnter = fTime * (-k.m_fRadius - k.m_fD0) / (k.m_fD1 - k.m_fD0);
            iAxisSide = -1;
        } else {
            continue;
        }
        if (fEnter - fFirst > kfBoxEntryEpsilon) {
            fFirst = fEnter;
            iDeciding = iAxis;
            iSide = iAxisSide;
        }
    }
    fIntrTime = fFirst;

    NiPoint3 kNormal;
    if (iDeciding == 0) {
        kIntrPt = (kA.m_kCenter + kB.m_kCenter) * 0.5f;
        kNormal = kIntrPt - kA.m_kCenter;
    } else {
        const NiPoint3 kCenterA = kA.m_kCenter + kV0 * fFirst;
        const NiPoint3 kCenterB = kB.m_kCenter + kV1 * fFirst;
        const NiPoint3 kPoint = NiBoxAxisContactPoint(kA, kB, kAxes, iDeciding, iSide, kCenterA, kCenterB);
        const NiPoint3 kOnA = SnapOntoBox(kA, fTime, kV0, fFirst, kPoint, kPoint);
        kIntrPt = SnapOntoBox(kB, fTime, kV1, fFirst, kPoint, kOnA);
        const float fSide = static_cast<float>(iSide);
        if (iDeciding <= 3) {
            kNormal = kA.m_akAxis[iDeciding - 1] * fSide;
        } else if (iDeciding <= 6) {
            kNormal = kB.m_akAxis[iDeciding - 4] * fSide;
        } else {
            kNormal = kAxes.CrossAxis((iDeciding - 7) / 3, (iDeciding - 7) % 3) * fSide;
        }
    }
    if (bCalcNormals) {
        const float fSqrLength = kNormal.SqrLength();
        if (std::fabs(fSqrLength - 1.0f) > kfBoxEntryEpsilon) {
            if (fSqrLength > kfBoxEntryEpsilon) {
                kNormal.Unitize();
            } else {
                kNormal = NiPoint3(1.0f, 0.0f, 0.0f);
            }
        }
        kNormal0 = kNormal;
        kNormal1 = -kNormal;
    }
    return true;
}
