#include "engine/collision/ni_volume_pairs.h"

#include "engine/collision/ni_bv_dispatch.h"
#include "engine/collision/ni_contact_time_solver.h"
#include "engine/collision/ni_segment_distance.h"

#include <cmath>

namespace {

using NiVolumePairsDetail::FinishFind;
using NiVolumePairsDetail::IsZero;

NiPoint3 RoundUnit(NiPoint3 kVector) {
    kVector.Unitize();
    return kVector;
}

NiSegment3 SegmentOf(const NiCapsuleBV& kCapsule) {
    return NiSegment3{kCapsule.GetSegmentOrigin(), kCapsule.GetSegmentDirection()};
}

}  // namespace

bool NiVolumePairsDetail::IsZero(const NiPoint3& kVector) {
    return kVector.x == 0.0f && kVector.y == 0.0f && kVector.z == 0.0f;
}

bool NiVolumePairsDetail::FinishFind(NiContactTimeSolver& kSearch, const NiPoint3& kV0, const NiPoint3& kV1,
                                     float& fIntrTime, NiPoint3& kIntrPt, bool bCalcNormals,
                                     NiPoint3& kNormal0, NiPoint3& kNormal1) {
    kSearch.FindContact(kV0, kV1);
    fIntrTime = kSearch.GetContactTime();
    if (!kSearch.HasContact()) {
        return false;
    }
    kIntrPt = kSearch.GetContactPoint();
    if (bCalcNormals) {
        kNormal0 = kSearch.GetContactNormal();
        kNormal1 = -kNormal0;
    }
    return true;
}

bool NiVolumePairs::SphereSphereTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                     const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const auto& kA = *static_cast<const NiSphereBV*>(pkA);
    const auto& kB = *static_cast<const NiSphereBV*>(pkB);
    const NiPoint3 kD = kB.GetCenter() - kA.GetCenter();
    const NiPoint3 kW = kV1 - kV0;
    const float fA = kW.Dot(kW), fB = kW.Dot(kD), fC = kD.Dot(kD);
    const float fR = kA.GetRadius() + kB.GetRadius();
    const float fRSqr = fR * fR;
    if (fA > 0.0f && fB <= 0.0f) {
        if (-fTime * fA <= fB) {
            return fA * fRSqr >= fA * fC - fB * fB;
        }
        return fRSqr >= fC + fTime * (fA * fTime + 2.0f * fB);
    }
    return fRSqr >= fC;
}

bool NiVolumePairs::SphereSphereFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                     const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                     NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                     NiPoint3& kNormal1) {
    const auto& kA = *static_cast<const NiSphereBV*>(pkA);
    const auto& kB = *static_cast<const NiSphereBV*>(pkB);
    const NiPoint3& kCA = kA.GetCenter();
    const NiPoint3& kCB = kB.GetCenter();
    const NiPoint3 kD = kCB - kCA;
    const NiPoint3 kW = kV1 - kV0;
    const float fA = kW.Dot(kW), fB = kW.Dot(kD), fC = kD.Dot(kD);
    const float fR = kA.GetRadius() + kB.GetRadius();
    const float fRSqr = fR * fR;
    if (fA > 0.0f && fB <= 0.0f) {
        if (-fTime * fA > fB && !(fRSqr + 0.00001f >= fC + fTime * (fA * fTime + 2.0f * fB))) {
            return false;
        }
        const float fE = fC - fRSqr;
        const float fDisc = fB * fB - fA * fE;
        if (fDisc < 0.0f) {
            return false;
        }
        if (fE <= 0.0f) {
            fIntrTime = 0.0f;
            kIntrPt = (kCA + kCB) * 0.5f;
            if (bCalcNormals) {
                kNormal0 = fC <= 1.1920929e-7f ? NiPoint3(1.0f, 0.0f, 0.0f) : RoundUnit(kD);
                kNormal1 = -kNormal0;
            }
            return true;
        }
        float fT = -(fB + std::sqrt(fDisc)) / fA;
        fT = fT < 0.0f ? 0.0f : (fT > fTime ? fTime : fT);
        fIntrTime = fT;
        const NiPoint3 kGap = kD + kW * fT;
        kIntrPt = kCA + kV0 * fT + kGap * (kA.GetRadius() / fR);
        if (bCalcNormals) {
            kNormal0 = RoundUnit(kGap);
            kNormal1 = -kNormal0;
        }
        return true;
    }
    if (fRSqr < fC) {
        return false;
    }
    fIntrTime = 0.0f;
    if (kV0.SqrLength() < kV1.SqrLength()) {
        kNormal0 = RoundUnit(kD);
        kIntrPt = kCA + kNormal0 * kA.GetRadius();
        kNormal1 = -kNormal0;
    } else {
        kNormal1 = RoundUnit(kCA - kCB);
        kIntrPt = kCB + kNormal1 * kB.GetRadius();
        kNormal0 = -kNormal1;
    }
    return true;
}

