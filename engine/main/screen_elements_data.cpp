#include "engine/main/screen_elements_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstring>

NiImplementRTTI(NiScreenElementsData, NiTriShapeData);
NiImplementCreateObject(NiScreenElementsData);

namespace ni_screen_elements_data {

template <class T>
T* AllocateElements(std::uint32_t uiCount) {
    T* pk = ni_engine_arrays::NewArray<T>(uiCount);
    if (pk) {
        std::memset(static_cast<void*>(pk), 0, static_cast<std::size_t>(uiCount) * sizeof(T));
    }
    return pk;
}

// Positive values stay, the rest become 1.
std::uint16_t PositiveCount(std::int32_t iValue, std::uint32_t uiFactor) {
    std::int64_t i = iValue > 0 ? static_cast<std::int64_t>(iValue) * uiFactor : uiFactor;
    return static_cast<std::uint16_t>(i > 0xFFFF ? 0xFFFF : i);
}

// The capacity after growing past uiMax to hold uiCount: the excess in steps,
// rounded to the nearest, plus one step. Kept within 16 bits (the callers
// keep every count below that).
std::uint16_t GrownCapacity(std::uint32_t uiMax, std::uint32_t uiGrowBy, std::uint32_t uiCount) {
    if (uiGrowBy == 0) {
        uiGrowBy = 1;
    }
    std::uint32_t uiExcess = uiCount - uiMax;
    auto uiSteps =
        static_cast<std::uint32_t>(static_cast<float>(uiExcess) / static_cast<float>(uiGrowBy) + 0.5f);
    std::uint64_t uiNew = uiMax + static_cast<std::uint64_t>(uiSteps + 1) * uiGrowBy;
    return static_cast<std::uint16_t>(uiNew > 0xFFFF ? 0xFFFF : uiNew);
}

const NiPoint3 DEFAULT_NORMAL(0.0f, 0.0f, -1.0f);

}  // namespace ni_screen_elements_data

using ni_screen_elements_data::AllocateElements;

NiScreenElementsData::NiScreenElementsData(bool bWantNormals, bool bWantColors,
                                           std::uint16_t usNumTextureSets, std::int32_t iMaxPQuantity,
                                           std::int32_t iPGrowBy, std::int32_t iMaxVQuantity,
                                           std::int32_t iVGrowBy, std::int32_t iMaxTQuantity,
                                           std::int32_t iTGrowBy) {
    using ni_screen_elements_data::PositiveCount;
    m_usMaxPQuantity = PositiveCount(iMaxPQuantity, 1);
    m_usPGrowBy = PositiveCount(iPGrowBy, 1);
    m_usMaxVQuantity = PositiveCount(iMaxVQuantity, 1);
    m_usVGrowBy = PositiveCount(iVGrowBy, 1);
    m_usMaxIQuantity = PositiveCount(iMaxTQuantity, 3);
    m_usIGrowBy = PositiveCount(iTGrowBy, 3);

    m_akPolygon = AllocateElements<Polygon>(m_usMaxPQuantity);
    m_ausPIndexer = AllocateElements<std::uint16_t>(m_usMaxPQuantity);
    for (std::uint16_t i = 0; i < m_usMaxPQuantity; ++i) {
        m_ausPIndexer[i] = INVALID_POLYGON;
    }
    m_pkVertex = AllocateElements<NiPoint3>(m_usMaxVQuantity);
    if (bWantNormals) {
        m_pkNormal = AllocateElements<NiPoint3>(m_usMaxVQuantity);
        for (std::uint16_t i = 0; i < m_usMaxVQuantity; ++i) {
            m_pkNormal[i] = ni_screen_elements_data::DEFAULT_NORMAL;
        }
    }
    if (bWantColors) {
        m_pkColor = AllocateElements<NiColorA>(m_usMaxVQuantity);
    }
    std::uint16_t usSets = usNumTextureSets > TEXTURE_SET_MASK ? TEXTURE_SET_MASK : usNumTextureSets;
    if (usSets > 0) {
        m_pkTexture = AllocateElements<NiPoint2>(static_cast<std::uint32_t>(usSets) * m_usMaxVQuantity);
        m_usDataFlags = static_cast<std::uint16_t>((m_usDataFlags & ~TEXTURE_SET_MASK) | usSets);
    }
    m_pusTriList = AllocateElements<std::uint16_t>(m_usMaxIQuantity);
}

