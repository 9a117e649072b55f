#include "engine/collision/ni_picker.h"

#include "engine/collision/ni_ray_triangle.h"
#include "engine/main/geometry.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/switch_node.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_strips_data.h"

#include <algorithm>

// ------------------------------------------------------------------ records

NiPickResultArray::NiPickResultArray(std::uint16_t usInitialSize, std::uint16_t usGrowBy)
    : m_usGrowBy(usGrowBy == 0 ? 1 : usGrowBy) {
    m_kRecords.reserve(usInitialSize);
}

NiPickResultArray::~NiPickResultArray() {
    for (NiPickResult* pkRecord : m_kRecords) {
        delete pkRecord;
    }
}

NiPickResult* NiPickResultArray::AddRecord(NiAVObject* pkObject) {
    NiPickResult* pkRecord;
    if (m_uiUsed < m_kRecords.size()) {
        pkRecord = m_kRecords[m_uiUsed];
    } else {
        if (m_kRecords.size() >= MAX_RECORDS) {
            return nullptr;
        }
        if (m_kRecords.size() == m_kRecords.capacity()) {
            m_kRecords.reserve(std::min<std::size_t>(m_kRecords.size() + m_usGrowBy, MAX_RECORDS));
        }
        pkRecord = new NiPickResult;
        m_kRecords.push_back(pkRecord);
    }
    pkRecord->m_spObject = pkObject;
    pkRecord->m_spSecond = nullptr;
    ++m_uiUsed;
    return pkRecord;
}

// ------------------------------------------------------------------- picker

NiPicker::NiPicker(std::uint16_t usInitialSize, std::uint16_t usGrowBy)
    : m_kResults(usInitialSize, usGrowBy) {}

bool NiPicker::PickObjects(const NiPoint3& kOrigin, const NiPoint3& kDir, bool bAppend) {
    if (!bAppend) {
        m_kResults.SetUsed(0);
    }
    if (!PickObject(m_spTarget, kOrigin, kDir) || m_kResults.GetUsed() == 0) {
        return false;
    }
    const std::uint32_t uiCount = m_kResults.GetUsed();
    if (m_eSortMode == NO_SORT || uiCount == 1) {
        return true;
    }
    if (m_ePickMode == FIND_ALL) {
        for (std::uint32_t i = 0; i + 1 < uiCount; ++i) {
            for (std::uint32_t j = i + 1; j < uiCount; ++j) {
                if (m_kResults.GetAt(i)->m_fDistance > m_kResults.GetAt(j)->m_fDistance) {
                    m_kResults.Swap(i, j);
                }
            }
        }
        return true;
    }
    std::uint32_t uiBest = 0;
    for (std::uint32_t i = 1; i < uiCount; ++i) {
        if (m_kResults.GetAt(i)->m_fDistance < m_kResults.GetAt(uiBest)->m_fDistance) {
            uiBest = i;
        }
    }
    m_kResults.Swap(0, uiBest);
    m_kResults.SetUsed(1);
    return true;
}

bool NiPicker::StopEarly() const {
    return m_ePickMode == FIND_FIRST && m_eSortMode == NO_SORT && m_kResults.GetUsed() != 0;
}

bool NiPicker::PickObject(NiAVObject* pkObject, const NiPoint3& kOrigin, const NiPoint3& kDir) {
    if (!pkObject || (m_bObserveAppCullFlag && pkObject->GetAppCulled())) {
        return false;
    }
    if (!NiRayHitsBound(kOrigin, kDir, pkObject)) {
        return false;
    }
    // The class decides, not the node bit of the flag word: files set any
    // flags on any object.
    if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        return PickNode(pkNode, kOrigin, kDir);
    }
    if (auto* pkGeometry = NiDynamicCast<NiTriBasedGeom>(pkObject)) {
        return PickGeometry(pkGeometry, kOrigin, kDir);
    }
    return false;
}

