// The renderer's camera hand-over from explicit axes, used by render views.
#include "engine/main/renderer.h"

void NiRenderer::SetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir, const NiPoint3& kWorldUp,
                               const NiPoint3& kWorldRight, const NiFrustum& kFrustum,
                               const NiRect<float>& kPort) {
    const bool bInsideFrame =
        IsFrameState(FRAMESTATE_INSIDE_FRAME) || IsFrameState(FRAMESTATE_INSIDE_OFFSCREEN_FRAME);
    if (bInsideFrame && IsRenderTargetGroupActive()) {
        OnSetCameraData(kWorldLoc, kWorldDir, kWorldUp, kWorldRight, kFrustum, kPort);
    }
}
