#include "engine/main/bsp_node.h"

#include "engine/main/culling_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiBSPNode, NiNode);
NiImplementCreateObject(NiBSPNode);

NiBSPNode::NiBSPNode() : NiNode(0) {
    m_kChildren.SetSize(2);
    m_kChildren.SetGrowBy(0);
}

void NiBSPNode::UpdateWorldData() {
    NiNode::UpdateWorldData();
    NiPoint3 kNormal = m_kWorld.m_Rotate * m_kModelPlane.m_kNormal;
    m_kWorldPlane.m_kNormal = kNormal;
    m_kWorldPlane.m_fConstant =
        kNormal.Dot(m_kWorld.m_Translate) + m_kModelPlane.m_fConstant * m_kWorld.m_fScale;
}

void NiBSPNode::ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bIsChild) {
    NiMatrix3 kUseRotate = kRotate;
    NiPoint3 kUseTranslate = kTranslate;
    if (bIsChild) {
        ToLocalSpace(kRotate, kTranslate, kUseRotate, kUseTranslate);
    }
    NiMatrix3 kInverse;
    kUseRotate.Invert(kInverse);
    NiPoint3 kNormal = kInverse.TransposeTimes(m_kModelPlane.m_kNormal);
    m_kModelPlane.m_kNormal = kNormal;
    m_kModelPlane.m_fConstant += kNormal.Dot(kUseTranslate);
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->ApplyTransform(kUseRotate, kUseTranslate, true);
        }
    }
}

void NiBSPNode::OnVisible(NiCullingProcess& kCuller) {
    int iSide = NiPlane::NO_SIDE;
    if (const NiAVObject* pkCamera = kCuller.GetCamera()) {
        iSide = m_kWorldPlane.WhichSide(pkCamera->GetWorldTranslate());
        if (iSide == NiPlane::NO_SIDE) {
            iSide = m_kWorldPlane.WhichSide(pkCamera->GetWorldXAxis());
        }
    }
    const std::uint16_t ausOrder[2][2] = {{0, 1}, {1, 0}};
    const std::uint16_t* pusOrder = ausOrder[iSide == NiPlane::NEGATIVE_SIDE ? 1 : 0];
    for (int i = 0; i < 2; ++i) {
        NiAVObject* pkChild = GetAt(pusOrder[i]);
        if (pkChild && !pkChild->GetAppCulled()) {
            kCuller.Process(pkChild);
        }
    }
}

NiObject* NiBSPNode::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBSPNode;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kModelPlane = m_kModelPlane;
    return pkClone;
}

void NiBSPNode::LoadBinary(NiStream& kStream) {
    NiNode::LoadBinary(kStream);
    m_kModelPlane.LoadBinary(kStream);
}

void NiBSPNode::SaveBinary(NiStream& kStream) {
    NiNode::SaveBinary(kStream);
    m_kModelPlane.SaveBinary(kStream);
}

bool NiBSPNode::IsEqual(NiObject* pkObject) {
    return NiNode::IsEqual(pkObject) && m_kModelPlane == static_cast<NiBSPNode*>(pkObject)->m_kModelPlane;
}

void NiBSPNode::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiNode::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSPNode::ms_RTTI.GetName()));
    pkStrings->Add(m_kModelPlane.GetViewerString());
    pkStrings->Add(m_kWorldPlane.GetViewerString());
}
