#include "engine/main/sort_adjust_node.h"

#include "engine/main/culling_process.h"
#include "engine/main/stream.h"

NiImplementRTTI(NiSortAdjustNode, NiNode);
NiImplementCreateObject(NiSortAdjustNode);

void NiSortAdjustNode::OnVisible(NiCullingProcess& kCuller) {
    NiVisibleArray* pkVisible = kCuller.GetVisibleSet();
    std::uint32_t uiFirst = pkVisible ? pkVisible->GetCount() : 0;
    NiNode::OnVisible(kCuller);
    if (!pkVisible) {
        return;
    }
    for (std::uint32_t i = uiFirst; i < pkVisible->GetCount(); ++i) {
        NiAVObject& kObject = pkVisible->GetAt(i);
        std::uint16_t usFlags = kObject.GetFlags();
        if (m_eSortingMode == SORTING_OFF) {
            usFlags |= NO_SORT_MASK;
        } else {
            usFlags &= static_cast<std::uint16_t>(~NO_SORT_MASK);
        }
        kObject.SetFlags(usFlags);
    }
}

NiObject* NiSortAdjustNode::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiSortAdjustNode;
    CopyMembers(pkClone, kCloning);
    pkClone->m_eSortingMode = m_eSortingMode;
    return pkClone;
}

void NiSortAdjustNode::LoadBinary(NiStream& kStream) {
    NiNode::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_eSortingMode);
    if (m_eSortingMode >= 2) {
        m_eSortingMode = SORTING_INHERIT;
    }
    if (kStream.GetFileVersion() < NiStream::GetVersion(20, 0, 0, 4)) {
        kStream.ReadLinkID();  // an obsolete link, skipped by the link step
    }
}

void NiSortAdjustNode::LinkObject(NiStream& kStream) {
    NiNode::LinkObject(kStream);
    if (!kStream.HasLoadFailed() && kStream.GetFileVersion() < NiStream::GetVersion(20, 0, 0, 4)) {
        kStream.GetObjectFromLinkID();
    }
}

void NiSortAdjustNode::SaveBinary(NiStream& kStream) {
    NiNode::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_eSortingMode);
}

bool NiSortAdjustNode::IsEqual(NiObject* pkObject) {
    return NiNode::IsEqual(pkObject) &&
           m_eSortingMode == static_cast<NiSortAdjustNode*>(pkObject)->m_eSortingMode;
}
