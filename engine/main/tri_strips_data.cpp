#include "engine/main/tri_strips_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <new>

NiImplementRTTI(NiTriStripsData, NiTriBasedGeomData);
NiImplementCreateObject(NiTriStripsData);

namespace ni_tri_strips_data {

// Bytes of a u16 array in an object group: whole 4-byte units keep the
// float arrays of the next data aligned.
std::uint64_t GroupBytes(std::uint64_t uiCount) { return (2 * uiCount + 3) & ~std::uint64_t{3}; }

}  // namespace ni_tri_strips_data

NiTriStripsData::NiTriStripsData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                                 const NiColorA* pkColor, const NiPoint2* pkTexture,
                                 std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                                 std::uint16_t usTriangles, std::uint16_t usStrips,
                                 const std::uint16_t* pusStripLengths, const std::uint16_t* pusStripLists)
    : NiTriBasedGeomData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets, usNBTMethod,
                         usTriangles) {
    if (usStrips && pusStripLengths) {
        m_usStrips = usStrips;
        m_pusStripLengths = ni_engine_arrays::CopyArray(pusStripLengths, usStrips);
        m_pusStripLists = ni_engine_arrays::CopyArray(pusStripLists, GetStripLengthSum());
    }
}

NiTriStripsData::~NiTriStripsData() { FreeStrips(); }

void NiTriStripsData::FreeStrips() {
    FreeArray(m_pusStripLengths);
    FreeArray(m_pusStripLists);
    m_pusStripLengths = nullptr;
    m_pusStripLists = nullptr;
    m_usStrips = 0;
}

std::uint32_t NiTriStripsData::GetStripLengthSum() const {
    std::uint32_t uiSum = 0;
    for (std::uint16_t i = 0; m_pusStripLengths && i < m_usStrips; ++i) {
        uiSum += m_pusStripLengths[i];
    }
    return uiSum;
}

void NiTriStripsData::GetTriangleIndices(std::uint16_t usTriangle, std::uint16_t& usI0, std::uint16_t& usI1,
                                         std::uint16_t& usI2) const {
    usI0 = usI1 = usI2 = 0;
    if (!m_pusStripLists || !m_pusStripLengths) {
        return;
    }
    std::uint32_t uiTriangle = usTriangle;
    const std::uint16_t* pusStrip = m_pusStripLists;
    for (std::uint16_t i = 0; i < m_usStrips; ++i) {
        std::uint32_t uiLength = m_pusStripLengths[i];
        std::uint32_t uiStripTriangles = uiLength >= 2 ? uiLength - 2 : 0;
        if (uiTriangle < uiStripTriangles) {
            if ((uiTriangle & 1) == 0) {
                usI0 = pusStrip[uiTriangle];
                usI1 = pusStrip[uiTriangle + 1];
            } else {
                usI0 = pusStrip[uiTriangle + 1];
                usI1 = pusStrip[uiTriangle];
            }
            usI2 = pusStrip[uiTriangle + 2];
            return;
        }
        uiTriangle -= uiStripTriangles;
        pusStrip += uiLength;
    }
}

std::uint16_t NiTriStripsData::GetPrimitiveLists(std::uint16_t& usPrimitives,
                                                 const std::uint16_t*& pusStripLengths,
                                                 const std::uint16_t*& pusIndices,
                                                 std::uint32_t& uiIndexCount) const {
    usPrimitives = m_usStrips;
    pusStripLengths = m_pusStripLengths;
    pusIndices = m_pusStripLists;
    uiIndexCount = GetStripLengthSum();
    return m_usStrips;
}

void NiTriStripsData::ComputeNormals() {
    if (!BeginNormals()) {
        return;
    }
    const std::uint16_t* pusStrip = m_pusStripLists;
    for (std::uint16_t s = 0; pusStrip && m_pusStripLengths && s < m_usStrips; ++s) {
        const std::uint32_t uiLength = m_pusStripLengths[s];
        for (std::uint32_t j = 2; j < uiLength; ++j) {
            const std::uint16_t usA = pusStrip[j - 2];
            std::uint16_t usB = pusStrip[j - 1];
            std::uint16_t usC = pusStrip[j];
            if (usA == usB || usB == usC || usA == usC) {
                continue;
            }
            if (j & 1) {
                std::swap(usB, usC);
            }
            AddFaceNormal(usA, usB, usC);
        }
        pusStrip += uiLength;
    }
    EndNormals();
}

void NiTriStripsData::ReplaceStripLengths(std::uint16_t usStrips, std::uint16_t* pusStripLengths) {
    if (m_pusStripLengths != pusStripLengths) {
        FreeArray(m_pusStripLengths);
    }
    FreeArray(m_pusStripLists);
    m_pusStripLists = nullptr;
    m_pusStripLengths = pusStripLengths;
    m_usStrips = pusStripLengths ? usStrips : 0;
}

std::uint32_t NiTriStripsData::GetGroupShareSize() const {
    std::uint64_t uiBytes = NiGeometryData::GetGroupShareSize();
    uiBytes += 2 * (static_cast<std::uint64_t>(GetStripLengthSum()) + m_usStrips);
    return static_cast<std::uint32_t>(uiBytes);
}

