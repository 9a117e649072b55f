// The leaves of box trees: one triangle each, tested against the other
// tree's leaves.
#include "engine/collision/ni_box_tree.h"

#include "engine/collision/ni_moving_triangles.h"
#include "engine/collision/ni_ray_triangle.h"
#include "engine/main/av_object.h"
#include "engine/main/math/processor_routines.h"

NiBoxTreeLeaf::NiBoxTreeLeaf(NiBoxTree* pkTree, std::uint16_t usTriangle, const NiPoint3* pkP0,
                             const NiPoint3* pkP1, const NiPoint3* pkP2)
    : NiBoxTreeNode(pkTree), m_usTriangle(usTriangle), m_apkVertex{pkP0, pkP1, pkP2} {}

void NiBoxTreeLeaf::GetWorldTriangle(const NiAVObject* pkObject, NiPoint3 akWorld[3]) const {
    const NiPoint3 akModel[3] = {*m_apkVertex[0], *m_apkVertex[1], *m_apkVertex[2]};
    const NiTransform kTransform = pkObject ? pkObject->GetWorldTransform() : NiTransform();
    NiProcessorRoutines::TransformPointsWithScale(3, akModel, akWorld, &kTransform);
}

bool NiBoxTreeLeaf::TestIntersect(NiBoxTreeNode* pkOther, NiAVObject* pkA, NiAVObject* pkB, int iDepthA,
                                  int iDepthB, std::uint32_t uiStampA, std::uint32_t uiStampB) {
    if (!pkOther) {
        return false;
    }
    UpdateWorldBox(pkA, uiStampA);
    pkOther->UpdateWorldBox(pkB, uiStampB);
    if (!WorldBoxesOverlap(pkOther)) {
        return false;
    }
    if (iDepthA == 0 || iDepthB == 0) {
        return true;
    }
    if (pkOther->IsLeaf()) {
        NiPoint3 akMine[3];
        NiPoint3 akTheirs[3];
        GetWorldTriangle(pkA, akMine);
        static_cast<NiBoxTreeLeaf*>(pkOther)->GetWorldTriangle(pkB, akTheirs);
        const NiPoint3 kRest(0.0f, 0.0f, 0.0f);
        float fTime = 0.0f;
        return NiFindMovingTriangles(akMine, akTheirs, kRest, kRest, 0.0f, fTime);
    }
    if (!pkOther->GetChild(0)) {
        return true;
    }
    return TestIntersect(pkOther->GetChild(0), pkA, pkB, iDepthA, iDepthB - 1, uiStampA, uiStampB) ||
           TestIntersect(pkOther->GetChild(1), pkA, pkB, iDepthA, iDepthB - 1, uiStampA, uiStampB);
}

int NiBoxTreeLeaf::FindIntersections(NiBoxTreeNode* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1,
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
    if (iDepthA == 0 || iDepthB == 0 || (!pkOther->IsLeaf() && !pkOther->GetChild(0))) {
        return ReportBoxPair(pkOther, pkObj0, pkObj1, pkGeom0, pkGeom1, bFound);
    }
    if (!pkOther->IsLeaf()) {
        // The leaf waits while the other tree descends.
        for (int i = 0; i < 2; ++i) {
            const int iResult = FindIntersections(pkOther->GetChild(i), pkObj0, pkObj1, pkGeom0, pkGeom1,
                                                  iDepthA, iDepthB - 1, uiStampA, uiStampB, bFound);
            if (iResult != NI_CONTINUE_COLLISIONS) {
                return iResult;
            }
        }
        return NI_CONTINUE_COLLISIONS;
    }
    NiPoint3 akMine[3];
    NiPoint3 akTheirs[3];
    GetWorldTriangle(pkGeom0, akMine);
    static_cast<NiBoxTreeLeaf*>(pkOther)->GetWorldTriangle(pkGeom1, akTheirs);
    const NiPoint3& kVA = m_pkTree->GetVelocity();
    const NiPoint3& kVB = pkOther->GetTree()->GetVelocity();
    NiCollisionRecord kRecord;
    if (!NiFindMovingTriangles(akMine, akTheirs, kVA, kVB, 1.0f, kRecord.m_fTime)) {
        return NI_CONTINUE_COLLISIONS;
    }
    for (int i = 0; i < 3; ++i) {
        akMine[i] += kVA * kRecord.m_fTime;
        akTheirs[i] += kVB * kRecord.m_fTime;
    }
    bFound = true;
    kRecord.m_kPoint = NiTrianglesMidpoint(akMine, akTheirs);
    const NiPoint3 kCentreA = (akMine[0] + akMine[1] + akMine[2]) * 0.33333334f;
    const NiPoint3 kCentreB = (akTheirs[0] + akTheirs[1] + akTheirs[2]) * 0.33333334f;
    kRecord.m_kNormal0 = (akMine[1] - akMine[0]).Cross(akMine[2] - akMine[0]);
    kRecord.m_kNormal0.Unitize();
    if (kRecord.m_kNormal0.Dot(kCentreB - kCentreA) < 0.0f) {
        kRecord.m_kNormal0 = -kRecord.m_kNormal0;
    }
    kRecord.m_kNormal1 = (akTheirs[1] - akTheirs[0]).Cross(akTheirs[2] - akTheirs[0]);
    kRecord.m_kNormal1.Unitize();
    if (kRecord.m_kNormal1.Dot(kCentreA - kCentreB) < 0.0f) {
        kRecord.m_kNormal1 = -kRecord.m_kNormal1;
    }
    kRecord.m_pkObj0 = pkObj0;
    kRecord.m_pkObj1 = pkObj1;
    kRecord.m_pkGeom0 = pkGeom0;
    kRecord.m_pkGeom1 = pkGeom1;
    return DispatchRecord(kRecord);
}

int NiBoxTreeLeaf::FindRayIntersections(const NiPoint3& kOrigin, const NiPoint3& kDir, NiBoxTreeRayHit* pkHit,
                                        bool bCull, NiAVObject* pkObject, std::uint32_t uiStamp) {
    UpdateWorldBox(pkObject, uiStamp);
    if (!NiBox::TestRay(kOrigin, kDir, m_akBox[1])) {
        return 0;
    }
    NiPoint3 akWorld[3];
    GetWorldTriangle(pkObject, akWorld);
    float fT = 0.0f;
    float fU = 0.0f;
    float fV = 0.0f;
    NiPoint3 kPoint;
    if (!IntersectRayTriangle(kOrigin, kDir, akWorld[0], akWorld[1], akWorld[2], bCull, fT, fU, fV, kPoint)) {
        return 0;
    }
    if (pkHit) {
        pkHit->m_usTriangle = m_usTriangle;
        pkHit->m_fT = fT;
        pkHit->m_kPoint = kPoint;
    }
    return 1;
}
