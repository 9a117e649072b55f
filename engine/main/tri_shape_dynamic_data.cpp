#include "engine/main/tri_shape_dynamic_data.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiTriShapeDynamicData, NiTriShapeData);
NiImplementCreateObject(NiTriShapeDynamicData);

NiTriShapeDynamicData::NiTriShapeDynamicData(std::uint16_t usVertices, const NiPoint3* pkVertex,
                                             const NiPoint3* pkNormal, const NiColorA* pkColor,
                                             const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                                             std::uint16_t usNBTMethod, std::uint16_t usTriangles,
                                             const std::uint16_t* pusTriList, std::uint16_t usActiveVertices,
                                             std::uint16_t usActiveTriangles)
    : NiTriShapeData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets, usNBTMethod,
                     usTriangles, pusTriList) {
    m_usActiveTriangles = usActiveTriangles;
    m_usTriangles = usTriangles;
    m_usActiveVertices = usActiveVertices;
    m_uiTriListLength = 3u * usTriangles;
    m_usVertices = usVertices;
}

std::uint16_t NiTriShapeDynamicData::GetPrimitiveLists(std::uint16_t& usTriangles,
                                                       const std::uint16_t*& pusStripLengths,
                                                       const std::uint16_t*& pusIndices,
                                                       std::uint32_t& uiIndexCount) const {
    usTriangles = m_usActiveTriangles;
    pusStripLengths = nullptr;
    pusIndices = m_pusTriList;
    uiIndexCount = 3u * m_usActiveTriangles;
    return m_usActiveTriangles;
}

void NiTriShapeDynamicData::LoadBinary(NiStream& kStream) {
    NiTriShapeData::LoadBinary(kStream);
    std::uint16_t usActiveVertices = 0;
    std::uint16_t usActiveTriangles = 0;
    NiStreamLoadBinary(kStream, usActiveVertices);
    NiStreamLoadBinary(kStream, usActiveTriangles);
    if (kStream.HasLoadFailed()) {
        return;
    }
    // Drawing reads the active part of the arrays: it must lie inside them.
    std::uint32_t uiActiveIndices = 3u * usActiveTriangles;
    if (usActiveVertices > m_usVertices || usActiveTriangles > m_usTriangles ||
        (uiActiveIndices > 0 && (!m_pusTriList || uiActiveIndices > m_uiTriListLength))) {
        kStream.SetLoadFailed("dynamic triangle data: %u of %u vertices and %u of %u triangles active",
                              usActiveVertices, m_usVertices, usActiveTriangles, m_usTriangles);
        return;
    }
    m_usActiveVertices = usActiveVertices;
    m_usActiveTriangles = usActiveTriangles;
}

bool NiTriShapeDynamicData::RegisterStreamables(NiStream& kStream) {
    return NiTriShapeData::RegisterStreamables(kStream);
}

void NiTriShapeDynamicData::SaveBinary(NiStream& kStream) {
    NiTriShapeData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usActiveVertices);
    NiStreamSaveBinary(kStream, m_usActiveTriangles);
}

bool NiTriShapeDynamicData::IsEqual(NiObject* pkObject) {
    if (!NiTriShapeData::IsEqual(pkObject) || !NiIsKindOf<NiTriShapeDynamicData>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiTriShapeDynamicData*>(pkObject);
    return m_usActiveVertices == pkOther->m_usActiveVertices &&
           m_usActiveTriangles == pkOther->m_usActiveTriangles;
}

void NiTriShapeDynamicData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriShapeData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTriShapeDynamicData::ms_RTTI.GetName()));
}
