#include "engine/main/screen_geometry_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiScreenGeometryData, NiTriShapeData);
NiImplementCreateObject(NiScreenGeometryData);

NiScreenGeometryData::PolygonPool* NiScreenGeometryData::ms_pkPolygonPool = nullptr;

namespace ni_screen_geometry_data {

void LoadPoints(NiStream& kStream, NiPoint2* pk, std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiStreamLoadBinary(kStream, pk[i].x);
        NiStreamLoadBinary(kStream, pk[i].y);
    }
}

void SavePoints(NiStream& kStream, const NiPoint2* pk, std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiStreamSaveBinary(kStream, pk[i].x);
        NiStreamSaveBinary(kStream, pk[i].y);
    }
}

}  // namespace ni_screen_geometry_data

using ni_engine_arrays::NewArray;
using ni_engine_arrays::SameArrays;

// ---------------------------------------------------------------- records

void NiScreenGeometryData::Polygon::FreeArrays() {
    NiFree(m_pkVertex);
    NiFree(m_pkColor);
    NiFree(m_pkTexture);
    m_pkVertex = nullptr;
    m_pkColor = nullptr;
    m_pkTexture = nullptr;
}

void NiScreenGeometryData::CreatePolygonPool() {
    if (!ms_pkPolygonPool) {
        ms_pkPolygonPool = new PolygonPool;
    }
}

void NiScreenGeometryData::DestroyPolygonPool() {
    delete ms_pkPolygonPool;
    ms_pkPolygonPool = nullptr;
}

// ------------------------------------------------------------------- data

NiScreenGeometryData::NiScreenGeometryData() = default;

NiScreenGeometryData::~NiScreenGeometryData() { ReleasePolygons(); }

void NiScreenGeometryData::ReleasePolygons() {
    for (std::uint16_t i = 0; i < m_kPolygons.GetSize(); ++i) {
        Polygon* pkPolygon = m_kPolygons.GetAt(i);
        m_kPolygons.SetAt(i, nullptr);
        if (pkPolygon) {
            pkPolygon->FreeArrays();
            if (ms_pkPolygonPool) {
                ms_pkPolygonPool->Return(pkPolygon);
            }
        }
    }
    m_kPolygons.RemoveAll();
}

NiScreenGeometryData::Polygon* NiScreenGeometryData::CreatePolygon(std::uint16_t usSlot) {
    if (!ms_pkPolygonPool || usSlot == 0xFFFF) {
        return nullptr;
    }
    Polygon* pkOld = m_kPolygons.GetAt(usSlot);
    if (pkOld) {
        pkOld->FreeArrays();
        ms_pkPolygonPool->Return(pkOld);
        m_kPolygons.SetAt(usSlot, nullptr);
    }
    Polygon* pkPolygon = ms_pkPolygonPool->Take();
    pkPolygon->FreeArrays();
    pkPolygon->m_usNumVertices = 0;
    pkPolygon->m_usNumTextureSets = 0;
    m_kPolygons.SetAtGrow(usSlot, pkPolygon);
    return pkPolygon;
}

bool NiScreenGeometryData::LoadPolygon(NiStream& kStream, std::uint16_t usSlot) {
    std::uint16_t usVertices = 0;
    NiStreamLoadBinary(kStream, usVertices);
    if (usVertices == 0 || kStream.HasLoadFailed()) {
        return !kStream.HasLoadFailed();
    }
    Polygon* pkPolygon = CreatePolygon(usSlot);
    if (!pkPolygon) {
        kStream.SetLoadFailed("screen geometry: no polygon pool");
        return false;
    }
    pkPolygon->m_usNumVertices = usVertices;
    std::uint8_t ucHas = 0;
    NiStreamLoadBinary(kStream, ucHas);
    if (ucHas) {
        if (!kStream.CheckBytesLeft(static_cast<std::uint64_t>(usVertices) * 8u)) {
            return false;
        }
        pkPolygon->m_pkVertex = NewArray<NiPoint2>(usVertices);
        ni_screen_geometry_data::LoadPoints(kStream, pkPolygon->m_pkVertex, usVertices);
    }
    NiStreamLoadBinary(kStream, ucHas);
    if (ucHas) {
        if (!kStream.CheckBytesLeft(static_cast<std::uint64_t>(usVertices) * 16u)) {
            return false;
        }
        pkPolygon->m_pkColor = NewArray<NiColorA>(usVertices);
        for (std::uint16_t v = 0; v < usVertices; ++v) {
            pkPolygon->m_pkColor[v].LoadBinary(kStream);
        }
    }
    std::uint16_t usSets = 0;
    NiStreamLoadBinary(kStream, usSets);
    const std::uint64_t uiCoordinates = static_cast<std::uint64_t>(usSets) * usVertices;
    if (usSets > 0) {
        if (!kStream.CheckBytesLeft(uiCoordinates * 8u)) {
            return false;
        }
        pkPolygon->m_usNumTextureSets = usSets;
        pkPolygon->m_pkTexture = NewArray<NiPoint2>(static_cast<std::uint32_t>(uiCoordinates));
        ni_screen_geometry_data::LoadPoints(kStream, pkPolygon->m_pkTexture,
                                            static_cast<std::uint32_t>(uiCoordinates));
    }
    return !kStream.HasLoadFailed();
}

