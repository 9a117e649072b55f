// Building a box tree: area-weighted principal axes per node, triangles
// split by the side of the box centre their centroids lie on.
#include "engine/collision/ni_box_tree.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/ni_matrix3.h"
#include "engine/system/engine_log.h"

#include <cmath>
#include <vector>

namespace ni_box_tree_build {

struct Builder {
    NiBoxTree* m_pkTree;
    const std::uint16_t* m_pusList;
    const NiPoint3* m_pkFit;
    const NiPoint3* m_pkTest;
    std::vector<float> m_kArea;
    std::vector<NiPoint3> m_kCentroid;

    const NiPoint3& Corner(std::uint16_t usTriangle, int i) const {
        return m_pkFit[m_pusList[3 * static_cast<std::uint32_t>(usTriangle) + i]];
    }

    // Sums of the fit over the triangles order[first..last], each weighted by
    // fWeight when it is not negative, else by its area.
    void Sums(const std::uint16_t* pusOrder, int iFirst, int iLast, float fWeight, float& fA, NiPoint3& kM,
              float afS[6]) const {
        fA = 0.0f;
        kM = NiPoint3(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < 6; ++k) {
            afS[k] = 0.0f;
        }
        for (int i = iFirst; i <= iLast; ++i) {
            const std::uint16_t usT = pusOrder[i];
            const float fW = fWeight >= 0.0f ? fWeight : m_kArea[usT];
            const NiPoint3& kC = m_kCentroid[usT];
            fA += fW;
            kM += kC * fW;
            const NiPoint3 akP[4] = {kC, Corner(usT, 0), Corner(usT, 1), Corner(usT, 2)};
            for (const NiPoint3& kP : akP) {
                afS[0] += fW * kP.x * kP.x;
                afS[1] += fW * kP.x * kP.y;
                afS[2] += fW * kP.x * kP.z;
                afS[3] += fW * kP.y * kP.y;
                afS[4] += fW * kP.y * kP.z;
                afS[5] += fW * kP.z * kP.z;
            }
        }
    }

    void Fit(NiBox& kBox, const std::uint16_t* pusOrder, int iFirst, int iLast) const {
        float fA;
        NiPoint3 kM;
        float afS[6];
        Sums(pusOrder, iFirst, iLast, -1.0f, fA, kM, afS);
        if (!(fA > 0.0f) || !std::isfinite(fA)) {
            // Triangles without area give no weights: every triangle counts
            // once instead (a zero total would divide by zero).
            Sums(pusOrder, iFirst, iLast, 1.0f, fA, kM, afS);
        }
        const float fInvA = 1.0f / fA;
        const NiPoint3 kMean = kM * fInvA;
        const float fQ = 0.25f * fInvA;
        const float fXX = fQ * afS[0] - kMean.x * kMean.x;
        const float fXY = fQ * afS[1] - kMean.x * kMean.y;
        const float fXZ = fQ * afS[2] - kMean.x * kMean.z;
        const float fYY = fQ * afS[3] - kMean.y * kMean.y;
        const float fYZ = fQ * afS[4] - kMean.y * kMean.z;
        const float fZZ = fQ * afS[5] - kMean.z * kMean.z;
        const NiMatrix3 kC(fXX, fXY, fXZ, fXY, fYY, fYZ, fXZ, fYZ, fZZ);
        float afValues[3];
        NiMatrix3 kVectors;
        kC.EigenSolve(afValues, kVectors);
        for (int i = 0; i < 3; ++i) {
            kBox.m_akAxis[i] =
                NiPoint3(kVectors.GetEntry(i, 0), kVectors.GetEntry(i, 1), kVectors.GetEntry(i, 2));
        }
        if (kBox.m_akAxis[0].Cross(kBox.m_akAxis[1]).Dot(kBox.m_akAxis[2]) < 0.0f) {
            kBox.m_akAxis[2] = -kBox.m_akAxis[2];
        }
        float afMin[3] = {0.0f, 0.0f, 0.0f};
        float afMax[3] = {0.0f, 0.0f, 0.0f};
        for (int i = iFirst; i <= iLast; ++i) {
            for (int v = 0; v < 3; ++v) {
                const NiPoint3 kD = Corner(pusOrder[i], v) - kMean;
                for (int a = 0; a < 3; ++a) {
                    const float fP = kD.Dot(kBox.m_akAxis[a]);
                    afMin[a] = fP < afMin[a] ? fP : afMin[a];
                    afMax[a] = fP > afMax[a] ? fP : afMax[a];
                }
            }
        }
        kBox.m_kCenter = kMean;
        for (int a = 0; a < 3; ++a) {
            kBox.m_afExtent[a] = (afMax[a] - afMin[a]) * 0.5f;
            kBox.m_kCenter += kBox.m_akAxis[a] * ((afMin[a] + afMax[a]) * 0.5f);
        }
    }

    // Splits source[first..last] into dest by the side of the box centre
    // each centroid lies on (left keeps the scan order, right fills from the
    // end); left ends at iLeftEnd, right starts at iRightStart.
    void Split(const NiBox& kBox, const std::uint16_t* pusSource, std::uint16_t* pusDest, int iFirst,
               int iLast, bool bEvenOnly, int& iLeftEnd, int& iRightStart) const {
        const int iMid = (iFirst + iLast) / 2;
        for (int a = 0; a < 3 && !bEvenOnly; ++a) {
            int iLeft = iFirst - 1;
            int iRight = iLast + 1;
            for (int i = iFirst; i <= iLast; ++i) {
                const std::uint16_t usT = pusSource[i];
                const float fD = (m_kCentroid[usT] - kBox.m_kCenter).Dot(kBox.m_akAxis[a]);
                if (fD > 0.0f || (!(fD < 0.0f) && i <= iMid)) {
                    pusDest[++iLeft] = usT;
                } else {
                    pusDest[--iRight] = usT;
                }
            }
            if (iLeft >= iFirst && iRight <= iLast) {
                iLeftEnd = iLeft;
                iRightStart = iRight;
                return;
            }
        }
        iLeftEnd = iMid;
        iRightStart = iMid + 1;
        for (int i = iFirst; i <= iLast; ++i) {
            pusDest[i] = pusSource[i];
        }
    }

