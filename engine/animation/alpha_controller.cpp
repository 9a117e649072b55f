#include "engine/animation/alpha_controller.h"

#include "engine/main/material_property.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiAlphaController, NiFloatInterpController);
NiImplementCreateObject(NiAlphaController);

void NiAlphaController::Update(float fTime) {
    if (!BeginUpdate(fTime)) {
        return;
    }
    float fValue = 0.0f;
    if (m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue) && m_pkTarget) {
        static_cast<NiMaterialProperty*>(m_pkTarget)->SetAlpha(fValue);
    }
}

bool NiAlphaController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiMaterialProperty::ms_RTTI, pkTarget);
}

void NiAlphaController::GetTargetFloatValue(float& fValue) {
    if (m_pkTarget) {
        fValue = static_cast<NiMaterialProperty*>(m_pkTarget)->GetAlpha();
    }
}

NiObject* NiAlphaController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiAlphaController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiAlphaController::LoadBinary(NiStream& kStream) {
    NiFloatInterpController::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiAlphaController::LinkObject(NiStream& kStream) {
    NiFloatInterpController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiFloatInterpolator(kStream.GetLinkedObject<NiFloatData>()));
    }
}

void NiAlphaController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiFloatInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiAlphaController::ms_RTTI.GetName()));
}
