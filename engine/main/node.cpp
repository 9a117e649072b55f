#include "engine/main/node.h"

#include "engine/main/cloning_process.h"
#include "engine/main/dynamic_effect.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cstdio>

NiImplementRTTI(NiNode, NiAVObject);
NiImplementCreateObject(NiNode);

NiNode::NiNode(std::uint16_t usInitialCapacity) : m_kChildren(usInitialCapacity, 1) {
    m_usFlags |= IS_NODE_MASK;
}

NiNode::~NiNode() {
    delete m_pkOwnedObject;
    m_pkOwnedObject = nullptr;
    m_spSharedTag = nullptr;
    DetachAllEffects();
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        RemoveChildAt(i);
    }
}

// ---------------------------------------------------------------- children

NiAVObjectPtr NiNode::RemoveChildAt(std::uint16_t usIndex) {
    if (usIndex >= m_kChildren.GetSize()) {
        return nullptr;
    }
    NiAVObjectPtr spChild = m_kChildren.GetAt(usIndex);
    if (!spChild) {
        return nullptr;
    }
    spChild->SetParent(nullptr);
    if (usIndex + 1 == m_kChildren.GetSize()) {
        m_kChildren.RemoveEnd();
    } else {
        m_kChildren.SetAt(usIndex, nullptr);
    }
    return spChild;
}

void NiNode::AttachChild(NiAVObject* pkChild, bool bFirstAvailable) {
    if (!pkChild) {
        return;
    }
    // Held here: leaving the old parent may drop the last other reference.
    NiAVObjectPtr spChild = pkChild;
    pkChild->AttachParent(this);
    std::uint16_t usSize = m_kChildren.GetSize();
    std::uint16_t usIndex = usSize;
    if (bFirstAvailable) {
        for (std::uint16_t i = 0; i < usSize; ++i) {
            if (!m_kChildren.GetAt(i)) {
                usIndex = i;
                break;
            }
        }
    }
    if (usIndex >= MAX_CHILDREN) {
        // No slot can hold it: it stays without a parent.
        pkChild->SetParent(nullptr);
        return;
    }
    if (usIndex >= m_kChildren.GetAllocatedSize()) {
        std::uint32_t uiGrowBy = m_kChildren.GetGrowBy() ? m_kChildren.GetGrowBy() : 1;
        std::uint32_t uiCapacity = static_cast<std::uint32_t>(usSize) + uiGrowBy;
        m_kChildren.SetSize(
            static_cast<std::uint16_t>(uiCapacity > MAX_CHILDREN ? MAX_CHILDREN : uiCapacity));
    }
    m_kChildren.SetAt(usIndex, pkChild);
}

NiAVObjectPtr NiNode::DetachChild(NiAVObject* pkChild) {
    if (!pkChild) {
        return nullptr;
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (m_kChildren.GetAt(i) == pkChild) {
            return RemoveChildAt(i);
        }
    }
    return nullptr;
}

NiAVObjectPtr NiNode::DetachChildAt(std::uint16_t usIndex) { return RemoveChildAt(usIndex); }

NiAVObjectPtr NiNode::SetAt(std::uint16_t usIndex, NiAVObject* pkChild) {
    if (usIndex >= MAX_CHILDREN) {
        return nullptr;
    }
    NiAVObjectPtr spChild = pkChild;
    if (usIndex < m_kChildren.GetSize()) {
        NiAVObjectPtr spPrevious = m_kChildren.GetAt(usIndex);
        if (spPrevious) {
            spPrevious->SetParent(nullptr);
        }
        if (pkChild) {
            pkChild->AttachParent(this);
        }
        m_kChildren.SetAt(usIndex, pkChild);
        return spPrevious;
    }
    if (pkChild) {
        pkChild->AttachParent(this);
    }
    if (usIndex >= m_kChildren.GetAllocatedSize()) {
        // index + grow-by; at least one slot more so that the index fits.
        std::uint32_t uiGrowBy = m_kChildren.GetGrowBy() ? m_kChildren.GetGrowBy() : 1;
        std::uint32_t uiCapacity = static_cast<std::uint32_t>(usIndex) + uiGrowBy;
        m_kChildren.SetSize(
            static_cast<std::uint16_t>(uiCapacity > MAX_CHILDREN ? MAX_CHILDREN : uiCapacity));
    }
    m_kChildren.SetAt(usIndex, pkChild);
    return nullptr;
}

// ------------------------------------------------------------------ names

NiAVObject* NiNode::GetObjectByName(const NiSharedString& kName) {
    if (kName.Exists() && GetName() == kName) {
        return this;
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild) {
            continue;
        }
        if (pkChild->IsNode() && static_cast<NiNode*>(pkChild)->IsSearchExcluded()) {
            continue;
        }
        if (NiAVObject* pkFound = pkChild->GetObjectByName(kName)) {
            return pkFound;
        }
    }
    return nullptr;
}

