// A render view produces the set of geometry that is visible for one camera.
// A click that draws it asks it to set up the camera and, at most once per
// frame id, to compute its visible set. The 3D view walks a list of scene
// roots, through a culling process when it has one.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/camera.h"
#include "engine/main/culling_process.h"
#include "engine/main/ni_rect.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"
#include "engine/main/tpointer_list.h"

#include <cstdint>

class NiRenderView : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;
    // The frame id that never matches: the view culls again.
    static constexpr std::uint32_t INVALID_FRAME_ID = 0xFFFFFFFFu;

    ~NiRenderView() override = default;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // Hands the view's camera to the renderer for the given viewport.
    virtual void SetupCamera(const NiRect<float>& kViewport) = 0;
    // Adds what is visible to the visible set.
    virtual void ComputeVisibleSet() = 0;

    NiVisibleArray& GetVisibleSet() { return m_kVisibleSet; }
    std::uint32_t GetLastFrameID() const { return m_uiLastFrameID; }
    void SetLastFrameID(std::uint32_t uiFrameID) { m_uiLastFrameID = uiFrameID; }
    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

    // The process-wide default name "Render View" (made at library start-up).
    static const NiSharedString& GetDefaultName();

protected:
    NiRenderView();

    NiVisibleArray m_kVisibleSet{16, 16};
    std::uint32_t m_uiLastFrameID = INVALID_FRAME_ID;
    NiSharedString m_kName;
};

using NiRenderViewPtr = NiRefPtr<NiRenderView>;

class Ni3DRenderView : public NiRenderView {
public:
    static const NiRTTI ms_RTTI;

    Ni3DRenderView(NiCamera* pkCamera, NiCullingProcess* pkCullingProcess);
    ~Ni3DRenderView() override;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }
    // With a camera: its location, axes, frustum and viewport (its own when
    // the view uses the camera's viewport, else the given one) go to the
    // renderer; without one, screen-space camera data for the viewport.
    void SetupCamera(const NiRect<float>& kViewport) override;
    // For each scene in order: the culling process fills the visible set
    // when there is one and a camera; otherwise every geometry below the
    // scene is added, without a visibility test.
    void ComputeVisibleSet() override;

    // Appends the scene root (counted) at the end of the scene list.
    void AddScene(NiAVObject* pkScene);
    const NiTPointerList<NiAVObjectPtr>& GetScenes() const { return m_kScenes; }
    NiCamera* GetCamera() const { return m_spCamera; }
    void SetCamera(NiCamera* pkCamera) { m_spCamera = pkCamera; }
    NiCullingProcess* GetCullingProcess() const { return m_spCullingProcess; }
    void SetCullingProcess(NiCullingProcess* pkProcess) { m_spCullingProcess = pkProcess; }
    bool GetUseCameraViewport() const { return m_bUseCameraViewport; }
    void SetUseCameraViewport(bool b) { m_bUseCameraViewport = b; }

protected:
    NiCameraPtr m_spCamera;
    NiCullingProcessPtr m_spCullingProcess;
    NiTPointerList<NiAVObjectPtr> m_kScenes;
    bool m_bUseCameraViewport = true;
};

using Ni3DRenderViewPtr = NiRefPtr<Ni3DRenderView>;
