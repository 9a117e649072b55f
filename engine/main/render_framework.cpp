#include "engine/main/render_framework.h"

#include "engine/main/render_click.h"
#include "engine/main/render_list_processor.h"
#include "engine/main/render_view.h"
#include "engine/main/shadow_generator.h"

namespace ni_render_framework {
NiSharedString g_kRenderView;
NiSharedString g_kRenderClick;
NiSharedString g_kRenderStep;
NiSharedString g_kRenderFrame;
}  // namespace ni_render_framework

void NiRenderFramework::Init() {
    ni_render_framework::g_kRenderView = "Render View";
    ni_render_framework::g_kRenderClick = "Render Click";
    ni_render_framework::g_kRenderStep = "Render Step";
    ni_render_framework::g_kRenderFrame = "Render Frame";
    NiShadowGenerator::CreateNames();
    NiRenderListProcessor::CreateDefault();
}

void NiRenderFramework::Shutdown() {
    NiRenderListProcessor::ReleaseDefault();
    NiShadowGenerator::ReleaseNames();
    ni_render_framework::g_kRenderView = NiSharedString();
    ni_render_framework::g_kRenderClick = NiSharedString();
    ni_render_framework::g_kRenderStep = NiSharedString();
    ni_render_framework::g_kRenderFrame = NiSharedString();
}

const NiSharedString& NiRenderFramework::GetDefaultStepName() { return ni_render_framework::g_kRenderStep; }
const NiSharedString& NiRenderFramework::GetDefaultFrameName() { return ni_render_framework::g_kRenderFrame; }
const NiSharedString& NiRenderView::GetDefaultName() { return ni_render_framework::g_kRenderView; }
const NiSharedString& NiRenderClick::GetDefaultName() { return ni_render_framework::g_kRenderClick; }
