#include "engine/main/tri_shape_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <cstring>
#include <new>

NiImplementRTTI(NiTriShapeData, NiTriBasedGeomData);
NiImplementCreateObject(NiTriShapeData);

// ------------------------------------------------------------ index pool

NiTriShapeData::IndexChunk::IndexChunk(std::uint32_t uiCapacity)
    : m_uiCapacity(uiCapacity), m_uiFree(uiCapacity) {
    m_pusBuffer = ni_engine_arrays::NewArray<std::uint16_t>(std::max(uiCapacity, 1u));
    m_pusFree = m_pusBuffer;
}

NiTriShapeData::IndexChunk::~IndexChunk() {
    NiFree(m_pusBuffer);
    // The chain is deleted one chunk after the other, not recursively, so a
    // long chain cannot exhaust the stack.
    IndexChunk* pkNext = m_pkNext;
    m_pkNext = nullptr;
    while (pkNext) {
        IndexChunk* pkAfter = pkNext->m_pkNext;
        pkNext->m_pkNext = nullptr;
        delete pkNext;
        pkNext = pkAfter;
    }
}

std::uint16_t* NiTriShapeData::AllocateGroupIndices(std::uint16_t usCount) {
    if (usCount == 0) {
        return nullptr;
    }
    IndexChunk* pkChunk = m_pkIndexPool;
    while (pkChunk && pkChunk->m_uiFree < usCount) {
        pkChunk = pkChunk->m_pkNext;
    }
    if (!pkChunk) {
        std::uint32_t uiCapacity = m_pkIndexPool ? 2 * m_pkIndexPool->m_uiCapacity : usCount;
        pkChunk = new IndexChunk(std::max<std::uint32_t>(uiCapacity, usCount));
        pkChunk->m_pkNext = m_pkIndexPool;
        m_pkIndexPool = pkChunk;
    }
    std::uint16_t* pus = pkChunk->m_pusFree;
    pkChunk->m_pusFree += usCount;
    pkChunk->m_uiFree -= usCount;
    return pus;
}

void NiTriShapeData::FreeGroups() {
    NiFree(m_pkGroups);
    m_pkGroups = nullptr;
    m_usGroups = 0;
    delete m_pkIndexPool;
    m_pkIndexPool = nullptr;
}

// ------------------------------------------------------------ construction

NiTriShapeData::NiTriShapeData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                               const NiColorA* pkColor, const NiPoint2* pkTexture,
                               std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                               std::uint16_t usTriangles, const std::uint16_t* pusTriList)
    : NiTriBasedGeomData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets, usNBTMethod,
                         usTriangles) {
    SetTriList(usTriangles, pusTriList);
}

NiTriShapeData::~NiTriShapeData() {
    FreeArray(m_pusTriList);
    FreeGroups();
}

void NiTriShapeData::SetTriList(std::uint16_t usTriangles, const std::uint16_t* pusTriList) {
    std::uint32_t uiLength = 3 * static_cast<std::uint32_t>(usTriangles);
    auto* pusCopy = ni_engine_arrays::CopyArray(pusTriList, uiLength);
    FreeArray(m_pusTriList);
    m_pusTriList = pusCopy;
    m_uiTriListLength = pusCopy ? uiLength : 0;
    SetTriangleCount(usTriangles);
}

void NiTriShapeData::SetVertexIndexGroups(std::uint16_t usGroups, const std::uint16_t* pusCounts,
                                          const std::uint16_t* const* ppusIndices) {
    FreeGroups();
    if (usGroups == 0 || !pusCounts) {
        return;
    }
    m_pkGroups = ni_engine_arrays::NewArray<VertexIndexGroup>(usGroups);
    m_usGroups = usGroups;
    for (std::uint16_t i = 0; i < usGroups; ++i) {
        new (&m_pkGroups[i]) VertexIndexGroup();
    }
    m_pkIndexPool = new IndexChunk(usGroups);
    for (std::uint16_t i = 0; i < usGroups; ++i) {
        std::uint16_t usCount = (ppusIndices && ppusIndices[i]) ? pusCounts[i] : 0;
        m_pkGroups[i].m_usCount = usCount;
        m_pkGroups[i].m_pusIndices = AllocateGroupIndices(usCount);
        if (usCount) {
            std::memcpy(m_pkGroups[i].m_pusIndices, ppusIndices[i], 2 * static_cast<std::size_t>(usCount));
        }
    }
}

