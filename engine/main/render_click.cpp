#include "engine/main/render_click.h"

#include "engine/main/renderer.h"
#include "engine/main/shadow_generator.h"
#include "engine/system/elapsed_seconds.h"

NiImplementRootRTTI(NiRenderClick);
constinit const NiRTTI NiViewRenderClick::ms_RTTI("NiViewRenderClick", &NiRenderClick::ms_RTTI);
constinit const NiRTTI NiShadowRenderClick::ms_RTTI("NiShadowRenderClick", &NiViewRenderClick::ms_RTTI);

// ------------------------------------------------------------ NiRenderClick

NiRenderClick::NiRenderClick() : m_kName(GetDefaultName()) {}

void NiRenderClick::SetFlagBit1(bool bSet) {
    if (bSet) {
        m_usFlags |= FLAG_BIT1;
    } else {
        m_usFlags &= static_cast<std::uint16_t>(~FLAG_BIT1);
    }
}

void NiRenderClick::SetClearAll(bool bClearAll) { m_uiClearFlags = bClearAll ? 7u : 0u; }

void NiRenderClick::ClearOrBeginWithClickColor(NiRenderer* pkRenderer, NiRenderTargetGroup* pkBegin,
                                               bool bBegin) {
    const bool bRestore = (m_usFlags & (FLAG_BIT1 | FLAG_BIT2)) == 0;
    NiColorA kSaved(0.0f, 0.0f, 0.0f, 0.0f);
    if (bRestore) {
        pkRenderer->GetBackgroundColor(kSaved);
    }
    if (!(m_usFlags & FLAG_BIT1)) {
        pkRenderer->SetBackgroundColor(m_kBackgroundColor);
    }
    if (bBegin) {
        pkRenderer->BeginUsingRenderTargetGroup(pkBegin, m_uiClearFlags);
    } else {
        pkRenderer->ClearBuffer(&m_kViewport, m_uiClearFlags);
    }
    if (bRestore) {
        pkRenderer->SetBackgroundColor(kSaved);
    }
}

void NiRenderClick::Render(std::uint32_t uiFrameID) {
    if (m_pfnPreProcessing && !m_pfnPreProcessing(this, m_pvPreProcessingData)) {
        return;
    }
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        NiRenderTargetGroup* pkGroup =
            m_spRenderTargetGroup ? m_spRenderTargetGroup.Get() : pkRenderer->GetDefaultRenderTargetGroup();
        NiRenderTargetGroup* pkCurrent = pkRenderer->GetCurrentRenderTargetGroup();
        if (pkCurrent == pkGroup) {
            if (m_uiClearFlags != 0) {
                ClearOrBeginWithClickColor(pkRenderer, nullptr, false);
            }
        } else {
            if (pkCurrent) {
                pkRenderer->EndUsingRenderTargetGroup();
            }
            ClearOrBeginWithClickColor(pkRenderer, pkGroup, true);
        }
    }
    Draw(uiFrameID);
    if (m_pfnPostProcessing) {
        m_pfnPostProcessing(this, m_pvPostProcessingData);
    }
}

// -------------------------------------------------------- NiViewRenderClick

NiViewRenderClick::~NiViewRenderClick() = default;

void NiViewRenderClick::AddRenderView(NiRenderView* pkView) {
    if (pkView) {
        m_kRenderViews.AddTail(pkView);
    }
}

void NiViewRenderClick::SetProcessor(NiRenderListProcessor* pkProcessor) {
    m_spProcessor = pkProcessor;
    m_pvProcessorData = nullptr;
}

void NiViewRenderClick::Draw(std::uint32_t uiFrameID) {
    if (m_kRenderViews.IsEmpty()) {
        return;
    }
    NiRenderListProcessor* pkProcessor =
        m_spProcessor ? m_spProcessor.Get() : NiRenderListProcessor::GetDefault();
    m_uiNumObjectsDrawn = 0;
    m_fCullTime = 0.0f;
    m_fRenderTime = 0.0f;

    for (NiTListIterator kPos = m_kRenderViews.GetHeadPos(); kPos; kPos = m_kRenderViews.GetNextPos(kPos)) {
        NiRenderView* pkView = m_kRenderViews.Get(kPos);
        pkView->SetupCamera(m_kViewport);

        float fStart = NiGetElapsedSeconds();
        NiVisibleArray& kVisible = pkView->GetVisibleSet();
        if (pkView->GetLastFrameID() != uiFrameID || uiFrameID == NiRenderView::INVALID_FRAME_ID) {
            kVisible.RemoveAll();
            pkView->ComputeVisibleSet();
        }
        pkView->SetLastFrameID(uiFrameID);
        m_fCullTime += NiGetElapsedSeconds() - fStart;

        m_uiNumObjectsDrawn += kVisible.GetCount();
        m_kProcessedObjects.Reserve(kVisible.GetCount());

        fStart = NiGetElapsedSeconds();
        if (pkProcessor) {
            pkProcessor->ProcessBeforeDraw(kVisible, m_kProcessedObjects, m_pvProcessorData);
        }
        if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
            const std::uint32_t uiCount = m_kProcessedObjects.GetCount();
            for (std::uint32_t i = 0; i < uiCount; ++i) {
                NiRenderVisibleObject(m_kProcessedObjects.GetAt(i), pkRenderer);
            }
        }
        if (pkProcessor) {
            pkProcessor->ProcessAfterDraw(m_kProcessedObjects, m_pvProcessorData);
        }
        m_kProcessedObjects.RemoveAll();
        m_fRenderTime += NiGetElapsedSeconds() - fStart;
    }
}

// ------------------------------------------------------ NiShadowRenderClick

NiShadowRenderClick::NiShadowRenderClick() {
    m_kBackgroundColor = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
    SetFlagBit1(false);
}

void NiShadowRenderClick::SetNeedsRender(bool bNeeds) {
    if (bNeeds) {
        m_ucShadowFlags |= NEEDS_RENDER;
    } else {
        m_ucShadowFlags &= static_cast<std::uint8_t>(~NEEDS_RENDER);
    }
}

void NiShadowRenderClick::Draw(std::uint32_t uiFrameID) {
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->SetRenderShadowCasterBackfaces(m_pkGenerator && m_pkGenerator->GetRenderBackfaces());
    }
    NiViewRenderClick::Draw(uiFrameID);
    SetNeedsRender(false);
}
