#include "engine/main/object.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstring>

NiImplementRootRTTI(NiObject);

NiObject* NiObject::CreateClone(NiCloningProcess&) { return this; }

void NiObject::LoadBinary(NiStream& kStream) {
    if (kStream.GetFileVersion() < NiStream::GetVersion(10, 1, 0, 114)) {
        std::uint32_t uiGroup = 0;
        NiStreamLoadBinary(kStream, uiGroup);
        SetLoadGroup(kStream.GetGroupFromID(uiGroup));
    }
}

void NiObject::LinkObject(NiStream&) {}

bool NiObject::RegisterStreamables(NiStream& kStream) { return kStream.RegisterSaveObject(this); }

void NiObject::SaveBinary(NiStream&) {}

bool NiObject::IsEqual(NiObject* pkObject) {
    if (!pkObject) {
        return false;
    }
    return std::strcmp(GetRTTI()->GetName(), pkObject->GetRTTI()->GetName()) == 0;
}

void NiObject::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiGetViewerStringHeader(NiObject::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPointer("this", this));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiRefCount", GetRefCount()));
}

void NiObject::ProcessClone(NiCloningProcess& kCloning) { kCloning.m_pkProcessMap->Add(this); }

NiObject* NiObject::Clone() {
    NiCloningProcess kCloning(37);
    NiObject* pkClone = CreateClone(kCloning);
    ProcessClone(kCloning);
    return pkClone;
}

NiObject* NiObject::Clone(NiCloningProcess& kCloning) {
    NiObject* pkClone = CreateClone(kCloning);
    ProcessClone(kCloning);
    return pkClone;
}

NiObject* NiObject::CreateSharedClone(NiCloningProcess& kCloning) {
    NiObject* pkClone = nullptr;
    if (kCloning.m_pkCloneMap->GetAt(this, pkClone)) {
        return pkClone;
    }
    return CreateClone(kCloning);
}

void NiObject::RegisterClone(NiCloningProcess& kCloning, NiObject* pkClone) {
    kCloning.m_pkCloneMap->SetAt(this, pkClone);
}

void NiObject::CreateDeepCopy(NiRefPtr<NiObject>& spCopy) {
    spCopy = nullptr;
    NiStream kStream;
    kStream.InsertObject(this);
    char* pcBuffer = nullptr;
    std::uint32_t uiSize = 0;
    if (kStream.Save(pcBuffer, uiSize)) {
        if (kStream.Load(pcBuffer, uiSize) && kStream.GetObjectCount() > 0) {
            spCopy = kStream.GetObjectAt(0);
        }
    }
    NiFree(pcBuffer);
}

bool NiIsKindOf(const NiRTTI* pkRTTI, const NiObject* pkObject) {
    return pkObject && pkObject->GetRTTI()->IsKindOf(pkRTTI);
}

bool NiIsExactKindOf(const NiRTTI* pkRTTI, const NiObject* pkObject) {
    return pkObject && pkObject->GetRTTI() == pkRTTI;
}

NiObject* NiDynamicCast(const NiRTTI* pkRTTI, NiObject* pkObject) {
    return NiIsKindOf(pkRTTI, pkObject) ? pkObject : nullptr;
}

NiObject* NiDynamicCastChecked(const NiRTTI* pkRTTI, NiObject* pkObject) {
    if (!pkObject) {
        return nullptr;
    }
    return NiDynamicCast(pkRTTI, pkObject);
}
