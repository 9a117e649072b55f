// Splitting a skinned triangle mesh into partitions of at most M bones:
// every vertex's influences are gathered and normalised, triangles with more
// than M bones shed their lightest bones (coincident vertices with the same
// bones shed them together, so that seams stay closed), vertices keep their
// four heaviest bones, the bone sets of the triangles are merged greedily
// into sets of at most M bones, and each triangle goes to the first set that
// holds all its bones.
#include "engine/main/skin_partition.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/geometry_data.h"
#include "engine/main/skin_data.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <new>
#include <vector>

namespace ni_skin_partition_make {

struct Influence {
    std::uint32_t m_uiBone;
    float m_fWeight;
};

using InfluenceList = std::vector<Influence>;
using BoneSet = std::vector<std::uint32_t>;  // sorted ascending

// Buckets of the per-triangle bone map; bone b sits in bucket b % 37.
constexpr std::uint32_t BONE_MAP_BUCKETS = 37;

// Scales the weights to sum 1. False when they cannot be (no influence left,
// or a sum that is not a positive finite number): dividing would give
// infinities or NaN weights.
bool Normalize(InfluenceList& kList) {
    if (kList.empty()) {
        return false;
    }
    float fSum = 0.0f;
    for (const Influence& k : kList) {
        fSum += k.m_fWeight;
    }
    if (!(fSum > 0.0f) || !std::isfinite(fSum)) {
        return false;
    }
    const float fScale = 1.0f / fSum;
    for (Influence& k : kList) {
        k.m_fWeight *= fScale;
    }
    return true;
}

bool SameBones(const InfluenceList& kA, const InfluenceList& kB) {
    if (kA.size() != kB.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kA.size(); ++i) {
        if (kA[i].m_uiBone != kB[i].m_uiBone) {
            return false;
        }
    }
    return true;
}

bool Contains(const BoneSet& kSet, std::uint32_t uiBone) {
    return std::binary_search(kSet.begin(), kSet.end(), uiBone);
}

// Every element of kSub is in kSuper (both sorted).
bool IsSubset(const BoneSet& kSub, const BoneSet& kSuper) {
    return std::includes(kSuper.begin(), kSuper.end(), kSub.begin(), kSub.end());
}

std::uint32_t UnionSize(const BoneSet& kA, const BoneSet& kB) {
    std::uint32_t uiCount = 0;
    auto itA = kA.begin();
    auto itB = kB.begin();
    while (itA != kA.end() || itB != kB.end()) {
        if (itB == kB.end() || (itA != kA.end() && *itA < *itB)) {
            ++itA;
        } else if (itA == kA.end() || *itB < *itA) {
            ++itB;
        } else {
            ++itA;
            ++itB;
        }
        ++uiCount;
    }
    return uiCount;
}

// Removes entry i: the last entry moves into its place.
template <class T>
void RemoveSwapLast(std::vector<T>& kVector, std::size_t i) {
    if (i + 1 != kVector.size()) {
        kVector[i] = std::move(kVector.back());
    }
    kVector.pop_back();
}

class Builder {
public:
    Builder(NiTriBasedGeomData& kData, const NiSkinData& kSkin, std::uint8_t ucMaxBones)
        : m_kData(kData), m_kSkin(kSkin), m_uiMaxBones(ucMaxBones) {}
    ~Builder() {
        NiFree(m_pusOrder);
        NiFree(m_pusRank);
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // The partitions, or false when the mesh cannot be partitioned.
    bool Build(std::uint32_t& uiPartitions, NiSkinPartition::Partition*& pkPartitions);

private:
    struct Triangle {
        std::uint16_t m_ausIndex[3];
        bool m_bDegenerate;
    };

    bool GatherInfluences();
    bool GatherTriangles();
    bool LimitTriangleBones(const Triangle& kTri);
    // The triangle's bones with the largest weight each has at any corner,
    // in the order the bucket scan meets them.
    void BuildBoneMap(const Triangle& kTri, std::vector<Influence> (&akBuckets)[BONE_MAP_BUCKETS],
                      std::uint32_t& uiCount) const;
    bool RemoveBoneAround(std::uint16_t usVertex, std::uint32_t uiBone);
    bool LimitVertexBones();
    BoneSet TriangleBones(const Triangle& kTri) const;
    void CollectSets();
    void MergeSets();
    void AssignTriangles();
    void FillPartition(const BoneSet& kSet, const std::vector<std::uint16_t>& kTriangles,
                       NiSkinPartition::Partition& kPart) const;

    NiTriBasedGeomData& m_kData;
    const NiSkinData& m_kSkin;
    std::uint32_t m_uiMaxBones;
    std::vector<InfluenceList> m_kInfluences;
    std::vector<Triangle> m_kTriangles;
    std::uint16_t* m_pusOrder = nullptr;
    std::uint16_t* m_pusRank = nullptr;
    std::vector<BoneSet> m_kSets;
    // Per set, its triangles in mesh order.
    std::vector<std::vector<std::uint16_t>> m_kSetTriangles;
};

bool Builder::GatherInfluences() {
    const std::uint32_t uiVertices = m_kData.GetVertexCount();
    m_kInfluences.assign(uiVertices, {});
    const NiSkinData::BoneData* pkBones = m_kSkin.GetBoneData();
    for (std::uint32_t uiBone = 0; uiBone < m_kSkin.GetBoneCount(); ++uiBone) {
        const NiSkinData::BoneData& kBone = pkBones[uiBone];
        if (!kBone.m_pkBoneVertData) {
            continue;
        }
        for (std::uint16_t i = 0; i < kBone.m_usVerts; ++i) {
            const NiSkinData::BoneVertData& kVert = kBone.m_pkBoneVertData[i];
            if (kVert.m_usVert >= uiVertices) {
                return false;
            }
            m_kInfluences[kVert.m_usVert].push_back({uiBone, kVert.m_fWeight});
        }
    }
    for (InfluenceList& kList : m_kInfluences) {
        if (!kList.empty() && !Normalize(kList)) {
            return false;
        }
    }
    return true;
}

bool Builder::GatherTriangles() {
    const std::uint16_t usTriangles = m_kData.GetTriangleCount();
    const std::uint32_t uiVertices = m_kData.GetVertexCount();
    m_kTriangles.resize(usTriangles);
    for (std::uint16_t t = 0; t < usTriangles; ++t) {
        Triangle& kTri = m_kTriangles[t];
        m_kData.GetTriangleIndices(t, kTri.m_ausIndex[0], kTri.m_ausIndex[1], kTri.m_ausIndex[2]);
        for (std::uint16_t usIndex : kTri.m_ausIndex) {
            if (usIndex >= uiVertices) {
                return false;
            }
        }
        kTri.m_bDegenerate = kTri.m_ausIndex[0] == kTri.m_ausIndex[1] ||
                             kTri.m_ausIndex[1] == kTri.m_ausIndex[2] ||
                             kTri.m_ausIndex[0] == kTri.m_ausIndex[2];
    }
    return true;
}

void Builder::BuildBoneMap(const Triangle& kTri, std::vector<Influence> (&akBuckets)[BONE_MAP_BUCKETS],
                           std::uint32_t& uiCount) const {
    // Each bucket is kept with its head at the back.
    for (auto& kBucket : akBuckets) {
        kBucket.clear();
    }
    uiCount = 0;
    for (std::uint16_t usVertex : kTri.m_ausIndex) {
        for (const Influence& kInf : m_kInfluences[usVertex]) {
            std::vector<Influence>& kBucket = akBuckets[kInf.m_uiBone % BONE_MAP_BUCKETS];
            auto it = std::find_if(kBucket.begin(), kBucket.end(),
                                   [&](const Influence& k) { return k.m_uiBone == kInf.m_uiBone; });
            if (it != kBucket.end()) {
                it->m_fWeight = std::max(it->m_fWeight, kInf.m_fWeight);
            } else {
                kBucket.push_back(kInf);
                ++uiCount;
            }
        }
    }
}

bool Builder::RemoveBoneAround(std::uint16_t usVertex, std::uint32_t uiBone) {
    // The vertex and every vertex at the same position with the same bones.
    std::vector<std::uint16_t> kAffected{usVertex};
    const NiPoint3* pkPositions = m_kData.GetVertices();
    const std::uint32_t uiVertices = m_kData.GetVertexCount();
    if (pkPositions && m_pusOrder && m_pusRank && m_pusRank[usVertex] < uiVertices) {
        const NiPoint3& kPos = pkPositions[usVertex];
        const InfluenceList& kOwn = m_kInfluences[usVertex];
        auto Consider = [&](std::uint16_t usOther) {
            if (usOther != usVertex && SameBones(m_kInfluences[usOther], kOwn)) {
                kAffected.push_back(usOther);
            }
        };
        // Coincident vertices sit next to each other in the position order.
        const std::uint32_t uiRank = m_pusRank[usVertex];
        for (std::uint32_t r = uiRank;
             r-- > 0 && m_pusOrder[r] < uiVertices && pkPositions[m_pusOrder[r]] == kPos;) {
            Consider(m_pusOrder[r]);
        }
        for (std::uint32_t r = uiRank + 1;
             r < uiVertices && m_pusOrder[r] < uiVertices && pkPositions[m_pusOrder[r]] == kPos; ++r) {
            Consider(m_pusOrder[r]);
        }
    }
    for (std::uint16_t usAffected : kAffected) {
        InfluenceList& kList = m_kInfluences[usAffected];
        auto it = std::find_if(kList.begin(), kList.end(),
                               [&](const Influence& k) { return k.m_uiBone == uiBone; });
        if (it == kList.end()) {
            continue;
        }
        kList.erase(it);
        if (!Normalize(kList)) {
            return false;
        }
    }
    return true;
}

bool Builder::LimitTriangleBones(const Triangle& kTri) {
    std::vector<Influence> akBuckets[BONE_MAP_BUCKETS];
    std::uint32_t uiCount = 0;
    BuildBoneMap(kTri, akBuckets, uiCount);
    while (uiCount > m_uiMaxBones) {
        const Influence* pkLightest = nullptr;
        for (const auto& kBucket : akBuckets) {
            for (auto it = kBucket.rbegin(); it != kBucket.rend(); ++it) {
                if (!pkLightest || it->m_fWeight < pkLightest->m_fWeight) {
                    pkLightest = &*it;
                }
            }
        }
        const std::uint32_t uiBone = pkLightest->m_uiBone;
        for (std::uint16_t usVertex : kTri.m_ausIndex) {
            if (!RemoveBoneAround(usVertex, uiBone)) {
                return false;
            }
        }
        const std::uint32_t uiBefore = uiCount;
        BuildBoneMap(kTri, akBuckets, uiCount);
        if (uiCount >= uiBefore) {
            return false;  // cannot happen: the bone left every corner
        }
    }
    return true;
}

bool Builder::LimitVertexBones() {
    for (InfluenceList& kList : m_kInfluences) {
        if (kList.size() <= NiSkinPartition::MAX_BONES_PER_VERTEX) {
            continue;
        }
        std::stable_sort(kList.begin(), kList.end(), [](const Influence& kA, const Influence& kB) {
            return kA.m_fWeight > kB.m_fWeight;
        });
        kList.resize(NiSkinPartition::MAX_BONES_PER_VERTEX);
        if (!Normalize(kList)) {
            return false;
        }
    }
    return true;
}

BoneSet Builder::TriangleBones(const Triangle& kTri) const {
    BoneSet kSet;
    for (std::uint16_t usVertex : kTri.m_ausIndex) {
        for (const Influence& kInf : m_kInfluences[usVertex]) {
            kSet.push_back(kInf.m_uiBone);
        }
    }
    std::sort(kSet.begin(), kSet.end());
    kSet.erase(std::unique(kSet.begin(), kSet.end()), kSet.end());
    return kSet;
}

void Builder::CollectSets() {
    for (const Triangle& kTri : m_kTriangles) {
        if (kTri.m_bDegenerate) {
            continue;
        }
        BoneSet kNew = TriangleBones(kTri);
        bool bDropped = false;
        for (std::size_t i = 0; i < m_kSets.size();) {
            if (IsSubset(kNew, m_kSets[i])) {
                bDropped = true;
                break;
            }
            if (IsSubset(m_kSets[i], kNew)) {
                RemoveSwapLast(m_kSets, i);
                continue;
            }
            ++i;
        }
        if (!bDropped) {
            m_kSets.push_back(std::move(kNew));
        }
    }
}

void Builder::MergeSets() {
    for (;;) {
        std::size_t stBestI = 0;
        std::size_t stBestJ = 0;
        std::int64_t iBestShared = -1;
        for (std::size_t i = 0; i < m_kSets.size(); ++i) {
            for (std::size_t j = i + 1; j < m_kSets.size(); ++j) {
                const std::uint32_t uiUnion = UnionSize(m_kSets[i], m_kSets[j]);
                if (uiUnion > m_uiMaxBones) {
                    continue;
                }
                const std::int64_t iShared =
                    static_cast<std::int64_t>(m_kSets[i].size() + m_kSets[j].size()) - uiUnion;
                if (iShared > iBestShared) {
                    iBestShared = iShared;
                    stBestI = i;
                    stBestJ = j;
                }
            }
        }
        if (iBestShared < 0) {
            return;
        }
        BoneSet kMerged;
        std::set_union(m_kSets[stBestI].begin(), m_kSets[stBestI].end(), m_kSets[stBestJ].begin(),
                       m_kSets[stBestJ].end(), std::back_inserter(kMerged));
        m_kSets[stBestI] = std::move(kMerged);
        RemoveSwapLast(m_kSets, stBestJ);
        // stBestI < stBestJ, so the merged set kept its place.
        std::size_t stMerged = stBestI;
        for (std::size_t k = 0; k < m_kSets.size();) {
            if (k != stMerged && IsSubset(m_kSets[k], m_kSets[stMerged])) {
                if (stMerged + 1 == m_kSets.size()) {
                    stMerged = k;  // the merged set is the one moving down
                }
                RemoveSwapLast(m_kSets, k);
                continue;
            }
            ++k;
        }
    }
}

void Builder::AssignTriangles() {
    std::vector<bool> kUsed(m_kSets.size(), false);
    m_kSetTriangles.assign(m_kSets.size(), {});
    for (std::size_t t = 0; t < m_kTriangles.size(); ++t) {
        const Triangle& kTri = m_kTriangles[t];
        if (kTri.m_bDegenerate) {
            continue;
        }
        auto HoldsTriangle = [&](const BoneSet& kSet) {
            for (std::uint16_t usVertex : kTri.m_ausIndex) {
                for (const Influence& kInf : m_kInfluences[usVertex]) {
                    if (!Contains(kSet, kInf.m_uiBone)) {
                        return false;
                    }
                }
            }
            return true;
        };
        std::size_t stChosen = m_kSets.size();
        for (std::size_t s = 0; s < m_kSets.size() && stChosen == m_kSets.size(); ++s) {
            if (kUsed[s] && HoldsTriangle(m_kSets[s])) {
                stChosen = s;
            }
        }
        for (std::size_t s = 0; s < m_kSets.size() && stChosen == m_kSets.size(); ++s) {
            if (!kUsed[s] && HoldsTriangle(m_kSets[s])) {
                stChosen = s;
                kUsed[s] = true;
            }
        }
        if (stChosen < m_kSets.size()) {
            m_kSetTriangles[stChosen].push_back(static_cast<std::uint16_t>(t));
        }
    }
    // Sets without triangles go; the last set (with its triangles) takes the
    // freed place, which is examined again.
    for (std::size_t s = 0; s < m_kSets.size();) {
        if (m_kSetTriangles[s].empty()) {
            RemoveSwapLast(m_kSets, s);
            RemoveSwapLast(m_kSetTriangles, s);
            continue;
        }
        ++s;
    }
}

void Builder::FillPartition(const BoneSet& kSet, const std::vector<std::uint16_t>& kTriangles,
                            NiSkinPartition::Partition& kPart) const {
    const std::uint16_t usSetBones = static_cast<std::uint16_t>(kSet.size());
    kPart.m_usBones = std::max<std::uint16_t>(usSetBones, NiSkinPartition::MAX_BONES_PER_VERTEX);
    kPart.m_pusBones = ni_engine_arrays::NewArray<std::uint16_t>(kPart.m_usBones);
    for (std::uint16_t i = 0; i < kPart.m_usBones; ++i) {
        kPart.m_pusBones[i] = i < usSetBones ? static_cast<std::uint16_t>(kSet[i]) : 0;
    }

    // Vertices in order of first use; the triangles re-indexed to them.
    std::vector<std::uint16_t> kVertexMap;
    std::vector<std::int32_t> kLocal(m_kData.GetVertexCount(), -1);
    std::vector<std::uint16_t> kIndices;
    kIndices.reserve(kTriangles.size() * 3);
    for (std::uint16_t t : kTriangles) {
        for (std::uint16_t usVertex : m_kTriangles[t].m_ausIndex) {
            if (kLocal[usVertex] < 0) {
                kLocal[usVertex] = static_cast<std::int32_t>(kVertexMap.size());
                kVertexMap.push_back(usVertex);
            }
            kIndices.push_back(static_cast<std::uint16_t>(kLocal[usVertex]));
        }
    }
    kPart.m_usVertices = static_cast<std::uint16_t>(kVertexMap.size());
    kPart.m_usTriangles = static_cast<std::uint16_t>(kTriangles.size());
    kPart.m_usStrips = 0;
    auto Copy = [](const std::vector<std::uint16_t>& kFrom) {
        return static_cast<std::uint16_t*>(
            ni_engine_arrays::CopyBlock(kFrom.data(), sizeof(std::uint16_t) * kFrom.size()));
    };
    kPart.m_pusVertexMap = Copy(kVertexMap);
    kPart.m_pusTriList = Copy(kIndices);

    const bool bPalette = m_uiMaxBones != NiSkinPartition::MAX_BONES_PER_VERTEX;
    kPart.m_usBonesPerVertex = bPalette ? NiSkinPartition::MAX_BONES_PER_VERTEX : kPart.m_usBones;
    const std::size_t stEntries = std::size_t{kPart.m_usVertices} * kPart.m_usBonesPerVertex;
    kPart.m_pfWeights = ni_engine_arrays::NewArray<float>(static_cast<std::uint32_t>(stEntries));
    std::fill_n(kPart.m_pfWeights, stEntries, 0.0f);
    if (bPalette) {
        kPart.m_pucBonePalette =
            ni_engine_arrays::NewArray<std::uint8_t>(static_cast<std::uint32_t>(stEntries));
        std::fill_n(kPart.m_pucBonePalette, stEntries, std::uint8_t{0});
    }

    for (std::uint16_t v = 0; v < kPart.m_usVertices; ++v) {
        const InfluenceList& kList = m_kInfluences[kVertexMap[v]];
        float* pfWeights = kPart.m_pfWeights + std::size_t{v} * kPart.m_usBonesPerVertex;
        if (bPalette) {
            // Heaviest first: the strictly largest remaining weight each time.
            std::uint8_t* pucPalette = kPart.m_pucBonePalette + std::size_t{v} * kPart.m_usBonesPerVertex;
            std::vector<bool> kTaken(kList.size(), false);
            for (std::size_t n = 0; n < kList.size(); ++n) {
                std::size_t stBest = kList.size();
                for (std::size_t i = 0; i < kList.size(); ++i) {
                    if (!kTaken[i] &&
                        (stBest == kList.size() || kList[i].m_fWeight > kList[stBest].m_fWeight)) {
                        stBest = i;
                    }
                }
                kTaken[stBest] = true;
                pfWeights[n] = kList[stBest].m_fWeight;
                pucPalette[n] = static_cast<std::uint8_t>(
                    std::lower_bound(kSet.begin(), kSet.end(), kList[stBest].m_uiBone) - kSet.begin());
            }
        } else {
            for (const Influence& kInf : kList) {
                const auto stSlot = static_cast<std::size_t>(
                    std::lower_bound(kSet.begin(), kSet.end(), kInf.m_uiBone) - kSet.begin());
                if (stSlot < kPart.m_usBonesPerVertex) {
                    pfWeights[stSlot] = kInf.m_fWeight;
                }
            }
        }
    }
}

bool Builder::Build(std::uint32_t& uiPartitions, NiSkinPartition::Partition*& pkPartitions) {
    uiPartitions = 0;
    pkPartitions = nullptr;
    // Partition bone lists are 16-bit.
    if (m_kSkin.GetBoneCount() > 0x10000u || !GatherInfluences() || !GatherTriangles()) {
        return false;
    }
    if (m_kData.GetVertices() && m_kData.GetVertexCount() > 0) {
        m_kData.SortVerticesByPosition(m_pusOrder, m_pusRank);
    }
    for (const Triangle& kTri : m_kTriangles) {
        if (!kTri.m_bDegenerate && !LimitTriangleBones(kTri)) {
            return false;
        }
    }
    if (!LimitVertexBones()) {
        return false;
    }
    CollectSets();
    MergeSets();
    AssignTriangles();
    if (m_kSets.empty()) {
        return true;
    }
    pkPartitions = new NiSkinPartition::Partition[m_kSets.size()];
    uiPartitions = static_cast<std::uint32_t>(m_kSets.size());
    try {
        for (std::size_t s = 0; s < m_kSets.size(); ++s) {
            FillPartition(m_kSets[s], m_kSetTriangles[s], pkPartitions[s]);
        }
    } catch (...) {
        delete[] pkPartitions;
        pkPartitions = nullptr;
        uiPartitions = 0;
        throw;
    }
    return true;
}

}  // namespace ni_skin_partition_make

bool NiSkinPartition::MakePartitions(NiTriBasedGeomData* pkTriData, const NiSkinData* pkSkinData,
                                     std::uint8_t ucMaxBones) {
    SetPartitions(0, nullptr);
    if (!pkTriData || !pkSkinData) {
        return false;
    }
    ni_skin_partition_make::Builder kBuilder(*pkTriData, *pkSkinData, ucMaxBones);
    std::uint32_t uiPartitions = 0;
    Partition* pkPartitions = nullptr;
    if (!kBuilder.Build(uiPartitions, pkPartitions)) {
        return false;
    }
    SetPartitions(uiPartitions, pkPartitions);
    return true;
}
