// The Direct3D 9 renderer's frame hooks: the scene on the device, clears,
// render-target groups, and the camera's transforms and viewport.
#include "engine/dx9/dx9_renderer.h"

#include "engine/main/ni_frustum.h"
#include "platform/d3d9/device.h"

namespace ni_dx9_renderer_frame {

// Engine buffer flags to Direct3D clear flags.
std::uint32_t DX9ClearFlags(std::uint32_t uiEngineFlags) {
    std::uint32_t uiFlags = 0;
    if (uiEngineFlags & NiRenderer::CLEAR_BACKBUFFER) uiFlags |= d3d9::D3DCLEAR_TARGET;
    if (uiEngineFlags & NiRenderer::CLEAR_ZBUFFER) uiFlags |= d3d9::D3DCLEAR_ZBUFFER;
    if (uiEngineFlags & NiRenderer::CLEAR_STENCIL) uiFlags |= d3d9::D3DCLEAR_STENCIL;
    return uiFlags;
}

// A normalised coordinate (0-1) scaled to pixels, kept within the size.
std::uint32_t DX9Pixels(float fValue, std::uint32_t uiSize) {
    float fPixels = fValue * static_cast<float>(uiSize) + 0.5f;
    if (!(fPixels > 0.0f)) return 0;
    if (fPixels > static_cast<float>(uiSize)) return uiSize;
    return static_cast<std::uint32_t>(fPixels);
}

// A normalised, bottom-up rectangle as pixel edges of the target (top-down).
struct DX9PixelEdges {
    std::uint32_t uiLeft, uiRight, uiTop, uiBottom;
};

DX9PixelEdges DX9ToPixels(const NiRect<float>& kRect, const NiRenderTargetGroup* pkTarget) {
    const std::uint32_t uiWidth = pkTarget ? pkTarget->GetWidth(0) : 0;
    const std::uint32_t uiHeight = pkTarget ? pkTarget->GetHeight(0) : 0;
    return {DX9Pixels(kRect.m_left, uiWidth), DX9Pixels(kRect.m_right, uiWidth),
            DX9Pixels(1.0f - kRect.m_top, uiHeight), DX9Pixels(1.0f - kRect.m_bottom, uiHeight)};
}

d3d9::D3DMATRIX DX9Identity() {
    d3d9::D3DMATRIX kMatrix;
    for (int i = 0; i < 4; ++i) kMatrix.m[i][i] = 1.0f;
    return kMatrix;
}

}  // namespace ni_dx9_renderer_frame

bool NiDX9Renderer::OnBeginFrame() {
    if (!m_pkD3DDevice || m_bDeviceLost) return false;
    return d3d9::SUCCEEDED(m_pkD3DDevice->BeginScene());
}

bool NiDX9Renderer::OnEndFrame() {
    // A lost device ends the frame quietly; it is not shown.
    if (m_bDeviceLost) return true;
    const d3d9::HRESULT hr = m_pkD3DDevice->EndScene();
    if (hr == d3d9::D3DERR_DEVICELOST) {
        m_bDeviceLost = true;
        return true;
    }
    return d3d9::SUCCEEDED(hr);
}

bool NiDX9Renderer::OnDisplayFrame() {
    if (m_bDeviceLost) return true;
    const d3d9::HRESULT hr = m_pkD3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
    if (hr == d3d9::D3DERR_DEVICELOST) {
        m_bDeviceLost = true;
        return true;
    }
    return d3d9::SUCCEEDED(hr);
}

const NiRenderTargetGroup* NiDX9Renderer::GetSizingTarget() const {
    return m_pkCurrRenderTargetGroup ? m_pkCurrRenderTargetGroup
                                     : static_cast<const NiRenderTargetGroup*>(m_spDefaultRenderTargetGroup);
}

void NiDX9Renderer::OnClearBuffer(const NiRect<float>* pkRect, std::uint32_t uiClearFlags) {
    std::uint32_t uiFlags = ni_dx9_renderer_frame::DX9ClearFlags(uiClearFlags);
    if (m_kPresentParams.AutoDepthStencilFormat != d3d9::D3DFMT_D24S8) {
        uiFlags &= ~d3d9::D3DCLEAR_STENCIL;  // no stencil bits to clear
    }
    if (uiFlags == 0 || !m_pkD3DDevice) return;
    if (!pkRect) {
        m_pkD3DDevice->Clear(0, nullptr, uiFlags, m_uiBackground, m_fZClear, m_uiStencilClear);
        return;
    }
    // The rectangle is in normalised target coordinates, bottom-up.
    const ni_dx9_renderer_frame::DX9PixelEdges kEdges =
        ni_dx9_renderer_frame::DX9ToPixels(*pkRect, GetSizingTarget());
    d3d9::D3DRECT kRect;
    kRect.x1 = static_cast<std::int32_t>(kEdges.uiLeft);
    kRect.x2 = static_cast<std::int32_t>(kEdges.uiRight);
    kRect.y1 = static_cast<std::int32_t>(kEdges.uiTop);
    kRect.y2 = static_cast<std::int32_t>(kEdges.uiBottom);
    if (kRect.x2 <= kRect.x1 || kRect.y2 <= kRect.y1) return;  // nothing inside the target
    m_pkD3DDevice->Clear(1, &kRect, uiFlags, m_uiBackground, m_fZClear, m_uiStencilClear);
}

