#include "engine/main/alpha_property.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiAlphaProperty, NiProperty);
NiImplementCreateObject(NiAlphaProperty);

namespace ni_alpha_property {
const char* const g_apcBlendModes[] = {
    "ALPHA_ONE",       "ALPHA_ZERO",         "ALPHA_SRCCOLOR",    "ALPHA_INVSRCCOLOR",
    "ALPHA_DESTCOLOR", "ALPHA_INVDESTCOLOR", "ALPHA_SRCALPHA",    "ALPHA_INVSRCALPHA",
    "ALPHA_DESTALPHA", "ALPHA_INVDESTALPHA", "ALPHA_SRCALPHASAT",
};
const char* const g_apcTestModes[] = {
    "TEST_ALWAYS",  "TEST_LESS",     "TEST_EQUAL",        "TEST_LESSEQUAL",
    "TEST_GREATER", "TEST_NOTEQUAL", "TEST_GREATEREQUAL", "TEST_NEVER",
};
}  // namespace ni_alpha_property

NiObject* NiAlphaProperty::CreateClone(NiCloningProcess& kCloning) {
    NiAlphaProperty* pkClone = new NiAlphaProperty;
    CopyMembers(pkClone, kCloning);
    pkClone->m_ucTestRef = m_ucTestRef;
    return pkClone;
}

void NiAlphaProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
    NiStreamLoadBinary(kStream, m_ucTestRef);
}

void NiAlphaProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
    NiStreamSaveBinary(kStream, m_ucTestRef);
}

bool NiAlphaProperty::IsEqual(NiObject* pkObject) {
    if (!NiProperty::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiAlphaProperty*>(pkObject);
    return GetAlphaBlending() == pkOther->GetAlphaBlending() &&
           GetSrcBlendMode() == pkOther->GetSrcBlendMode() &&
           GetDestBlendMode() == pkOther->GetDestBlendMode() &&
           GetAlphaTesting() == pkOther->GetAlphaTesting() && GetTestMode() == pkOther->GetTestMode() &&
           m_ucTestRef == pkOther->m_ucTestRef && GetNoSorter() == pkOther->GetNoSorter();
}

void NiAlphaProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiAlphaProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bAlpha", GetAlphaBlending()));
    pkStrings->Add(NiGetViewerStringEnum("m_eSrcBlend", GetSrcBlendMode(), ni_alpha_property::g_apcBlendModes,
                                         ALPHA_MAX_MODES));
    pkStrings->Add(NiGetViewerStringEnum("m_eDestBlend", GetDestBlendMode(),
                                         ni_alpha_property::g_apcBlendModes, ALPHA_MAX_MODES));
    pkStrings->Add(NiGetViewerStringBool("m_bAlphaTest", GetAlphaTesting()));
    pkStrings->Add(NiGetViewerStringEnum("m_eTestMode", GetTestMode(), ni_alpha_property::g_apcTestModes,
                                         TEST_MAX_MODES));
    pkStrings->Add(NiGetViewerStringUnsigned("m_ucTestRef", m_ucTestRef));
    pkStrings->Add(NiGetViewerStringBool("m_bNoSorter", GetNoSorter()));
}
