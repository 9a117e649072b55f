#include "engine/main/screen_polygon.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiScreenPolygon, NiObject);
NiImplementCreateObject(NiScreenPolygon);

NiScreenPolygon::NiScreenPolygon() : m_spPropertyState(new NiPropertyState) {}

NiScreenPolygon::~NiScreenPolygon() { FreeArrays(); }

void NiScreenPolygon::FreeArrays() {
    NiFree(m_pkVertex);
    NiFree(m_pkTexture);
    NiFree(m_pkColor);
    m_pkVertex = nullptr;
    m_pkTexture = nullptr;
    m_pkColor = nullptr;
}

void NiScreenPolygon::SetVertices(std::uint16_t usVertices, const NiPoint3* pkVertex,
                                  const NiPoint2* pkTexture, const NiColorA* pkColor) {
    FreeArrays();
    m_usVertices = usVertices;
    m_pkVertex = ni_engine_arrays::CopyArray(pkVertex, usVertices);
    m_pkTexture = ni_engine_arrays::CopyArray(pkTexture, usVertices);
    m_pkColor = ni_engine_arrays::CopyArray(pkColor, usVertices);
}

NiObject* NiScreenPolygon::CreateClone(NiCloningProcess&) {
    // The clone shares the properties but not the vertex arrays.
    auto* pkClone = new NiScreenPolygon;
    pkClone->m_spPropertyState = new NiPropertyState(*m_spPropertyState);
    return pkClone;
}

void NiScreenPolygon::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    FreeArrays();
    NiStreamLoadBinary(kStream, m_usVertices);
    const std::uint32_t uiVertices = m_usVertices;
    if (!kStream.CheckBytesLeft(uiVertices * 12u)) {
        m_usVertices = 0;
        return;
    }
    if (uiVertices > 0) {
        m_pkVertex = ni_engine_arrays::NewArray<NiPoint3>(uiVertices);
        for (std::uint32_t i = 0; i < uiVertices; ++i) {
            m_pkVertex[i].LoadBinary(kStream);
        }
    }
    std::uint8_t ucHas = 0;
    NiStreamLoadBinary(kStream, ucHas);
    if (ucHas && uiVertices > 0) {
        if (!kStream.CheckBytesLeft(uiVertices * 8u)) {
            return;
        }
        m_pkTexture = ni_engine_arrays::NewArray<NiPoint2>(uiVertices);
        for (std::uint32_t i = 0; i < uiVertices; ++i) {
            NiStreamLoadBinary(kStream, m_pkTexture[i].x);
            NiStreamLoadBinary(kStream, m_pkTexture[i].y);
        }
    }
    NiStreamLoadBinary(kStream, ucHas);
    if (ucHas && uiVertices > 0) {
        if (!kStream.CheckBytesLeft(uiVertices * 16u)) {
            return;
        }
        m_pkColor = ni_engine_arrays::NewArray<NiColorA>(uiVertices);
        for (std::uint32_t i = 0; i < uiVertices; ++i) {
            m_pkColor[i].LoadBinary(kStream);
        }
    }
    kStream.ReadMultipleLinkIDs();
}

void NiScreenPolygon::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        auto* pkProperty = kStream.GetLinkedObject<NiProperty>();
        if (pkProperty) {
            m_spPropertyState->SetProperty(pkProperty);
        }
    }
}

bool NiScreenPolygon::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    for (std::uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        if (NiProperty* pkProperty = m_spPropertyState->GetProperty(i)) {
            pkProperty->RegisterStreamables(kStream);
        }
    }
    return true;
}

void NiScreenPolygon::SaveBinary(NiStream& kStream) {
    NiStreamSaveBinary(kStream, m_usVertices);
    // The record always holds the positions (zeros when there are none).
    for (std::uint32_t i = 0; i < m_usVertices; ++i) {
        (m_pkVertex ? m_pkVertex[i] : NiPoint3(0.0f, 0.0f, 0.0f)).SaveBinary(kStream);
    }
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pkTexture ? 1 : 0));
    for (std::uint32_t i = 0; m_pkTexture && i < m_usVertices; ++i) {
        NiStreamSaveBinary(kStream, m_pkTexture[i].x);
        NiStreamSaveBinary(kStream, m_pkTexture[i].y);
    }
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_pkColor ? 1 : 0));
    for (std::uint32_t i = 0; m_pkColor && i < m_usVertices; ++i) {
        m_pkColor[i].SaveBinary(kStream);
    }
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(NiProperty::MAX_TYPES));
    for (std::uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        kStream.SaveLinkID(m_spPropertyState->GetProperty(i));
    }
}

bool NiScreenPolygon::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiScreenPolygon*>(pkObject);
    if (m_usVertices != pkOther->m_usVertices ||
        !ni_engine_arrays::SameArrays(m_pkVertex, pkOther->m_pkVertex, m_usVertices) ||
        !ni_engine_arrays::SameArrays(m_pkTexture, pkOther->m_pkTexture, m_usVertices) ||
        !ni_engine_arrays::SameArrays(m_pkColor, pkOther->m_pkColor, m_usVertices)) {
        return false;
    }
    for (std::uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        if (m_spPropertyState->GetProperty(i) != pkOther->m_spPropertyState->GetProperty(i)) {
            return false;
        }
    }
    return true;
}

void NiScreenPolygon::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiScreenPolygon::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usVertices", m_usVertices));
    pkStrings->Add(NiGetViewerStringPointer("m_pkVertex", m_pkVertex));
    pkStrings->Add(NiGetViewerStringPointer("m_pkTexture", m_pkTexture));
    pkStrings->Add(NiGetViewerStringPointer("m_pkColor", m_pkColor));
    for (std::uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        if (NiProperty* pkProperty = m_spPropertyState->GetProperty(i)) {
            pkStrings->Add(NiGetViewerStringPointer(pkProperty->GetRTTI()->GetName(), pkProperty));
        }
    }
}
