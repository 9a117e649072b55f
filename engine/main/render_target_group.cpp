#include "engine/main/render_target_group.h"

NiImplementRTTI(NiRenderTargetGroup, NiObject);

Ni2DBuffer* NiRenderTargetGroup::GetBuffer(std::uint32_t uiIndex) const {
    return uiIndex < MAX_BUFFERS ? m_aspBuffers[uiIndex].Get() : nullptr;
}

Ni2DBuffer::RendererData* NiRenderTargetGroup::GetBufferRendererData(std::uint32_t uiIndex) const {
    Ni2DBuffer* pkBuffer = GetBuffer(uiIndex);
    return pkBuffer ? pkBuffer->GetRendererData() : nullptr;
}

bool NiRenderTargetGroup::AttachBuffer(Ni2DBuffer* pkBuffer, std::uint32_t uiIndex) {
    if (uiIndex >= MAX_BUFFERS) return false;
    m_aspBuffers[uiIndex] = pkBuffer;
    return true;
}