    NiBoxTreeLeaf* MakeLeaf(std::uint16_t usTriangle) const {
        const std::uint32_t uiBase = 3 * static_cast<std::uint32_t>(usTriangle);
        auto* pkLeaf = new NiBoxTreeLeaf(m_pkTree, usTriangle, &m_pkTest[m_pusList[uiBase]],
                                         &m_pkTest[m_pusList[uiBase + 1]], &m_pkTest[m_pusList[uiBase + 2]]);
        Fit(pkLeaf->m_akBox[0], &usTriangle, 0, 0);
        pkLeaf->m_akBox[1] = pkLeaf->m_akBox[0];
        return pkLeaf;
    }

    NiBoxTreeNode* Build(std::uint16_t* pusOrder, std::uint16_t* pusScratch, int iFirst, int iLast,
                         int iDepth) const {
        auto* pkNode = new NiBoxTreeNode(m_pkTree);
        Fit(pkNode->m_akBox[0], pusOrder, iFirst, iLast);
        pkNode->m_akBox[1] = pkNode->m_akBox[0];
        if (iLast - iFirst < 1) {
            return pkNode;
        }
        int iLeftEnd = 0;
        int iRightStart = 0;
        Split(pkNode->m_akBox[0], pusOrder, pusScratch, iFirst, iLast,
              iDepth >= NiBoxTree::UNEVEN_SPLIT_LEVELS, iLeftEnd, iRightStart);
        pkNode->m_apkChild[0] = iFirst < iLeftEnd ? Build(pusScratch, pusOrder, iFirst, iLeftEnd, iDepth + 1)
                                                  : static_cast<NiBoxTreeNode*>(MakeLeaf(pusScratch[iFirst]));
        pkNode->m_apkChild[1] = iRightStart < iLast
                                    ? Build(pusScratch, pusOrder, iRightStart, iLast, iDepth + 1)
                                    : static_cast<NiBoxTreeNode*>(MakeLeaf(pusScratch[iLast]));
        return pkNode;
    }
};

}  // namespace ni_box_tree_build

NiBoxTree::~NiBoxTree() { Clear(); }

void NiBoxTree::Clear() {
    delete m_pkRoot;
    m_pkRoot = nullptr;
    NiFree(m_pkFitPositions);
    NiFree(m_pkTestPositions);
    NiFree(m_pusTriList);
    m_pkFitPositions = nullptr;
    m_pkTestPositions = nullptr;
    m_pusTriList = nullptr;
}

void NiBoxTree::MarkMoved() {
    // Stamp 0 belongs to freshly built nodes.
    if (++m_uiStamp == 0) {
        m_uiStamp = 1;
    }
}

bool NiBoxTree::Build(std::uint16_t usTriangles, const std::uint16_t* pusTriList, std::uint16_t usVertices,
                      const NiPoint3* pkFitPositions, const NiPoint3* pkTestPositions) {
    Clear();
    if (usTriangles == 0 || !pusTriList || !pkFitPositions) {
        NiEngineLog("box tree: no triangles to build over");
        return false;
    }
    const std::uint32_t uiIndices = 3 * static_cast<std::uint32_t>(usTriangles);
    for (std::uint32_t i = 0; i < uiIndices; ++i) {
        if (pusTriList[i] >= usVertices) {
            NiEngineLog("box tree: triangle index %u not below the vertex count %u", pusTriList[i],
                        usVertices);
            return false;
        }
    }
    m_pusTriList = ni_engine_arrays::CopyArray(pusTriList, uiIndices);
    m_pkFitPositions = ni_engine_arrays::CopyArray(pkFitPositions, usVertices);
    m_pkTestPositions =
        ni_engine_arrays::CopyArray(pkTestPositions ? pkTestPositions : pkFitPositions, usVertices);

    ni_box_tree_build::Builder kBuilder{this, m_pusTriList, m_pkFitPositions, m_pkTestPositions, {}, {}};
    kBuilder.m_kArea.resize(usTriangles);
    kBuilder.m_kCentroid.resize(usTriangles);
    for (std::uint16_t t = 0; t < usTriangles; ++t) {
        const NiPoint3& kP = kBuilder.Corner(t, 0);
        const NiPoint3& kQ = kBuilder.Corner(t, 1);
        const NiPoint3& kR = kBuilder.Corner(t, 2);
        kBuilder.m_kArea[t] = 0.5f * (kQ - kP).Cross(kR - kP).Length();
        kBuilder.m_kCentroid[t] = (kP + kQ + kR) * 0.33333334f;
    }
    if (usTriangles == 1) {
        m_pkRoot = kBuilder.MakeLeaf(0);
        return true;
    }
    std::vector<std::uint16_t> kOrder(usTriangles);
    std::vector<std::uint16_t> kScratch(usTriangles);
    for (std::uint16_t t = 0; t < usTriangles; ++t) {
        kOrder[t] = t;
    }
    m_pkRoot = kBuilder.Build(kOrder.data(), kScratch.data(), 0, usTriangles - 1, 0);
    return true;
}
