#include "engine/main/screen_elements.h"

#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiScreenElements, NiTriShape);
NiImplementCreateObject(NiScreenElements);

NiScreenElements::NiScreenElements(NiScreenElementsData* pkData) : NiTriShape(pkData) {}

NiScreenElementsData* NiScreenElements::GetElementsData() const {
    return NiDynamicCast<NiScreenElementsData>(GetModelData());
}

int NiScreenElements::Insert(std::uint16_t usNumVertices, std::uint16_t usNumTriangles,
                             const std::uint16_t* pusTriList) {
    NiScreenElementsData* pkData = GetElementsData();
    return pkData ? pkData->Insert(usNumVertices, usNumTriangles, pusTriList) : -1;
}

bool NiScreenElements::SetRectangle(int iPolygon, float fLeft, float fTop, float fWidth, float fHeight) {
    NiScreenElementsData* pkData = GetElementsData();
    return pkData && pkData->SetRectangle(iPolygon, fLeft, fTop, fWidth, fHeight);
}

bool NiScreenElements::SetTextures(int iPolygon, std::uint16_t usSet, float fLeft, float fTop, float fRight,
                                   float fBottom) {
    NiScreenElementsData* pkData = GetElementsData();
    return pkData && pkData->SetTextures(iPolygon, usSet, fLeft, fTop, fRight, fBottom);
}

void NiScreenElements::UpdateBound() {
    if (NiScreenElementsData* pkData = GetElementsData()) {
        pkData->UpdateBound();
    }
}

NiObject* NiScreenElements::CreateClone(NiCloningProcess& kCloning) {
    // The clone shares the overlay data.
    auto* pkClone = new NiScreenElements;
    pkClone->SetModelData(GetModelData());
    pkClone->SetRecheckShaders(GetRecheckShaders());
    NiAVObject::CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiScreenElements::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriShape::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiScreenElements::ms_RTTI.GetName()));
}
