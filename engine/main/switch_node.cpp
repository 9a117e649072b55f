#include "engine/main/switch_node.h"

#include "engine/main/culling_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiSwitchNode, NiNode);
NiImplementCreateObject(NiSwitchNode);

NiSwitchNode::NiSwitchNode() : NiNode(0), m_kChildRevisions(1, 1) {}

NiAVObject* NiSwitchNode::GetActiveChild() const {
    if (m_iIndex < 0 || m_iIndex >= m_kChildren.GetSize()) {
        return nullptr;
    }
    return GetAt(static_cast<std::uint16_t>(m_iIndex));
}

void NiSwitchNode::SetUpdateOnlyActiveChild(bool bOnlyActive) {
    m_usSwitchFlags = static_cast<std::uint16_t>(bOnlyActive ? (m_usSwitchFlags | UPDATE_ONLY_ACTIVE_MASK)
                                                             : (m_usSwitchFlags & ~UPDATE_ONLY_ACTIVE_MASK));
}

void NiSwitchNode::CatchUp(std::uint16_t usIndex) {
    NiAVObject* pkChild = GetAt(usIndex);
    if (!pkChild || m_kChildRevisions.GetAt(usIndex) == m_uiRevisionID) {
        return;
    }
    m_kChildRevisions.SetAtGrow(usIndex, m_uiRevisionID);
    pkChild->UpdateDownwardPass(m_fLastUpdateTime, (m_usSwitchFlags & UPDATE_CONTROLLERS_MASK) != 0);
}

void NiSwitchNode::UpdateStaleChildren() {
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        CatchUp(i);
    }
}

// ---------------------------------------------------------------- children

void NiSwitchNode::ForgetChildRevision(std::uint16_t usIndex) {
    m_uiRevisionID = 1;
    if (usIndex >= m_kChildRevisions.GetSize()) {
        return;
    }
    if (usIndex + 1 == m_kChildRevisions.GetSize()) {
        m_kChildRevisions.RemoveEnd();
    } else {
        m_kChildRevisions.SetAt(usIndex, 0);
    }
}

void NiSwitchNode::CheckIndex() {
    if (m_iIndex >= 0 && !GetActiveChild()) {
        m_iIndex = -1;
    }
}

void NiSwitchNode::AttachChild(NiAVObject* pkChild, bool bFirstAvailable) {
    NiNode::AttachChild(pkChild, bFirstAvailable);
    m_uiRevisionID = 1;
    // The entry of the slot the child went to, so that entries stay aligned
    // with the child slots.
    for (std::uint16_t i = 0; pkChild && i < m_kChildren.GetSize(); ++i) {
        if (GetAt(i) == pkChild) {
            m_kChildRevisions.SetAtGrow(i, 0);
            break;
        }
    }
}

NiAVObjectPtr NiSwitchNode::DetachChild(NiAVObject* pkChild) {
    for (std::uint16_t i = 0; pkChild && i < m_kChildren.GetSize(); ++i) {
        if (GetAt(i) == pkChild) {
            return DetachChildAt(i);
        }
    }
    return nullptr;
}

NiAVObjectPtr NiSwitchNode::DetachChildAt(std::uint16_t usIndex) {
    ForgetChildRevision(usIndex);
    NiAVObjectPtr spChild = NiNode::DetachChildAt(usIndex);
    CheckIndex();
    return spChild;
}

NiAVObjectPtr NiSwitchNode::SetAt(std::uint16_t usIndex, NiAVObject* pkChild) {
    m_uiRevisionID = 1;
    if (usIndex < NiNode::MAX_CHILDREN) {
        m_kChildRevisions.SetAtGrow(usIndex, 0);
    }
    return NiNode::SetAt(usIndex, pkChild);
}

// ----------------------------------------------------------- update passes

void NiSwitchNode::UpdateControllers(float fTime) {
    if (!GetUpdateOnlyActiveChild()) {
        NiNode::UpdateControllers(fTime);
        return;
    }
    if (m_iIndex < 0) {
        return;
    }
    UpdateObjectControllers(fTime, true);
    if (NiAVObject* pkChild = GetActiveChild()) {
        pkChild->UpdateControllers(fTime);
    }
}

void NiSwitchNode::UpdateModelBound() {
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        CatchUp(i);
        if (NiAVObject* pkChild = GetAt(i)) {
            pkChild->UpdateModelBound();
        }
    }
    m_kModelBound.Update(m_kWorldBound, m_kWorld.Invert());
}