void NiScreenGeometryData::LoadBinary(NiStream& kStream) {
    NiTriShapeData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_bPixelAccurate);
    std::uint32_t uiSlots = 0;
    NiStreamLoadBinary(kStream, uiSlots);
    if (kStream.HasLoadFailed()) {
        return;
    }
    // Every slot takes at least its u16 vertex count.
    if (uiSlots >= 0xFFFF || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiSlots) * 2u)) {
        kStream.SetLoadFailed("screen geometry: %u polygon slots", uiSlots);
        return;
    }
    ReleasePolygons();
    m_kPolygons.SetSize(static_cast<std::uint16_t>(uiSlots));
    for (std::uint32_t i = 0; i < uiSlots; ++i) {
        if (!LoadPolygon(kStream, static_cast<std::uint16_t>(i))) {
            return;
        }
    }
}

void NiScreenGeometryData::SaveBinary(NiStream& kStream) {
    NiTriShapeData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_bPixelAccurate);
    const std::uint32_t uiSlots = m_kPolygons.GetSize();
    NiStreamSaveBinary(kStream, uiSlots);
    for (std::uint32_t i = 0; i < uiSlots; ++i) {
        const Polygon* pk = m_kPolygons.GetAt(static_cast<std::uint16_t>(i));
        std::uint16_t usVertices = pk ? pk->m_usNumVertices : 0;
        NiStreamSaveBinary(kStream, usVertices);
        if (usVertices == 0) {
            continue;
        }
        NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(pk->m_pkVertex ? 1 : 0));
        if (pk->m_pkVertex) {
            ni_screen_geometry_data::SavePoints(kStream, pk->m_pkVertex, usVertices);
        }
        NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(pk->m_pkColor ? 1 : 0));
        for (std::uint16_t v = 0; pk->m_pkColor && v < usVertices; ++v) {
            pk->m_pkColor[v].SaveBinary(kStream);
        }
        std::uint16_t usSets = pk->m_pkTexture ? pk->m_usNumTextureSets : 0;
        NiStreamSaveBinary(kStream, usSets);
        if (usSets > 0) {
            ni_screen_geometry_data::SavePoints(kStream, pk->m_pkTexture,
                                                static_cast<std::uint32_t>(usSets) * usVertices);
        }
    }
}

bool NiScreenGeometryData::IsEqual(NiObject* pkObject) {
    if (!NiTriShapeData::IsEqual(pkObject) || !NiIsKindOf<NiScreenGeometryData>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiScreenGeometryData*>(pkObject);
    if (m_bPixelAccurate != pkOther->m_bPixelAccurate || GetPolygonCount() != pkOther->GetPolygonCount() ||
        GetPolygonSlotCount() != pkOther->GetPolygonSlotCount()) {
        return false;
    }
    // Every slot is compared (the list sizes are equal).
    for (std::uint16_t i = 0; i < GetPolygonSlotCount(); ++i) {
        const Polygon* pkA = GetPolygon(i);
        const Polygon* pkB = pkOther->GetPolygon(i);
        if (!pkA || !pkB) {
            if (pkA || pkB) {
                return false;
            }
            continue;
        }
        const std::uint32_t uiVertices = pkA->m_usNumVertices;
        if (uiVertices != pkB->m_usNumVertices || pkA->m_usNumTextureSets != pkB->m_usNumTextureSets ||
            !SameArrays(pkA->m_pkVertex, pkB->m_pkVertex, uiVertices) ||
            !SameArrays(pkA->m_pkTexture, pkB->m_pkTexture, uiVertices * pkA->m_usNumTextureSets)) {
            return false;
        }
        if (!pkA->m_pkColor || !pkB->m_pkColor) {
            if (pkA->m_pkColor || pkB->m_pkColor) {
                return false;
            }
            continue;
        }
        for (std::uint32_t v = 0; v < uiVertices; ++v) {
            if (!(pkA->m_pkColor[v] == pkB->m_pkColor[v])) {
                return false;
            }
        }
    }
    return true;
}

void NiScreenGeometryData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTriShapeData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiScreenGeometryData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bPixelAccurate", m_bPixelAccurate));
    pkStrings->Add(NiGetViewerStringUnsigned("Num Elements", GetPolygonCount()));
}
