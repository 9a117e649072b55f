#include "engine/main/geometry.h"

NiImplementRTTI(NiGeometry, NiAVObject);
NiImplementRTTI(NiTriBasedGeom, NiGeometry);

NiGeometry::~NiGeometry() = default;

void NiGeometry::SetModelData(NiGeometryData* pkModelData) {
    if (!pkModelData) {
        return;
    }
    m_spModelData = pkModelData;
}

std::uint16_t NiTriBasedGeom::GetTriangleCount() const {
    const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(m_spModelData.Get());
    return pkData ? pkData->GetTriangleCount() : 0;
}
