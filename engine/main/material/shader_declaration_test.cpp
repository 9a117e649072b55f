#include "engine/main/shader_declaration.h"

#include "engine/engine_testutil.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/skin_instance.h"
#include "engine/main/skin_partition.h"
#include "engine/main/tri_shape_data.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shader_declaration_test {

using Entry = NiShaderDeclarationEntry;
using Decl = NiShaderDeclaration;

// One list entry of an input (usage and index from the input).
Entry Input(std::uint32_t uiInput, std::uint32_t uiType = Decl::TYPE_FLOAT3, std::uint32_t uiStream = 0) {
    Entry k;
    k.m_uiStream = uiStream;
    k.m_uiInput = uiInput;
    k.m_uiType = uiType;
    Decl::GetInputUsage(uiInput, k.m_kUsage, k.m_uiUsageIndex);
    return k;
}

Entry End(std::uint32_t uiMarker = Decl::END_OF_LIST) {
    Entry k;
    k.m_uiUsageIndex = uiMarker;
    return k;
}

std::vector<std::string> Describe(const Entry* pkEntries, std::uint32_t uiCount) {
    std::vector<std::string> k;
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        k.push_back(std::string(pkEntries[i].m_kUsage.c_str()) + std::to_string(pkEntries[i].m_uiUsageIndex) +
                    ":" + std::to_string(pkEntries[i].m_uiType));
    }
    return k;
}

std::vector<std::string> DescribeList(const Entry* pkList) {
    std::uint32_t uiCount = 0;
    while (uiCount < Decl::VERTEX_INPUT_LIST_SIZE && pkList[uiCount].m_uiUsageIndex != Decl::END_OF_LIST) {
        ++uiCount;
    }
    return Describe(pkList, uiCount);
}

// A material that answers with a fixed list, or refuses and asks for the
// geometry's own inputs.
class ListMaterial : public NiMaterial {
public:
    ListMaterial(const char* pcName, std::vector<Entry> kList, bool bAnswer = true)
        : NiMaterial(NiSharedString(pcName)), m_kList(std::move(kList)), m_bAnswer(bAnswer) {}
    bool IsShaderCurrent(NiShader*, NiGeometry*, const NiSkinInstance*, const NiPropertyState*,
                         const NiEffectState*, std::uint32_t) override {
        return false;
    }
    NiShader* GetCurrentShader(NiGeometry*, const NiSkinInstance*, const NiPropertyState*,
                               const NiEffectState*, std::uint32_t) override {
        return nullptr;
    }
    bool GetVertexInputSemantics(NiGeometry*, std::uint32_t, NiShaderDeclarationEntry* pkList) override {
        ++m_iAsked;
        for (std::size_t i = 0; i < m_kList.size() && i < Decl::VERTEX_INPUT_LIST_SIZE; ++i) {
            pkList[i] = m_kList[i];
        }
        return m_bAnswer;
    }
    void UnloadShaders() override {}

    std::vector<Entry> m_kList;
    bool m_bAnswer;
    int m_iAsked = 0;
};

// A triangle with normals and two texture sets.
NiRefPtr<NiTriShape> TexturedTriangle() {
    const NiPoint3 akVertices[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    const NiPoint3 akNormals[3] = {NiPoint3(0, 0, 1), NiPoint3(0, 0, 1), NiPoint3(0, 0, 1)};
    NiPoint2 akTextures[6];
    const std::uint16_t ausTriangle[3] = {0, 1, 2};
    return new NiTriShape(
        new NiTriShapeData(3, akVertices, akNormals, nullptr, akTextures, 2, 0, 1, ausTriangle));
}

}  // namespace shader_declaration_test

namespace sdt = shader_declaration_test;

class ShaderDeclarationTest : public NiEngineTest {};

