// Seed files with a skinned scene: a root with three bones, the skin data
// with weights, the skin instance, and partitions in the list form with a
// bone palette and in the strip form without one. Files older than
// 10.1.0.101 carry the partition on the skin data.
#include "tools/nif/skin_seeds.h"

#include "tools/nif/skin_records.h"

namespace nif_skin_seeds {

std::vector<unsigned char> SkinFile(std::uint32_t uiVersion, bool bBigEndian) {
    NifFixtureWriter kFile(uiVersion);
    if (bBigEndian) {
        kFile.SetEndianFlag(0);
    }
    const bool bLegacy = uiVersion < NifVersion(10, 1, 0, 101);
    const std::uint16_t usNode = kFile.AddClass("NiNode");
    const std::uint16_t usData = kFile.AddClass("NiSkinData");
    const std::uint16_t usSkin = kFile.AddClass("NiSkinInstance");
    const std::uint16_t usPart = kFile.AddClass("NiSkinPartition");
    // 0 root -> 1, 2, 3 bones; 4 skin data; 5 skin instance; 6 partition.
    kFile.AddObject(usNode, NifWriteNode(kFile, "root", {1, 2, 3}));
    NifAVObjectFields kMoved;
    kMoved.m_afTranslate[0] = 2.0f;
    kFile.AddObject(usNode, NifWriteNode(kFile, "hip", {}));
    kFile.AddObject(usNode, NifWriteNode(kFile, "knee", {}, kMoved));
    kFile.AddObject(usNode, NifWriteNode(kFile, "foot", {}));

    NifSkinDataFields kData;
    kData.m_afTranslate[1] = 0.5f;
    kData.m_kBones.resize(3);
    kData.m_kBones[0].m_kWeights = {{0, 1.0f}, {1, 0.5f}, {4, 0.25f}};
    kData.m_kBones[1].m_kWeights = {{1, 0.5f}, {2, 1.0f}, {4, 0.75f}};
    kData.m_kBones[1].m_afCenter[0] = 1.0f;
    kData.m_kBones[2].m_kWeights = {{3, 1.0f}};
    kData.m_kBones[2].m_fRadius = 0.5f;
    kData.m_uiLegacyPartitionLink = bLegacy ? 6 : NIF_NULL_LINK;
    kFile.AddObject(usData, NifWriteSkinData(kFile, kData));
    kFile.AddObject(usSkin, NifWriteSkinInstance(kFile, 4, bLegacy ? NIF_NULL_LINK : 6, 0, {1, 2, 3}));

    NifSkinPartitionFields kList;
    kList.m_usVertices = 3;
    kList.m_usTriangles = 1;
    kList.m_usBonesPerVertex = 4;
    kList.m_kBones = {0, 1, 0, 0};
    kList.m_kVertexMap = {0, 1, 2};
    kList.m_kWeights = {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0};
    kList.m_kIndices = {0, 1, 2};
    kList.m_kPalette = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    NifSkinPartitionFields kStrips;
    kStrips.m_usVertices = 4;
    kStrips.m_usTriangles = 2;
    kStrips.m_usBonesPerVertex = 2;
    kStrips.m_kBones = {0, 1, 2, 0};
    kStrips.m_kVertexMap = {1, 2, 3, 4};
    kStrips.m_kWeights = {0.5f, 0.5f, 0, 1, 1, 0, 0.25f, 0.75f};
    kStrips.m_kStripLengths = {4};
    kStrips.m_kIndices = {0, 1, 2, 3};
    kFile.AddObject(usPart, NifWriteSkinPartition(kFile, {kList, kStrips}));
    kFile.AddTopObject(0);
    kFile.AddTopObject(5);
    return kFile.Build();
}

}  // namespace nif_skin_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildSkinSeedFiles() {
    using nif_skin_seeds::SkinFile;
    return {
        {"skin_20_3_0_9.nif", SkinFile(NifVersion(20, 3, 0, 9), false)},
        {"skin_20_3_0_9_big.nif", SkinFile(NifVersion(20, 3, 0, 9), true)},
        {"skin_10_1_0_0.nif", SkinFile(NifVersion(10, 1, 0, 0), false)},
    };
}
