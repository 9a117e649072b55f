#include "engine/collision/ni_ray_triangle.h"

#include "engine/main/av_object.h"

namespace {

constexpr float kfRayTriangleEpsilon = 1e-5f;

}  // namespace

// The negated comparisons make a NaN anywhere a miss.

bool IntersectRayTriangle(const NiPoint3& kOrigin, const NiPoint3& kDir, const NiPoint3& kV0,
                          const NiPoint3& kV1, const NiPoint3& kV2, bool bCull, float& fT, float& fU,
                          float& fV, NiPoint3& kPoint) {
    const NiPoint3 kE1 = kV1 - kV0;
    const NiPoint3 kE2 = kV2 - kV0;
    const NiPoint3 kP = kDir.Cross(kE2);
    const float fDet = kE1.Dot(kP);
    const NiPoint3 kS = kOrigin - kV0;
    if (fDet >= kfRayTriangleEpsilon) {
        fU = kS.Dot(kP);
        if (!(fU >= 0.0f && fU <= fDet)) {
            return false;
        }
        const NiPoint3 kQ = kS.Cross(kE1);
        fV = kDir.Dot(kQ);
        if (!(fV >= 0.0f && fU + fV <= fDet)) {
            return false;
        }
        fT = kE2.Dot(kQ);
        if (!(fT >= 0.0f)) {
            return false;
        }
    } else if (fDet <= -kfRayTriangleEpsilon) {
        if (bCull) {
            return false;
        }
        fU = kS.Dot(kP);
        if (!(fU <= 0.0f && fU >= fDet)) {
            return false;
        }
        const NiPoint3 kQ = kS.Cross(kE1);
        fV = kDir.Dot(kQ);
        if (!(fV <= 0.0f && fU + fV >= fDet)) {
            return false;
        }
        fT = kE2.Dot(kQ);
        if (!(fT <= 0.0f)) {
            return false;
        }
    } else {
        return false;
    }
    const float fInv = 1.0f / fDet;
    fT *= fInv;
    fU *= fInv;
    fV *= fInv;
    kPoint = kOrigin + kDir * fT;
    return true;
}

bool NiRayHitsBound(const NiPoint3& kOrigin, const NiPoint3& kDir, const NiAVObject* pkObject) {
    const NiBound& kBound = pkObject->GetWorldBound();
    const NiPoint3 kDiff = kOrigin - kBound.GetCenter();
    const float fC = kDiff.SqrLength() - kBound.GetRadius() * kBound.GetRadius();
    if (fC <= 0.0f) {
        return true;
    }
    const float fB = kDiff.Dot(kDir);
    if (fB >= 0.0f) {
        return false;
    }
    return fC * kDir.SqrLength() <= fB * fB;
}
