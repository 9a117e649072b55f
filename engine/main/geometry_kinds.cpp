#include "engine/main/geometry_kinds.h"

#include "engine/main/renderer.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiTriShape, NiTriBasedGeom);
NiImplementCreateObject(NiTriShape);
NiImplementRTTI(NiTriStrips, NiTriBasedGeom);
NiImplementCreateObject(NiTriStrips);
NiImplementRTTI(NiLines, NiGeometry);
NiImplementCreateObject(NiLines);

NiObject* NiTriShape::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTriShape;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiTriShape::RenderImmediate(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    NiGeometry::RenderImmediate(pkRenderer);
    pkRenderer->RenderTriShape(this);
}

void NiTriShape::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriBasedGeom::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTriShape::ms_RTTI.GetName()));
}

NiObject* NiTriStrips::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTriStrips;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiTriStrips::RenderImmediate(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    NiGeometry::RenderImmediate(pkRenderer);
    pkRenderer->RenderTriStrips(this);
}

void NiTriStrips::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriBasedGeom::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTriStrips::ms_RTTI.GetName()));
}

NiObject* NiLines::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiLines;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiLines::RenderImmediate(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    NiGeometry::RenderImmediate(pkRenderer);
    pkRenderer->RenderLines(this);
}

void NiLines::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiGeometry::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLines::ms_RTTI.GetName()));
}