NiScreenElementsData::~NiScreenElementsData() {
    NiFree(m_akPolygon);
    NiFree(m_ausPIndexer);
}

void NiScreenElementsData::ResizeVertexArrays(std::uint16_t usNewMax, std::uint16_t usOldStride) {
    const std::uint32_t uiKeep = usNewMax < m_usMaxVQuantity ? usNewMax : m_usMaxVQuantity;
    const std::uint16_t usNewStride = m_usVertices;
    if (m_pkVertex || usNewMax > 0) {
        auto* pkNew = AllocateElements<NiPoint3>(usNewMax);
        if (m_pkVertex && uiKeep > 0) {
            std::memcpy(pkNew, m_pkVertex, uiKeep * sizeof(NiPoint3));
        }
        FreeArray(m_pkVertex);
        m_pkVertex = pkNew;
    }
    if (m_pkNormal) {
        auto* pkNew = AllocateElements<NiPoint3>(usNewMax);
        for (std::uint32_t i = 0; i < usNewMax; ++i) {
            pkNew[i] = i < uiKeep ? m_pkNormal[i] : ni_screen_elements_data::DEFAULT_NORMAL;
        }
        FreeArray(m_pkNormal);
        m_pkNormal = pkNew;
    }
    if (m_pkColor) {
        auto* pkNew = AllocateElements<NiColorA>(usNewMax);
        if (uiKeep > 0) {
            std::memcpy(pkNew, m_pkColor, uiKeep * sizeof(NiColorA));
        }
        FreeArray(m_pkColor);
        m_pkColor = pkNew;
    }
    const std::uint32_t uiSets = GetTextureSets();
    if (m_pkTexture && uiSets > 0) {
        auto* pkNew = AllocateElements<NiPoint2>(uiSets * usNewMax);
        std::uint32_t uiCopy = usOldStride < usNewStride ? usOldStride : usNewStride;
        for (std::uint32_t s = 0; s < uiSets && uiCopy > 0; ++s) {
            std::memcpy(pkNew + s * usNewStride, m_pkTexture + s * usOldStride, uiCopy * sizeof(NiPoint2));
        }
        FreeArray(m_pkTexture);
        m_pkTexture = pkNew;
    }
    m_usMaxVQuantity = usNewMax;
}

void NiScreenElementsData::ResizeIndexList(std::uint16_t usNewMax) {
    auto* pusNew = AllocateElements<std::uint16_t>(usNewMax);
    std::uint32_t uiKeep = usNewMax < m_usMaxIQuantity ? usNewMax : m_usMaxIQuantity;
    if (m_pusTriList && uiKeep > 0) {
        std::memcpy(pusNew, m_pusTriList, uiKeep * sizeof(std::uint16_t));
    }
    FreeArray(m_pusTriList);
    m_pusTriList = pusNew;
    m_usMaxIQuantity = usNewMax;
}

