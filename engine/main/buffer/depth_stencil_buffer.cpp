#include "engine/main/buffer/depth_stencil_buffer.h"

#include "engine/main/renderer.h"

NiImplementRTTI(NiDepthStencilBuffer, Ni2DBuffer);

NiDepthStencilBuffer* NiDepthStencilBuffer::Create(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                                   const NiPixelFormat* pkDepthFormat,
                                                   std::uint32_t uiMultisample) {
    NiDepthStencilBuffer* pkBuffer = new NiDepthStencilBuffer;
    pkBuffer->m_uiWidth = uiWidth;
    pkBuffer->m_uiHeight = uiHeight;
    if (!pkBuffer->CreateRendererData(pkDepthFormat, uiMultisample)) {
        delete pkBuffer;
        return nullptr;
    }
    return pkBuffer;
}

NiDepthStencilBuffer* NiDepthStencilBuffer::Create(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                                   RendererData* pkData) {
    if (pkData == nullptr) return nullptr;
    NiDepthStencilBuffer* pkBuffer = new NiDepthStencilBuffer;
    pkBuffer->m_uiWidth = uiWidth;
    pkBuffer->m_uiHeight = uiHeight;
    pkBuffer->m_spRendererData = pkData;
    return pkBuffer;
}

NiDepthStencilBuffer* NiDepthStencilBuffer::CreateMatching(Ni2DBuffer* pkColorBuffer,
                                                           NiRenderer* pkRenderer) {
    if (pkColorBuffer == nullptr || pkRenderer == nullptr) return nullptr;
    RendererData* pkColorData = pkColorBuffer->GetRendererData();
    const NiPixelFormat* pkDepthFormat = pkRenderer->FindClosestDepthStencilFormat(
        pkColorData ? pkColorData->GetPixelFormat() : nullptr, MATCHING_DEPTH_BITS, MATCHING_STENCIL_BITS);
    if (pkDepthFormat == nullptr || pkDepthFormat->GetFormat() != NiPixelFormat::FORMAT_DEPTH_STENCIL) {
        return nullptr;
    }
    const std::uint32_t uiMultisample =
        pkColorData ? pkColorData->GetMultisample() : RendererData::NO_DATA_MULTISAMPLE;
    return Create(pkColorBuffer->GetWidth(), pkColorBuffer->GetHeight(), pkDepthFormat, uiMultisample);
}

bool NiDepthStencilBuffer::CreateRendererData(const NiPixelFormat* pkDepthFormat,
                                              std::uint32_t uiMultisample) {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (m_spRendererData || pkRenderer == nullptr) return true;
    return pkRenderer->CreateDepthStencilRendererData(this, pkDepthFormat, uiMultisample);
}
