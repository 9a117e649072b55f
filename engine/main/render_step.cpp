#include "engine/main/render_step.h"

#include "engine/main/render_framework.h"

NiImplementRootRTTI(NiRenderStep);

NiRenderStep::NiRenderStep() : m_kName(NiRenderFramework::GetDefaultStepName()) {}

void NiRenderStep::Draw() {
    if (m_pfnPreCallback && !m_pfnPreCallback(this, m_pvPreCallbackData)) {
        return;
    }
    PerformRendering();
    if (m_pfnPostCallback) {
        m_pfnPostCallback(this, m_pvPostCallbackData);
    }
}
