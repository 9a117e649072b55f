#include "engine/main/lod_node.h"

#include "engine/main/culling_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiLODNode, NiSwitchNode);
NiImplementCreateObject(NiLODNode);

NiLODNode::NiLODNode() { m_iIndex = 0; }

NiLODNode::~NiLODNode() = default;

void NiLODNode::SetLODData(NiLODData* pkLODData) { m_spLODData = pkLODData; }

void NiLODNode::SelectLevel(const NiAVObject* pkCamera) {
    if (!m_bLODActive || !m_spLODData) {
        return;
    }
    std::int32_t iIndex = m_spLODData->GetLODLevel(pkCamera, this);
    if (iIndex >= m_kChildren.GetSize()) {
        iIndex = static_cast<std::int32_t>(m_kChildren.GetSize()) - 1;
    }
    while (iIndex >= 0 && !GetAt(static_cast<std::uint16_t>(iIndex))) {
        --iIndex;
    }
    m_iIndex = iIndex < 0 ? -1 : iIndex;
}

void NiLODNode::UpdateWorldData() {
    NiSwitchNode::UpdateWorldData();
    if (m_spLODData) {
        m_spLODData->UpdateWorldData(this);
    }
}

void NiLODNode::OnVisible(NiCullingProcess& kCuller) {
    SelectLevel(kCuller.GetCamera());
    NiSwitchNode::OnVisible(kCuller);
}

void NiLODNode::AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) {
    SelectLevel(pkCamera);
    NiSwitchNode::AppendToList(pkCamera, kList);
}

NiObject* NiLODNode::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiLODNode;
    CopyMembers(pkClone, kCloning);
    pkClone->m_bLODActive = m_bLODActive;
    if (m_spLODData) {
        pkClone->m_spLODData = m_spLODData->Duplicate();
    }
    return pkClone;
}

void NiLODNode::LoadBinary(NiStream& kStream) {
    NiSwitchNode::LoadBinary(kStream);
    kStream.ReadLinkID();
}

void NiLODNode::LinkObject(NiStream& kStream) {
    NiSwitchNode::LinkObject(kStream);
    if (!kStream.HasLoadFailed()) {
        m_spLODData = kStream.GetLinkedObject<NiLODData>();
    }
}

bool NiLODNode::RegisterStreamables(NiStream& kStream) {
    if (!NiSwitchNode::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spLODData) {
        m_spLODData->RegisterStreamables(kStream);
    }
    return true;
}

void NiLODNode::SaveBinary(NiStream& kStream) {
    NiSwitchNode::SaveBinary(kStream);
    kStream.SaveLinkID(m_spLODData);
}

bool NiLODNode::IsEqual(NiObject* pkObject) {
    if (!NiSwitchNode::IsEqual(pkObject)) {
        return false;
    }
    NiLODData* pkOther = static_cast<NiLODNode*>(pkObject)->m_spLODData;
    if (!m_spLODData || !pkOther) {
        return !m_spLODData && !pkOther;
    }
    return m_spLODData->GetRTTI() == pkOther->GetRTTI() && m_spLODData->IsEqual(pkOther);
}

void NiLODNode::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSwitchNode::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLODNode::ms_RTTI.GetName()));
    if (m_spLODData) {
        m_spLODData->GetViewerStrings(pkStrings);
    } else {
        pkStrings->Add(NiAllocFormat("NULL LOD Data"));
    }
}