// ------------------------------------------------------------ triangles

void NiTriShapeData::GetTriangleIndices(std::uint16_t usTriangle, std::uint16_t& usI0, std::uint16_t& usI1,
                                        std::uint16_t& usI2) const {
    std::uint32_t uiBase = 3 * static_cast<std::uint32_t>(usTriangle);
    if (!m_pusTriList || uiBase + 3 > m_uiTriListLength) {
        usI0 = usI1 = usI2 = 0;
        return;
    }
    usI0 = m_pusTriList[uiBase];
    usI1 = m_pusTriList[uiBase + 1];
    usI2 = m_pusTriList[uiBase + 2];
}

std::uint16_t NiTriShapeData::GetPrimitiveLists(std::uint16_t& usPrimitives,
                                                const std::uint16_t*& pusStripLengths,
                                                const std::uint16_t*& pusIndices,
                                                std::uint32_t& uiIndexCount) const {
    usPrimitives = m_usTriangles;
    pusStripLengths = nullptr;
    pusIndices = m_pusTriList;
    uiIndexCount = 3u * m_usTriangles;
    return m_usTriangles;
}

void NiTriShapeData::ReleaseTriangleList(std::uint16_t usTriangles) {
    FreeArray(m_pusTriList);
    m_pusTriList = nullptr;
    SetTriangleCount(usTriangles);
    m_uiTriListLength = 3u * usTriangles;
}

void NiTriShapeData::ComputeNormals() {
    if (!BeginNormals()) {
        return;
    }
    const bool bGroups = m_pkGroups && m_usGroups == m_usVertices;
    const std::uint32_t uiTriangles =
        m_pusTriList ? std::min<std::uint32_t>(m_usActiveTriangles, m_uiTriListLength / 3) : 0;
    for (std::uint32_t t = 0; t < uiTriangles; ++t) {
        const std::uint16_t* pusCorner = m_pusTriList + 3 * t;
        const NiPoint3 kFace = AddFaceNormal(pusCorner[0], pusCorner[1], pusCorner[2]);
        if (!bGroups) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            if (pusCorner[c] >= m_usGroups) {
                continue;
            }
            const VertexIndexGroup& kGroup = m_pkGroups[pusCorner[c]];
            for (std::uint16_t i = 0; i < kGroup.m_usCount; ++i) {
                if (kGroup.m_pusIndices[i] < m_usVertices) {
                    m_pkNormal[kGroup.m_pusIndices[i]] += kFace;
                }
            }
        }
    }
    EndNormals();
}

// ------------------------------------------------------------ streaming

