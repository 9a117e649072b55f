#include "engine/main/extra_data_values.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiColorExtraData, NiExtraData);
NiImplementCreateObject(NiColorExtraData);
NiImplementRTTI(NiStringExtraData, NiExtraData);
NiImplementCreateObject(NiStringExtraData);
NiImplementRTTI(NiIntegerExtraData, NiExtraData);
NiImplementCreateObject(NiIntegerExtraData);
NiImplementRTTI(NiFloatExtraData, NiExtraData);
NiImplementCreateObject(NiFloatExtraData);
NiImplementRTTI(NiBooleanExtraData, NiExtraData);
NiImplementCreateObject(NiBooleanExtraData);
NiImplementRTTI(NiVectorExtraData, NiExtraData);
NiImplementCreateObject(NiVectorExtraData);

// -------------------------------------------------------- NiColorExtraData

NiObject* NiColorExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiColorExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kColor = m_kColor;
    return pkClone;
}

void NiColorExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    m_kColor.LoadBinary(kStream);
}

void NiColorExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    m_kColor.SaveBinary(kStream);
}

bool NiColorExtraData::IsEqual(NiObject* pkObject) {
    return NiIsExactKindOf(GetRTTI(), pkObject) &&
           m_kColor == static_cast<NiColorExtraData*>(pkObject)->m_kColor;
}

void NiColorExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiColorExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringColorA("Color = ", m_kColor.r, m_kColor.g, m_kColor.b, m_kColor.a));
}

// ------------------------------------------------------- NiStringExtraData

NiObject* NiStringExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiStringExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kString = m_kString;
    return pkClone;
}

void NiStringExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    kStream.LoadSharedString(m_kString);
}

bool NiStringExtraData::RegisterStreamables(NiStream& kStream) {
    if (!NiExtraData::RegisterStreamables(kStream)) {
        return false;
    }
    kStream.RegisterSaveString(m_kString);
    return true;
}

void NiStringExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    kStream.SaveSharedString(m_kString);
}

bool NiStringExtraData::IsEqual(NiObject* pkObject) {
    return NiIsExactKindOf(GetRTTI(), pkObject) &&
           m_kString == static_cast<NiStringExtraData*>(pkObject)->m_kString;
}

void NiStringExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiStringExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("m_kString", m_kString));
}

// ------------------------------------------------------ NiIntegerExtraData

NiObject* NiIntegerExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiIntegerExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->m_iValue = m_iValue;
    return pkClone;
}

void NiIntegerExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_iValue);
}

void NiIntegerExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_iValue);
}

bool NiIntegerExtraData::IsEqual(NiObject* pkObject) {
    return NiIsExactKindOf(GetRTTI(), pkObject) &&
           m_iValue == static_cast<NiIntegerExtraData*>(pkObject)->m_iValue;
}

void NiIntegerExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiIntegerExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringSigned("m_iValue", m_iValue));
}

// -------------------------------------------------------- NiFloatExtraData

NiObject* NiFloatExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiFloatExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->m_fValue = m_fValue;
    return pkClone;
}

void NiFloatExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fValue);
}

void NiFloatExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fValue);
}

bool NiFloatExtraData::IsEqual(NiObject* pkObject) {
    return NiIsExactKindOf(GetRTTI(), pkObject) &&
           m_fValue == static_cast<NiFloatExtraData*>(pkObject)->m_fValue;
}

void NiFloatExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiFloatExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fValue", m_fValue));
}

// ------------------------------------------------------ NiBooleanExtraData

NiObject* NiBooleanExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBooleanExtraData;
    CopyMembers(pkClone, kCloning);
    pkClone->m_bValue = m_bValue;
    return pkClone;
}

void NiBooleanExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_bValue);
}

void NiBooleanExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_bValue);
}

bool NiBooleanExtraData::IsEqual(NiObject* pkObject) {
    return NiIsExactKindOf(GetRTTI(), pkObject) &&
           m_bValue == static_cast<NiBooleanExtraData*>(pkObject)->m_bValue;
}

void NiBooleanExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBooleanExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bValue", m_bValue));
}

// ------------------------------------------------------- NiVectorExtraData

NiObject* NiVectorExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiVectorExtraData;
    CopyMembers(pkClone, kCloning);
    for (int i = 0; i < 4; ++i) {
        pkClone->m_afVector[i] = m_afVector[i];
    }
    return pkClone;
}

void NiVectorExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_afVector, 4);
}

void NiVectorExtraData::SaveBinary(NiStream& kStream) {
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_afVector, 4);
}

bool NiVectorExtraData::IsEqual(NiObject* pkObject) {
    if (!NiIsExactKindOf(GetRTTI(), pkObject)) {
        return false;
    }
    const float* pfOther = static_cast<NiVectorExtraData*>(pkObject)->m_afVector;
    for (int i = 0; i < 4; ++i) {
        if (m_afVector[i] != pfOther[i]) {
            return false;
        }
    }
    return true;
}

void NiVectorExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiVectorExtraData::ms_RTTI.GetName()));
    pkStrings->Add(
        NiGetViewerStringColorA("Vector", m_afVector[0], m_afVector[1], m_afVector[2], m_afVector[3]));
}