bool NiDX9Renderer::OnBeginUsingRenderTargetGroup(NiRenderTargetGroup* pkTarget, std::uint32_t uiClearFlags) {
    m_pkCurrRenderTargetGroup = pkTarget;
    SetViewport(NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    OnClearBuffer(nullptr, uiClearFlags);
    return true;
}

bool NiDX9Renderer::OnEndUsingRenderTargetGroup() {
    m_pkCurrRenderTargetGroup = nullptr;
    return true;
}

void NiDX9Renderer::SetViewport(const NiRect<float>& kPort) {
    const ni_dx9_renderer_frame::DX9PixelEdges kEdges =
        ni_dx9_renderer_frame::DX9ToPixels(kPort, GetSizingTarget());
    m_kViewport.uiX = kEdges.uiLeft;
    m_kViewport.uiY = kEdges.uiTop;
    m_kViewport.uiWidth = kEdges.uiRight > kEdges.uiLeft ? kEdges.uiRight - kEdges.uiLeft : 0;
    m_kViewport.uiHeight = kEdges.uiBottom > kEdges.uiTop ? kEdges.uiBottom - kEdges.uiTop : 0;
}

void NiDX9Renderer::OnSetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir,
                                    const NiPoint3& kWorldUp, const NiPoint3& kWorldRight,
                                    const NiFrustum& kFrustum, const NiRect<float>& kPort) {
    // View: the camera's right, up and direction become x, y and z.
    d3d9::D3DMATRIX& kView = m_kD3DView;
    const NiPoint3* apkAxes[3] = {&kWorldRight, &kWorldUp, &kWorldDir};
    for (int c = 0; c < 3; ++c) {
        kView.m[0][c] = apkAxes[c]->x;
        kView.m[1][c] = apkAxes[c]->y;
        kView.m[2][c] = apkAxes[c]->z;
        kView.m[3][c] =
            -(apkAxes[c]->x * kWorldLoc.x + apkAxes[c]->y * kWorldLoc.y + apkAxes[c]->z * kWorldLoc.z);
    }
    kView.m[0][3] = kView.m[1][3] = kView.m[2][3] = 0.0f;
    kView.m[3][3] = 1.0f;

    // Projection from the frustum's sides (slopes at unit distance unless
    // orthographic) onto Direct3D's clip space (depth 0 to 1).
    d3d9::D3DMATRIX kProj;
    const float fWidth = kFrustum.m_fRight - kFrustum.m_fLeft;
    const float fHeight = kFrustum.m_fTop - kFrustum.m_fBottom;
    const float fDepth = kFrustum.m_fFar - kFrustum.m_fNear;
    if (fWidth != 0.0f && fHeight != 0.0f && fDepth != 0.0f) {
        kProj.m[0][0] = 2.0f / fWidth;
        kProj.m[1][1] = 2.0f / fHeight;
        if (kFrustum.m_bOrtho) {
            kProj.m[2][2] = 1.0f / fDepth;
            kProj.m[3][0] = -(kFrustum.m_fRight + kFrustum.m_fLeft) / fWidth;
            kProj.m[3][1] = -(kFrustum.m_fTop + kFrustum.m_fBottom) / fHeight;
            kProj.m[3][2] = -kFrustum.m_fNear / fDepth;
            kProj.m[3][3] = 1.0f;
        } else {
            kProj.m[2][0] = -(kFrustum.m_fRight + kFrustum.m_fLeft) / fWidth;
            kProj.m[2][1] = -(kFrustum.m_fTop + kFrustum.m_fBottom) / fHeight;
            kProj.m[2][2] = kFrustum.m_fFar / fDepth;
            kProj.m[2][3] = 1.0f;
            kProj.m[3][2] = -kFrustum.m_fNear * kFrustum.m_fFar / fDepth;
        }
        m_kD3DProj = kProj;
    }
    SetViewport(kPort);
}

void NiDX9Renderer::OnSetScreenSpaceCameraData(const NiRect<float>* pkViewPort) {
    // Screen space: x and y from 0 to 1 across the target, y downwards.
    m_kD3DView = ni_dx9_renderer_frame::DX9Identity();
    d3d9::D3DMATRIX kProj = ni_dx9_renderer_frame::DX9Identity();
    kProj.m[0][0] = 2.0f;
    kProj.m[1][1] = -2.0f;
    kProj.m[3][0] = -1.0f;
    kProj.m[3][1] = 1.0f;
    m_kD3DProj = kProj;
    SetViewport(pkViewPort ? *pkViewPort : NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
}