void NiSwitchNode::UpdateDownwardPass(float fTime, bool bUpdateControllers) {
    m_usSwitchFlags =
        static_cast<std::uint16_t>(bUpdateControllers ? (m_usSwitchFlags | UPDATE_CONTROLLERS_MASK)
                                                      : (m_usSwitchFlags & ~UPDATE_CONTROLLERS_MASK));
    m_fLastUpdateTime = fTime;
    if (!GetUpdateOnlyActiveChild()) {
        NiNode::UpdateDownwardPass(fTime, bUpdateControllers);
        return;
    }
    ++m_uiRevisionID;
    if (bUpdateControllers) {
        UpdateObjectControllers(fTime, true);
    }
    UpdateWorldData();
    if (NiAVObject* pkChild = GetActiveChild()) {
        pkChild->UpdateDownwardPass(fTime, bUpdateControllers);
        m_kChildRevisions.SetAtGrow(static_cast<std::uint16_t>(m_iIndex), m_uiRevisionID);
        m_kWorldBound = pkChild->GetWorldBound();
    }
}

void NiSwitchNode::UpdateActiveSelected(float fTime, bool bRigid) {
    ++m_uiRevisionID;
    UpdateObjectControllers(fTime, GetSelectiveUpdatePropertyControllers());
    UpdateWorldData();
    NiAVObject* pkChild = GetActiveChild();
    if (!pkChild) {
        return;
    }
    if (pkChild->GetSelectiveUpdate()) {
        if (bRigid || pkChild->GetSelectiveUpdateRigid()) {
            pkChild->UpdateRigidDownwardPass(fTime);
        } else {
            pkChild->UpdateSelectedDownwardPass(fTime);
        }
    }
    m_kChildRevisions.SetAtGrow(static_cast<std::uint16_t>(m_iIndex), m_uiRevisionID);
    m_kWorldBound = pkChild->GetWorldBound();
}

void NiSwitchNode::UpdateSelectedDownwardPass(float fTime) {
    m_fLastUpdateTime = fTime;
    if (GetUpdateOnlyActiveChild()) {
        UpdateActiveSelected(fTime, false);
    } else {
        NiNode::UpdateSelectedDownwardPass(fTime);
    }
}

void NiSwitchNode::UpdateRigidDownwardPass(float fTime) {
    m_fLastUpdateTime = fTime;
    if (GetUpdateOnlyActiveChild()) {
        UpdateActiveSelected(fTime, true);
    } else {
        NiNode::UpdateRigidDownwardPass(fTime);
    }
}

void NiSwitchNode::UpdateWorldBound() {
    if (!GetUpdateOnlyActiveChild()) {
        NiNode::UpdateWorldBound();
        return;
    }
    if (NiAVObject* pkChild = GetActiveChild()) {
        m_kWorldBound = pkChild->GetWorldBound();
    } else {
        m_kWorldBound.SetRadius(0.0f);
    }
}

void NiSwitchNode::NotifyVisualDescendants() {
    if (!GetUpdateOnlyActiveChild()) {
        NiNode::NotifyVisualDescendants();
        return;
    }
    if (NiAVObject* pkChild = GetActiveChild()) {
        pkChild->NotifyVisualDescendants();
    }
}

void NiSwitchNode::OnVisible(NiCullingProcess& kCuller) {
    NiAVObject* pkChild = GetActiveChild();
    if (!pkChild) {
        return;
    }
    CatchUp(static_cast<std::uint16_t>(m_iIndex));
    if (!pkChild->GetAppCulled()) {
        kCuller.Process(pkChild);
    }
}

void NiSwitchNode::AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) {
    NiAVObject* pkChild = GetActiveChild();
    if (!pkChild) {
        return;
    }
    CatchUp(static_cast<std::uint16_t>(m_iIndex));
    if (!pkChild->GetAppCulled()) {
        pkChild->AppendToList(pkCamera, kList);
    }
}

// --------------------------------------------------- streaming and clones

void NiSwitchNode::CopyMembers(NiSwitchNode* pkDest, NiCloningProcess& kCloning) {
    NiNode::CopyMembers(pkDest, kCloning);
    pkDest->m_usSwitchFlags = m_usSwitchFlags;
    pkDest->m_iIndex = m_iIndex;
}

NiObject* NiSwitchNode::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiSwitchNode;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiSwitchNode::LoadBinary(NiStream& kStream) {
    NiNode::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usSwitchFlags);
    NiStreamLoadBinary(kStream, m_iIndex);
    m_usSwitchFlags |= UPDATE_CONTROLLERS_MASK;
}

void NiSwitchNode::SaveBinary(NiStream& kStream) {
    NiNode::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usSwitchFlags);
    NiStreamSaveBinary(kStream, m_iIndex);
}

bool NiSwitchNode::IsEqual(NiObject* pkObject) {
    if (!NiNode::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiSwitchNode*>(pkObject);
    return m_iIndex == pkOther->m_iIndex && GetUpdateOnlyActiveChild() == pkOther->GetUpdateOnlyActiveChild();
}

void NiSwitchNode::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiNode::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSwitchNode::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringSigned("m_iIndex", m_iIndex));
    pkStrings->Add(NiGetViewerStringBool("m_bUpdateOnlyActive", GetUpdateOnlyActiveChild()));
}
