// The renderer's entry points that take geometry: the default material and
// the draws that make the geometry's states current.
#include "engine/main/geometry.h"
#include "engine/main/renderer.h"

bool NiRenderer::ApplyDefaultMaterial(NiGeometry* pkGeometry) {
    if (!pkGeometry) {
        return false;
    }
    return pkGeometry->SetActiveMaterial(m_spDefaultMaterial, 0xFFFFFFFFu);
}

bool NiRenderer::RenderTriShape(NiGeometry* pkGeometry) {
    if (!pkGeometry) {
        return false;
    }
    m_pkCurrProp = pkGeometry->GetPropertyState();
    m_pkCurrEffects = pkGeometry->GetEffectState();
    return OnRenderTriShape(pkGeometry);
}

bool NiRenderer::RenderTriStrips(NiGeometry* pkGeometry) {
    if (!pkGeometry) {
        return false;
    }
    m_pkCurrProp = pkGeometry->GetPropertyState();
    m_pkCurrEffects = pkGeometry->GetEffectState();
    return OnRenderTriStrips(pkGeometry);
}