int NiScreenElementsData::Insert(std::uint16_t usNumVertices, std::uint16_t usNumTriangles,
                                 const std::uint16_t* pusTriList) {
    if (usNumVertices < 3 || (usNumTriangles > 0 && !pusTriList)) {
        return -1;
    }
    if (usNumTriangles == 0) {
        usNumTriangles = static_cast<std::uint16_t>(usNumVertices - 2);
    }
    // Totals past the 16-bit counts (or a handle past 65534) are refused
    // before anything changes.
    const std::uint32_t uiVertices = static_cast<std::uint32_t>(m_usVertices) + usNumVertices;
    const std::uint32_t uiIndices = 3u * (static_cast<std::uint32_t>(m_usTriangles) + usNumTriangles);
    if (m_usPQuantity >= 0xFFFF || uiVertices > 0xFFFF || uiIndices > 0xFFFF) {
        return -1;
    }

    const std::uint16_t usRecord = m_usPQuantity++;
    if (m_usPQuantity > m_usMaxPQuantity) {
        std::uint32_t uiNewMax =
            static_cast<std::uint32_t>(m_usMaxPQuantity) + (m_usPGrowBy ? m_usPGrowBy : 1);
        auto usNewMax = static_cast<std::uint16_t>(uiNewMax > 0xFFFF ? 0xFFFF : uiNewMax);
        m_akPolygon = static_cast<Polygon*>(
            ni_engine_arrays::ResizeBlock(m_akPolygon, m_usMaxPQuantity, usNewMax, sizeof(Polygon)));
        m_ausPIndexer = static_cast<std::uint16_t*>(
            ni_engine_arrays::ResizeBlock(m_ausPIndexer, m_usMaxPQuantity, usNewMax, sizeof(std::uint16_t)));
        for (std::uint32_t i = m_usMaxPQuantity; i < usNewMax; ++i) {
            m_ausPIndexer[i] = INVALID_POLYGON;
        }
        m_usMaxPQuantity = usNewMax;
    }

    Polygon& kPolygon = m_akPolygon[usRecord];
    kPolygon.m_usNumVertices = usNumVertices;
    kPolygon.m_usVertex = m_usVertices;
    kPolygon.m_usNumTriangles = usNumTriangles;
    kPolygon.m_usIndex = static_cast<std::uint16_t>(3u * m_usTriangles);

    int iHandle = usRecord;
    for (std::uint16_t h = 0; h < m_usPQuantity; ++h) {
        if (m_ausPIndexer[h] == INVALID_POLYGON) {
            m_ausPIndexer[h] = usRecord;
            iHandle = h;
            break;
        }
    }

    const std::uint16_t usOldVertices = m_usVertices;
    NiGeometryData::SetVertexCount(static_cast<std::uint16_t>(uiVertices));
    if (m_usVertices > m_usMaxVQuantity) {
        ResizeVertexArrays(
            ni_screen_elements_data::GrownCapacity(m_usMaxVQuantity, m_usVGrowBy, m_usVertices),
            usOldVertices);
    } else if (m_pkTexture && GetTextureSets() > 1) {
        // Set s of vertex v lives at s x vertex count + v: later sets move up.
        for (std::uint32_t s = GetTextureSets() - 1; s > 0; --s) {
            std::memmove(m_pkTexture + s * m_usVertices, m_pkTexture + s * usOldVertices,
                         usOldVertices * sizeof(NiPoint2));
        }
    }

    NiTriBasedGeomData::SetTriangleCount(static_cast<std::uint16_t>(m_usTriangles + usNumTriangles));
    m_uiTriListLength += 3u * usNumTriangles;
    if (uiIndices > m_usMaxIQuantity) {
        ResizeIndexList(ni_screen_elements_data::GrownCapacity(m_usMaxIQuantity, m_usIGrowBy, uiIndices));
    }

    std::uint16_t* pusIndex = m_pusTriList + kPolygon.m_usIndex;
    const std::uint16_t usFirst = kPolygon.m_usVertex;
    for (std::uint32_t t = 0; t < usNumTriangles; ++t) {
        if (pusTriList) {
            for (std::uint32_t c = 0; c < 3; ++c) {
                pusIndex[3 * t + c] = static_cast<std::uint16_t>(pusTriList[3 * t + c] + usFirst);
            }
        } else {
            pusIndex[3 * t] = usFirst;
            pusIndex[3 * t + 1] = static_cast<std::uint16_t>(usFirst + t + 1);
            pusIndex[3 * t + 2] = static_cast<std::uint16_t>(usFirst + t + 2);
        }
    }
    MarkAsChanged(VERTEX_MASK);
    return iHandle;
}

bool NiScreenElementsData::IsValid(int iPolygon) const {
    return iPolygon >= 0 && iPolygon < m_usMaxPQuantity && m_ausPIndexer[iPolygon] != INVALID_POLYGON;
}

const NiScreenElementsData::Polygon* NiScreenElementsData::GetPolygon(int iPolygon) const {
    // Records past the ones in use were emptied by RemoveAll.
    if (!IsValid(iPolygon) || m_ausPIndexer[iPolygon] >= m_usPQuantity) {
        return nullptr;
    }
    return &m_akPolygon[m_ausPIndexer[iPolygon]];
}

