#include "engine/main/lines_data.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <new>

NiImplementRTTI(NiLinesData, NiGeometryData);
NiImplementCreateObject(NiLinesData);

NiLinesData::NiLinesData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiColorA* pkColor,
                         const NiPoint2* pkTexture, std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                         const std::uint8_t* pkFlags)
    : NiGeometryData(usVertices, pkVertex, nullptr, pkColor, pkTexture, usNumTextureSets, usNBTMethod) {
    m_pkFlags = static_cast<std::uint8_t*>(NiMalloc(usVertices ? usVertices : 1));
    if (!m_pkFlags) {
        throw std::bad_alloc();
    }
    m_pkFlags[0] = 0;
    if (pkFlags && usVertices) {
        std::memcpy(m_pkFlags, pkFlags, usVertices);
    } else {
        for (std::uint16_t i = 0; i < usVertices; ++i) {
            m_pkFlags[i] = (i % 2 == 0) ? 1 : 0;
        }
    }
    m_usFlagCount = usVertices;
}

NiLinesData::~NiLinesData() { NiFree(m_pkFlags); }

void NiLinesData::LoadBinary(NiStream& kStream) {
    NiGeometryData::LoadBinary(kStream);
    if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(m_usVertices)) {
        return;
    }
    m_pkFlags = static_cast<std::uint8_t*>(NiMalloc(m_usVertices ? m_usVertices : 1));
    if (!m_pkFlags) {
        kStream.SetLoadFailed("no memory for %u line flags", m_usVertices);
        return;
    }
    m_pkFlags[0] = 0;
    m_usFlagCount = m_usVertices;
    NiStreamLoadBinary(kStream, m_pkFlags, m_usVertices);
}

void NiLinesData::SaveBinary(NiStream& kStream) {
    NiGeometryData::SaveBinary(kStream);
    for (std::uint16_t i = 0; i < m_usVertices; ++i) {
        NiStreamSaveBinary(kStream, GetFlag(i));
    }
}

bool NiLinesData::IsEqual(NiObject* pkObject) {
    if (!NiGeometryData::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiLinesData>(pkObject);
    if (!pkOther) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_usVertices; ++i) {
        if (GetFlag(i) != pkOther->GetFlag(i)) {
            return false;
        }
    }
    return true;
}

void NiLinesData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiGeometryData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLinesData::ms_RTTI.GetName()));
}
