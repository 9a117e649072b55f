#include "engine/collision/ni_box.h"

#include "engine/collision/ni_box_axes.h"

bool NiBox::TestMovingBoxes(const NiBox& kA, const NiBox& kB, const NiPoint3& kVA, const NiPoint3& kVB,
                            float fTime) {
    const NiBoxPairAxes kAxes(kA, kB, kB.m_kCenter - kA.m_kCenter, (kVB - kVA) * fTime);
    for (int iAxis = 1; iAxis <= NiBoxPairAxes::AXIS_COUNT; ++iAxis) {
        const NiBoxAxisProjection k = kAxes.Project(iAxis);
        if ((k.m_fD0 > k.m_fRadius && k.m_fD1 > k.m_fRadius) ||
            (k.m_fD0 < -k.m_fRadius && k.m_fD1 < -k.m_fRadius)) {
            return false;
        }
    }
    return true;
}

bool NiBox::FindMovingBoxes(const NiBox& kA, const NiBox& kB, const NiPoint3& kVA, const NiPoint3& kVB,
                            float fTime, float& fContactTime, NiPoint3& kContactPoint) {
    const NiBoxPairAxes kAxes(kA, kB, kB.m_kCenter - kA.m_kCenter, (kVB - kVA) * fTime);
    float fFirst = 0.0f;
    int iDeciding = 0;
    int iSide = 0;
    for (int iAxis = 1; iAxis <= NiBoxPairAxes::AXIS_COUNT; ++iAxis) {
        const NiBoxAxisProjection k = kAxes.Project(iAxis);
        if (k.m_fD0 > k.m_fRadius) {
            if (k.m_fD1 > k.m_fRadius) {
                return false;
            }
            const float fEnter = (k.m_fRadius - k.m_fD0) * fTime / (k.m_fD1 - k.m_fD0);
            if (fEnter > fFirst) {
                fFirst = fEnter;
                iDeciding = iAxis;
                iSide = 1;
            }
        } else if (k.m_fD0 < -k.m_fRadius) {
            if (k.m_fD1 < -k.m_fRadius) {
                return false;
            }
            const float fEnter = (-k.m_fRadius - k.m_fD0) * fTime / (k.m_fD1 - k.m_fD0);
            if (fEnter > fFirst) {
                fFirst = fEnter;
                iDeciding = iAxis;
                iSide = -1;
            }
        }
    }
    fContactTime = fFirst;
    if (iDeciding == 0) {
        return true;
    }
    kContactPoint = NiBoxAxisContactPoint(kA, kB, kAxes, iDeciding, iSide, kA.m_kCenter + kVA * fFirst,
                                          kB.m_kCenter + kVB * fFirst);
    return true;
}
