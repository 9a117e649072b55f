// The six world-space planes of a camera's view volume, each with its normal
// pointing into the volume, and the mask of the planes still to be tested
// (bit i for plane i). Culling tests a bounding sphere against each active
// plane.
#pragma once

#include "engine/main/ni_bound.h"
#include "engine/main/ni_frustum.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_transform.h"

#include <cstdint>

class NiFrustumPlanes {
public:
    enum ActivePlane : std::uint32_t {
        NEAR_PLANE = 0,
        FAR_PLANE = 1,
        LEFT_PLANE = 2,
        RIGHT_PLANE = 3,
        TOP_PLANE = 4,
        BOTTOM_PLANE = 5,
        MAX_PLANES = 6
    };
    static constexpr std::uint32_t ALL_PLANES_SET = 0x3F;

    NiFrustumPlanes() = default;
    // The planes of the frustum seen from the camera's world frame (looking
    // down its x axis, y up, z right); every plane active.
    NiFrustumPlanes(const NiFrustum& kFrustum, const NiTransform& kCameraWorld) {
        Set(kFrustum, kCameraWorld);
    }
    void Set(const NiFrustum& kFrustum, const NiTransform& kCameraWorld);

    const NiPlane& GetPlane(std::uint32_t uiPlane) const { return m_akPlanes[uiPlane]; }
    void SetPlane(std::uint32_t uiPlane, const NiPlane& kPlane) { m_akPlanes[uiPlane] = kPlane; }
    std::uint32_t GetActivePlanes() const { return m_uiActivePlanes; }
    void SetActivePlanes(std::uint32_t uiMask) { m_uiActivePlanes = uiMask; }
    bool IsPlaneActive(std::uint32_t uiPlane) const { return (m_uiActivePlanes & (1u << uiPlane)) != 0; }
    void DisablePlane(std::uint32_t uiPlane) { m_uiActivePlanes &= ~(1u << uiPlane); }

private:
    NiPlane m_akPlanes[MAX_PLANES] = {};
    std::uint32_t m_uiActivePlanes = ALL_PLANES_SET;
};

// The six planes (near, far, left, right, top, bottom) of the frustum seen
// from the camera's world frame; the active-plane mask is left to the caller.
void ComputeFrustumPlanes(const NiTransform& kCameraWorld, const NiFrustum& kFrustum, NiFrustumPlanes& kOut);

// Where a sphere lies against a plane, with d = normal . centre - constant:
// NiPlane::NEGATIVE_SIDE when d is not above -radius (wholly behind),
// NiPlane::POSITIVE_SIDE when d is not below radius (wholly in front),
// NiPlane::NO_SIDE when it straddles the plane.
int NiPlaneSideOfSphere(const NiPlane& kPlane, const NiBound& kBound);
