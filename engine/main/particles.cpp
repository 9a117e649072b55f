#include "engine/main/particles.h"

#include "engine/main/effect_state.h"
#include "engine/main/renderer.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiParticles, NiGeometry);
NiImplementCreateObject(NiParticles);

void NiParticles::UpdateEffectsDownward(NiEffectState* pkParentState) {
    SetEffectState(NiLightsOnlyEffectState(pkParentState));
}

NiObject* NiParticles::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiParticles;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiParticles::RenderImmediate(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    NiGeometry::RenderImmediate(pkRenderer);
    pkRenderer->RenderPoints(this);
}

void NiParticles::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiGeometry::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiParticles::ms_RTTI.GetName()));
}

void NiParticles::CalculateConsistency(bool) {
    if (m_spModelData) {
        m_spModelData->SetConsistency(NiGeometryData::VOLATILE);
    }
}
