#include "engine/main/render_view.h"

#include "engine/main/geometry.h"
#include "engine/main/node.h"
#include "engine/main/renderer.h"

NiImplementRootRTTI(NiRenderView);
constinit const NiRTTI Ni3DRenderView::ms_RTTI("Ni3DRenderView", &NiRenderView::ms_RTTI);

namespace ni_render_view {
// Adds every geometry below the object (the object itself when it is one).
void AddAllGeometry(NiAVObject* pkObject, NiVisibleArray& kSet) {
    if (!pkObject) {
        return;
    }
    if (NiIsKindOf<NiGeometry>(pkObject)) {
        kSet.Add(*pkObject);
        return;
    }
    if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (std::uint16_t i = 0; i < pkNode->GetArrayCount(); ++i) {
            AddAllGeometry(pkNode->GetAt(i), kSet);
        }
    }
}
}  // namespace ni_render_view

NiRenderView::NiRenderView() : m_kName(GetDefaultName()) {}

Ni3DRenderView::Ni3DRenderView(NiCamera* pkCamera, NiCullingProcess* pkCullingProcess)
    : m_spCamera(pkCamera), m_spCullingProcess(pkCullingProcess) {}

Ni3DRenderView::~Ni3DRenderView() = default;

void Ni3DRenderView::AddScene(NiAVObject* pkScene) {
    if (pkScene) {
        m_kScenes.AddTail(pkScene);
    }
}

void Ni3DRenderView::SetupCamera(const NiRect<float>& kViewport) {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer) {
        return;
    }
    if (m_spCamera) {
        pkRenderer->SetCameraData(m_spCamera, m_bUseCameraViewport ? m_spCamera->GetViewPort() : kViewport);
    } else {
        pkRenderer->SetScreenSpaceCameraData(&kViewport);
    }
}

void Ni3DRenderView::ComputeVisibleSet() {
    for (NiTListIterator kPos = m_kScenes.GetHeadPos(); kPos; kPos = m_kScenes.GetNextPos(kPos)) {
        NiAVObject* pkScene = m_kScenes.Get(kPos);
        if (m_spCullingProcess && m_spCamera) {
            m_spCullingProcess->Cull(m_spCamera, pkScene, &m_kVisibleSet);
        } else {
            ni_render_view::AddAllGeometry(pkScene, m_kVisibleSet);
        }
    }
}
