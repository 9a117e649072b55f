#include "engine/main/material_property.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <atomic>

NiImplementRTTI(NiMaterialProperty, NiProperty);
NiImplementCreateObject(NiMaterialProperty);

namespace ni_material_property {
// Starts at 1; each new material takes the incremented value.
std::atomic<std::uint32_t> g_uiIndexCounter{1};
}  // namespace ni_material_property

NiMaterialProperty::NiMaterialProperty()
    : m_uiIndex(ni_material_property::g_uiIndexCounter.fetch_add(1) + 1) {}

NiObject* NiMaterialProperty::CreateClone(NiCloningProcess& kCloning) {
    NiMaterialProperty* pkClone = new NiMaterialProperty;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kAmb = m_kAmb;
    pkClone->m_kDiff = m_kDiff;
    pkClone->m_kSpec = m_kSpec;
    pkClone->m_kEmit = m_kEmit;
    pkClone->m_fShine = m_fShine;
    pkClone->m_fAlpha = m_fAlpha;
    return pkClone;
}

void NiMaterialProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    m_kAmb.LoadBinary(kStream);
    m_kDiff.LoadBinary(kStream);
    m_kSpec.LoadBinary(kStream);
    m_kEmit.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fShine);
    NiStreamLoadBinary(kStream, m_fAlpha);
}

void NiMaterialProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    m_kAmb.SaveBinary(kStream);
    m_kDiff.SaveBinary(kStream);
    m_kSpec.SaveBinary(kStream);
    m_kEmit.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fShine);
    NiStreamSaveBinary(kStream, m_fAlpha);
}

bool NiMaterialProperty::IsEqual(NiObject* pkObject) {
    if (!NiProperty::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiMaterialProperty*>(pkObject);
    return m_kAmb == pkOther->m_kAmb && m_kDiff == pkOther->m_kDiff && m_kSpec == pkOther->m_kSpec &&
           m_kEmit == pkOther->m_kEmit && m_fShine == pkOther->m_fShine && m_fAlpha == pkOther->m_fAlpha;
}

void NiMaterialProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiMaterialProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringColor("m_amb", m_kAmb.r, m_kAmb.g, m_kAmb.b));
    pkStrings->Add(NiGetViewerStringColor("m_diff", m_kDiff.r, m_kDiff.g, m_kDiff.b));
    pkStrings->Add(NiGetViewerStringColor("m_spec", m_kSpec.r, m_kSpec.g, m_kSpec.b));
    pkStrings->Add(NiGetViewerStringColor("m_emit", m_kEmit.r, m_kEmit.g, m_kEmit.b));
    pkStrings->Add(NiGetViewerStringFloat("m_fShine", m_fShine));
    pkStrings->Add(NiGetViewerStringFloat("m_fAlpha", m_fAlpha));
}
