// The walks of box trees: the yes/no test, the contact search with its
// callbacks, and the ray search.
#include "engine/collision/ni_box_tree.h"

#include "engine/collision/ni_collision_data.h"
#include "engine/main/av_object.h"
#include "engine/main/ni_transform.h"

NiBoxTreeNode::~NiBoxTreeNode() {
    delete m_apkChild[0];
    delete m_apkChild[1];
}

void NiBoxTreeNode::UpdateWorldBox(const NiAVObject* pkObject, std::uint32_t uiStamp) {
    if (m_uiStamp == uiStamp) {
        return;
    }
    NiBox::UpdateWorld(m_akBox, pkObject ? pkObject->GetWorldTransform() : NiTransform());
    m_uiStamp = uiStamp;
}

bool NiBoxTreeNode::WorldBoxesOverlap(const NiBoxTreeNode* pkOther) const {
    const NiPoint3 kRest(0.0f, 0.0f, 0.0f);
    return NiBox::TestMovingBoxes(m_akBox[1], pkOther->m_akBox[1], kRest, kRest, 0.0f);
}

bool NiBoxTreeNode::TestIntersect(NiBoxTreeNode* pkOther, NiAVObject* pkA, NiAVObject* pkB, int iDepthA,
                                  int iDepthB, std::uint32_t uiStampA, std::uint32_t uiStampB) {
    if (!pkOther) {
        return false;
    }
    UpdateWorldBox(pkA, uiStampA);
    pkOther->UpdateWorldBox(pkB, uiStampB);
    if (!WorldBoxesOverlap(pkOther)) {
        return false;
    }
    if (iDepthA == 0 || iDepthB == 0 || !m_apkChild[0]) {
        return true;
    }
    if (pkOther->IsLeaf() || !pkOther->m_apkChild[0]) {
        return m_apkChild[0]->TestIntersect(pkOther, pkA, pkB, iDepthA - 1, iDepthB, uiStampA, uiStampB) ||
               m_apkChild[1]->TestIntersect(pkOther, pkA, pkB, iDepthA - 1, iDepthB, uiStampA, uiStampB);
    }
    for (NiBoxTreeNode* pkMine : m_apkChild) {
        for (NiBoxTreeNode* pkTheirs : pkOther->m_apkChild) {
            if (pkMine->TestIntersect(pkTheirs, pkA, pkB, iDepthA - 1, iDepthB - 1, uiStampA, uiStampB)) {
                return true;
            }
        }
    }
    return false;
}

int NiBoxTreeNode::FindIntersections(NiBoxTreeNode* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1,
                                     NiAVObject* pkGeom0, NiAVObject* pkGeom1, int iDepthA, int iDepthB,
                                     std::uint32_t uiStampA, std::uint32_t uiStampB, bool& bFound) {
    if (!pkOther) {
        return NI_CONTINUE_COLLISIONS;
    }
    UpdateWorldBox(pkGeom0, uiStampA);
    pkOther->UpdateWorldBox(pkGeom1, uiStampB);
    if (!WorldBoxesOverlap(pkOther)) {
        return NI_CONTINUE_COLLISIONS;
    }
    if (iDepthA == 0 || iDepthB == 0 || !m_apkChild[0]) {
        return ReportBoxPair(pkOther, pkObj0, pkObj1, pkGeom0, pkGeom1, bFound);
    }
    // This node descends alone, whatever the other is.
    for (NiBoxTreeNode* pkChild : m_apkChild) {
        const int iResult = pkChild->FindIntersections(pkOther, pkObj0, pkObj1, pkGeom0, pkGeom1, iDepthA - 1,
                                                       iDepthB, uiStampA, uiStampB, bFound);
        if (iResult != NI_CONTINUE_COLLISIONS) {
            return iResult;
        }
    }
    return NI_CONTINUE_COLLISIONS;
}

int NiBoxTreeNode::FindRayIntersections(const NiPoint3& kOrigin, const NiPoint3& kDir, NiBoxTreeRayHit* pkHit,
                                        bool bCull, NiAVObject* pkObject, std::uint32_t uiStamp) {
    UpdateWorldBox(pkObject, uiStamp);
    if (!NiBox::TestRay(kOrigin, kDir, m_akBox[1])) {
        return 0;
    }
    for (NiBoxTreeNode* pkChild : m_apkChild) {
        if (pkChild) {
            const int iResult = pkChild->FindRayIntersections(kOrigin, kDir, pkHit, bCull, pkObject, uiStamp);
            if (iResult >= 1) {
                return iResult;
            }
        }
    }
    return 0;
}

