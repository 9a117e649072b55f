#include "engine/culling/frustum_culling_process.h"

#include "engine/main/av_object.h"

void NiFrustumCullingProcess::SetFrustum() {
    if (!m_pkCamera) {
        return;
    }
    m_kFrustum = m_pkCamera->GetViewFrustum();
    m_kPlanes.Set(m_kFrustum, m_pkCamera->GetWorldTransform());
}

void NiFrustumCullingProcess::Process(NiAVObject* pkObject) {
    if (!pkObject) {
        return;
    }
    const std::uint32_t uiSaved = m_kPlanes.GetActivePlanes();
    if (uiSaved != 0) {
        for (std::uint32_t ui = 0; ui < NiFrustumPlanes::MAX_PLANES; ++ui) {
            if (!m_kPlanes.IsPlaneActive(ui)) {
                continue;
            }
            int iSide = NiPlaneSideOfSphere(m_kPlanes.GetPlane(ui), pkObject->GetWorldBound());
            if (iSide == NiPlane::NEGATIVE_SIDE) {
                m_kPlanes.SetActivePlanes(uiSaved);
                return;
            }
            if (iSide == NiPlane::POSITIVE_SIDE) {
                m_kPlanes.DisablePlane(ui);
            }
        }
    }
    pkObject->OnVisible(*this);
    m_kPlanes.SetActivePlanes(uiSaved);
}

void NiFrustumCullingProcess::Cull(NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet) {
    if (!pkCamera || !pkScene) {
        return;
    }
    m_pkCamera = pkCamera;
    SetFrustum();
    NiVisibleArray* pkSaved = m_pkVisibleSet;
    if (pkVisibleSet) {
        m_pkVisibleSet = pkVisibleSet;
    }
    if (m_pkVisibleSet && !pkScene->GetAppCulled()) {
        Process(pkScene);
    }
    m_pkVisibleSet = pkSaved;
    m_pkCamera = nullptr;
}
