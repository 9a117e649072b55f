#include "engine/main/av_object.h"

#include "engine/main/cloning_process.h"
#include "engine/main/culling_process.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <vector>

NiImplementRTTI(NiAVObject, NiObjectNET);

namespace ni_av_object {
// Scene objects whose deletion waits until the one running finishes.
thread_local bool t_bDeleting = false;
thread_local std::vector<NiAVObject*>* t_pkPending = nullptr;
}  // namespace ni_av_object

NiAVObject::NiAVObject() = default;

NiAVObject::~NiAVObject() {
    RemoveAllProperties();
    if (m_spCollisionObject && m_spCollisionObject->GetSceneObject() == this) {
        m_spCollisionObject->ClearSceneObject();
    }
    m_spCollisionObject = nullptr;
}

void NiAVObject::DeleteThis() {
    using namespace ni_av_object;
    if (t_bDeleting) {
        if (!t_pkPending) {
            t_pkPending = new std::vector<NiAVObject*>;
        }
        t_pkPending->push_back(this);
        return;
    }
    t_bDeleting = true;
    delete this;
    while (t_pkPending && !t_pkPending->empty()) {
        NiAVObject* pkNext = t_pkPending->back();
        t_pkPending->pop_back();
        delete pkNext;
    }
    delete t_pkPending;
    t_pkPending = nullptr;
    t_bDeleting = false;
}

// -------------------------------------------------------------- properties

void NiAVObject::AttachProperty(NiProperty* pkProperty) { m_kPropertyList.AddHead(pkProperty); }

NiProperty* NiAVObject::GetProperty(std::uint32_t uiType) const {
    for (NiTListIterator kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (pkProperty && pkProperty->Type() == uiType) {
            return pkProperty;
        }
    }
    return nullptr;
}

NiPropertyPtr NiAVObject::DetachProperty(std::uint32_t uiType) {
    for (NiTListIterator kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (pkProperty && pkProperty->Type() == uiType) {
            return m_kPropertyList.RemovePos(kPos);
        }
    }
    return nullptr;
}

void NiAVObject::RemoveAllProperties() { m_kPropertyList.RemoveAll(); }

NiPropertyStatePtr NiAVObject::PushLocalProperties(NiPropertyState* pkParentState, bool bCopy) {
    NiPropertyStatePtr spState = pkParentState;
    if (m_kPropertyList.IsEmpty()) {
        return spState;
    }
    if (bCopy) {
        spState = pkParentState ? new NiPropertyState(*pkParentState) : new NiPropertyState;
    } else if (!spState) {
        spState = new NiPropertyState;
    }
    for (NiTListIterator kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        spState->SetProperty(m_kPropertyList.Get(kPos));
    }
    return spState;
}

bool NiAVObject::HasPropertyControllers() const {
    for (NiTListIterator kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (pkProperty && pkProperty->GetControllers()) {
            return true;
        }
    }
    return false;
}

