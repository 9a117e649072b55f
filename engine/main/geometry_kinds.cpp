#include "engine/main/geometry_kinds.h"

#include "engine/main/effect_state.h"
#include "engine/main/renderer.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiTriShape, NiTriBasedGeom);
NiImplementCreateObject(NiTriShape);
NiImplementRTTI(NiTriStrips, NiTriBasedGeom);
NiImplementCreateObject(NiTriStrips);
NiImplementRTTI(NiLines, NiGeometry);
NiImplementCreateObject(NiLines);

NiTriShape* NiTriShape::Create(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                               const NiColorA* pkColor, const NiPoint2* pkTexture,
                               std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                               std::uint16_t usTriangles, const std::uint16_t* pusTriList) {
    return new NiTriShape(new NiTriShapeData(usVertices, pkVertex, pkNormal, pkColor, pkTexture,
                                             usNumTextureSets, usNBTMethod, usTriangles, pusTriList));
}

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

NiTriStrips::NiTriStrips(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                         const NiColorA* pkColor, const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                         std::uint16_t usNBTMethod, std::uint16_t usTriangles, std::uint16_t usStrips,
                         const std::uint16_t* pusStripLengths, const std::uint16_t* pusStripLists)
    : NiTriBasedGeom(new NiTriStripsData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets,
                                         usNBTMethod, usTriangles, usStrips, pusStripLengths,
                                         pusStripLists)) {}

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

NiLines::NiLines(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiColorA* pkColor,
                 const NiPoint2* pkTexture, std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                 const std::uint8_t* pkFlags)
    : NiGeometry(new NiLinesData(usVertices, pkVertex, pkColor, pkTexture, usNumTextureSets, usNBTMethod,
                                 pkFlags)) {}

void NiLines::UpdateEffectsDownward(NiEffectState* pkParentState) {
    SetEffectState(NiLightsOnlyEffectState(pkParentState));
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