NiAVObject* NiNode::FindObjectByName(const NiSharedString& kName) {
    if (kName.Exists() && GetName() == kName) {
        return this;
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild) {
            continue;
        }
        NiNode* pkNode = NiDynamicCast<NiNode>(pkChild);
        NiAVObject* pkFound = pkNode ? pkNode->FindObjectByName(kName) : pkChild->GetObjectByName(kName);
        if (pkFound) {
            return pkFound;
        }
    }
    return nullptr;
}

// ----------------------------------------------------------------- effects

void NiNode::AttachEffect(NiDynamicEffect* pkEffect) {
    if (!pkEffect) {
        return;
    }
    for (NiTListIterator kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        if (m_kEffectList.Get(kPos) == pkEffect) {
            return;
        }
    }
    m_kEffectList.AddHead(pkEffect);
    pkEffect->AttachAffectedNode(this);
}

void NiNode::DetachEffect(NiDynamicEffect* pkEffect) {
    for (NiTListIterator kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        if (m_kEffectList.Get(kPos) == pkEffect) {
            m_kEffectList.RemovePos(kPos);
            pkEffect->DetachAffectedNode(this);
            return;
        }
    }
}

void NiNode::DetachAllEffects() {
    while (!m_kEffectList.IsEmpty()) {
        NiDynamicEffect* pkEffect = m_kEffectList.RemovePos(m_kEffectList.GetHeadPos());
        pkEffect->DetachAffectedNode(this);
    }
}

// -------------------------------------------------------------- node data

void NiNode::CreateSharedTag() { m_spSharedTag = new NiRefObject; }

void NiNode::SetOwnedObject(NiNodeOwnedObject* pkObject) {
    if (pkObject == m_pkOwnedObject) {
        return;
    }
    delete m_pkOwnedObject;
    m_pkOwnedObject = pkObject;
}

// --------------------------------------------------------------- streaming

void NiNode::LoadBinary(NiStream& kStream) {
    NiAVObject::LoadBinary(kStream);
    m_usFlags |= IS_NODE_MASK;
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (uiCount > MAX_CHILDREN) {
        kStream.SetLoadFailed("node with %u child slots", uiCount);
        return;
    }
    if (!kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4)) {
        return;
    }
    kStream.SetNumberOfLinkIDs(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        kStream.ReadLinkID();
    }
    kStream.ReadMultipleLinkIDs();
}

void NiNode::LinkObject(NiStream& kStream) {
    NiAVObject::LinkObject(kStream);
    if (kStream.HasLoadFailed()) {
        return;
    }
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    if (uiCount > m_kChildren.GetAllocatedSize()) {
        m_kChildren.SetSize(static_cast<std::uint16_t>(uiCount));
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiAVObject* pkChild = kStream.GetLinkedObject<NiAVObject>();
        if (kStream.HasLoadFailed()) {
            return;
        }
        // A child that is this node or one of its ancestors would make the
        // graph a loop that is never released.
        std::uint32_t uiDepth = 0;
        for (NiAVObject* pk = this; pk && pkChild; pk = pk->GetParent()) {
            if (pk == pkChild || ++uiDepth > MAX_LOAD_DEPTH) {
                kStream.SetLoadFailed("node %s is %s", GetName().Exists() ? GetName().c_str() : "(unnamed)",
                                      pk == pkChild ? "its own ancestor" : "nested too deep");
                return;
            }
        }
        SetAt(static_cast<std::uint16_t>(i), pkChild);
    }
    std::uint32_t uiEffects = kStream.GetNumberOfLinkIDs();
    for (std::uint32_t i = 0; i < uiEffects; ++i) {
        NiDynamicEffect* pkEffect = kStream.GetLinkedObject<NiDynamicEffect>();
        if (kStream.HasLoadFailed()) {
            return;
        }
        AttachEffect(pkEffect);
    }
}

void NiNode::AfterLink(NiStream& kStream) {
    NiAVObject::AfterLink(kStream);
    std::uint32_t uiDepth = 0;
    for (NiAVObject* pk = GetParent(); pk; pk = pk->GetParent()) {
        if (++uiDepth > MAX_LOAD_DEPTH) {
            kStream.SetLoadFailed("nodes nested deeper than %u", MAX_LOAD_DEPTH);
            return;
        }
    }
}

bool NiNode::RegisterStreamables(NiStream& kStream) {
    if (!NiAVObject::RegisterStreamables(kStream)) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->RegisterStreamables(kStream);
        }
    }
    for (NiTListIterator kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        m_kEffectList.Get(kPos)->RegisterStreamables(kStream);
    }
    return true;
}

