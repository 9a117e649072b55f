#include "engine/main/collision_object.h"

#include "engine/main/av_object.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiCollisionObject, NiObject);

NiCollisionObject::~NiCollisionObject() = default;

void NiCollisionObject::SetSceneObject(NiAVObject* pkSceneObject) {
    m_pkSceneObject = pkSceneObject;
    if (pkSceneObject && pkSceneObject->GetCollisionObject() != this) {
        pkSceneObject->SetCollisionObject(this);
    }
}

void NiCollisionObject::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    kStream.ReadLinkID();
}

void NiCollisionObject::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    m_pkSceneObject = kStream.GetLinkedObject<NiAVObject>();
}

void NiCollisionObject::AfterLink(NiStream& kStream) {
    NiObject::AfterLink(kStream);
    // The back link is not counted: a scene object that does not hold this
    // collision object could go away and leave it pointing nowhere.
    if (m_pkSceneObject && m_pkSceneObject->GetCollisionObject() != this) {
        kStream.SetLoadFailed("collision object names a scene object that does not hold it");
    }
}

bool NiCollisionObject::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_pkSceneObject) {
        m_pkSceneObject->RegisterStreamables(kStream);
    }
    return true;
}

void NiCollisionObject::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    kStream.SaveLinkID(m_pkSceneObject);
}

bool NiCollisionObject::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiCollisionObject*>(pkObject);
    return (m_pkSceneObject == nullptr) == (pkOther->m_pkSceneObject == nullptr);
}

void NiCollisionObject::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiCollisionObject::ms_RTTI.GetName()));
    NiCollisionObject::AddViewerStrings(pkStrings);
}

void NiCollisionObject::AddViewerStrings(NiViewerStringsArray* pkStrings) {
    pkStrings->Add(NiGetViewerStringHeader(NiCollisionObject::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPointer("m_pkSceneObject", m_pkSceneObject));
}

void NiCollisionObject::CopyMembers(NiCollisionObject* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
}
