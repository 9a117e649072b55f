#include "engine/main/screen_filling_render_view.h"

#include "engine/main/effect_state.h"
#include "engine/main/renderer.h"

constinit const NiRTTI NiScreenFillingRenderView::ms_RTTI("NiScreenFillingRenderView",
                                                          &NiRenderView::ms_RTTI);

namespace ni_screen_filling_render_view {
NiScreenElementsPtr g_spQuad;
std::uint32_t g_uiViews = 0;
// The view whose properties and effects the quad carries now.
const NiScreenFillingRenderView* g_pkDressedBy = nullptr;

NiScreenElements* MakeQuad() {
    auto* pkData = new NiScreenElementsData(false, false, 1, 1, 1, 4, 1, 2, 1);
    auto* pkQuad = new NiScreenElements(pkData);
    const int iPolygon = pkQuad->Insert(4);
    pkQuad->SetRectangle(iPolygon, 0.0f, 0.0f, 1.0f, 1.0f);
    pkQuad->SetTextures(iPolygon, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    pkQuad->UpdateBound();
    return pkQuad;
}
}  // namespace ni_screen_filling_render_view

NiScreenFillingRenderView::NiScreenFillingRenderView() {
    if (ni_screen_filling_render_view::g_uiViews++ == 0) {
        ni_screen_filling_render_view::g_spQuad = ni_screen_filling_render_view::MakeQuad();
    }
}

NiScreenFillingRenderView::~NiScreenFillingRenderView() {
    if (ni_screen_filling_render_view::g_pkDressedBy == this) {
        ni_screen_filling_render_view::g_pkDressedBy = nullptr;
    }
    if (--ni_screen_filling_render_view::g_uiViews == 0) {
        ni_screen_filling_render_view::g_spQuad = nullptr;
    }
}

NiScreenElements* NiScreenFillingRenderView::GetScreenFillingQuad() {
    return ni_screen_filling_render_view::g_spQuad;
}

void NiScreenFillingRenderView::SetupCamera(const NiRect<float>& kViewport) {
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->SetScreenSpaceCameraData(&kViewport);
    }
}

void NiScreenFillingRenderView::AttachProperty(NiProperty* pkProperty) {
    if (pkProperty) {
        m_kProperties.AddTail(pkProperty);
        m_bChanged = true;
    }
}

void NiScreenFillingRenderView::DetachAllProperties() {
    m_kProperties.RemoveAll();
    m_bChanged = true;
}

void NiScreenFillingRenderView::AttachEffect(NiDynamicEffect* pkEffect) {
    if (pkEffect) {
        m_kEffects.AddTail(pkEffect);
        m_bChanged = true;
    }
}

void NiScreenFillingRenderView::DetachAllEffects() {
    m_kEffects.RemoveAll();
    m_bChanged = true;
}

void NiScreenFillingRenderView::DressQuad() {
    NiScreenElements* pkQuad = ni_screen_filling_render_view::g_spQuad;
    pkQuad->RemoveAllProperties();
    for (NiTListIterator kPos = m_kProperties.GetTailPos(); kPos; kPos = m_kProperties.GetPrevPos(kPos)) {
        pkQuad->AttachProperty(m_kProperties.Get(kPos));
    }
    pkQuad->UpdateProperties();
    NiEffectStatePtr spEffects;
    if (!m_kEffects.IsEmpty()) {
        spEffects = new NiEffectState;
        for (NiTListIterator kPos = m_kEffects.GetHeadPos(); kPos; kPos = m_kEffects.GetNextPos(kPos)) {
            spEffects->AddEffect(m_kEffects.Get(kPos));
        }
    }
    pkQuad->UpdateEffectsDownward(spEffects);
    ni_screen_filling_render_view::g_pkDressedBy = this;
    m_bChanged = false;
}

void NiScreenFillingRenderView::ComputeVisibleSet() {
    NiScreenElements* pkQuad = ni_screen_filling_render_view::g_spQuad;
    if (!pkQuad) {
        return;
    }
    if (m_bChanged || ni_screen_filling_render_view::g_pkDressedBy != this) {
        DressQuad();
    }
    m_kVisibleSet.Add(*pkQuad);
}
