#include "engine/main/skin_instance.h"

#include "engine/engine_testutil.h"
#include "engine/main/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace skin_deform_test {

// A root with two bones (moved by their translations), both weighting
// vertex 0 by 0.5; bone 0 also weights vertex 1 fully.
class SkinDeformTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spRoot = new NiNode;
        NiAVObject* apkBones[2];
        const NiPoint3 akMoves[2] = {NiPoint3(2, 0, 0), NiPoint3(0, 2, 0)};
        for (int i = 0; i < 2; ++i) {
            NiNodePtr spBone = new NiNode;
            spBone->SetTranslate(akMoves[i]);
            m_spRoot->AttachChild(spBone);
            apkBones[i] = spBone;
        }
        m_spRoot->Update(0.0f);
        m_spData = new NiSkinData;
        m_spData->SetBoneCount(2);
        const NiSkinData::BoneVertData akFirst[] = {{0, 0.5f}, {1, 1.0f}};
        const NiSkinData::BoneVertData akSecond[] = {{0, 0.5f}};
        m_spData->SetBoneVertData(0, 2, akFirst);
        m_spData->SetBoneVertData(1, 1, akSecond);
        m_spSkin = new NiSkinInstance(m_spData, m_spRoot, apkBones);
    }
    void TearDown() override {
        m_spSkin = nullptr;
        m_spData = nullptr;
        m_spRoot = nullptr;
        NiEngineTest::TearDown();
    }

    NiNodePtr m_spRoot;
    NiSkinDataPtr m_spData;
    NiSkinInstancePtr m_spSkin;
};

// A destination vertex of 32 bytes: position, normal and two guard floats.
struct WideVertex {
    NiPoint3 kPosition;
    NiPoint3 kNormal;
    float afGuard[2];
};

TEST_F(SkinDeformTest, HalfWeightsOfTwoBonesMoveAVertexBetweenThem) {
    const NiPoint3 akSource[2] = {NiPoint3(1, 1, 1), NiPoint3(0, 0, 0)};
    const NiPoint3 akNormals[2] = {NiPoint3(0, 0, 3), NiPoint3(0, 4, 0)};
    NiPoint3 akPositions[2], akOutNormals[2];
    m_spSkin->Deform(akSource, akNormals, 2, akPositions, akOutNormals, nullptr, nullptr, sizeof(NiPoint3));
    EXPECT_EQ(akPositions[0], NiPoint3(2, 2, 1));
    EXPECT_EQ(akPositions[1], NiPoint3(2, 0, 0));
    EXPECT_NEAR(akOutNormals[0].z, 1.0f, 0.01f);
    EXPECT_NEAR(akOutNormals[1].y, 1.0f, 0.01f);
}

TEST_F(SkinDeformTest, StrideLeavesTheGapsAndNullNormalsDeformPositionsOnly) {
    const NiPoint3 akSource[3] = {NiPoint3(1, 1, 1), NiPoint3(0, 0, 0), NiPoint3(5, 5, 5)};
    const NiPoint3 akNormals[3] = {NiPoint3(1, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 0, 0)};
    WideVertex akOut[3];
    std::memset(static_cast<void*>(akOut), 0x7F, sizeof(akOut));
    m_spSkin->Deform(akSource, akNormals, 3, &akOut[0].kPosition, &akOut[0].kNormal, nullptr, nullptr,
                     sizeof(WideVertex));
    EXPECT_EQ(akOut[0].kPosition, NiPoint3(2, 2, 1));
    // No bone weights vertex 2: it stays at zero.
    EXPECT_EQ(akOut[2].kPosition, NiPoint3(0, 0, 0));
    EXPECT_EQ(akOut[2].kNormal, NiPoint3(0, 0, 0));
    for (const WideVertex& k : akOut) {
        std::uint32_t auiGuard[2];
        std::memcpy(auiGuard, k.afGuard, sizeof(auiGuard));
        EXPECT_EQ(auiGuard[0], 0x7F7F7F7Fu);
        EXPECT_EQ(auiGuard[1], 0x7F7F7F7Fu);
    }

    // Without destination normals the normal slots are not written.
    std::memset(static_cast<void*>(akOut), 0x7F, sizeof(akOut));
    m_spSkin->Deform(akSource, akNormals, 3, &akOut[0].kPosition, nullptr, nullptr, nullptr,
                     sizeof(WideVertex));
    EXPECT_EQ(akOut[1].kPosition, NiPoint3(2, 0, 0));
    std::uint32_t uiNormal = 0;
    std::memcpy(&uiNormal, &akOut[1].kNormal.x, 4);
    EXPECT_EQ(uiNormal, 0x7F7F7F7Fu);
}

TEST_F(SkinDeformTest, FullFrameAndWeightsPastTheVertices) {
    // Vertex 1 is past a one-vertex call: its weight is skipped, nothing is
    // written past the destination.
    const NiPoint3 akSource[1] = {NiPoint3(1, 1, 1)};
    const NiPoint3 akFrame[3] = {NiPoint3(0, 0, 2), NiPoint3(2, 0, 0), NiPoint3(0, 2, 0)};
    NiPoint3 akPositions[2] = {NiPoint3(9, 9, 9), NiPoint3(9, 9, 9)};
    NiPoint3 kNormal, kBinormal, kTangent;
    m_spSkin->Deform(akSource, akFrame, 1, akPositions, &kNormal, &kBinormal, &kTangent, sizeof(NiPoint3));
    EXPECT_EQ(akPositions[0], NiPoint3(2, 2, 1));
    EXPECT_EQ(akPositions[1], NiPoint3(9, 9, 9));
    EXPECT_NEAR(kNormal.z, 1.0f, 0.01f);
    EXPECT_NEAR(kBinormal.x, 1.0f, 0.01f);
    EXPECT_NEAR(kTangent.y, 1.0f, 0.01f);

    // Without a root parent nothing is written.
    m_spSkin->SetRootParent(nullptr);
    akPositions[0] = NiPoint3(7, 7, 7);
    m_spSkin->Deform(akSource, akFrame, 1, akPositions, nullptr, nullptr, nullptr, sizeof(NiPoint3));
    EXPECT_EQ(akPositions[0], NiPoint3(7, 7, 7));
}

}  // namespace skin_deform_test