std::uint16_t* NiTriStripsData::AllocateStripArray(NiStream& kStream, std::uint32_t uiCount) {
    // Strips share the object group when it has room left for them; groups
    // sized for the vertex arrays alone leave them to the allocator.
    std::uint64_t uiGroupBytes = ni_tri_strips_data::GroupBytes(uiCount);
    if (m_pkGroup && uiGroupBytes <= GetGroupRoom()) {
        return static_cast<std::uint16_t*>(AllocateArray(&kStream, uiGroupBytes));
    }
    auto* pus = static_cast<std::uint16_t*>(NiMalloc(2 * static_cast<std::size_t>(uiCount)));
    if (!pus) {
        kStream.SetLoadFailed("no memory for %u strip values", uiCount);
    }
    return pus;
}

void NiTriStripsData::LoadBinary(NiStream& kStream) {
    NiTriBasedGeomData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usStrips);
    if (kStream.HasLoadFailed()) {
        m_usStrips = 0;
        return;
    }
    if (m_usStrips == 0) {
        if (m_usTriangles != 0) {
            kStream.SetLoadFailed("%u strip triangles without strips", m_usTriangles);
        }
        return;
    }
    std::uint16_t usStrips = m_usStrips;
    m_usStrips = 0;
    if (!kStream.CheckBytesLeft(2 * static_cast<std::uint64_t>(usStrips))) {
        return;
    }
    m_pusStripLengths = AllocateStripArray(kStream, usStrips);
    if (!m_pusStripLengths) {
        return;
    }
    m_usStrips = usStrips;
    NiStreamLoadBinary(kStream, m_pusStripLengths, usStrips);
    std::uint32_t uiSum = 0;
    for (std::uint16_t i = 0; i < usStrips; ++i) {
        if (m_pusStripLengths[i] < 2) {
            kStream.SetLoadFailed("strip %u of %u indices", i, m_pusStripLengths[i]);
            return;
        }
        uiSum += m_pusStripLengths[i];
    }
    std::uint32_t uiExpected = m_usTriangles + 2 * static_cast<std::uint32_t>(usStrips);
    if (uiSum != uiExpected) {
        kStream.SetLoadFailed("strips of %u indices for %u triangles in %u strips", uiSum, m_usTriangles,
                              usStrips);
        return;
    }
    bool bHasPoints = false;
    NiStreamLoadBinary(kStream, bHasPoints);
    if (!bHasPoints || kStream.HasLoadFailed() ||
        !kStream.CheckBytesLeft(2 * static_cast<std::uint64_t>(uiSum))) {
        return;
    }
    m_pusStripLists = AllocateStripArray(kStream, uiSum);
    if (!m_pusStripLists) {
        return;
    }
    NiStreamLoadBinary(kStream, m_pusStripLists, uiSum);
    for (std::uint32_t i = 0; i < uiSum; ++i) {
        if (m_pusStripLists[i] >= m_usVertices) {
            kStream.SetLoadFailed("strip index %u not below the vertex count %u", m_pusStripLists[i],
                                  m_usVertices);
            return;
        }
    }
}

void NiTriStripsData::SaveBinary(NiStream& kStream) {
    NiTriBasedGeomData::SaveBinary(kStream);
    std::uint16_t usStrips = m_pusStripLengths ? m_usStrips : 0;
    NiStreamSaveBinary(kStream, usStrips);
    if (usStrips == 0) {
        return;
    }
    NiStreamSaveBinary(kStream, m_pusStripLengths, usStrips);
    NiStreamSaveBinary(kStream, m_pusStripLists != nullptr);
    if (m_pusStripLists) {
        NiStreamSaveBinary(kStream, m_pusStripLists, GetStripLengthSum());
    }
}

bool NiTriStripsData::IsEqual(NiObject* pkObject) {
    if (!NiTriBasedGeomData::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiTriStripsData>(pkObject);
    if (!pkOther || m_usStrips != pkOther->m_usStrips ||
        (m_pusStripLengths == nullptr) != (pkOther->m_pusStripLengths == nullptr) ||
        (m_pusStripLists == nullptr) != (pkOther->m_pusStripLists == nullptr)) {
        return false;
    }
    if (m_pusStripLengths && std::memcmp(m_pusStripLengths, pkOther->m_pusStripLengths,
                                         2 * static_cast<std::size_t>(m_usStrips)) != 0) {
        return false;
    }
    return !m_pusStripLists || std::memcmp(m_pusStripLists, pkOther->m_pusStripLists,
                                           2 * static_cast<std::size_t>(GetStripLengthSum())) == 0;
}

void NiTriStripsData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriBasedGeomData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTriStripsData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usStrips", m_usStrips));
    pkStrings->Add(NiGetViewerStringPointer("m_pusStripLengths", m_pusStripLengths));
    pkStrings->Add(NiGetViewerStringPointer("m_pusStripLists", m_pusStripLists));
}
