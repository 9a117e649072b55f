#include "engine/main/extra_data_arrays.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <new>

NiImplementRTTI(NiFloatsExtraData, NiExtraData);
NiImplementCreateObject(NiFloatsExtraData);
NiImplementRTTI(NiIntegersExtraData, NiExtraData);
NiImplementCreateObject(NiIntegersExtraData);
NiImplementRTTI(NiBinaryExtraData, NiExtraData);
NiImplementCreateObject(NiBinaryExtraData);
NiImplementRTTI(NiStringsExtraData, NiExtraData);
NiImplementCreateObject(NiStringsExtraData);
NiImplementRTTI(NiSwitchStringExtraData, NiStringsExtraData);
NiImplementCreateObject(NiSwitchStringExtraData);

namespace ni_extra_data_arrays {

// Reads a count and that many elements into a new array, after checking that
// the file holds them; otherwise the count is 0 and the array is left alone.
template <class T>
void LoadCountedArray(NiStream& kStream, std::uint32_t& uiCount, T*& pkArray) {
    uiCount = 0;
    std::uint32_t uiRead = 0;
    NiStreamLoadBinary(kStream, uiRead);
    if (uiRead == 0 || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiRead) * sizeof(T))) {
        return;
    }
    auto* pk = static_cast<T*>(NiMalloc(static_cast<std::size_t>(uiRead) * sizeof(T)));
    if (!pk) {
        kStream.SetLoadFailed("no memory for %u array elements", uiRead);
        return;
    }
    pkArray = pk;
    uiCount = uiRead;
    NiStreamLoadBinary(kStream, pkArray, uiCount);
}

}  // namespace ni_extra_data_arrays

using ni_engine_arrays::CopyArray;
using ni_engine_arrays::CopyBlock;
using ni_engine_arrays::SameArrays;
using ni_extra_data_arrays::LoadCountedArray;

// ------------------------------------------------------- NiFloatsExtraData

NiFloatsExtraData::NiFloatsExtraData(std::uint32_t uiSize, const float* pfValues) {
    SetArray(uiSize, pfValues);
}

NiFloatsExtraData::~NiFloatsExtraData() { NiFree(m_pfValue); }

void NiFloatsExtraData::SetArray(std::uint32_t uiSize, const float* pfValues) {
    float* pfNew = CopyArray(pfValues, uiSize);
    NiFree(m_pfValue);
    m_pfValue = pfNew;
    m_uiSize = pfNew ? uiSize : 0;
}

bool NiFloatsExtraData::SetValue(std::uint32_t uiIndex, float fValue) {
    if (uiIndex >= m_uiSize) {
        return false;
    }
    m_pfValue[uiIndex] = fValue;
    return true;
}

NiObject* NiFloatsExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiFloatsExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->SetArray(m_uiSize, m_pfValue);
    return pkClone;
}

void NiFloatsExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    LoadCountedArray(kStream, m_uiSize, m_pfValue);
}

void NiFloatsExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiSize);
    if (m_uiSize) {
        NiStreamSaveBinary(kStream, m_pfValue, m_uiSize);
    }
}

bool NiFloatsExtraData::IsEqual(NiObject* pkObject) {
    if (!NiIsExactKindOf(GetRTTI(), pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiFloatsExtraData*>(pkObject);
    return m_uiSize == pkOther->m_uiSize && SameArrays(m_pfValue, pkOther->m_pfValue, m_uiSize);
}

void NiFloatsExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiFloatsExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiSize", m_uiSize));
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        pkStrings->Add(NiGetViewerStringFloat("m_pfValue[i]", m_pfValue[i]));
    }
}

// ----------------------------------------------------- NiIntegersExtraData

NiIntegersExtraData::~NiIntegersExtraData() { NiFree(m_piValue); }

void NiIntegersExtraData::SetArray(std::uint32_t uiSize, const std::int32_t* piValues) {
    auto* piNew = CopyArray(piValues, uiSize);
    NiFree(m_piValue);
    m_piValue = piNew;
    m_uiSize = piNew ? uiSize : 0;
}

NiObject* NiIntegersExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiIntegersExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->SetArray(m_uiSize, m_piValue);
    return pkClone;
}

void NiIntegersExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    LoadCountedArray(kStream, m_uiSize, m_piValue);
}

void NiIntegersExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiSize);
    if (m_uiSize) {
        NiStreamSaveBinary(kStream, m_piValue, m_uiSize);
    }
}

bool NiIntegersExtraData::IsEqual(NiObject* pkObject) {
    if (!NiIsExactKindOf(GetRTTI(), pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiIntegersExtraData*>(pkObject);
    return m_uiSize == pkOther->m_uiSize && SameArrays(m_piValue, pkOther->m_piValue, m_uiSize);
}

void NiIntegersExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiIntegersExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiSize", m_uiSize));
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        pkStrings->Add(NiGetViewerStringSigned("m_piValue[i]", m_piValue[i]));
    }
}

// ------------------------------------------------------- NiBinaryExtraData

NiBinaryExtraData::~NiBinaryExtraData() { NiFree(m_pucData); }