void NiNode::SaveBinary(NiStream& kStream) {
    NiAVObject::SaveBinary(kStream);
    std::uint32_t uiCount = m_kChildren.GetSize();
    NiStreamSaveBinary(kStream, uiCount);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        kStream.SaveLinkID(m_kChildren.GetAt(i));
    }
    NiStreamSaveBinary(kStream, m_kEffectList.GetSize());
    for (NiTListIterator kPos = m_kEffectList.GetTailPos(); kPos; kPos = m_kEffectList.GetPrevPos(kPos)) {
        kStream.SaveLinkID(m_kEffectList.Get(kPos));
    }
}

// ------------------------------------------------------ equality and views

bool NiNode::IsEqual(NiObject* pkObject) {
    if (!NiAVObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiNode>(pkObject);
    if (!pkOther || m_kChildren.GetSize() != pkOther->m_kChildren.GetSize()) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkA = m_kChildren.GetAt(i);
        NiAVObject* pkB = pkOther->m_kChildren.GetAt(i);
        if (!pkA && !pkB) {
            continue;
        }
        if (!pkA || !pkB || !pkA->IsEqual(pkB)) {
            return false;
        }
    }
    if (m_kEffectList.GetSize() != pkOther->m_kEffectList.GetSize()) {
        return false;
    }
    NiTListIterator kPos = m_kEffectList.GetHeadPos();
    NiTListIterator kOtherPos = pkOther->m_kEffectList.GetHeadPos();
    for (; kPos && kOtherPos;
         kPos = m_kEffectList.GetNextPos(kPos), kOtherPos = pkOther->m_kEffectList.GetNextPos(kOtherPos)) {
        NiDynamicEffect* pkA = m_kEffectList.Get(kPos);
        NiDynamicEffect* pkB = pkOther->m_kEffectList.Get(kOtherPos);
        if (!pkA->IsEqual(pkB)) {
            return false;
        }
    }
    return true;
}

void NiNode::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiAVObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiNode::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bVisual", m_kWorldBound.GetRadius() != 0.0f));
    std::uint32_t uiIndex = 0;
    char acName[32];
    for (NiTListIterator kPos = m_kEffectList.GetHeadPos(); kPos; kPos = m_kEffectList.GetNextPos(kPos)) {
        std::snprintf(acName, sizeof(acName), "effect[%u]", uiIndex++);
        pkStrings->Add(NiGetViewerStringPointer(acName, m_kEffectList.Get(kPos)));
    }
}

// ------------------------------------------------------------------ clones

NiObject* NiNode::CreateClone(NiCloningProcess& kCloning) {
    NiNode* pkClone = new NiNode(0);
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiNode::CopyMembers(NiNode* pkDest, NiCloningProcess& kCloning) {
    NiAVObject::CopyMembers(pkDest, kCloning);
    pkDest->m_spSharedTag = m_spSharedTag;
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        NiAVObject* pkChild = m_kChildren.GetAt(i);
        if (!pkChild) {
            continue;
        }
        NiObjectPtr spClone = pkChild->CreateClone(kCloning);
        auto* pkChildClone = NiDynamicCast<NiAVObject>(spClone);
        // A class without its own clone hands back the child itself, which
        // must stay where it is.
        if (pkChildClone && pkChildClone != pkChild) {
            pkDest->SetAt(i, pkChildClone);
        }
    }
}

void NiNode::ProcessClone(NiCloningProcess& kCloning) {
    NiAVObject::ProcessClone(kCloning);
    NiObject* pkCloneObject = nullptr;
    if (kCloning.m_eCopyType != NiCloningProcess::COPY_NONE &&
        kCloning.m_pkCloneMap->GetAt(this, pkCloneObject) && pkCloneObject != this &&
        NiIsKindOf<NiNode>(pkCloneObject)) {
        auto* pkClone = static_cast<NiNode*>(pkCloneObject);
        for (NiTListIterator kPos = m_kEffectList.GetTailPos(); kPos; kPos = m_kEffectList.GetPrevPos(kPos)) {
            NiDynamicEffect* pkEffect = m_kEffectList.Get(kPos);
            NiObject* pkEffectClone = nullptr;
            if (kCloning.m_pkCloneMap->GetAt(pkEffect, pkEffectClone) &&
                NiIsKindOf<NiDynamicEffect>(pkEffectClone)) {
                pkClone->AttachEffect(static_cast<NiDynamicEffect*>(pkEffectClone));
            } else if (kCloning.m_eCopyType != NiCloningProcess::COPY_EXACT) {
                pkClone->AttachEffect(pkEffect);
            }
        }
    }
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->ProcessClone(kCloning);
        }
    }
}