NiScreenElementsData::Polygon* NiScreenElementsData::GetWritablePolygon(int iPolygon,
                                                                        std::uint16_t usNumVertices) {
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || (usNumVertices != 0 && pkPolygon->m_usNumVertices != usNumVertices)) {
        return nullptr;
    }
    return const_cast<Polygon*>(pkPolygon);
}

bool NiScreenElementsData::SetRectangle(int iPolygon, float fLeft, float fTop, float fWidth, float fHeight) {
    Polygon* pkPolygon = GetWritablePolygon(iPolygon, 4);
    if (!pkPolygon || !m_pkVertex) {
        return false;
    }
    NiPoint3* pkV = m_pkVertex + pkPolygon->m_usVertex;
    pkV[0] = NiPoint3(fLeft, fTop, 0.0f);
    pkV[1] = NiPoint3(fLeft, fTop + fHeight, 0.0f);
    pkV[2] = NiPoint3(fLeft + fWidth, fTop + fHeight, 0.0f);
    pkV[3] = NiPoint3(fLeft + fWidth, fTop, 0.0f);
    MarkAsChanged(VERTEX_MASK);
    m_bBoundNeedsUpdate = true;
    return true;
}

bool NiScreenElementsData::SetNormals(int iPolygon, const NiPoint3& kN0, const NiPoint3& kN1,
                                      const NiPoint3& kN2, const NiPoint3& kN3) {
    Polygon* pkPolygon = GetWritablePolygon(iPolygon, 4);
    if (!pkPolygon || !m_pkNormal) {
        return false;
    }
    NiPoint3* pkN = m_pkNormal + pkPolygon->m_usVertex;
    pkN[0] = kN0;
    pkN[1] = kN1;
    pkN[2] = kN2;
    pkN[3] = kN3;
    MarkAsChanged(NORMAL_MASK);
    return true;
}

bool NiScreenElementsData::SetColors(int iPolygon, const NiColorA& kC0, const NiColorA& kC1,
                                     const NiColorA& kC2, const NiColorA& kC3) {
    Polygon* pkPolygon = GetWritablePolygon(iPolygon, 4);
    if (!pkPolygon || !m_pkColor) {
        return false;
    }
    NiColorA* pkC = m_pkColor + pkPolygon->m_usVertex;
    pkC[0] = kC0;
    pkC[1] = kC1;
    pkC[2] = kC2;
    pkC[3] = kC3;
    MarkAsChanged(COLOR_MASK);
    return true;
}

bool NiScreenElementsData::SetTextures(int iPolygon, std::uint16_t usSet, float fLeft, float fTop,
                                       float fRight, float fBottom) {
    Polygon* pkPolygon = m_pkTexture ? GetWritablePolygon(iPolygon, 4) : nullptr;
    if (!pkPolygon || usSet >= GetTextureSets()) {
        return false;
    }
    NiPoint2* pkT = m_pkTexture + static_cast<std::uint32_t>(usSet) * m_usVertices + pkPolygon->m_usVertex;
    pkT[0] = NiPoint2(fLeft, fTop);
    pkT[1] = NiPoint2(fLeft, fBottom);
    pkT[2] = NiPoint2(fRight, fBottom);
    pkT[3] = NiPoint2(fRight, fTop);
    MarkAsChanged(TEXTURE_MASK);
    return true;
}

bool NiScreenElementsData::SetTextures(int iPolygon, const NiPoint2* pkTexture) {
    Polygon* pkPolygon = m_pkTexture && GetTextureSets() > 0 ? GetWritablePolygon(iPolygon, 0) : nullptr;
    if (!pkPolygon || !pkTexture || pkPolygon->m_usNumVertices == 0) {
        return false;
    }
    std::memcpy(m_pkTexture + pkPolygon->m_usVertex, pkTexture,
                pkPolygon->m_usNumVertices * sizeof(NiPoint2));
    MarkAsChanged(TEXTURE_MASK);
    return true;
}