bool NiAVObject::HasTransformControllers() const {
    for (NiTimeController* pk = GetControllers(); pk; pk = pk->GetNext()) {
        if (pk->DrivesTransform()) {
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------ collision, parents

void NiAVObject::SetCollisionObject(NiCollisionObject* pkCollisionObject) {
    if (m_spCollisionObject == pkCollisionObject) {
        return;
    }
    NiCollisionObjectPtr spOld = m_spCollisionObject;
    m_spCollisionObject = pkCollisionObject;
    if (spOld && spOld->GetSceneObject() == this) {
        spOld->ClearSceneObject();
    }
    if (pkCollisionObject && pkCollisionObject->GetSceneObject() != this) {
        pkCollisionObject->SetSceneObject(this);
    }
}

void NiAVObject::AttachParent(NiNode* pkParent) {
    if (m_pkParent) {
        m_pkParent->DetachChild(this);
    }
    m_pkParent = pkParent;
}

void NiAVObject::CullIfVisible(NiCullingProcess& kCuller) {
    if (!GetAppCulled()) {
        kCuller.Process(this);
    }
}

NiAVObject* NiAVObject::GetObjectByName(const NiSharedString& kName) {
    return kName.Exists() && GetName() == kName ? this : nullptr;
}

// --------------------------------------------------------------- streaming

void NiAVObject::LoadBinary(NiStream& kStream) {
    NiObjectNET::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usFlags);
    if (kStream.GetFileVersion() < NiStream::GetVersion(20, 0, 0, 4)) {
        m_usFlags &= static_cast<std::uint16_t>(~NO_SORT_MASK);
    }
    m_kLocal.m_Translate.LoadBinary(kStream);
    m_kLocal.m_Rotate.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_kLocal.m_fScale);
    kStream.ReadMultipleLinkIDs();
    kStream.ReadLinkID();
}

void NiAVObject::LinkObject(NiStream& kStream) {
    NiObjectNET::LinkObject(kStream);
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        NiProperty* pkProperty = kStream.GetLinkedObject<NiProperty>();
        if (!kStream.HasLoadFailed()) {
            m_kPropertyList.AddHead(pkProperty);
        }
    }
    NiCollisionObject* pkCollision = kStream.GetLinkedObject<NiCollisionObject>();
    if (kStream.HasLoadFailed()) {
        return;
    }
    m_spCollisionObject = pkCollision;
    if (pkCollision) {
        pkCollision->PostLinkObject(kStream.GetFileVersion(), 0);
    }
}

void NiAVObject::AfterLink(NiStream& kStream) {
    NiObjectNET::AfterLink(kStream);
    if (m_spCollisionObject && m_spCollisionObject->GetSceneObject() != this) {
        kStream.SetLoadFailed("collision object of %s names another scene object",
                              GetName().Exists() ? GetName().c_str() : "(unnamed)");
    }
}

bool NiAVObject::RegisterStreamables(NiStream& kStream) {
    if (!NiObjectNET::RegisterStreamables(kStream)) {
        return false;
    }
    for (NiTListIterator kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        if (NiProperty* pkProperty = m_kPropertyList.Get(kPos)) {
            pkProperty->RegisterStreamables(kStream);
        }
    }
    if (m_spCollisionObject) {
        m_spCollisionObject->RegisterStreamables(kStream);
    }
    return true;
}

void NiAVObject::SaveBinary(NiStream& kStream) {
    NiObjectNET::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usFlags);
    m_kLocal.m_Translate.SaveBinary(kStream);
    m_kLocal.m_Rotate.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_kLocal.m_fScale);
    NiStreamSaveBinary(kStream, m_kPropertyList.GetSize());
    for (NiTListIterator kPos = m_kPropertyList.GetTailPos(); kPos; kPos = m_kPropertyList.GetPrevPos(kPos)) {
        kStream.SaveLinkID(m_kPropertyList.Get(kPos));
    }
    kStream.SaveLinkID(m_spCollisionObject);
}

// ------------------------------------------------------ equality and views

