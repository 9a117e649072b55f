#include "engine/main/skin_partition.h"

#include "engine/main/renderer_testutil.h"
#include "engine/main/skin_data.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/tri_shape_data.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace skin_partition_test {

using SkinPartitionTest = NiStreamTest;

struct Weight {
    std::uint16_t usVertex;
    std::uint32_t uiBone;
    float fWeight;
};

NiRefPtr<NiTriShapeData> MakeMesh(const std::vector<NiPoint3>& kPositions,
                                  const std::vector<std::uint16_t>& kIndices) {
    return new NiTriShapeData(static_cast<std::uint16_t>(kPositions.size()), kPositions.data(), nullptr,
                              nullptr, nullptr, 0, 0, static_cast<std::uint16_t>(kIndices.size() / 3),
                              kIndices.data());
}

NiSkinDataPtr MakeSkin(std::uint32_t uiBones, const std::vector<Weight>& kWeights) {
    NiSkinDataPtr sp = new NiSkinData;
    sp->SetBoneCount(uiBones);
    for (std::uint32_t b = 0; b < uiBones; ++b) {
        std::vector<NiSkinData::BoneVertData> kVerts;
        for (const Weight& k : kWeights) {
            if (k.uiBone == b) {
                kVerts.push_back({k.usVertex, k.fWeight});
            }
        }
        sp->SetBoneVertData(b, static_cast<std::uint16_t>(kVerts.size()), kVerts.data());
    }
    return sp;
}

template <class T>
std::vector<T> Array(const T* p, std::size_t stCount) {
    return p ? std::vector<T>(p, p + stCount) : std::vector<T>{};
}

std::vector<float> VertexWeights(const NiSkinPartition::Partition& kPart, std::uint16_t usVertex) {
    return Array(kPart.m_pfWeights + std::size_t{usVertex} * kPart.m_usBonesPerVertex,
                 kPart.m_usBonesPerVertex);
}

void ExpectWeights(const std::vector<float>& kActual, const std::vector<float>& kExpected) {
    ASSERT_EQ(kActual.size(), kExpected.size());
    for (std::size_t i = 0; i < kActual.size(); ++i) {
        EXPECT_FALSE(std::isnan(kActual[i]));
        EXPECT_NEAR(kActual[i], kExpected[i], 1e-5f) << "weight " << i;
    }
}

const std::vector<NiPoint3> g_kFourPoints = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0),
                                             NiPoint3(0, 1, 0)};