bool NiPicker::PickNode(NiNode* pkNode, const NiPoint3& kOrigin, const NiPoint3& kDir) {
    if (auto* pkSwitch = NiDynamicCast<NiSwitchNode>(pkNode)) {
        if (pkSwitch->GetIndex() < 0) {
            return false;
        }
        if (StopEarly()) {
            return true;
        }
        NiAVObject* pkChild = pkSwitch->GetActiveChild();
        return pkChild && PickObject(pkChild, kOrigin, kDir);
    }
    bool bHit = false;
    for (std::uint16_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        if (StopEarly()) {
            return true;
        }
        NiAVObject* pkChild = pkNode->GetAt(i);
        if (pkChild && PickObject(pkChild, kOrigin, kDir)) {
            bHit = true;
        }
    }
    return bHit;
}

bool NiPicker::PickGeometry(NiTriBasedGeom* pkGeometry, const NiPoint3& kOrigin, const NiPoint3& kDir) {
    const NiTransform& kWorld = pkGeometry->GetWorldTransform();
    // A flattened geometry has no model-space ray.
    if (!(kWorld.m_fScale != 0.0f)) {
        return false;
    }
    auto* pkData = NiDynamicCast<NiTriBasedGeomData>(pkGeometry->GetModelData());
    if (!pkData || !pkData->GetVertices()) {
        return false;
    }
    const NiPoint3 kModelOrigin =
        kWorld.m_Rotate.TransposeTimes(kOrigin - kWorld.m_Translate) / kWorld.m_fScale;
    const NiPoint3 kModelDir = kWorld.m_Rotate.TransposeTimes(kDir);
    const NiPoint3* pkVertex = pkData->GetVertices();
    const std::uint16_t usVertices = pkData->GetVertexCount();
    const std::uint16_t usActive = pkData->GetActiveTriangleCount();
    const bool bFirstUnsorted = m_ePickMode == FIND_FIRST && m_eSortMode == NO_SORT;
    bool bHit = false;

    // 1 when the picking may stop, 0 to go on.
    auto TestTriangle = [&](std::uint16_t usTriangle, std::uint16_t usI0, std::uint16_t usI1,
                            std::uint16_t usI2) -> bool {
        if (usI0 >= usVertices || usI1 >= usVertices || usI2 >= usVertices) {
            return false;
        }
        float fT, fU, fV;
        NiPoint3 kPoint;
        if (!IntersectRayTriangle(kModelOrigin, kModelDir, pkVertex[usI0], pkVertex[usI1], pkVertex[usI2],
                                  m_bFrontOnly, fT, fU, fV, kPoint)) {
            return false;
        }
        if (!FillResult(kPoint, pkGeometry, fT, fU, fV, usTriangle, usI0, usI1, usI2)) {
            return true;  // no room for more records
        }
        bHit = true;
        return bFirstUnsorted;
    };

    if (auto* pkStrips = NiDynamicCast<NiTriStripsData>(pkData);
        pkStrips && NiIsKindOf<NiTriStrips>(pkGeometry)) {
        const std::uint16_t* pusLengths = pkStrips->GetStripLengths();
        const std::uint16_t* pusStrip = pkStrips->GetStripLists();
        if (!pusLengths || !pusStrip) {
            return false;
        }
        std::uint32_t uiTriangle = 0;
        for (std::uint16_t s = 0; s < pkStrips->GetStripCount() && uiTriangle < usActive; ++s) {
            const std::uint32_t uiLength = pusLengths[s];
            for (std::uint32_t t = 0; t + 2 < uiLength && uiTriangle < usActive; ++t, ++uiTriangle) {
                std::uint16_t usI0 = pusStrip[t], usI1 = pusStrip[t + 1];
                if ((t & 1) != 0) {
                    std::swap(usI0, usI1);
                }
                const std::uint16_t usI2 = pusStrip[t + 2];
                if (usI0 == usI1 || usI1 == usI2) {
                    continue;
                }
                if (TestTriangle(static_cast<std::uint16_t>(uiTriangle), usI0, usI1, usI2)) {
                    return true;
                }
            }
            pusStrip += uiLength;
        }
        return bHit;
    }
    if (auto* pkShape = NiDynamicCast<NiTriShapeData>(pkData);
        pkShape && NiIsKindOf<NiTriShape>(pkGeometry)) {
        const std::uint16_t* pusList = pkShape->GetTriList();
        if (!pusList) {
            return false;
        }
        const std::uint32_t uiListed = pkShape->GetTriListLength() / 3;
        for (std::uint32_t t = 0; t < usActive && t < uiListed; ++t) {
            if (TestTriangle(static_cast<std::uint16_t>(t), pusList[3 * t], pusList[3 * t + 1],
                             pusList[3 * t + 2])) {
                return true;
            }
        }
        return bHit;
    }
    for (std::uint16_t t = 0; t < usActive; ++t) {
        std::uint16_t usI0, usI1, usI2;
        pkData->GetTriangleIndices(t, usI0, usI1, usI2);
        if (TestTriangle(t, usI0, usI1, usI2)) {
            return true;
        }
    }
    return bHit;
}