void NiTriShapeData::LoadBinary(NiStream& kStream) {
    NiTriBasedGeomData::LoadBinary(kStream);
    std::uint32_t uiIndexCount = 0;
    NiStreamLoadBinary(kStream, uiIndexCount);
    bool bHasList = false;
    NiStreamLoadBinary(kStream, bHasList);
    if (kStream.HasLoadFailed()) {
        return;
    }
    // The length stays even without a list (a list the renderer released).
    m_uiTriListLength = uiIndexCount;
    if (bHasList && uiIndexCount > 0) {
        if (uiIndexCount < 3 * static_cast<std::uint32_t>(m_usTriangles)) {
            kStream.SetLoadFailed("%u triangle indices for %u triangles", uiIndexCount, m_usTriangles);
            return;
        }
        if (!kStream.CheckBytesLeft(2 * static_cast<std::uint64_t>(uiIndexCount))) {
            return;
        }
        m_pusTriList = static_cast<std::uint16_t*>(NiMalloc(2 * static_cast<std::size_t>(uiIndexCount)));
        if (!m_pusTriList) {
            kStream.SetLoadFailed("no memory for %u triangle indices", uiIndexCount);
            return;
        }
        NiStreamLoadBinary(kStream, m_pusTriList, uiIndexCount);
        for (std::uint32_t i = 0; i < uiIndexCount; ++i) {
            if (m_pusTriList[i] >= m_usVertices) {
                kStream.SetLoadFailed("triangle index %u not below the vertex count %u", m_pusTriList[i],
                                      m_usVertices);
                return;
            }
        }
    }

    std::uint16_t usGroups = 0;
    NiStreamLoadBinary(kStream, usGroups);
    if (usGroups == 0 || kStream.HasLoadFailed() ||
        !kStream.CheckBytesLeft(2 * static_cast<std::uint64_t>(usGroups))) {
        return;
    }
    m_pkGroups = static_cast<VertexIndexGroup*>(NiMalloc(sizeof(VertexIndexGroup) * usGroups));
    if (!m_pkGroups) {
        kStream.SetLoadFailed("no memory for %u vertex groups", usGroups);
        return;
    }
    for (std::uint16_t i = 0; i < usGroups; ++i) {
        new (&m_pkGroups[i]) VertexIndexGroup();
    }
    m_usGroups = usGroups;
    m_pkIndexPool = new IndexChunk(usGroups);
    for (std::uint16_t i = 0; i < usGroups; ++i) {
        std::uint16_t usCount = 0;
        NiStreamLoadBinary(kStream, usCount);
        if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(2 * static_cast<std::uint64_t>(usCount))) {
            return;
        }
        VertexIndexGroup& kGroup = m_pkGroups[i];
        kGroup.m_pusIndices = AllocateGroupIndices(usCount);
        kGroup.m_usCount = usCount;
        NiStreamLoadBinary(kStream, kGroup.m_pusIndices, usCount);
        for (std::uint16_t j = 0; j < usCount; ++j) {
            if (kGroup.m_pusIndices[j] >= m_usVertices) {
                kStream.SetLoadFailed("vertex group index %u not below the vertex count %u",
                                      kGroup.m_pusIndices[j], m_usVertices);
                return;
            }
        }
    }
}

void NiTriShapeData::SaveBinary(NiStream& kStream) {
    NiTriBasedGeomData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiTriListLength);
    bool bHasList = m_pusTriList != nullptr && m_uiTriListLength > 0;
    NiStreamSaveBinary(kStream, bHasList);
    if (bHasList) {
        NiStreamSaveBinary(kStream, m_pusTriList, m_uiTriListLength);
    }
    NiStreamSaveBinary(kStream, m_usGroups);
    for (std::uint16_t i = 0; i < m_usGroups; ++i) {
        NiStreamSaveBinary(kStream, m_pkGroups[i].m_usCount);
        if (m_pkGroups[i].m_usCount) {
            NiStreamSaveBinary(kStream, m_pkGroups[i].m_pusIndices, m_pkGroups[i].m_usCount);
        }
    }
}

bool NiTriShapeData::IsEqual(NiObject* pkObject) {
    if (!NiTriBasedGeomData::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiTriShapeData>(pkObject);
    if (!pkOther || m_uiTriListLength != pkOther->m_uiTriListLength ||
        (m_pusTriList == nullptr) != (pkOther->m_pusTriList == nullptr)) {
        return false;
    }
    return !m_pusTriList || std::memcmp(m_pusTriList, pkOther->m_pusTriList,
                                        2 * static_cast<std::size_t>(m_uiTriListLength)) == 0;
}

void NiTriShapeData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriBasedGeomData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTriShapeData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiTriListLength", m_uiTriListLength));
    pkStrings->Add(NiGetViewerStringPointer("m_pusTriList", m_pusTriList));
}