void NiBinaryExtraData::SetData(std::uint32_t uiSize, const void* pvData) {
    auto* pucNew = static_cast<std::uint8_t*>(CopyBlock(pvData, uiSize));
    NiFree(m_pucData);
    m_pucData = pucNew;
    m_uiSize = pucNew ? uiSize : 0;
}

NiObject* NiBinaryExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBinaryExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->SetData(m_uiSize, m_pucData);
    return pkClone;
}

void NiBinaryExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    LoadCountedArray(kStream, m_uiSize, m_pucData);
}

void NiBinaryExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiSize);
    if (m_uiSize) {
        NiStreamSaveBinary(kStream, m_pucData, m_uiSize);
    }
}

bool NiBinaryExtraData::IsEqual(NiObject* pkObject) {
    if (!NiIsExactKindOf(GetRTTI(), pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBinaryExtraData*>(pkObject);
    return m_uiSize == pkOther->m_uiSize &&
           (m_uiSize == 0 || std::memcmp(m_pucData, pkOther->m_pucData, m_uiSize) == 0);
}

void NiBinaryExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBinaryExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiSize", m_uiSize));
}

// ------------------------------------------------------ NiStringsExtraData

NiStringsExtraData::~NiStringsExtraData() { FreeStrings(); }

void NiStringsExtraData::FreeStrings() {
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        NiFree(m_ppcValue[i]);
    }
    NiFree(m_ppcValue);
    m_ppcValue = nullptr;
    m_uiSize = 0;
}

void NiStringsExtraData::SetArray(std::uint32_t uiSize, const char* const* ppcValues) {
    FreeStrings();
    if (!ppcValues || uiSize == 0) {
        return;
    }
    m_ppcValue = ni_engine_arrays::NewArray<char*>(uiSize);
    for (std::uint32_t i = 0; i < uiSize; ++i) {
        m_ppcValue[i] = NiStrDup(ppcValues[i]);
    }
    m_uiSize = uiSize;
}

bool NiStringsExtraData::EqualStrings(const NiStringsExtraData& kOther) const {
    if (m_uiSize != kOther.m_uiSize || (m_ppcValue == nullptr) != (kOther.m_ppcValue == nullptr)) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        const char* pcA = m_ppcValue[i];
        const char* pcB = kOther.m_ppcValue[i];
        if (!pcA || !pcB ? pcA != pcB : std::strcmp(pcA, pcB) != 0) {
            return false;
        }
    }
    return true;
}

NiObject* NiStringsExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiStringsExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->SetArray(m_uiSize, m_ppcValue);
    return pkClone;
}

void NiStringsExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    // Each string carries at least its four-byte length.
    if (uiCount == 0 || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4)) {
        return;
    }
    m_ppcValue = static_cast<char**>(NiMalloc(sizeof(char*) * static_cast<std::size_t>(uiCount)));
    if (!m_ppcValue) {
        kStream.SetLoadFailed("no memory for %u strings", uiCount);
        return;
    }
    std::memset(m_ppcValue, 0, sizeof(char*) * static_cast<std::size_t>(uiCount));
    m_uiSize = uiCount;
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        m_ppcValue[i] = kStream.LoadCStringBuffer();
    }
}

void NiStringsExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiSize);
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        kStream.SaveCString(m_ppcValue[i]);
    }
}

bool NiStringsExtraData::IsEqual(NiObject* pkObject) {
    return NiIsExactKindOf(GetRTTI(), pkObject) && EqualStrings(*static_cast<NiStringsExtraData*>(pkObject));
}

void NiStringsExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiStringsExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiSize", m_uiSize));
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        pkStrings->Add(NiGetViewerStringText("m_ppcValue[i]", m_ppcValue[i]));
    }
}

// ------------------------------------------------- NiSwitchStringExtraData

NiObject* NiSwitchStringExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiSwitchStringExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->SetArray(m_uiSize, m_ppcValue);
    pkClone->m_iIndex =
        m_iIndex >= 0 && static_cast<std::uint32_t>(m_iIndex) < pkClone->m_uiSize ? m_iIndex : -1;
    return pkClone;
}

void NiSwitchStringExtraData::LoadBinary(NiStream& kStream) {
    NiStringsExtraData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_iIndex);
}

void NiSwitchStringExtraData::SaveBinary(NiStream& kStream) {
    NiStringsExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_iIndex);
}

bool NiSwitchStringExtraData::IsEqual(NiObject* pkObject) {
    return NiIsExactKindOf(GetRTTI(), pkObject) &&
           m_iIndex == static_cast<NiSwitchStringExtraData*>(pkObject)->m_iIndex &&
           EqualStrings(*static_cast<NiStringsExtraData*>(pkObject));
}

void NiSwitchStringExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSwitchStringExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiSize", m_uiSize));
    for (std::uint32_t i = 0; i < m_uiSize; ++i) {
        pkStrings->Add(NiGetViewerStringText("m_ppcValue[i]", m_ppcValue[i]));
    }
    pkStrings->Add(NiGetViewerStringSigned("m_iIndex", m_iIndex));
}
