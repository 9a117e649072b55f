#include "engine/main/effect_state.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/lights.h"
#include "engine/main/node.h"
#include "engine/main/particles.h"
#include "engine/main/shader_semantic_entry.h"
#include "engine/main/texture_effect.h"
#include "engine/engine_testutil.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace scene_objects_test {

std::vector<NiPoint3> Points(std::uint16_t usCount) {
    std::vector<NiPoint3> kPoints;
    for (std::uint16_t i = 0; i < usCount; ++i) {
        kPoints.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    }
    return kPoints;
}

}  // namespace scene_objects_test

using scene_objects_test::Points;

class SceneObjectsTest : public NiEngineTest {};

TEST_F(SceneObjectsTest, TriShapeFromArraysAnswersTrianglePositions) {
    std::vector<NiPoint3> kPoints = Points(10);
    const std::uint16_t ausList[] = {4, 7, 9, 0, 1, 12};
    NiTriShapePtr spShape =
        NiTriShape::Create(10, kPoints.data(), nullptr, nullptr, nullptr, 0, 0, 2, ausList);
    ASSERT_NE(spShape->GetModelData(), nullptr);
    EXPECT_EQ(spShape->GetTriangleCount(), 2u);
    NiPoint3* pkVertex = spShape->GetModelData()->GetVertices();
    NiPoint3 *pk0 = nullptr, *pk1 = nullptr, *pk2 = nullptr;
    ASSERT_TRUE(spShape->GetTrianglePositions(0, pk0, pk1, pk2));
    EXPECT_EQ(pk0, &pkVertex[4]);
    EXPECT_EQ(pk1, &pkVertex[7]);
    EXPECT_EQ(pk2, &pkVertex[9]);
    EXPECT_EQ(pk1->x, 7.0f);
    // Past the count, or an index past the vertices: no positions.
    EXPECT_FALSE(spShape->GetTrianglePositions(2, pk0, pk1, pk2));
    EXPECT_EQ(pk0, nullptr);
    EXPECT_FALSE(spShape->GetTrianglePositions(1, pk0, pk1, pk2));
    NiTriShapePtr spEmpty = new NiTriShape;
    EXPECT_FALSE(spEmpty->GetTrianglePositions(0, pk0, pk1, pk2));
}

TEST_F(SceneObjectsTest, StripTrianglesAlternateTheirWinding) {
    std::vector<NiPoint3> kPoints = Points(4);
    const std::uint16_t ausLengths[] = {4};
    const std::uint16_t ausStrip[] = {0, 1, 2, 3};
    NiTriStripsPtr spStrips =
        new NiTriStrips(4, kPoints.data(), nullptr, nullptr, nullptr, 0, 0, 2, 1, ausLengths, ausStrip);
    NiPoint3* pkVertex = spStrips->GetModelData()->GetVertices();
    NiPoint3 *pk0 = nullptr, *pk1 = nullptr, *pk2 = nullptr;
    ASSERT_TRUE(spStrips->GetTrianglePositions(1, pk0, pk1, pk2));
    EXPECT_EQ(pk0, &pkVertex[2]);
    EXPECT_EQ(pk1, &pkVertex[1]);
    EXPECT_EQ(pk2, &pkVertex[3]);
    ASSERT_TRUE(spStrips->GetTrianglePositions(0, pk0, pk1, pk2));
    EXPECT_EQ(pk0, &pkVertex[0]);
    EXPECT_FALSE(spStrips->GetTrianglePositions(2, pk0, pk1, pk2));
    // A clone shares the strip data.
    NiObjectPtr spClone = spStrips->Clone();
    EXPECT_EQ(static_cast<NiTriStrips*>(spClone.Get())->GetModelData(), spStrips->GetModelData());
}

