#include "engine/collision/ni_halfspace_intersect.h"

#include <cmath>

namespace {

const NiPlane& PlaneOf(const NiBoundingVolume* pkVolume) {
    return static_cast<const NiHalfSpaceBV*>(pkVolume)->GetPlane();
}

// Sphere find against the plane (n, c) for a sphere at kCenter.
bool SphereFindAt(float fTime, const NiPoint3& kN, float fC, const NiPoint3& kV0, const NiPoint3& kCenter,
                  float fRadius, const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, bool bCalcNormals,
                  NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const float fS = kN.Dot(kCenter) - fC;
    const float fD = kN.Dot(kV1 - kV0);
    if (fS >= -fRadius) {
        fIntrTime = 0.0f;
        kIntrPt = kCenter - kN * fS;
        kNormal0 = -kN;
        kNormal1 = kN;
        return true;
    }
    if (!(fD > 0.0f) || !(fS + fD * fTime >= -fRadius)) {
        return false;
    }
    fIntrTime = -(fS + fRadius) / fD;
    kIntrPt = kCenter + kV1 * fIntrTime + kN * fRadius;
    if (bCalcNormals) {
        kNormal0 = -kN;
        kNormal1 = kN;
    }
    return true;
}

}  // namespace

bool NiHalfSpaceIntersect::SphereTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                      const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const auto* pkSphere = static_cast<const NiSphereBV*>(pkB);
    const float fS = kPlane.Distance(pkSphere->GetCenter());
    const float fR = pkSphere->GetRadius();
    if (fS >= -fR) {
        return true;
    }
    const float fD = kPlane.GetNormal().Dot(kV1 - kV0);
    return fD > 0.0f && fS + fD * fTime >= -fR;
}

bool NiHalfSpaceIntersect::SphereFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                      const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                      NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                      NiPoint3& kNormal1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const auto* pkSphere = static_cast<const NiSphereBV*>(pkB);
    return SphereFindAt(fTime, kPlane.GetNormal(), kPlane.GetConstant(), kV0, pkSphere->GetCenter(),
                        pkSphere->GetRadius(), kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

namespace {

float ProjectedRadius(const NiBox& kBox, const NiPoint3& kN) {
    float fR = 0.0f;
    for (int i = 0; i < 3; ++i) {
        fR += std::fabs(kN.Dot(kBox.m_akAxis[i])) * kBox.m_afExtent[i];
    }
    return fR;
}

}  // namespace

bool NiHalfSpaceIntersect::BoxTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const NiBox& kBox = static_cast<const NiBoxBV*>(pkB)->GetBox();
    const float fR = ProjectedRadius(kBox, kPlane.GetNormal());
    const float fS = kPlane.Distance(kBox.m_kCenter);
    if (fS >= -fR) {
        return true;
    }
    const float fD = kPlane.GetNormal().Dot(kV1 - kV0);
    return fD > 0.0f && fS + fD * fTime >= -fR;
}

bool NiHalfSpaceIntersect::BoxFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                   NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                   NiPoint3& kNormal1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const NiPoint3& kN = kPlane.GetNormal();
    const NiBox& kBox = static_cast<const NiBoxBV*>(pkB)->GetBox();
    const float fR = ProjectedRadius(kBox, kN);
    const float fS = kPlane.Distance(kBox.m_kCenter);
    if (fS >= -fR) {
        fIntrTime = 0.0f;
        kIntrPt = kBox.m_kCenter - kN * fS;
        kNormal0 = -kN;
        kNormal1 = kN;
        return true;
    }
    const float fD = kN.Dot(kV1 - kV0);
    if (!(fD > 0.0f) || !(fS + fD * fTime >= -fR)) {
        return false;
    }
    fIntrTime = -(fR + fS) / fD;
    kIntrPt = kBox.m_kCenter + kV1 * fIntrTime;
    for (int i = 0; i < 3; ++i) {
        const float fTerm = kN.Dot(kBox.m_akAxis[i]) * kBox.m_afExtent[i];
        if (std::fabs(fTerm) > 0.001f) {
            kIntrPt += kBox.m_akAxis[i] * (fTerm > 0.0f ? kBox.m_afExtent[i] : -kBox.m_afExtent[i]);
        }
    }
    if (bCalcNormals) {
        kNormal0 = -kN;
        kNormal1 = kIntrPt - kBox.m_kCenter;
    }
    return true;
}

bool NiHalfSpaceIntersect::CapsuleTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                       const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const auto* pkCapsule = static_cast<const NiCapsuleBV*>(pkB);
    const NiPoint3& kO = pkCapsule->GetSegmentOrigin();
    const float fR = pkCapsule->GetRadius();
    const float fS0 = kPlane.Distance(kO);
    const float fS1 = kPlane.Distance(kO + pkCapsule->GetSegmentDirection());
    if (fS0 >= -fR || fS1 >= -fR) {
        return true;
    }
    const float fD = kPlane.GetNormal().Dot(kV1 - kV0);
    if (!(fD > 0.0f)) {
        return false;
    }
    return fS0 + fD * fTime >= -fR || fS1 + fD * fTime >= -fR;
}