TEST_F(ShaderDeclarationTest, EntriesAreSetOnlyWhenTheyChange) {
    NiRefPtr<NiShaderDeclaration> spDecl = new NiShaderDeclaration(4, 2);
    const NiShaderDeclarationEntry kNew;
    EXPECT_EQ(kNew.m_uiInput, 0xFFFFFFFFu);
    EXPECT_EQ(kNew.m_uiType, 17u);
    EXPECT_STREQ(kNew.m_kUsage.c_str(), "POSITION");

    // Blend weights are always of type 2.
    EXPECT_TRUE(spDecl->SetEntry(0, NiShaderDeclaration::INPUT_BLENDWEIGHTS, 4, 1));
    const NiShaderDeclarationEntry& kWeights = spDecl->GetStream(1)->m_pkEntries[0];
    EXPECT_EQ(kWeights.m_uiType, 2u);
    EXPECT_STREQ(kWeights.m_kUsage.c_str(), "BLENDWEIGHT");
    EXPECT_TRUE(spDecl->IsModified());

    EXPECT_TRUE(spDecl->SetEntry(2, NiShaderDeclaration::INPUT_TEXCOORD0 + 3, 1, 0));
    const NiShaderDeclarationEntry& kTexture = spDecl->GetStream(0)->m_pkEntries[2];
    EXPECT_STREQ(kTexture.m_kUsage.c_str(), "TEXCOORD");
    EXPECT_EQ(kTexture.m_uiUsageIndex, 3u);
    EXPECT_EQ(spDecl->GetStream(0)->m_uiEntryCount, 3u);

    // The same values again: no change flag.
    spDecl->ClearModified();
    EXPECT_TRUE(spDecl->SetEntry(2, NiShaderDeclaration::INPUT_TEXCOORD0 + 3, 1, 0));
    EXPECT_FALSE(spDecl->IsModified());

    EXPECT_FALSE(spDecl->SetEntry(4, NiShaderDeclaration::INPUT_POSITION, 2, 0));
    EXPECT_FALSE(spDecl->SetEntry(0, NiShaderDeclaration::INPUT_POSITION, 2, 2));
    EXPECT_FALSE(spDecl->SetEntry(0, 15, 2, 0));
    EXPECT_FALSE(spDecl->IsModified());

    EXPECT_TRUE(spDecl->RemoveEntry(2, 0));
    EXPECT_EQ(kTexture.m_uiInput, 0xFFFFFFFFu);
    EXPECT_EQ(kTexture.m_uiType, 17u);
    EXPECT_TRUE(spDecl->IsModified());
    EXPECT_FALSE(spDecl->RemoveEntry(0, 2));

    EXPECT_STREQ(NiShaderDeclaration::GetUsageName(13).c_str(), "SAMPLE");
    EXPECT_STREQ(NiShaderDeclaration::GetUsageName(6).c_str(), "TANGENT");
    EXPECT_EQ(NiShaderDeclaration::GetUsageName(14).c_str(), nullptr);
}

