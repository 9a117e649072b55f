#include "engine/main/screen_geometry.h"

#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiScreenGeometry, NiTriShape);
NiImplementCreateObject(NiScreenGeometry);

NiObject* NiScreenGeometry::CreateClone(NiCloningProcess& kCloning) {
    // The clone shares the model data.
    auto* pkClone = new NiScreenGeometry;
    pkClone->SetModelData(GetModelData());
    pkClone->SetRecheckShaders(GetRecheckShaders());
    NiAVObject::CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiScreenGeometry::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriShape::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiScreenGeometry::ms_RTTI.GetName()));
}