bool NiAVObject::IsEqual(NiObject* pkObject) {
    if (!NiObjectNET::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiAVObject>(pkObject);
    if (!pkOther || GetAppCulled() != pkOther->GetAppCulled() || m_kLocal != pkOther->m_kLocal) {
        return false;
    }
    if (m_kPropertyList.GetSize() != pkOther->m_kPropertyList.GetSize()) {
        return false;
    }
    NiTListIterator kPos = m_kPropertyList.GetHeadPos();
    NiTListIterator kOtherPos = pkOther->m_kPropertyList.GetHeadPos();
    for (; kPos && kOtherPos; kPos = m_kPropertyList.GetNextPos(kPos),
                              kOtherPos = pkOther->m_kPropertyList.GetNextPos(kOtherPos)) {
        NiProperty* pkA = m_kPropertyList.Get(kPos);
        NiProperty* pkB = pkOther->m_kPropertyList.Get(kOtherPos);
        if (!pkA && !pkB) {
            continue;
        }
        if (!pkA || !pkB || !pkA->IsEqual(pkB)) {
            return false;
        }
    }
    if (!m_spCollisionObject || !pkOther->m_spCollisionObject) {
        return !m_spCollisionObject && !pkOther->m_spCollisionObject;
    }
    return m_spCollisionObject->IsEqual(pkOther->m_spCollisionObject);
}

void NiAVObject::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObjectNET::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiAVObject::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bAppCulled", GetAppCulled()));
    const NiPoint3& kT = m_kLocal.m_Translate;
    pkStrings->Add(NiGetViewerStringPoint("m_localTranslate", kT.x, kT.y, kT.z));
    pkStrings->Add(m_kLocal.m_Rotate.GetViewerString("m_localRotate"));
    pkStrings->Add(NiGetViewerStringFloat("m_fLocalScale", m_kLocal.m_fScale));
    const NiPoint3& kW = m_kWorld.m_Translate;
    pkStrings->Add(NiGetViewerStringPoint("m_worldTranslate", kW.x, kW.y, kW.z));
    pkStrings->Add(m_kWorld.m_Rotate.GetViewerString("m_worldRotate"));
    pkStrings->Add(NiGetViewerStringFloat("m_worldScale", m_kWorld.m_fScale));
    pkStrings->Add(m_kWorldBound.GetViewerString("m_kWorldBound"));
    pkStrings->Add(NiGetViewerStringBool("SelUpdate", GetSelectiveUpdate()));
    pkStrings->Add(NiGetViewerStringBool("SelUpdateTransforms", GetSelectiveUpdateTransforms()));
    pkStrings->Add(NiGetViewerStringBool("SelUpdateRigid", GetSelectiveUpdateRigid()));
    pkStrings->Add(
        NiGetViewerStringBool("SelUpdatePropControllers", GetSelectiveUpdatePropertyControllers()));
    for (NiTListIterator kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        if (NiProperty* pkProperty = m_kPropertyList.Get(kPos)) {
            pkStrings->Add(NiGetViewerStringPointer(pkProperty->GetRTTI()->GetName(), pkProperty));
        }
    }
    if (m_spCollisionObject) {
        pkStrings->Add(NiGetViewerStringPointer("m_spCollisionObject", m_spCollisionObject));
    }
}

// ------------------------------------------------------------------ clones

void NiAVObject::CopyMembers(NiAVObject* pkDest, NiCloningProcess& kCloning) {
    NiObjectNET::CopyMembers(pkDest, kCloning);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_kLocal = m_kLocal;
    for (NiTListIterator kPos = m_kPropertyList.GetTailPos(); kPos; kPos = m_kPropertyList.GetPrevPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (!pkProperty) {
            continue;
        }
        NiObjectPtr spClone = pkProperty->CreateSharedClone(kCloning);
        pkDest->m_kPropertyList.AddHead(NiDynamicCast<NiProperty>(spClone));
    }
    if (m_spCollisionObject) {
        NiObjectPtr spClone = m_spCollisionObject->CreateClone(kCloning);
        auto* pkCollision = NiDynamicCast<NiCollisionObject>(spClone);
        // A class without its own clone hands back the same object, which
        // already belongs to this scene object.
        if (pkCollision && pkCollision != m_spCollisionObject) {
            pkDest->SetCollisionObject(pkCollision);
        }
    }
}

void NiAVObject::ProcessClone(NiCloningProcess& kCloning) {
    NiObjectNET::ProcessClone(kCloning);
    for (NiTListIterator kPos = m_kPropertyList.GetTailPos(); kPos; kPos = m_kPropertyList.GetPrevPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (pkProperty && !kCloning.m_pkProcessMap->Contains(pkProperty)) {
            pkProperty->ProcessClone(kCloning);
        }
    }
    if (m_spCollisionObject) {
        m_spCollisionObject->ProcessClone(kCloning);
    }
}
