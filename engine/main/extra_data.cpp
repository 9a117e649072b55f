#include "engine/main/extra_data.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiExtraData, NiObject);
NiImplementCreateObject(NiExtraData);
NiImplementRTTI(NiVertWeightsExtraData, NiExtraData);
NiImplementCreateObject(NiVertWeightsExtraData);

void NiExtraData::CopyMembers(NiExtraData* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
    pkDest->m_kName = m_kName;
}

NiObject* NiExtraData::CreateClone(NiCloningProcess& kCloning) {
    NiExtraData* pkClone = new NiExtraData;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiExtraData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    kStream.LoadSharedString(m_kName);
}

void NiExtraData::LinkObject(NiStream&) {}

bool NiExtraData::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    kStream.RegisterSaveString(m_kName);
    return true;
}

void NiExtraData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    kStream.SaveSharedString(m_kName);
}

bool NiExtraData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    NiExtraData* pkOther = NiDynamicCast<NiExtraData>(pkObject);
    return pkOther && m_kName == pkOther->m_kName;
}

void NiExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("m_pcName", m_kName));
}

NiObject* NiVertWeightsExtraData::CreateClone(NiCloningProcess& kCloning) {
    NiVertWeightsExtraData* pkClone = new NiVertWeightsExtraData;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

bool NiVertWeightsExtraData::RegisterStreamables(NiStream& kStream) {
    return NiObject::RegisterStreamables(kStream);
}

void NiVertWeightsExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiVertWeightsExtraData::ms_RTTI.GetName()));
}
