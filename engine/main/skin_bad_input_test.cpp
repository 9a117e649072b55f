// Skinning records that contradict themselves or their neighbours fail the
// load and release everything they made.
#include "engine/main/skin_instance.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/skin_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace skin_bad_input {

using SkinBadInputTest = NiStreamTest;

// The pieces of a small skinned scene: object 0 a root node with two bone
// children (objects 1 and 2), 3 the skin data, 4 the skin instance, 5 the
// partition. Each case changes one piece.
struct SkinFile {
    std::uint32_t uiVersion = NifVersion(20, 3, 0, 9);
    std::vector<std::uint32_t> kRootChildren{1, 2};
    NifSkinDataFields kData;
    std::uint32_t uiDataLink = 3;
    std::uint32_t uiPartitionLink = 5;
    std::uint32_t uiRootLink = 0;
    std::vector<std::uint32_t> kBoneLinks{1, 2};
    std::vector<NifSkinPartitionFields> kParts;
    // Raw partition bytes after the object part, when set.
    std::vector<std::uint8_t> kRawPartition;
    std::vector<std::uint32_t> kTopObjects{0, 4};

    SkinFile() {
        kData.m_kBones.resize(2);
        kData.m_kBones[0].m_kWeights = {{0, 1.0f}, {1, 0.5f}};
        kData.m_kBones[1].m_kWeights = {{1, 0.5f}, {2, 1.0f}};
        NifSkinPartitionFields kPart;
        kPart.m_usVertices = 3;
        kPart.m_usTriangles = 1;
        kPart.m_usBonesPerVertex = 4;
        kPart.m_kBones = {0, 1, 0, 0};
        kPart.m_kVertexMap = {0, 1, 2};
        kPart.m_kWeights = {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1, 0, 0};
        kPart.m_kIndices = {0, 1, 2};
        kParts.push_back(kPart);
    }

    std::vector<std::uint8_t> Build() const {
        NifFixtureWriter kFile(uiVersion);
        const std::uint16_t usNode = kFile.AddClass("NiNode");
        const std::uint16_t usData = kFile.AddClass("NiSkinData");
        const std::uint16_t usSkin = kFile.AddClass("NiSkinInstance");
        const std::uint16_t usPart = kFile.AddClass("NiSkinPartition");
        kFile.AddObject(usNode, NifWriteNode(kFile, "root", kRootChildren));
        kFile.AddObject(usNode, NifWriteNode(kFile, "b0", {}));
        kFile.AddObject(usNode, NifWriteNode(kFile, "b1", {}));
        kFile.AddObject(usData, NifWriteSkinData(kFile, kData));
        kFile.AddObject(usSkin,
                        NifWriteSkinInstance(kFile, uiDataLink, uiPartitionLink, uiRootLink, kBoneLinks));
        if (kRawPartition.empty()) {
            kFile.AddObject(usPart, NifWriteSkinPartition(kFile, kParts));
        } else {
            kFile.AddObject(usPart, kRawPartition);
        }
        for (std::uint32_t ui : kTopObjects) {
            kFile.AddTopObject(ui);
        }
        return kFile.Build();
    }
};

struct BadCase {
    const char* pcName;
    const char* pcReason;  // part of the stream's last error text
    std::function<void(SkinFile&)> kChange;
};

