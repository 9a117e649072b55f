#include "engine/main/geometry_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiTriBasedGeomData, NiGeometryData);

std::uint16_t NiTriBasedGeomData::GetTriangleList(std::uint16_t& usTriangles,
                                                  const std::uint16_t*& pusStripLengths,
                                                  const std::uint16_t*& pusIndices,
                                                  std::uint32_t& uiIndexCount) const {
    usTriangles = 0;
    pusStripLengths = nullptr;
    pusIndices = nullptr;
    uiIndexCount = 0;
    return 0;
}

void NiTriBasedGeomData::CalculateNormals() {
    if (!m_pkVertex || m_usVertices == 0) {
        return;
    }
    if (!m_pkNormal) {
        m_pkNormal = ni_engine_arrays::NewArray<NiPoint3>(m_usVertices);
        m_usDataFlags &= static_cast<std::uint16_t>(~NBT_METHOD_MASK);
    }
    for (std::uint16_t i = 0; i < m_usVertices; ++i) {
        m_pkNormal[i] = NiPoint3(0.0f, 0.0f, 0.0f);
    }
    for (std::uint16_t t = 0; t < m_usTriangles; ++t) {
        std::uint16_t aus[3];
        GetTriangleIndices(t, aus[0], aus[1], aus[2]);
        if (aus[0] >= m_usVertices || aus[1] >= m_usVertices || aus[2] >= m_usVertices) {
            continue;
        }
        // The cross product's length is twice the area: larger faces weigh more.
        NiPoint3 kFace =
            (m_pkVertex[aus[1]] - m_pkVertex[aus[0]]).Cross(m_pkVertex[aus[2]] - m_pkVertex[aus[0]]);
        for (std::uint16_t us : aus) {
            m_pkNormal[us] = m_pkNormal[us] + kFace;
        }
    }
    for (std::uint16_t i = 0; i < m_usVertices; ++i) {
        m_pkNormal[i].Unitize();
    }
    MarkAsChanged(NORMAL_MASK);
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
