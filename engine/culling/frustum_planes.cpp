#include "engine/culling/frustum_planes.h"

#include "engine/main/camera.h"

#include <cmath>

namespace {

NiPlane NiPlaneThrough(const NiPoint3& kNormal, const NiPoint3& kPoint) {
    return NiPlane(kNormal, kNormal.Dot(kPoint));
}

// A side plane of a perspective volume through the eye: the inward normal
// (axis - slope x view) scaled to unit length for a unit view and axis.
NiPoint3 NiSideNormal(const NiPoint3& kAxis, const NiPoint3& kView, float fSlope, float fSign) {
    float fInv = 1.0f / std::sqrt(1.0f + fSlope * fSlope);
    return (kAxis - kView * fSlope) * (fSign * fInv);
}

}  // namespace

void NiFrustumPlanes::Set(const NiFrustum& kFrustum, const NiTransform& kCameraWorld) {
    ComputeFrustumPlanes(kCameraWorld, kFrustum, *this);
    m_uiActivePlanes = ALL_PLANES_SET;
}

void ComputeFrustumPlanes(const NiTransform& kCameraWorld, const NiFrustum& kFrustum, NiFrustumPlanes& kOut) {
    NiPlane akPlanes[NiFrustumPlanes::MAX_PLANES];
    using enum NiFrustumPlanes::ActivePlane;
    const NiPoint3 kView = kCameraWorld.m_Rotate.GetCol(0);
    const NiPoint3 kUp = kCameraWorld.m_Rotate.GetCol(1);
    const NiPoint3 kRight = kCameraWorld.m_Rotate.GetCol(2);
    const NiPoint3& kEye = kCameraWorld.m_Translate;
    const float fEyeView = kView.Dot(kEye);
    akPlanes[NEAR_PLANE] = NiPlane(kView, fEyeView + kFrustum.m_fNear);
    akPlanes[FAR_PLANE] = NiPlane(kView * -1.0f, -(fEyeView + kFrustum.m_fFar));
    if (kFrustum.m_bOrtho) {
        akPlanes[LEFT_PLANE] = NiPlane(kRight, kRight.Dot(kEye) + kFrustum.m_fLeft);
        akPlanes[RIGHT_PLANE] = NiPlane(kRight * -1.0f, -(kRight.Dot(kEye) + kFrustum.m_fRight));
        akPlanes[TOP_PLANE] = NiPlane(kUp * -1.0f, -(kUp.Dot(kEye) + kFrustum.m_fTop));
        akPlanes[BOTTOM_PLANE] = NiPlane(kUp, kUp.Dot(kEye) + kFrustum.m_fBottom);
    } else {
        akPlanes[LEFT_PLANE] = NiPlaneThrough(NiSideNormal(kRight, kView, kFrustum.m_fLeft, 1.0f), kEye);
        akPlanes[RIGHT_PLANE] = NiPlaneThrough(NiSideNormal(kRight, kView, kFrustum.m_fRight, -1.0f), kEye);
        akPlanes[TOP_PLANE] = NiPlaneThrough(NiSideNormal(kUp, kView, kFrustum.m_fTop, -1.0f), kEye);
        akPlanes[BOTTOM_PLANE] = NiPlaneThrough(NiSideNormal(kUp, kView, kFrustum.m_fBottom, 1.0f), kEye);
    }
    for (std::uint32_t i = 0; i < NiFrustumPlanes::MAX_PLANES; ++i) {
        kOut.SetPlane(i, akPlanes[i]);
    }
}

void NiCamera::ComputeFrustumPlanes(NiFrustumPlanes& kOut) const {
    ::ComputeFrustumPlanes(m_kWorld, m_kViewFrustum, kOut);
}

int NiPlaneSideOfSphere(const NiPlane& kPlane, const NiBound& kBound) {
    float fDistance = kPlane.Distance(kBound.GetCenter());
    float fRadius = kBound.GetRadius();
    if (fDistance <= -fRadius) {
        return NiPlane::NEGATIVE_SIDE;
    }
    if (fDistance >= fRadius) {
        return NiPlane::POSITIVE_SIDE;
    }
    return NiPlane::NO_SIDE;
}