void NiScreenElementsData::RemoveAll() {
    if (m_usPQuantity == 0) {
        return;
    }
    std::memset(m_akPolygon, 0, m_usPQuantity * sizeof(Polygon));
    m_usPQuantity = 0;
    NiGeometryData::SetVertexCount(0);
    NiTriBasedGeomData::SetTriangleCount(0);
    m_uiTriListLength = 0;  // the index total follows the triangles
    MarkAsChanged(DIRTY_MASK);
    m_bBoundNeedsUpdate = true;
}

void NiScreenElementsData::UpdateBound() {
    m_bBoundNeedsUpdate = false;
    if (m_usVertices > 0 && m_pkVertex) {
        m_kBound.ComputeFromData(m_usVertices, m_pkVertex);
    }
}

// ---- stream

bool NiScreenElementsData::CheckLoadedRecord(NiStream& kStream) {
    const std::uint32_t uiListLength = m_pusTriList ? m_uiTriListLength : 0;
    if (m_usPQuantity > m_usMaxPQuantity || m_usVertices > m_usMaxVQuantity ||
        m_uiTriListLength > m_usMaxIQuantity) {
        kStream.SetLoadFailed("screen elements: %u of %u polygons, %u of %u vertices, %u of %u indices",
                              m_usPQuantity, m_usMaxPQuantity, m_usVertices, m_usMaxVQuantity,
                              m_uiTriListLength, m_usMaxIQuantity);
        return false;
    }
    if ((m_usVertices > 0 && !m_pkVertex) || GetNormalBinormalTangentMethod() != 0) {
        kStream.SetLoadFailed("screen elements: no positions, or normals with binormals");
        return false;
    }
    for (std::uint32_t r = 0; r < m_usPQuantity; ++r) {
        const Polygon& k = m_akPolygon[r];
        if (static_cast<std::uint32_t>(k.m_usVertex) + k.m_usNumVertices > m_usVertices ||
            static_cast<std::uint32_t>(k.m_usIndex) + 3u * k.m_usNumTriangles > uiListLength) {
            kStream.SetLoadFailed("screen elements: polygon %u lies outside the arrays", r);
            return false;
        }
    }
    static constexpr Polygon EMPTY{0, 0, 0, 0};
    for (std::uint32_t h = 0; h < m_usMaxPQuantity; ++h) {
        std::uint16_t usRecord = m_ausPIndexer[h];
        if (usRecord == INVALID_POLYGON) {
            continue;
        }
        // Handles of emptied polygons stay entered after RemoveAll.
        if (usRecord >= m_usMaxPQuantity ||
            (usRecord >= m_usPQuantity &&
             std::memcmp(&m_akPolygon[usRecord], &EMPTY, sizeof(Polygon)) != 0)) {
            kStream.SetLoadFailed("screen elements: handle %u names polygon %u of %u", h, usRecord,
                                  m_usPQuantity);
            return false;
        }
    }
    return true;
}

void NiScreenElementsData::LoadBinary(NiStream& kStream) {
    NiTriShapeData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usMaxPQuantity);
    if (kStream.HasLoadFailed() ||
        !kStream.CheckBytesLeft(static_cast<std::uint64_t>(m_usMaxPQuantity) * (sizeof(Polygon) + 2u) +
                                12u)) {
        m_usMaxPQuantity = 0;
        return;
    }
    m_akPolygon = AllocateElements<Polygon>(m_usMaxPQuantity);
    m_ausPIndexer = AllocateElements<std::uint16_t>(m_usMaxPQuantity);
    for (std::uint32_t i = 0; i < m_usMaxPQuantity; ++i) {
        NiStreamLoadBinary(kStream, m_akPolygon[i].m_usNumVertices);
        NiStreamLoadBinary(kStream, m_akPolygon[i].m_usVertex);
        NiStreamLoadBinary(kStream, m_akPolygon[i].m_usNumTriangles);
        NiStreamLoadBinary(kStream, m_akPolygon[i].m_usIndex);
    }
    if (m_usMaxPQuantity > 0) {
        NiStreamLoadBinary(kStream, m_ausPIndexer, m_usMaxPQuantity);
    }
    NiStreamLoadBinary(kStream, m_usPGrowBy);
    NiStreamLoadBinary(kStream, m_usPQuantity);
    NiStreamLoadBinary(kStream, m_usMaxVQuantity);
    NiStreamLoadBinary(kStream, m_usVGrowBy);
    NiStreamLoadBinary(kStream, m_usMaxIQuantity);
    NiStreamLoadBinary(kStream, m_usIGrowBy);
    if (kStream.HasLoadFailed() || !CheckLoadedRecord(kStream)) {
        return;
    }
    // The file holds the used part of the arrays: give them their capacity.
    const std::uint16_t usMaxV = m_usMaxVQuantity;
    m_usMaxVQuantity = m_usVertices;
    if (usMaxV > m_usVertices) {
        ResizeVertexArrays(usMaxV, m_usVertices);
    }
    const std::uint16_t usMaxI = m_usMaxIQuantity;
    m_usMaxIQuantity = static_cast<std::uint16_t>(m_pusTriList ? m_uiTriListLength : 0);
    if (usMaxI > m_usMaxIQuantity || !m_pusTriList) {
        ResizeIndexList(usMaxI);
    }
}

