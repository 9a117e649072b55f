#include "engine/main/render_list_processor.h"

#include "engine/main/culling_process.h"
#include "engine/main/geometry.h"
#include "engine/main/renderer.h"

NiImplementRootRTTI(NiRenderListProcessor);

namespace ni_render_list_processor {
NiRenderListProcessorPtr g_spDefault;
}  // namespace ni_render_list_processor

void NiRenderVisibleObject(NiAVObject& kObject, NiRenderer* pkRenderer) {
    if (auto* pkGeometry = NiDynamicCast<NiGeometry>(&kObject)) {
        pkGeometry->RenderImmediate(pkRenderer);
    }
}

void NiRenderListProcessor::ProcessBeforeDraw(NiVisibleArray& kInput, NiVisibleArray&, void*) {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer) {
        return;
    }
    const std::uint32_t uiCount = kInput.GetCount();
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiRenderVisibleObject(kInput.GetAt(i), pkRenderer);
    }
}

NiRenderListProcessor* NiRenderListProcessor::GetDefault() { return ni_render_list_processor::g_spDefault; }

void NiRenderListProcessor::CreateDefault() {
    ni_render_list_processor::g_spDefault = new NiRenderListProcessor;
}

void NiRenderListProcessor::ReleaseDefault() { ni_render_list_processor::g_spDefault = nullptr; }