bool NiPicker::FillResult(const NiPoint3& kModelPoint, NiTriBasedGeom* pkGeometry, float fT, float fU,
                          float fV, std::uint16_t usTriangle, std::uint16_t usI0, std::uint16_t usI1,
                          std::uint16_t usI2) {
    NiPickResult* pkRecord = m_kResults.AddRecord(pkGeometry);
    if (!pkRecord) {
        return false;
    }
    const NiTransform& kWorld = pkGeometry->GetWorldTransform();
    const NiGeometryData* pkData = pkGeometry->GetModelData();
    const bool bWorld = m_eCoordinateType == WORLD_COORDINATES;
    pkRecord->m_kIntersect =
        bWorld ? kWorld.m_Rotate * kModelPoint * kWorld.m_fScale + kWorld.m_Translate : kModelPoint;
    pkRecord->m_fDistance = fT * kWorld.m_fScale;
    pkRecord->m_usTriangle = usTriangle;
    pkRecord->m_ausVertexIndex[0] = usI0;
    pkRecord->m_ausVertexIndex[1] = usI1;
    pkRecord->m_ausVertexIndex[2] = usI2;
    const float fW0 = 1.0f - fU - fV;

    const NiPoint2* pkTexture = pkData->GetTextures();
    if (m_bReturnTexture && pkTexture) {
        const NiPoint2& k0 = pkTexture[usI0];
        const NiPoint2& k1 = pkTexture[usI1];
        const NiPoint2& k2 = pkTexture[usI2];
        pkRecord->m_kTexture =
            NiPoint2(k0.x * fW0 + k1.x * fU + k2.x * fV, k0.y * fW0 + k1.y * fU + k2.y * fV);
    } else {
        pkRecord->m_kTexture = NiPoint2(0.0f, 0.0f);
    }

    if (m_bReturnNormal) {
        const NiPoint3* pkNormal = pkData->GetNormals();
        NiPoint3 kNormal;
        if (m_bReturnSmoothNormal && pkNormal) {
            kNormal = pkNormal[usI0] * fW0 + pkNormal[usI1] * fU + pkNormal[usI2] * fV;
        } else {
            const NiPoint3* pkVertex = pkData->GetVertices();
            kNormal = (pkVertex[usI1] - pkVertex[usI0]).Cross(pkVertex[usI2] - pkVertex[usI0]);
        }
        kNormal.Unitize();
        pkRecord->m_kNormal = bWorld ? kWorld.m_Rotate * kNormal : kNormal;
    } else {
        pkRecord->m_kNormal = NiPoint3(0.0f, 0.0f, 0.0f);
    }

    const NiColorA* pkColor = pkData->GetColors();
    if (m_bReturnColor && pkColor) {
        const NiColorA& k0 = pkColor[usI0];
        const NiColorA& k1 = pkColor[usI1];
        const NiColorA& k2 = pkColor[usI2];
        pkRecord->m_kColor = NiColorA(k0.r * fW0 + k1.r * fU + k2.r * fV, k0.g * fW0 + k1.g * fU + k2.g * fV,
                                      k0.b * fW0 + k1.b * fU + k2.b * fV, k0.a * fW0 + k1.a * fU + k2.a * fV);
    } else {
        pkRecord->m_kColor = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
    }
    return true;
}
