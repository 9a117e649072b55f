#include "engine/main/renderer_specific_property.h"

#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiRendererSpecificProperty, NiProperty);
NiImplementCreateObject(NiRendererSpecificProperty);
NiImplementPropertyDefault(NiRendererSpecificProperty);

NiObject* NiRendererSpecificProperty::CreateClone(NiCloningProcess& kCloning) {
    NiRendererSpecificProperty* pkClone = new NiRendererSpecificProperty;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiRendererSpecificProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiRendererSpecificProperty::ms_RTTI.GetName()));
}