int NiBoxTreeNode::ReportBoxPair(NiBoxTreeNode* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1,
                                 NiAVObject* pkGeom0, NiAVObject* pkGeom1, bool& bFound) {
    const NiBox& kA = m_akBox[1];
    const NiBox& kB = pkOther->m_akBox[1];
    const NiPoint3& kVA = m_pkTree->GetVelocity();
    const NiPoint3& kVB = pkOther->m_pkTree->GetVelocity();
    const NiPoint3 kRest(0.0f, 0.0f, 0.0f);
    NiCollisionRecord kRecord;
    if (kVA == kRest && kVB == kRest) {
        kRecord.m_fTime = 0.0f;
        kRecord.m_kPoint = (kA.m_kCenter + kB.m_kCenter) * 0.5f;
    } else if (!NiBox::FindMovingBoxes(kA, kB, kVA, kVB, 1.0f, kRecord.m_fTime, kRecord.m_kPoint)) {
        return NI_CONTINUE_COLLISIONS;
    }
    bFound = true;
    NiBox::GetSurfaceNormal(kA, kRecord.m_kPoint, kRecord.m_kNormal0);
    NiBox::GetSurfaceNormal(kB, kRecord.m_kPoint, kRecord.m_kNormal1);
    kRecord.m_pkObj0 = pkObj0;
    kRecord.m_pkObj1 = pkObj1;
    kRecord.m_pkGeom0 = pkGeom0;
    kRecord.m_pkGeom1 = pkGeom1;
    return DispatchRecord(kRecord);
}

namespace ni_box_tree {

NiCollisionData::Callback CallbackOf(NiAVObject* pkObject, NiAVObject* pkGeometry) {
    NiCollisionData* pkData = NiDynamicCast<NiCollisionData>(pkObject->GetCollisionObject());
    if (!pkData && pkGeometry) {
        pkData = NiDynamicCast<NiCollisionData>(pkGeometry->GetCollisionObject());
    }
    return pkData ? pkData->GetCollideCallback() : nullptr;
}

}  // namespace ni_box_tree

int NiBoxTreeNode::DispatchRecord(NiCollisionRecord& kRecord) {
    int iResult0 = NI_CONTINUE_COLLISIONS;
    int iResult1 = NI_CONTINUE_COLLISIONS;
    if (kRecord.m_pkObj0) {
        if (NiCollisionData::Callback pfnCallback =
                ni_box_tree::CallbackOf(kRecord.m_pkObj0, kRecord.m_pkGeom0)) {
            iResult0 = pfnCallback(kRecord);
        }
    }
    if (kRecord.m_pkObj1) {
        if (NiCollisionData::Callback pfnCallback =
                ni_box_tree::CallbackOf(kRecord.m_pkObj1, kRecord.m_pkGeom1)) {
            // Side 1 sees itself as object 0 (the record stays swapped).
            std::swap(kRecord.m_pkObj0, kRecord.m_pkObj1);
            std::swap(kRecord.m_kNormal0, kRecord.m_kNormal1);
            iResult1 = pfnCallback(kRecord);
        }
    }
    if (iResult0 == NI_BREAK_COLLISIONS || iResult1 == NI_BREAK_COLLISIONS) {
        return NI_BREAK_COLLISIONS;
    }
    if (iResult0 != NI_CONTINUE_COLLISIONS || iResult1 != NI_CONTINUE_COLLISIONS) {
        return NI_TERMINATE_COLLISIONS;
    }
    return NI_CONTINUE_COLLISIONS;
}

// ------------------------------------------------------------ the tree object

bool NiBoxTree::TestIntersect(NiBoxTree* pkOther, NiAVObject* pkA, NiAVObject* pkB, int iDepthA,
                              int iDepthB) {
    if (!pkOther || pkOther == this || !m_pkRoot) {
        return false;
    }
    return m_pkRoot->TestIntersect(pkOther->m_pkRoot, pkA, pkB, iDepthA, iDepthB, m_uiStamp,
                                   pkOther->m_uiStamp);
}

int NiBoxTree::FindIntersections(NiBoxTree* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1,
                                 NiAVObject* pkGeom0, NiAVObject* pkGeom1, bool& bFound, int iDepthA,
                                 int iDepthB) {
    if (!pkOther || pkOther == this || !m_pkRoot) {
        return NI_CONTINUE_COLLISIONS;
    }
    return m_pkRoot->FindIntersections(pkOther->m_pkRoot, pkObj0, pkObj1, pkGeom0, pkGeom1, iDepthA, iDepthB,
                                       m_uiStamp, pkOther->m_uiStamp, bFound);
}

int NiBoxTree::FindRayIntersections(const NiPoint3& kOrigin, const NiPoint3& kDir, NiBoxTreeRayHit* pkHit,
                                    bool bCull, NiAVObject* pkObject) {
    return m_pkRoot ? m_pkRoot->FindRayIntersections(kOrigin, kDir, pkHit, bCull, pkObject, m_uiStamp) : 0;
}
