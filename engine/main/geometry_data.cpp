#include "engine/main/geometry_data.h"

#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <new>

NiImplementRTTI(NiGeometryData, NiObject);
NiImplementRTTI(NiTriBasedGeomData, NiGeometryData);

NiGeometryData::NiGeometryData(std::uint16_t usVertices, const NiPoint3* pkVertex) {
    SetVertices(usVertices, pkVertex);
}

NiGeometryData::~NiGeometryData() { NiFree(m_pkVertex); }

void NiGeometryData::SetVertices(std::uint16_t usVertices, const NiPoint3* pkVertex) {
    NiPoint3* pkCopy = nullptr;
    if (pkVertex && usVertices > 0) {
        pkCopy = static_cast<NiPoint3*>(NiMalloc(sizeof(NiPoint3) * usVertices));
        if (!pkCopy) {
            throw std::bad_alloc();
        }
        std::copy_n(pkVertex, usVertices, pkCopy);
    }
    NiFree(m_pkVertex);
    m_pkVertex = pkCopy;
    m_usVertices = usVertices;
    m_usActiveVertices = usVertices;
}
