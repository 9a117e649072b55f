// The scene object through which the engine looks at a scene. Its world
// transform gives the eye position and the view axes (rotation column 0 is
// the view direction, column 1 up, column 2 right); its frustum and viewport
// describe the projection. It keeps a world-to-clip matrix from which world
// points are projected to normalised target coordinates, and turns pixels
// back into world rays.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/ni_frustum.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_rect.h"

#include <cstdint>

class NiFrustumPlanes;
class NiRenderTargetGroup;

class NiCamera : public NiAVObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Outputs of ProjectWorldPoint for a point that is not in front of the
    // camera.
    static constexpr float BEHIND_CAMERA_COORD = 3.4028235e38f;

    NiCamera();
    ~NiCamera() override = default;

    // ---- frustum and viewport
    const NiFrustum& GetViewFrustum() const { return m_kViewFrustum; }
    NiFrustum& GetViewFrustum() { return m_kViewFrustum; }
    // Copies the frustum; the stored near plane is raised to far / maximum
    // far-near ratio and then to the minimum near-plane distance when those
    // are larger. The world-to-clip matrix follows at the next world update.
    void SetViewFrustum(const NiFrustum& kFrustum);
    const NiRect<float>& GetViewPort() const { return m_kPort; }
    NiRect<float>& GetViewPort() { return m_kPort; }
    void SetViewPort(const NiRect<float>& kPort) { m_kPort = kPort; }
    float GetMinNearPlaneDist() const { return m_fMinNearPlaneDist; }
    void SetMinNearPlaneDist(float f) { m_fMinNearPlaneDist = f; }
    float GetMaxFarNearRatio() const { return m_fMaxFarNearRatio; }
    void SetMaxFarNearRatio(float f) { m_fMaxFarNearRatio = f; }
    float GetLODAdjust() const { return m_fLODAdjust; }
    void SetLODAdjust(float f) { m_fLODAdjust = f; }

    // ---- view axes in world space
    NiPoint3 GetWorldLocation() const { return m_kWorld.m_Translate; }
    NiPoint3 GetWorldDirection() const { return m_kWorld.m_Rotate.GetCol(0); }
    NiPoint3 GetWorldUpVector() const { return m_kWorld.m_Rotate.GetCol(1); }
    NiPoint3 GetWorldRightVector() const { return m_kWorld.m_Rotate.GetCol(2); }
    // The six world-space planes of the view frustum (the mask untouched).
    void ComputeFrustumPlanes(NiFrustumPlanes& kOut) const;

    // Row-major 4x4 world-to-clip matrix from the last world update.
    const float (&GetWorldToCameraMatrix() const)[4][4] { return m_aafWorldToCam; }

    // ---- projection and picking
    // Projects a world point to normalised target coordinates (0 to 1 inside
    // the whole target, bottom-up). A point whose camera depth is not above
    // the tolerance (negative tolerance counts as 0) gives both outputs
    // BEHIND_CAMERA_COORD and false; otherwise true when the point lies in
    // the viewport.
    bool ProjectWorldPoint(const NiPoint3& kPoint, float& fX, float& fY, float fTolerance = 1e-5f) const;
    // The world ray through a pixel of the render target (the renderer's
    // default target when the group is null). False without a renderer, for
    // a target of zero size and for a pixel outside the viewport.
    bool PixelToRay(std::int32_t iX, std::int32_t iY, NiPoint3& kOrigin, NiPoint3& kDir,
                    const NiRenderTargetGroup* pkTarget = nullptr) const;
    // The world ray through a point of the frustum's near-plane rectangle
    // (frustum coordinates: between left and right, bottom and top).
    void FrustumPointToRay(float fX, float fY, NiPoint3& kOrigin, NiPoint3& kDir) const;
    // Turns the camera to look at the target with the up vector as close to
    // the given world up as possible. False, and nothing changes, when the
    // target is at the camera or the view direction is parallel to world up.
    bool AimAtWorldPoint(const NiPoint3& kTarget, const NiPoint3& kWorldUp);
    // A pixel position in normalised target coordinates (x from the left,
    // y from the bottom), using the target's first buffer (the renderer's
    // default target when null). False when there is no target or it has
    // zero width or height.
    static bool ConvertPixelToNormalized(std::uint32_t uiX, std::uint32_t uiY, float& fX, float& fY,
                                         const NiRenderTargetGroup* pkTarget);

    // ---- scene-graph operations
    void UpdateWorldData() override;
    void UpdateWorldBound() override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiCamera* pkDest, NiCloningProcess& kCloning);
    void WorldToCameraMatrix();

    float m_aafWorldToCam[4][4] = {};
    NiFrustum m_kViewFrustum{-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f, false};
    float m_fMinNearPlaneDist = 0.1f;
    float m_fMaxFarNearRatio = 10000.0f;
    NiRect<float> m_kPort{0.0f, 1.0f, 1.0f, 0.0f};
    float m_fLODAdjust = 1.0f;
};

using NiCameraPtr = NiRefPtr<NiCamera>;