TEST_F(ShaderDeclarationTest, MergeKeepsOneEntryPerUsageAndRefusesASeventeenth) {
    using sdt::End;
    using sdt::Input;
    NiShaderDeclarationEntry akCollected[NiShaderDeclaration::MAX_VERTEX_INPUTS];
    std::uint32_t uiCollected = 0;
    const NiShaderDeclarationEntry akFirst[] = {Input(0), Input(3), End()};
    const NiShaderDeclarationEntry akSecond[] = {Input(3), Input(0), Input(5, 1), End(0xFFFFFFFEu)};
    EXPECT_TRUE(NiShaderDeclaration::MergeVertexInputs(akFirst, akCollected, uiCollected));
    EXPECT_TRUE(NiShaderDeclaration::MergeVertexInputs(akSecond, akCollected, uiCollected));
    const std::vector<std::string> kExpected = {"POSITION0:2", "NORMAL0:2", "TEXCOORD0:1"};
    EXPECT_EQ(sdt::Describe(akCollected, uiCollected), kExpected);
    const NiShaderDeclarationEntry akEmpty[] = {End()};
    EXPECT_TRUE(NiShaderDeclaration::MergeVertexInputs(akEmpty, akCollected, uiCollected));
    EXPECT_EQ(uiCollected, 3u);

    // Fill to 16 with colours of distinct indices, then one more.
    NiShaderDeclarationEntry akMany[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    for (std::uint32_t i = 0; i < 13; ++i) {
        akMany[i] = Input(4);
        akMany[i].m_uiUsageIndex = i;
    }
    akMany[13] = End();
    EXPECT_TRUE(NiShaderDeclaration::MergeVertexInputs(akMany, akCollected, uiCollected));
    EXPECT_EQ(uiCollected, 16u);
    const NiShaderDeclarationEntry akSeventeenth[] = {Input(13), End()};
    EXPECT_FALSE(NiShaderDeclaration::MergeVertexInputs(akSeventeenth, akCollected, uiCollected));
    EXPECT_EQ(uiCollected, 16u);
}

TEST_F(ShaderDeclarationTest, SkinnedGeometryDefaultInputOrder) {
    NiRefPtr<NiTriShape> spShape = sdt::TexturedTriangle();
    NiShaderDeclarationEntry akList[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    NiShaderDeclaration::GetDefaultVertexInputs(spShape, akList);
    const std::vector<std::string> kPlain = {"POSITION0:2", "NORMAL0:2", "TEXCOORD0:1", "TEXCOORD1:1"};
    EXPECT_EQ(sdt::DescribeList(akList), kPlain);

    spShape->SetSkinInstance(new NiSkinInstance);
    NiSkinPartitionPtr spPartition = new NiSkinPartition;
    auto* pkParts = new NiSkinPartition::Partition[1];
    pkParts[0].m_usVertices = 3;
    pkParts[0].m_usBonesPerVertex = 1;
    pkParts[0].m_pucBonePalette = static_cast<std::uint8_t*>(NiMalloc(3));
    spPartition->SetPartitions(1, pkParts);
    spShape->GetSkinInstance()->SetSkinPartition(spPartition);
    NiShaderDeclaration::GetDefaultVertexInputs(spShape, akList);
    const std::vector<std::string> kSkinned = {"POSITION0:2", "BLENDWEIGHT0:2", "BLENDINDICES0:5",
                                               "NORMAL0:2",   "TEXCOORD0:1",    "TEXCOORD1:1"};
    EXPECT_EQ(sdt::DescribeList(akList), kSkinned);
}

TEST_F(ShaderDeclarationTest, GeometryDeclarationFromItsMaterials) {
    using sdt::Input;
    NiRefPtr<NiTestRenderer> spRenderer = new NiTestRenderer;
    NiRefPtr<NiTriShape> spShape = sdt::TexturedTriangle();
    NiRefPtr<sdt::ListMaterial> spFirst =
        new sdt::ListMaterial("First", {Input(0), Input(3), Input(5, 1, 1), sdt::End()});
    NiRefPtr<sdt::ListMaterial> spSecond = new sdt::ListMaterial("Second", {Input(3), Input(0), sdt::End()});
    spShape->SetActiveMaterial(spFirst);
    spShape->ApplyMaterial(spSecond.Get());
    ASSERT_TRUE(NiShaderDeclaration::CreateGeometryDeclaration(spShape));
    NiShaderDeclaration* pkDecl = spShape->GetShaderDecl();
    ASSERT_NE(pkDecl, nullptr);
    EXPECT_EQ(pkDecl->GetStreamCount(), 2u);
    EXPECT_EQ(pkDecl->GetMaxEntryCount(), 2u);
    const std::vector<std::string> kStream0 = {"POSITION0:2", "NORMAL0:2"};
    EXPECT_EQ(sdt::Describe(pkDecl->GetStream(0)->m_pkEntries, pkDecl->GetStream(0)->m_uiEntryCount),
              kStream0);
    const std::vector<std::string> kStream1 = {"TEXCOORD0:1"};
    EXPECT_EQ(sdt::Describe(pkDecl->GetStream(1)->m_pkEntries, pkDecl->GetStream(1)->m_uiEntryCount),
              kStream1);
    EXPECT_EQ(spFirst->m_iAsked, 1);
    EXPECT_EQ(spSecond->m_iAsked, 1);

    // A material that refuses but wants the defaults gets the geometry's own.
    NiRefPtr<NiTriShape> spOther = sdt::TexturedTriangle();
    NiRefPtr<sdt::ListMaterial> spDefaults =
        new sdt::ListMaterial("Defaults", {sdt::End(NiShaderDeclaration::END_OF_LIST_WANT_DEFAULTS)}, false);
    spOther->SetActiveMaterial(spDefaults);
    ASSERT_TRUE(NiShaderDeclaration::CreateGeometryDeclaration(spOther));
    EXPECT_EQ(spOther->GetShaderDecl()->GetStream(0)->m_uiEntryCount, 4u);

    // Nothing asked for and no default material: no declaration.
    NiRefPtr<NiTriShape> spBare = sdt::TexturedTriangle();
    EXPECT_FALSE(NiShaderDeclaration::CreateGeometryDeclaration(spBare));
    EXPECT_FALSE(NiShaderDeclaration::CreateGeometryDeclaration(nullptr));
    // With a default material: it is applied and asked.
    NiRefPtr<sdt::ListMaterial> spFallback = new sdt::ListMaterial("Fallback", {Input(0), sdt::End()});
    spRenderer->SetDefaultMaterial(spFallback);
    EXPECT_TRUE(NiShaderDeclaration::CreateGeometryDeclaration(spBare));
    EXPECT_TRUE(spBare->IsMaterialApplied(spFallback));
    EXPECT_EQ(spBare->GetShaderDecl()->GetStream(0)->m_uiEntryCount, 1u);
    spRenderer->m_bMakesShaderDeclarations = false;
    EXPECT_FALSE(NiShaderDeclaration::CreateGeometryDeclaration(spShape));
}