const BadCase g_akBadCases[] = {
    {"bone count differs from the skin data's", "bone count differs",
     [](SkinFile& k) { k.kBoneLinks = {1}; }},
    {"no bones", "no bones",
     [](SkinFile& k) {
         k.kBoneLinks.clear();
         k.kData.m_kBones.clear();
         k.uiPartitionLink = NIF_NULL_LINK;
     }},
    {"no skin data", "no skin data", [](SkinFile& k) { k.uiDataLink = NIF_NULL_LINK; }},
    {"skin data link names a node", "where a NiSkinData belongs", [](SkinFile& k) { k.uiDataLink = 1; }},
    {"null bone", "missing bone",
     [](SkinFile& k) {
         k.kBoneLinks = {1, NIF_NULL_LINK};
     }},
    {"no root parent", "no root parent", [](SkinFile& k) { k.uiRootLink = NIF_NULL_LINK; }},
    {"bone outside the loaded scene", "bone is not part of the loaded scene",
     [](SkinFile& k) { k.kRootChildren = {1}; }},
    {"root parent outside the loaded scene", "root parent is not part",
     [](SkinFile& k) {
         k.kTopObjects = {4, 1, 2};
     }},
    {"weights beyond the file", "bytes wanted",
     [](SkinFile& k) { k.kData.m_kBones[1].m_iWeightCount = 60000; }},
    {"bones beyond the file", "bytes wanted", [](SkinFile& k) { k.kData.m_iBoneCount = 0x7FFFFFFF; }},
    {"partition bone beyond the skin data", "partition names a bone",
     [](SkinFile& k) {
         k.kParts[0].m_kBones = {0, 2, 0, 0};
     }},
    {"more than 4 bones per vertex", "5 bones per vertex",
     [](SkinFile& k) {
         k.kParts[0].m_usBonesPerVertex = 5;
         k.kParts[0].m_kBones = {0, 1, 0, 0, 1};
         k.kParts[0].m_kWeights.resize(15);
     }},
    {"more weights per vertex than bones", "more weights per vertex than bones",
     [](SkinFile& k) {
         k.kParts[0].m_kBones = {0, 1};
     }},
    {"triangle index beyond the partition's vertices", "triangle index out of range",
     [](SkinFile& k) {
         k.kParts[0].m_kIndices = {0, 1, 3};
     }},
    {"palette entry beyond the partition's bones", "palette entry out of range",
     [](SkinFile& k) {
         k.kParts[0].m_kPalette = std::vector<std::uint8_t>(12, 0);
         k.kParts[0].m_kPalette[5] = 4;
     }},
    {"more triangles than the strips hold", "more triangles than its strips hold",
     [](SkinFile& k) {
         k.kParts[0].m_usTriangles = 2;
         k.kParts[0].m_kStripLengths = {3};
         k.kParts[0].m_kIndices = {0, 1, 2};
     }},
    {"partition count beyond the file", "bytes wanted",
     [](SkinFile& k) {
         NifRecordWriter kRecord;
         kRecord.U32(0x10000000u).U16(0).U16(0);
         k.kRawPartition = kRecord.Data();
     }},
    {"partition arrays beyond the file", "bytes wanted",
     [](SkinFile& k) {
         NifRecordWriter kRecord;
         kRecord.U32(1).U16(60000).U16(0).U16(4).U16(0).U16(4).U16(0).U16(1).U16(0).U16(0).U8(1);
         k.kRawPartition = kRecord.Data();
     }},
};

TEST_F(SkinBadInputTest, GoodFileLoads) {
    SkinFile kFile;
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkSkin = NiDynamicCast<NiSkinInstance>(m_pkStream->GetObjectAt(1));
    ASSERT_NE(pkSkin, nullptr);
    EXPECT_EQ(pkSkin->GetBoneCount(), 2u);
    ASSERT_NE(pkSkin->GetSkinPartition(), nullptr);
    EXPECT_TRUE(pkSkin->GetSkinPartition()->AreIndicesBelow(3, 2));
    EXPECT_FALSE(pkSkin->GetSkinPartition()->AreIndicesBelow(2, 2));
    EXPECT_FALSE(pkSkin->GetSkinPartition()->AreIndicesBelow(3, 1));
}

TEST_F(SkinBadInputTest, BadFilesFailToLoad) {
    for (const BadCase& kCase : g_akBadCases) {
        SCOPED_TRACE(kCase.pcName);
        SkinFile kFile;
        kCase.kChange(kFile);
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(kFile.Build()));
        EXPECT_NE(std::string(m_pkStream->GetLastErrorMessage()).find(kCase.pcReason), std::string::npos)
            << m_pkStream->GetLastErrorMessage();
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u);
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), m_uiLibraryObjects);
    }
}

}  // namespace skin_bad_input