TEST_F(SkinPartitionTest, FewBonesMakeOnePartitionWithoutPalette) {
    auto spMesh = MakeMesh(g_kFourPoints, {0, 1, 2, 0, 2, 3});
    // Bones 3 and 5 of six; vertex 3 has no influence at all.
    auto spSkin = MakeSkin(6, {{0, 3, 1.0f}, {1, 3, 1.0f}, {1, 5, 3.0f}, {2, 5, 2.0f}});
    NiSkinPartitionPtr sp = new NiSkinPartition;
    ASSERT_TRUE(sp->MakePartitions(spMesh, spSkin, 4));
    ASSERT_EQ(sp->GetPartitionCount(), 1u);
    const NiSkinPartition::Partition& kPart = sp->GetPartitions()[0];
    EXPECT_EQ(Array(kPart.m_pusBones, kPart.m_usBones), (std::vector<std::uint16_t>{3, 5, 0, 0}));
    EXPECT_EQ(kPart.m_usBonesPerVertex, 4u);
    EXPECT_EQ(kPart.m_pucBonePalette, nullptr);
    EXPECT_EQ(kPart.m_usStrips, 0u);
    EXPECT_EQ(kPart.m_usTriangles, 2u);
    EXPECT_EQ(Array(kPart.m_pusVertexMap, kPart.m_usVertices), (std::vector<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(Array(kPart.m_pusTriList, kPart.GetIndexCount()),
              (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    ExpectWeights(VertexWeights(kPart, 0), {1, 0, 0, 0});
    ExpectWeights(VertexWeights(kPart, 1), {0.25f, 0.75f, 0, 0});
    ExpectWeights(VertexWeights(kPart, 2), {0, 1, 0, 0});
    ExpectWeights(VertexWeights(kPart, 3), {0, 0, 0, 0});
}

TEST_F(SkinPartitionTest, DegenerateTrianglesAreLeftOut) {
    auto spMesh = MakeMesh(g_kFourPoints, {0, 0, 1, 1, 2, 3, 2, 3, 2, 3, 1, 1});
    auto spSkin = MakeSkin(1, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}});
    NiSkinPartitionPtr sp = new NiSkinPartition;
    ASSERT_TRUE(sp->MakePartitions(spMesh, spSkin, 4));
    ASSERT_EQ(sp->GetPartitionCount(), 1u);
    const NiSkinPartition::Partition& kPart = sp->GetPartitions()[0];
    EXPECT_EQ(kPart.m_usTriangles, 1u);
    EXPECT_EQ(Array(kPart.m_pusVertexMap, kPart.m_usVertices), (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(Array(kPart.m_pusTriList, 3), (std::vector<std::uint16_t>{0, 1, 2}));

    // Nothing but degenerate triangles: no partition, and that is no failure.
    auto spFlat = MakeMesh(g_kFourPoints, {0, 0, 1});
    ASSERT_TRUE(sp->MakePartitions(spFlat, spSkin, 4));
    EXPECT_EQ(sp->GetPartitionCount(), 0u);
}

TEST_F(SkinPartitionTest, SixBonesKeepTheFourHeaviestWithPalette) {
    auto spMesh = MakeMesh({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)}, {0, 1, 2});
    auto spSkin = MakeSkin(6, {{0, 0, 0.05f},
                               {0, 1, 0.10f},
                               {0, 2, 0.15f},
                               {0, 3, 0.20f},
                               {0, 4, 0.25f},
                               {0, 5, 0.25f},
                               {1, 0, 1.0f},
                               {2, 1, 0.5f},
                               {2, 5, 0.5f}});
    NiSkinPartitionPtr sp = new NiSkinPartition;
    ASSERT_TRUE(sp->MakePartitions(spMesh, spSkin, 8));
    ASSERT_EQ(sp->GetPartitionCount(), 1u);
    const NiSkinPartition::Partition& kPart = sp->GetPartitions()[0];
    // Vertex 0 lost bones 0 and 1; vertices 1 and 2 keep them.
    EXPECT_EQ(Array(kPart.m_pusBones, kPart.m_usBones), (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(kPart.m_usBonesPerVertex, 4u);
    ASSERT_NE(kPart.m_pucBonePalette, nullptr);
    // Heaviest first; of the equal weights the earlier bone first.
    ExpectWeights(VertexWeights(kPart, 0), {0.25f / 0.85f, 0.25f / 0.85f, 0.2f / 0.85f, 0.15f / 0.85f});
    EXPECT_EQ(Array(kPart.m_pucBonePalette, 4), (std::vector<std::uint8_t>{4, 5, 3, 2}));
    ExpectWeights(VertexWeights(kPart, 1), {1, 0, 0, 0});
    EXPECT_EQ(Array(kPart.m_pucBonePalette + 4, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    ExpectWeights(VertexWeights(kPart, 2), {0.5f, 0.5f, 0, 0});
    EXPECT_EQ(Array(kPart.m_pucBonePalette + 8, 4), (std::vector<std::uint8_t>{1, 5, 0, 0}));
}

// Vertices 0, 3 and 5 share a position. Triangle 0 has five bones, one over
// the limit of four: its lightest bone (4) leaves vertex 0 and vertex 3,
// which has the same bones, but not vertex 5, whose bones differ.
TEST_F(SkinPartitionTest, CoincidentVerticesWithTheSameBonesShedTogether) {
    for (bool bCoincident : {true, false}) {
        SCOPED_TRACE(bCoincident ? "coincident" : "apart");
        const NiPoint3 kA(0, 0, 0);
        const NiPoint3 kApart(9, 9, 9);
        auto spMesh = MakeMesh(
            {kA, NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), bCoincident ? kA : kApart, NiPoint3(5, 5, 5), kA},
            {0, 1, 2, 3, 4, 5});
        auto spSkin = MakeSkin(5, {{0, 0, 0.9f},
                                   {0, 4, 0.1f},
                                   {1, 1, 1.0f},
                                   {2, 2, 0.5f},
                                   {2, 3, 0.5f},
                                   {3, 0, 0.8f},
                                   {3, 4, 0.2f},
                                   {4, 1, 1.0f},
                                   {5, 0, 0.5f},
                                   {5, 2, 0.2f},
                                   {5, 4, 0.3f}});
        NiSkinPartitionPtr sp = new NiSkinPartition;
        ASSERT_TRUE(sp->MakePartitions(spMesh, spSkin, 4));
        ASSERT_EQ(sp->GetPartitionCount(), 2u);
        const NiSkinPartition::Partition& kFirst = sp->GetPartitions()[0];
        const NiSkinPartition::Partition& kSecond = sp->GetPartitions()[1];
        EXPECT_EQ(Array(kFirst.m_pusBones, 4), (std::vector<std::uint16_t>{0, 1, 2, 3}));
        ExpectWeights(VertexWeights(kFirst, 0), {1, 0, 0, 0});
        EXPECT_EQ(Array(kSecond.m_pusBones, 4), (std::vector<std::uint16_t>{0, 1, 2, 4}));
        EXPECT_EQ(Array(kSecond.m_pusVertexMap, 3), (std::vector<std::uint16_t>{3, 4, 5}));
        ExpectWeights(VertexWeights(kSecond, 0),
                      bCoincident ? std::vector<float>{1, 0, 0, 0} : std::vector<float>{0.8f, 0, 0, 0.2f});
        ExpectWeights(VertexWeights(kSecond, 2), {0.5f, 0, 0.2f, 0.3f});
    }
}

TEST_F(SkinPartitionTest, SetsMergeByMostSharedBones) {
    // Triangle bone sets {0,1,2}, {3,4}, {0,1,5}: only the first and the last
    // fit four bones together.
    std::vector<NiPoint3> kPoints;
    for (int i = 0; i < 9; ++i) {
        kPoints.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    }
    auto spMesh = MakeMesh(kPoints, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    auto spSkin = MakeSkin(
        6,
        {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {5, 3, 1}, {6, 0, 1}, {7, 1, 1}, {8, 5, 1}});
    NiSkinPartitionPtr sp = new NiSkinPartition;
    ASSERT_TRUE(sp->MakePartitions(spMesh, spSkin, 4));
    ASSERT_EQ(sp->GetPartitionCount(), 2u);
    const NiSkinPartition::Partition& kFirst = sp->GetPartitions()[0];
    const NiSkinPartition::Partition& kSecond = sp->GetPartitions()[1];
    EXPECT_EQ(Array(kFirst.m_pusBones, 4), (std::vector<std::uint16_t>{0, 1, 2, 5}));
    EXPECT_EQ(kFirst.m_usTriangles, 2u);
    EXPECT_EQ(Array(kFirst.m_pusVertexMap, kFirst.m_usVertices),
              (std::vector<std::uint16_t>{0, 1, 2, 6, 7, 8}));
    EXPECT_EQ(Array(kSecond.m_pusBones, 4), (std::vector<std::uint16_t>{3, 4, 0, 0}));
    EXPECT_EQ(kSecond.m_usTriangles, 1u);
    ExpectWeights(VertexWeights(kSecond, 1), {0, 1, 0, 0});
}

struct FailCase {
    const char* pcName;
    std::vector<std::uint16_t> kIndices;
    std::vector<Weight> kWeights;
    std::uint8_t ucMaxBones;
};

TEST_F(SkinPartitionTest, RefusedMeshesLeaveNoPartitions) {
    const FailCase akCases[] = {
        {"a vertex would lose its last bone", {0, 1, 2}, {{0, 0, 1}, {1, 1, 1}, {2, 1, 1}}, 1},
        {"no bones allowed", {0, 1, 2}, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, 0},
        {"weight names a vertex the mesh lacks", {0, 1, 2}, {{0, 0, 1}, {4, 0, 1}}, 4},
        {"triangle names a vertex the mesh lacks", {0, 1, 4}, {{0, 0, 1}}, 4},
        {"weights of a vertex sum to zero", {0, 1, 2}, {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}}, 4},
        {"weight is not a number", {0, 1, 2}, {{0, 0, std::nanf("")}, {1, 0, 1}}, 4},
        {"only zero weights left after the triangle limit",
         {0, 1, 2},
         {{0, 0, 1}, {0, 1, 0}, {1, 1, 1}, {2, 2, 1}},
         2},
    };
    for (const FailCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        auto spMesh = MakeMesh(g_kFourPoints, kCase.kIndices);
        auto spSkin = MakeSkin(3, kCase.kWeights);
        NiSkinPartitionPtr sp = new NiSkinPartition;
        // An earlier result does not survive a failure.
        auto spGood = MakeSkin(1, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}});
        ASSERT_TRUE(sp->MakePartitions(MakeMesh(g_kFourPoints, {0, 1, 2}), spGood, 4));
        ASSERT_EQ(sp->GetPartitionCount(), 1u);
        EXPECT_FALSE(sp->MakePartitions(spMesh, spSkin, kCase.ucMaxBones));
        EXPECT_EQ(sp->GetPartitionCount(), 0u);
        EXPECT_EQ(sp->GetPartitions(), nullptr);
    }
    NiSkinPartitionPtr sp = new NiSkinPartition;
    EXPECT_FALSE(sp->MakePartitions(nullptr, MakeSkin(1, {}), 4));
    EXPECT_FALSE(sp->MakePartitions(MakeMesh(g_kFourPoints, {0, 1, 2}), nullptr, 4));
}

TEST_F(SkinPartitionTest, MadePartitionsRoundTrip) {
    for (std::uint8_t ucMax : {std::uint8_t{4}, std::uint8_t{6}}) {
        SCOPED_TRACE(ucMax);
        auto spMesh = MakeMesh(g_kFourPoints, {0, 1, 2, 0, 2, 3});
        auto spSkin = MakeSkin(6, {{0, 0, 1}, {1, 1, 1}, {2, 2, 0.5f}, {2, 3, 0.5f}, {3, 4, 1}, {3, 5, 1}});
        NiSkinPartitionPtr sp = new NiSkinPartition;
        ASSERT_TRUE(sp->MakePartitions(spMesh, spSkin, ucMax));
        NiObjectPtr spLoaded = SaveAndLoad(sp);
        auto* pkLoaded = NiDynamicCast<NiSkinPartition>(spLoaded);
        ASSERT_NE(pkLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
        EXPECT_TRUE(pkLoaded->IsEqual(sp));
        EXPECT_TRUE(sp->IsEqual(pkLoaded));
        ASSERT_EQ(pkLoaded->GetPartitionCount(), sp->GetPartitionCount());
        EXPECT_EQ(pkLoaded->GetPartitions()[0].m_pucBonePalette == nullptr, ucMax == 4);
    }
}

TEST_F(SkinPartitionTest, StripPartitionsKeepTheirLengths) {
    NiSkinPartitionPtr sp = new NiSkinPartition;
    auto* pkParts = new NiSkinPartition::Partition[1];
    NiSkinPartition::Partition& kPart = pkParts[0];
    kPart.m_usVertices = 5;
    kPart.m_usTriangles = 4;
    kPart.m_usBones = 4;
    kPart.m_usStrips = 2;
    kPart.m_usBonesPerVertex = 0;
    kPart.m_pusBones = static_cast<std::uint16_t*>(NiMalloc(8));
    std::fill_n(kPart.m_pusBones, 4, std::uint16_t{0});
    kPart.m_pusStripLengths = static_cast<std::uint16_t*>(NiMalloc(4));
    kPart.m_pusStripLengths[0] = 4;
    kPart.m_pusStripLengths[1] = 4;
    const std::uint16_t ausIndices[8] = {0, 1, 2, 3, 1, 2, 3, 4};
    kPart.m_pusTriList = static_cast<std::uint16_t*>(NiMalloc(sizeof(ausIndices)));
    std::copy_n(ausIndices, 8, kPart.m_pusTriList);
    sp->SetPartitions(1, pkParts);
    EXPECT_EQ(kPart.GetIndexCount(), 8u);

    NiObjectPtr spLoaded = SaveAndLoad(sp);
    auto* pkLoaded = NiDynamicCast<NiSkinPartition>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    const NiSkinPartition::Partition& kRead = pkLoaded->GetPartitions()[0];
    EXPECT_EQ(Array(kRead.m_pusStripLengths, 2), (std::vector<std::uint16_t>{4, 4}));
    EXPECT_EQ(kRead.GetIndexCount(), 8u);
    EXPECT_EQ(Array(kRead.m_pusTriList, 8), std::vector<std::uint16_t>(ausIndices, ausIndices + 8));
    EXPECT_EQ(kRead.m_pusVertexMap, nullptr);
    EXPECT_EQ(kRead.m_pfWeights, nullptr);
    EXPECT_EQ(kRead.m_pucBonePalette, nullptr);
    EXPECT_TRUE(pkLoaded->IsEqual(sp));

    // Arrays present on one side only make partitions differ.
    kPart.m_pusVertexMap = static_cast<std::uint16_t*>(NiMalloc(10));
    std::fill_n(kPart.m_pusVertexMap, 5, std::uint16_t{0});
    EXPECT_FALSE(pkLoaded->IsEqual(sp));
}

TEST_F(SkinPartitionTest, DestructionLetsTheRendererPurgeFirst) {
    NiRefPtr<NiTestRenderer> spRenderer = new NiTestRenderer;
    NiSkinPartitionPtr sp = new NiSkinPartition;
    sp = nullptr;
    EXPECT_EQ(spRenderer->m_kCounts.m_uiPurgeSkinPartition, 1u);
}

}  // namespace skin_partition_test