bool NiVolumePairs::CapsuleSphereTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                      const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const auto& kA = *static_cast<const NiCapsuleBV*>(pkA);
    const auto& kB = *static_cast<const NiSphereBV*>(pkB);
    const NiPoint3 kW = kV1 - kV0;
    const float fR = kA.GetRadius() + kB.GetRadius();
    float fS, fT;
    const float fSqrDist =
        IsZero(kW) ? NiSqrDistPointSegment(kB.GetCenter(), SegmentOf(kA), fS)
                   : SqrDistanceSegmentSegment(SegmentOf(kA), NiSegment3{kB.GetCenter(), kW * fTime}, fS, fT);
    return fR * fR >= fSqrDist;
}

bool NiVolumePairs::CapsuleSphereFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                      const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                      NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                      NiPoint3& kNormal1) {
    NiCapsuleSphereIntersector kSearch(*static_cast<const NiCapsuleBV*>(pkA),
                                       *static_cast<const NiSphereBV*>(pkB), fTime,
                                       NiContactTimeSolver::DERIVATIVE_STEP, NiContactTimeSolver::TOLERANCE);
    return FinishFind(kSearch, kV0, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

bool NiVolumePairs::CapsuleCapsuleTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                       const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const auto& kA = *static_cast<const NiCapsuleBV*>(pkA);
    const auto& kB = *static_cast<const NiCapsuleBV*>(pkB);
    const NiPoint3 kW = kV1 - kV0;
    const float fR = kA.GetRadius() + kB.GetRadius();
    float fR0, fS, fT;
    float fSqrDist;
    if (IsZero(kW)) {
        fSqrDist = SqrDistanceSegmentSegment(SegmentOf(kA), SegmentOf(kB), fS, fT);
    } else {
        const NiParallelogram3 kSwept{kB.GetSegmentOrigin(), kB.GetSegmentDirection(), kW * fTime};
        fSqrDist = NiSqrDistSegmentParallelogram(SegmentOf(kA), kSwept, fR0, fS, fT);
    }
    return fR * fR >= fSqrDist;
}

bool NiVolumePairs::CapsuleCapsuleFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                       const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                       NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                       NiPoint3& kNormal1) {
    NiCapsuleCapsuleIntersector kSearch(*static_cast<const NiCapsuleBV*>(pkA),
                                        *static_cast<const NiCapsuleBV*>(pkB), fTime,
                                        NiContactTimeSolver::DERIVATIVE_STEP, NiContactTimeSolver::TOLERANCE);
    return FinishFind(kSearch, kV0, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

void NiVolumePairs::FillTables() {
    using BV = NiBoundingVolume;
    NiBVDispatch::SetTest(BV::SPHERE_BV, BV::SPHERE_BV, &SphereSphereTest);
    NiBVDispatch::SetFind(BV::SPHERE_BV, BV::SPHERE_BV, &SphereSphereFind);
    NiBVDispatch::SetTest(BV::CAPSULE_BV, BV::SPHERE_BV, &CapsuleSphereTest);
    NiBVDispatch::SetFind(BV::CAPSULE_BV, BV::SPHERE_BV, &CapsuleSphereFind);
    NiBVDispatch::SetTest(BV::CAPSULE_BV, BV::CAPSULE_BV, &CapsuleCapsuleTest);
    NiBVDispatch::SetFind(BV::CAPSULE_BV, BV::CAPSULE_BV, &CapsuleCapsuleFind);
    NiBVDispatch::SetTest(BV::BOX_BV, BV::SPHERE_BV, &BoxSphereTest);
    NiBVDispatch::SetFind(BV::BOX_BV, BV::SPHERE_BV, &BoxSphereFind);
    NiBVDispatch::SetTest(BV::BOX_BV, BV::CAPSULE_BV, &BoxCapsuleTest);
    NiBVDispatch::SetFind(BV::BOX_BV, BV::CAPSULE_BV, &BoxCapsuleFind);
    NiBVDispatch::SetTest(BV::BOX_BV, BV::BOX_BV, &BoxBoxTest);
    NiBVDispatch::SetFind(BV::BOX_BV, BV::BOX_BV, &BoxBoxFind);
    NiBVDispatch::SetTriTest(BV::SPHERE_BV, &SphereTriTest);
    NiBVDispatch::SetTriFind(BV::SPHERE_BV, &SphereTriFind);
    NiBVDispatch::SetTriTest(BV::CAPSULE_BV, &CapsuleTriTest);
    NiBVDispatch::SetTriFind(BV::CAPSULE_BV, &CapsuleTriFind);
    NiBVDispatch::SetTriTest(BV::BOX_BV, &BoxTriTest);
    NiBVDispatch::SetTriFind(BV::BOX_BV, &BoxTriFind);
}
