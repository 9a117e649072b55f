#include "engine/main/geometry_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiTriBasedGeomData, NiGeometryData);

std::uint16_t NiTriBasedGeomData::GetPrimitiveLists(std::uint16_t& usPrimitives,
                                                    const std::uint16_t*& pusStripLengths,
                                                    const std::uint16_t*& pusIndices,
                                                    std::uint32_t& uiIndexCount) const {
    usPrimitives = 0;
    pusStripLengths = nullptr;
    pusIndices = nullptr;
    uiIndexCount = 0;
    return 0;
}

bool NiTriBasedGeomData::BeginNormals() {
    if (!m_pkVertex) {
        return false;
    }
    CreateNormals();
    return true;
}

NiPoint3 NiTriBasedGeomData::AddFaceNormal(std::uint16_t usA, std::uint16_t usB, std::uint16_t usC) {
    if (usA >= m_usVertices || usB >= m_usVertices || usC >= m_usVertices) {
        return NiPoint3(0.0f, 0.0f, 0.0f);
    }
    // Every face counts once per corner, whatever its area.
    NiPoint3 kFace = (m_pkVertex[usB] - m_pkVertex[usA]).Cross(m_pkVertex[usC] - m_pkVertex[usB]);
    kFace.UnitizeFast();
    m_pkNormal[usA] += kFace;
    m_pkNormal[usB] += kFace;
    m_pkNormal[usC] += kFace;
    return kFace;
}

void NiTriBasedGeomData::EndNormals() {
    NiPoint3::UnitizeVectors(m_pkNormal, sizeof(NiPoint3), m_usVertices);
    MarkAsChanged(NORMAL_MASK);
}

void NiTriBasedGeomData::ComputeNormals() {
    if (!BeginNormals()) {
        return;
    }
    for (std::uint16_t t = 0; t < m_usTriangles; ++t) {
        std::uint16_t usA = 0;
        std::uint16_t usB = 0;
        std::uint16_t usC = 0;
        GetTriangleIndices(t, usA, usB, usC);
        AddFaceNormal(usA, usB, usC);
    }
    EndNormals();
}

void NiTriBasedGeomData::LoadBinary(NiStream& kStream) {
    NiGeometryData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usTriangles);
    m_usActiveTriangles = m_usTriangles;
}

void NiTriBasedGeomData::SaveBinary(NiStream& kStream) {
    NiGeometryData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usTriangles);
}

bool NiTriBasedGeomData::IsEqual(NiObject* pkObject) {
    if (!NiGeometryData::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiTriBasedGeomData>(pkObject);
    return pkOther && m_usTriangles == pkOther->m_usTriangles &&
           m_usActiveTriangles == pkOther->m_usActiveTriangles;
}

void NiTriBasedGeomData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiGeometryData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTriBasedGeomData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usTriangles", m_usTriangles));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usActiveTriangles", m_usActiveTriangles));
}