bool NiHalfSpaceIntersect::CapsuleFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                       const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                       NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                       NiPoint3& kNormal1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const NiPoint3& kN = kPlane.GetNormal();
    const auto* pkCapsule = static_cast<const NiCapsuleBV*>(pkB);
    const NiPoint3& kO = pkCapsule->GetSegmentOrigin();
    const NiPoint3& kDir = pkCapsule->GetSegmentDirection();
    const NiPoint3 kE = kO + kDir;
    const float fR = pkCapsule->GetRadius();
    const float fS0 = kPlane.Distance(kO);
    const float fS1 = kPlane.Distance(kE);
    if ((fS0 < 0.0f && 0.0f < fS1) || (fS1 < 0.0f && 0.0f < fS0)) {
        fIntrTime = 0.0f;
        kIntrPt = kO + kDir * (fS0 / (fS0 - fS1));
        kNormal0 = -kN;
        kNormal1 = kN;
        return true;
    }
    const bool bOriginNear = fS0 >= -fR;
    const bool bEndNear = fS1 >= -fR;
    if (bOriginNear || bEndNear) {
        const NiPoint3& kCenter = bOriginNear && bEndNear ? pkCapsule->GetCenter() : (bOriginNear ? kO : kE);
        return SphereFindAt(fTime, kN, kPlane.GetConstant(), kV0, kCenter, fR, kV1, fIntrTime, kIntrPt,
                            bCalcNormals, kNormal0, kNormal1);
    }
    const float fD = kN.Dot(kV1 - kV0);
    if (!(fD > 0.0f) || !(fS0 + fD * fTime >= -fR || fS1 + fD * fTime >= -fR)) {
        return false;
    }
    if (fS0 > fS1 + 0.000001f) {
        fIntrTime = -(fS0 + fR) / fD;
        kIntrPt = kO + kV1 * fIntrTime + kN * fR;
    } else {
        fIntrTime = -(fS1 + fR) / fD;
        const NiPoint3 kLead = fS1 > fS0 + 0.000001f ? kE : kO + kDir * 0.5f;
        kIntrPt = kLead + kV1 * fIntrTime + kN * fR;
    }
    if (bCalcNormals) {
        kNormal0 = -kN;
        kNormal1 = kN;
    }
    return true;
}

bool NiHalfSpaceIntersect::HalfSpaceTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                         const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiPlane& kH = PlaneOf(pkA);
    const NiPlane& kK = PlaneOf(pkB);
    if (kH.GetNormal().Dot(kK.GetNormal()) > -0.999999f) {
        return true;
    }
    const float fC = kH.GetConstant();
    const float fK = kK.GetConstant();
    if (fK + fC <= 0.0f) {
        return true;
    }
    const float fD = kH.GetNormal().Dot(kV1 - kV0);
    return fD > 0.0f && fC + fK <= fD * fTime;
}

bool NiHalfSpaceIntersect::HalfSpaceFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                         const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                         NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                         NiPoint3& kNormal1) {
    const NiPlane& kH = PlaneOf(pkA);
    const NiPlane& kK = PlaneOf(pkB);
    const NiPoint3& kN = kH.GetNormal();
    const NiPoint3& kM = kK.GetNormal();
    const float fC = kH.GetConstant();
    const float fK = kK.GetConstant();
    const float fG = kN.Dot(kM);
    if (fG > -0.999999f) {
        fIntrTime = 0.0f;
        const float fDen = 1.0f - fG * fG;
        if (fDen < 1e-6f) {
            // Nearly parallel planes facing the same way: the point of H's
            // plane on its normal through the origin.
            kIntrPt = kN * fC;
        } else {
            kIntrPt = kN * ((fC - fG * fK) / fDen) + kM * ((fK - fG * fC) / fDen);
        }
        kNormal0 = -kN;
        kNormal1 = -kM;
        return true;
    }
    if (fK + fC <= 0.0f) {
        fIntrTime = 0.0f;
        kIntrPt = kN * fC;
        kNormal0 = kM;
        kNormal1 = kN;
        return true;
    }
    const float fD = kN.Dot(kV1 - kV0);
    if (!(fD > 0.0f) || fC + fK > fD * fTime) {
        return false;
    }
    fIntrTime = (fC + fK) / fD;
    kIntrPt = kN * fC + kV0 * fIntrTime;
    if (bCalcNormals) {
        kNormal0 = kM;
        kNormal1 = kN;
    }
    return true;
}

bool NiHalfSpaceIntersect::TriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                   const NiPoint3& kV1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const float afS[3] = {kPlane.Distance(kP0), kPlane.Distance(kP1), kPlane.Distance(kP2)};
    if (afS[0] >= 0.0f || afS[1] >= 0.0f || afS[2] >= 0.0f) {
        return true;
    }
    const float fD = kPlane.GetNormal().Dot(kV1 - kV0);
    if (!(fD > 0.0f)) {
        return false;
    }
    for (float fS : afS) {
        if (fS + fD * fTime >= 0.0f) {
            return true;
        }
    }
    return false;
}

bool NiHalfSpaceIntersect::TriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                   const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                   const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt,
                                   bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const NiPlane& kPlane = PlaneOf(pkA);
    const NiPoint3& kN = kPlane.GetNormal();
    const NiPoint3* apkP[3] = {&kP0, &kP1, &kP2};
    float afS[3];
    for (int i = 0; i < 3; ++i) {
        afS[i] = kPlane.Distance(*apkP[i]);
    }
    for (int i = 0; i < 3; ++i) {
        if (afS[i] >= 0.0f) {
            fIntrTime = 0.0f;
            kIntrPt = *apkP[i];
            kNormal0 = -kN;
            kNormal1 = kN;
            return true;
        }
    }
    const float fD = kN.Dot(kV1 - kV0);
    int iLead = 0;
    for (int i = 1; i < 3; ++i) {
        if (afS[i] > afS[iLead]) {
            iLead = i;
        }
    }
    if (!(fD > 0.0f) || !(afS[iLead] + fD * fTime >= 0.0f)) {
        return false;
    }
    fIntrTime = -afS[iLead] / fD;
    kIntrPt = *apkP[iLead] + kV1 * fIntrTime;
    if (bCalcNormals) {
        kNormal0 = -kN;
        kNormal1 = kN;
    }
    return true;
}