TEST_F(SceneObjectsTest, LinesWithoutFlagsPairTheirVertices) {
    std::vector<NiPoint3> kPoints = Points(4);
    NiLinesPtr spLines = new NiLines(4, kPoints.data(), nullptr, nullptr, 0, 0, nullptr);
    auto* pkData = NiDynamicCast<NiLinesData>(spLines->GetModelData());
    ASSERT_NE(pkData, nullptr);
    const std::uint8_t aucExpected[] = {1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(pkData->GetFlags(), aucExpected, 4), 0);
    const std::uint8_t aucGiven[] = {1, 1, 1, 0};
    NiLinesPtr spStrip = new NiLines(4, kPoints.data(), nullptr, nullptr, 0, 0, aucGiven);
    EXPECT_EQ(NiDynamicCast<NiLinesData>(spStrip->GetModelData())->GetFlag(1), 1u);
}

TEST_F(SceneObjectsTest, LinesAndParticlesTakeOnlyTheParentsLights) {
    NiRefPtr<NiPointLight> spLightA = new NiPointLight, spLightB = new NiPointLight;
    NiRefPtr<NiTextureEffect> spEnvMap = new NiTextureEffect;
    spEnvMap->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    NiEffectStatePtr spParent = new NiEffectState;
    spParent->AddEffect(spLightA);
    spParent->AddEffect(spLightB);
    spParent->AddEffect(spEnvMap);
    ASSERT_EQ(spParent->GetEnvironmentMap(), spEnvMap.Get());

    std::vector<NiPoint3> kPoints = Points(2);
    NiLinesPtr spLines = new NiLines(2, kPoints.data(), nullptr, nullptr, 0, 0, nullptr);
    NiParticlesPtr spParticles = new NiParticles;
    for (NiGeometry* pkGeometry :
         {static_cast<NiGeometry*>(spLines), static_cast<NiGeometry*>(spParticles)}) {
        pkGeometry->UpdateEffectsDownward(spParent);
        NiEffectStatePtr spOwn = pkGeometry->GetEffectState();
        ASSERT_NE(spOwn, nullptr);
        EXPECT_NE(spOwn, spParent);
        EXPECT_EQ(spOwn->GetLights().GetSize(), 2u);
        EXPECT_EQ(spOwn->GetEnvironmentMap(), nullptr);
        EXPECT_FALSE(spOwn->HasTextureEffects());

        // Lights only: the parent's state is shared.
        NiEffectStatePtr spLightsOnly = new NiEffectState;
        spLightsOnly->AddEffect(spLightA);
        pkGeometry->UpdateEffectsDownward(spLightsOnly);
        EXPECT_EQ(pkGeometry->GetEffectState(), spLightsOnly);
        pkGeometry->UpdateEffectsDownward(nullptr);
        EXPECT_EQ(pkGeometry->GetEffectState(), nullptr);
    }
}

TEST_F(SceneObjectsTest, ReallocOfNothingGivesOneByte) {
    void* pv = NiRealloc(nullptr, 0);
    ASSERT_NE(pv, nullptr);
    static_cast<char*>(pv)[0] = 'x';
    pv = NiRealloc(pv, 16);
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(static_cast<char*>(pv)[0], 'x');
    EXPECT_EQ(NiRealloc(pv, 0), nullptr);
    NiFree(nullptr);
    NiAlignedFree(nullptr);
}

TEST_F(SceneObjectsTest, SemanticEntriesCompareByNameHandleAndValues) {
    NiShaderSemanticEntry kA;
    EXPECT_FALSE(kA.m_kName.Exists());
    for (std::uint32_t ui : kA.m_auiValues) {
        EXPECT_EQ(ui, 0u);
    }
    kA.m_kName = "WorldViewProj";
    kA.m_auiValues[2] = 7;
    NiShaderSemanticEntry kB;
    kB = kA;
    EXPECT_EQ(kB, kA);
    EXPECT_EQ(kB.m_kName.c_str(), kA.m_kName.c_str());
    kB.m_auiValues[3] = 1;
    EXPECT_NE(kB, kA);
    kB = kA;
    kB.m_kName = "World";
    EXPECT_NE(kB, kA);
}
