#include "render/render_target_desc.h"

#include "engine/dx9/dx9_buffer_data.h"
#include "engine/main/render_target_group.h"
#include "engine/main/renderer.h"

const d3d9::D3DSURFACE_DESC* GetRenderTargetBufferDesc(NiRenderTargetGroup* pkGroup) {
    if (!pkGroup) {
        NiRenderer* pkRenderer = NiRenderer::GetRenderer();
        if (!pkRenderer) return nullptr;
        pkGroup = pkRenderer->GetDefaultRenderTargetGroup();
        if (!pkGroup) return nullptr;
    }
    auto* pkData = NiDynamicCast<NiDX92DBufferData>(pkGroup->GetBufferRendererData(0));
    return pkData ? pkData->GetSurfaceDesc() : nullptr;
}