void NiScreenElementsData::SaveBinary(NiStream& kStream) {
    NiTriShapeData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usMaxPQuantity);
    for (std::uint32_t i = 0; i < m_usMaxPQuantity; ++i) {
        NiStreamSaveBinary(kStream, m_akPolygon[i].m_usNumVertices);
        NiStreamSaveBinary(kStream, m_akPolygon[i].m_usVertex);
        NiStreamSaveBinary(kStream, m_akPolygon[i].m_usNumTriangles);
        NiStreamSaveBinary(kStream, m_akPolygon[i].m_usIndex);
    }
    if (m_usMaxPQuantity > 0) {
        NiStreamSaveBinary(kStream, static_cast<const std::uint16_t*>(m_ausPIndexer), m_usMaxPQuantity);
    }
    NiStreamSaveBinary(kStream, m_usPGrowBy);
    NiStreamSaveBinary(kStream, m_usPQuantity);
    NiStreamSaveBinary(kStream, m_usMaxVQuantity);
    NiStreamSaveBinary(kStream, m_usVGrowBy);
    NiStreamSaveBinary(kStream, m_usMaxIQuantity);
    NiStreamSaveBinary(kStream, m_usIGrowBy);
}

bool NiScreenElementsData::IsEqual(NiObject* pkObject) {
    if (!NiTriShapeData::IsEqual(pkObject) || !NiIsKindOf<NiScreenElementsData>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiScreenElementsData*>(pkObject);
    if (m_usMaxPQuantity != pkOther->m_usMaxPQuantity || m_usPGrowBy != pkOther->m_usPGrowBy ||
        m_usPQuantity != pkOther->m_usPQuantity || m_usMaxVQuantity != pkOther->m_usMaxVQuantity ||
        m_usVGrowBy != pkOther->m_usVGrowBy || m_usMaxIQuantity != pkOther->m_usMaxIQuantity ||
        m_usIGrowBy != pkOther->m_usIGrowBy) {
        return false;
    }
    return m_usMaxPQuantity == 0 ||
           (std::memcmp(m_akPolygon, pkOther->m_akPolygon, m_usMaxPQuantity * sizeof(Polygon)) == 0 &&
            std::memcmp(m_ausPIndexer, pkOther->m_ausPIndexer, m_usMaxPQuantity * sizeof(std::uint16_t)) ==
                0);
}

void NiScreenElementsData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriShapeData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiScreenElementsData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPointer("m_akPolygon", m_akPolygon));
    pkStrings->Add(NiGetViewerStringPointer("m_ausPIndexer", m_ausPIndexer));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usMaxPQuantity", m_usMaxPQuantity));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usPGrowBy", m_usPGrowBy));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usPQuantity", m_usPQuantity));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usMaxVQuantity", m_usMaxVQuantity));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usVGrowBy", m_usVGrowBy));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usMaxIQuantity", m_usMaxIQuantity));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usIGrowBy", m_usIGrowBy));
}
