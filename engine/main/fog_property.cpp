#include "engine/main/fog_property.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiFogProperty, NiProperty);
NiImplementCreateObject(NiFogProperty);
NiImplementPropertyDefault(NiFogProperty);

namespace ni_fog_property {
const char* const g_apcFunctions[] = {"FOG_Z_LINEAR", "FOG_RANGE_SQ", "FOG_VERTEX_ALPHA"};
}  // namespace ni_fog_property

NiObject* NiFogProperty::CreateClone(NiCloningProcess& kCloning) {
    NiFogProperty* pkClone = new NiFogProperty;
    CopyMembers(pkClone, kCloning);
    pkClone->m_fDepth = m_fDepth;
    pkClone->m_kColor = m_kColor;
    return pkClone;
}

void NiFogProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
    NiStreamLoadBinary(kStream, m_fDepth);
    m_kColor.LoadBinary(kStream);
}

void NiFogProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
    NiStreamSaveBinary(kStream, m_fDepth);
    m_kColor.SaveBinary(kStream);
}

bool NiFogProperty::IsEqual(NiObject* pkObject) {
    if (!NiProperty::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiFogProperty*>(pkObject);
    return GetFog() == pkOther->GetFog() && m_fDepth == pkOther->m_fDepth &&
           GetFogFunction() == pkOther->GetFogFunction() && m_kColor == pkOther->m_kColor;
}

void NiFogProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiFogProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("Enable", GetFog()));
    pkStrings->Add(NiGetViewerStringFloat("Depth", m_fDepth));
    // A function of 3 fits the field but has no name.
    pkStrings->Add(NiGetViewerStringEnum("Function", GetFogFunction(), ni_fog_property::g_apcFunctions,
                                         FOG_MAX_FUNCTIONS));
    pkStrings->Add(NiGetViewerStringColor("Color", m_kColor.r, m_kColor.g, m_kColor.b));
}
