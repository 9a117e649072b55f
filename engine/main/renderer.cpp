#include "engine/main/renderer.h"

#include "engine/main/camera.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiRenderer, NiObject);

NiRenderer* NiRenderer::ms_pkRenderer = nullptr;
NiRenderer::DefaultMaterialCreator NiRenderer::ms_pfnCreateDefaultMaterial = nullptr;

// ------------------------------------------------------------ frame states

bool NiRenderer::BeginFrameAs(std::uint32_t uiInsideState) {
    if (m_eFrameState != FRAMESTATE_OUTSIDE_FRAME) {
        return false;
    }
    if (!OnBeginFrame()) {
        return false;
    }
    m_eFrameState = uiInsideState;
    return true;
}

bool NiRenderer::BeginFrame() { return BeginFrameAs(FRAMESTATE_INSIDE_FRAME); }

bool NiRenderer::EndFrame() {
    if (m_eFrameState != FRAMESTATE_INSIDE_FRAME) {
        return false;
    }
    if (!OnEndFrame()) {
        m_eFrameState = FRAMESTATE_OUTSIDE_FRAME;
        return false;
    }
    m_eFrameState = FRAMESTATE_WAITING_FOR_DISPLAY;
    return true;
}

bool NiRenderer::DisplayFrame() {
    if (m_eFrameState != FRAMESTATE_WAITING_FOR_DISPLAY) {
        return false;
    }
    bool bShown = OnDisplayFrame();
    m_eFrameState = FRAMESTATE_OUTSIDE_FRAME;
    if (bShown) {
        ++m_uiFrameCount;
    }
    return bShown;
}

bool NiRenderer::BeginOffScreenFrame() { return BeginFrameAs(FRAMESTATE_INSIDE_OFFSCREEN_FRAME); }

bool NiRenderer::EndOffScreenFrame() {
    if (m_eFrameState != FRAMESTATE_INSIDE_OFFSCREEN_FRAME) {
        return false;
    }
    bool bEnded = OnEndFrame();
    m_eFrameState = FRAMESTATE_OUTSIDE_FRAME;
    return bEnded;
}

// ----------------------------------------------------- render-target groups

bool NiRenderer::IsInsideFrame() const {
    return m_eFrameState == FRAMESTATE_INSIDE_FRAME || m_eFrameState == FRAMESTATE_INSIDE_OFFSCREEN_FRAME;
}

bool NiRenderer::IsDrawing() const { return IsInsideFrame() && m_bRenderTargetGroupActive; }

bool NiRenderer::BeginUsingRenderTargetGroup(NiRenderTargetGroup* pkTarget, std::uint32_t uiClearFlags) {
    if (!IsInsideFrame() || m_bRenderTargetGroupActive) {
        return false;
    }
    if (!pkTarget) {
        return false;
    }
    AcquireRendererLock();
    if (!OnBeginUsingRenderTargetGroup(pkTarget, uiClearFlags)) {
        ReleaseRendererLock();
        return false;
    }
    m_bRenderTargetGroupActive = true;
    return true;
}

bool NiRenderer::EndUsingRenderTargetGroup() {
    if (!IsDrawing()) {
        return false;
    }
    if (!OnEndUsingRenderTargetGroup()) {
        return false;
    }
    ReleaseRendererLock();
    m_bRenderTargetGroupActive = false;
    return true;
}

void NiRenderer::ClearBuffer(const NiRect<float>* pkRect, std::uint32_t uiClearFlags) {
    if (IsDrawing()) {
        OnClearBuffer(pkRect, uiClearFlags);
    }
}

void NiRenderer::SetCameraData(const NiCamera* pkCamera) {
    if (pkCamera) {
        SetCameraData(pkCamera, pkCamera->GetViewPort());
    }
}

void NiRenderer::SetCameraData(const NiCamera* pkCamera, const NiRect<float>& kPort) {
    if (!pkCamera) {
        return;
    }
    const NiMatrix3& kRotate = pkCamera->GetWorldRotate();
    SetCameraData(pkCamera->GetWorldTranslate(), kRotate.GetCol(0), kRotate.GetCol(1), kRotate.GetCol(2),
                  pkCamera->GetViewFrustum(), kPort);
}

void NiRenderer::SetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir, const NiPoint3& kWorldUp,
                               const NiPoint3& kWorldRight, const NiFrustum& kFrustum,
                               const NiRect<float>& kPort) {
    if (IsDrawing()) {
        OnSetCameraData(kWorldLoc, kWorldDir, kWorldUp, kWorldRight, kFrustum, kPort);
    }
}

void NiRenderer::SetScreenSpaceCameraData(const NiRect<float>* pkViewPort) {
    if (IsDrawing()) {
        OnSetScreenSpaceCameraData(pkViewPort);
    }
}

// -------------------------------------------------------------------- locks

void NiRenderer::AcquireRendererLock() {
    m_kRendererLock.Lock();
    if (m_kRendererLock.GetCurrentLockCount() == 1) {
        OnLock();
    }
}

void NiRenderer::ReleaseRendererLock() {
    // Only the holder may release; anything else would unlock a lock that
    // the caller does not own.
    if (m_kRendererLock.GetOwningThreadID() != NiGetCurrentThreadId()) {
        return;
    }
    if (m_kRendererLock.GetCurrentLockCount() == 1) {
        OnUnlock();
    }
    m_kRendererLock.Unlock();
}

void NiRenderer::AcquireBothLocks() {
    AcquireRendererLock();
    m_kResourceLock.Lock();
}

void NiRenderer::ReleaseBothLocks() {
    if (m_kResourceLock.GetOwningThreadID() != NiGetCurrentThreadId()) {
        return;
    }
    m_kResourceLock.Unlock();
    ReleaseRendererLock();
}

// ------------------------------------------------------------------- states

void NiRenderer::SetCurrentStates(NiPropertyState* pkProperties, NiEffectState* pkEffects) {
    m_pkCurrProp = pkProperties;
    m_pkCurrEffects = pkEffects;
}

void NiRenderer::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiRenderer::ms_RTTI.GetName()));
}
