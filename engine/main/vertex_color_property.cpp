#include "engine/main/vertex_color_property.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiVertexColorProperty, NiProperty);
NiImplementCreateObject(NiVertexColorProperty);
NiImplementPropertyDefault(NiVertexColorProperty);

namespace ni_vertex_color_property {
const char* const g_apcSourceModes[] = {"SOURCE_IGNORE", "SOURCE_EMISSIVE", "SOURCE_AMB_DIFF"};
const char* const g_apcLightingModes[] = {"LIGHTING_E", "LIGHTING_E_A_D"};
}  // namespace ni_vertex_color_property

NiObject* NiVertexColorProperty::CreateClone(NiCloningProcess& kCloning) {
    NiVertexColorProperty* pkClone = new NiVertexColorProperty;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiVertexColorProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
    if (kStream.GetFileVersion() < NiStream::GetVersion(20, 1, 0, 2)) {
        std::uint32_t uiValue = 0;
        NiStreamLoadBinary(kStream, uiValue);
        SetField(uiValue, SOURCEMODE_MASK, SOURCEMODE_POS);
        NiStreamLoadBinary(kStream, uiValue);
        SetField(uiValue, LIGHTINGMODE_MASK, LIGHTINGMODE_POS);
    }
}

void NiVertexColorProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
}

bool NiVertexColorProperty::IsEqual(NiObject* pkObject) {
    if (!NiProperty::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiVertexColorProperty*>(pkObject);
    return GetSourceMode() == pkOther->GetSourceMode() && GetLightingMode() == pkOther->GetLightingMode();
}

void NiVertexColorProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiVertexColorProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringEnum("Source Mode", GetSourceMode(),
                                         ni_vertex_color_property::g_apcSourceModes, SOURCE_NUM_MODES));
    pkStrings->Add(NiGetViewerStringEnum("Lighting Mode", GetLightingMode(),
                                         ni_vertex_color_property::g_apcLightingModes, LIGHTING_NUM_MODES));
}
