#include "engine/main/skin_instance.h"

#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/skin_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skin_instance_test {

class SkinInstanceTest : public NiStreamTest {
protected:
    // A root with two bone children named "b" and "a" (skin-data order), a
    // skin data for them with weights and a skin instance binding them.
    void MakeScene() {
        m_kBones.clear();
        m_spRoot = new NiNode;
        m_spRoot->SetName("root");
        for (const char* pcName : {"b", "a"}) {
            NiNodePtr spBone = new NiNode;
            spBone->SetName(pcName);
            m_spRoot->AttachChild(spBone);
            m_kBones.push_back(spBone);
        }
        m_spData = new NiSkinData;
        m_spData->SetBoneCount(2);
        NiTransform kRootToSkin;
        kRootToSkin.m_Translate = NiPoint3(0.5f, 0.0f, 0.0f);
        m_spData->SetRootParentToSkin(kRootToSkin);
        m_spData->GetBoneData()[1].m_kSkinToBone.m_fScale = 2.0f;
        m_spData->GetBoneData()[1].m_kBound = NiBound(NiPoint3(1, 2, 3), 4);
        const NiSkinData::BoneVertData akFirst[2] = {{0, 1.0f}, {1, 0.25f}};
        const NiSkinData::BoneVertData akSecond[1] = {{1, 0.75f}};
        m_spData->SetBoneVertData(0, 2, akFirst);
        m_spData->SetBoneVertData(1, 1, akSecond);
        NiAVObject* apkBones[2] = {m_kBones[0], m_kBones[1]};
        m_spSkin = new NiSkinInstance(m_spData, m_spRoot, apkBones);
    }

    // A partition with one record of the given bone count.
    static NiSkinPartitionPtr MakePartition(std::uint16_t usBones) {
        NiSkinPartitionPtr sp = new NiSkinPartition;
        auto* pkParts = new NiSkinPartition::Partition[1];
        pkParts[0].m_usBones = usBones;
        pkParts[0].m_pusBones = static_cast<std::uint16_t*>(NiMalloc(2u * usBones));
        for (std::uint16_t i = 0; i < usBones; ++i) {
            pkParts[0].m_pusBones[i] = static_cast<std::uint16_t>(i % 2);
        }
        sp->SetPartitions(1, pkParts);
        return sp;
    }

    void TearDown() override {
        m_spSkin = nullptr;
        m_spData = nullptr;
        m_kBones.clear();
        m_spRoot = nullptr;
        NiStreamTest::TearDown();
    }

    // Saves the root and the skin instance as top-level objects and loads
    // them back (the loaded skin instance, or null).
    NiSkinInstance* SaveAndLoadScene() {
        NiStream kSave;
        kSave.InsertObject(m_spRoot);
        kSave.InsertObject(m_spSkin);
        std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
        if (kBytes.empty() || !LoadBytes(kBytes) || m_pkStream->GetObjectCount() != 2) {
            return nullptr;
        }
        return NiDynamicCast<NiSkinInstance>(m_pkStream->GetObjectAt(1));
    }

    NiNodePtr m_spRoot;
    std::vector<NiNodePtr> m_kBones;
    NiSkinDataPtr m_spData;
    NiSkinInstancePtr m_spSkin;
};

TEST_F(SkinInstanceTest, NewInstanceIsEmpty) {
    NiSkinInstancePtr sp = new NiSkinInstance;
    EXPECT_EQ(sp->GetSkinData(), nullptr);
    EXPECT_EQ(sp->GetSkinPartition(), nullptr);
    EXPECT_EQ(sp->GetRootParent(), nullptr);
    EXPECT_EQ(sp->GetBoneCount(), 0u);
    EXPECT_EQ(sp->GetFrameID(), 0xFFFFFFFFu);
    EXPECT_EQ(sp->GetRendererSkinningData().m_pvBoneMatrices, nullptr);
    NiBound kBound(NiPoint3(1, 1, 1), 1);
    sp->UpdateModelBound(kBound);
    EXPECT_EQ(kBound.GetRadius(), 0.0f);
}

TEST_F(SkinInstanceTest, RoundTripKeepsDataPartitionAndBones) {
    MakeScene();
    m_spSkin->SetSkinPartition(MakePartition(4));
    NiSkinInstance* pkLoaded = SaveAndLoadScene();
    ASSERT_NE(pkLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    EXPECT_TRUE(pkLoaded->IsEqual(m_spSkin));
    EXPECT_TRUE(m_spSkin->IsEqual(pkLoaded));
    ASSERT_NE(pkLoaded->GetSkinPartition(), nullptr);
    EXPECT_EQ(pkLoaded->GetSkinPartition()->GetPartitions()[0].m_usBones, 4u);
    auto* pkRoot = NiDynamicCast<NiNode>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_EQ(pkLoaded->GetRootParent(), pkRoot);
    ASSERT_EQ(pkLoaded->GetBoneCount(), 2u);
    EXPECT_STREQ(pkLoaded->GetBone(0)->GetName(), "b");
    EXPECT_STREQ(pkLoaded->GetBone(1)->GetName(), "a");
    EXPECT_EQ(pkLoaded->GetBone(0)->GetParent(), pkRoot);

    const NiSkinData* pkData = pkLoaded->GetSkinData();
    EXPECT_EQ(pkData->GetRootParentToSkin().m_Translate, NiPoint3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(pkData->GetBoneData()[1].m_kBound, NiBound(NiPoint3(1, 2, 3), 4));
    EXPECT_EQ(pkData->GetBoneData()[0].m_usVerts, 2u);
    EXPECT_EQ(pkData->GetBoneData()[0].m_pkBoneVertData[1].m_fWeight, 0.25f);
}

TEST_F(SkinInstanceTest, SkinDataWithoutWeightsKeepsCounts) {
    NiSkinDataPtr spData = new NiSkinData;
    spData->SetBoneCount(2);
    spData->SetBoneVertData(0, 3, nullptr);
    spData->SetBoneVertData(1, 5, nullptr);
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    auto* pkLoaded = NiDynamicCast<NiSkinData>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_EQ(pkLoaded->GetBoneCount(), 2u);
    EXPECT_EQ(pkLoaded->GetBoneData()[0].m_usVerts, 3u);
    EXPECT_EQ(pkLoaded->GetBoneData()[1].m_usVerts, 5u);
    EXPECT_EQ(pkLoaded->GetBoneData()[0].m_pkBoneVertData, nullptr);
    EXPECT_EQ(pkLoaded->GetBoneData()[1].m_pkBoneVertData, nullptr);
    EXPECT_TRUE(pkLoaded->IsEqual(spData));

    // A first bone that moves no vertex does not drop the others' weights.
    const NiSkinData::BoneVertData akWeights[1] = {{7, 1.0f}};
    spData->SetBoneVertData(0, 0, nullptr);
    spData->SetBoneVertData(1, 1, akWeights);
    NiObjectPtr spWeighted = SaveAndLoad(spData);
    ASSERT_NE(spWeighted, nullptr);
    auto* pkWeighted = static_cast<NiSkinData*>(spWeighted.Get());
    ASSERT_NE(pkWeighted->GetBoneData()[1].m_pkBoneVertData, nullptr);
    EXPECT_EQ(pkWeighted->GetBoneData()[1].m_pkBoneVertData[0].m_usVert, 7u);

    // Without bones the data reads back empty.
    NiSkinDataPtr spEmpty = new NiSkinData;
    NiObjectPtr spEmptyLoaded = SaveAndLoad(spEmpty);
    ASSERT_NE(spEmptyLoaded, nullptr);
    EXPECT_TRUE(spEmptyLoaded->IsEqual(spEmpty));
}

TEST_F(SkinInstanceTest, SkinDataEquality) {
    MakeScene();
    NiSkinDataPtr spOther = new NiSkinData;
    spOther->SetBoneCount(2);
    EXPECT_FALSE(m_spData->IsEqual(spOther));
    NiObjectPtr spCopy;
    m_spData->CreateDeepCopy(spCopy);
    ASSERT_NE(spCopy, nullptr);
    EXPECT_TRUE(m_spData->IsEqual(spCopy));
    auto* pkCopy = static_cast<NiSkinData*>(spCopy.Get());
    pkCopy->GetBoneData()[1].m_pkBoneVertData[0].m_fWeight = 0.5f;
    EXPECT_FALSE(m_spData->IsEqual(pkCopy));
    pkCopy->FreeBoneVertexData();
    EXPECT_FALSE(m_spData->IsEqual(pkCopy));
    EXPECT_TRUE(m_spData->AreVertexIndicesBelow(2));
    EXPECT_FALSE(m_spData->AreVertexIndicesBelow(1));
}

TEST_F(SkinInstanceTest, OldFileMovesPartitionToInstance) {
    NifFixtureWriter kFile(NifVersion(10, 1, 0, 0));
    const std::uint16_t usNode = kFile.AddClass("NiNode");
    const std::uint16_t usData = kFile.AddClass("NiSkinData");
    const std::uint16_t usSkin = kFile.AddClass("NiSkinInstance");
    const std::uint16_t usPart = kFile.AddClass("NiSkinPartition");
    kFile.AddObject(usNode, NifWriteNode(kFile, "root", {1}));
    kFile.AddObject(usNode, NifWriteNode(kFile, "bone", {}));
    NifSkinDataFields kData;
    kData.m_kBones.resize(1);
    kData.m_kBones[0].m_kWeights = {{0, 1.0f}};
    kData.m_uiLegacyPartitionLink = 4;
    kFile.AddObject(usData, NifWriteSkinData(kFile, kData));
    kFile.AddObject(usSkin, NifWriteSkinInstance(kFile, 2, NIF_NULL_LINK, 0, {1}));
    NifSkinPartitionFields kPart;
    kPart.m_kBones = {0, 0, 0, 0};
    kFile.AddObject(usPart, NifWriteSkinPartition(kFile, {kPart}));
    kFile.AddTopObject(0);
    kFile.AddTopObject(3);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkSkin = NiDynamicCast<NiSkinInstance>(m_pkStream->GetObjectAt(1));
    ASSERT_NE(pkSkin, nullptr);
    ASSERT_NE(pkSkin->GetSkinPartition(), nullptr);
    EXPECT_EQ(pkSkin->GetSkinPartition()->GetPartitionCount(), 1u);
    EXPECT_EQ(pkSkin->GetSkinData()->GetSkinPartition(), nullptr);
}

TEST_F(SkinInstanceTest, EqualityIgnoresBonesButNotPartitions) {
    MakeScene();
    NiNodePtr spStranger = new NiNode;
    NiAVObject* apkOtherBones[2] = {spStranger, spStranger};
    NiSkinInstancePtr spOther = new NiSkinInstance(m_spData, spStranger, apkOtherBones);
    EXPECT_TRUE(m_spSkin->IsEqual(spOther));

    NiSkinPartitionPtr spPartition = MakePartition(4);
    spOther->SetSkinPartition(spPartition);
    EXPECT_FALSE(m_spSkin->IsEqual(spOther));
    EXPECT_FALSE(spOther->IsEqual(m_spSkin));
    m_spSkin->SetSkinPartition(spPartition);
    EXPECT_TRUE(m_spSkin->IsEqual(spOther));
    m_spSkin->SetSkinPartition(MakePartition(5));
    EXPECT_FALSE(m_spSkin->IsEqual(spOther));
    EXPECT_FALSE(m_spSkin->IsEqual(nullptr));
    EXPECT_FALSE(m_spSkin->IsEqual(m_spData));
}

TEST_F(SkinInstanceTest, ViewerListsBonesByName) {
    MakeScene();
    NiViewerStringsArray kStrings;
    m_spSkin->GetViewerStrings(&kStrings);
    std::vector<std::string> kLines;
    for (std::uint32_t i = 0; i < kStrings.GetSize(); ++i) {
        kLines.emplace_back(kStrings.GetAt(i));
    }
    auto Find = [&](const std::string& k) {
        for (std::size_t i = 0; i < kLines.size(); ++i) {
            if (kLines[i] == k) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_GE(Find("--- NiSkinInstance ---"), 0);
    EXPECT_GE(Find("Root Parent = root"), 0);
    EXPECT_GE(Find("Hardware partitions = 0"), 0);
    EXPECT_GE(Find("Bone Count = 2"), 0);
    const int iFirst = Find("    0 = a");
    EXPECT_GE(iFirst, 0);
    EXPECT_EQ(Find("    1 = b"), iFirst + 1);
}

class NormalsOnly : public NiGeometryData::RendererData {
public:
    bool HasVertexData(std::uint32_t uiInput) const override {
        return uiInput == NiGeometryData::INPUT_NORMAL;
    }
};

TEST_F(SkinInstanceTest, BlendInputsFollowThePartition) {
    MakeScene();
    EXPECT_FALSE(m_spSkin->HasVertexData(1));
    EXPECT_FALSE(m_spSkin->HasVertexData(2));
    EXPECT_FALSE(m_spSkin->HasVertexData(3));
    m_spSkin->SetSkinPartition(new NiSkinPartition);
    EXPECT_TRUE(m_spSkin->HasVertexData(1));
    EXPECT_FALSE(m_spSkin->HasVertexData(2));
    m_spSkin->SetSkinPartition(MakePartition(4));
    EXPECT_TRUE(m_spSkin->HasVertexData(1));
    EXPECT_FALSE(m_spSkin->HasVertexData(2));
    m_spSkin->SetSkinPartition(MakePartition(5));
    EXPECT_TRUE(m_spSkin->HasVertexData(2));
    EXPECT_FALSE(m_spSkin->HasVertexData(3));
    // Other inputs: as the first partition's renderer data says (the
    // partition deletes it with itself).
    m_spSkin->GetSkinPartition()->GetPartitions()[0].m_pkBuffData = new NormalsOnly;
    EXPECT_TRUE(m_spSkin->HasVertexData(3));
    EXPECT_FALSE(m_spSkin->HasVertexData(4));
}

struct BoundCase {
    const char* pcName;
    bool bSecondSelective;
    NiPoint3 kRootTranslate;
    float fRootToSkinScale;
    NiPoint3 kCenter;
    float fRadius;
};

TEST_F(SkinInstanceTest, SkinnedBound) {
    const BoundCase akCases[] = {
        {"bone 0 alone", false, NiPoint3(0, 0, 0), 1.0f, NiPoint3(1, 0, 0), 1.0f},
        {"both bones", true, NiPoint3(0, 0, 0), 1.0f, NiPoint3(3, 0, 0), 3.0f},
        {"root moved", true, NiPoint3(10, 0, 0), 1.0f, NiPoint3(3, 0, 0), 3.0f},
        {"skin scaled", true, NiPoint3(0, 0, 0), 2.0f, NiPoint3(6, 0, 0), 6.0f},
    };
    for (const BoundCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        MakeScene();
        m_spRoot->SetTranslate(kCase.kRootTranslate);
        // Bone 0 at x = 1 (relative to the root), bone 1 at x = 5; unit bounds.
        m_kBones[0]->SetTranslate(NiPoint3(1, 0, 0));
        m_kBones[1]->SetTranslate(NiPoint3(5, 0, 0));
        m_spData->GetBoneData()[0].m_kBound = NiBound(NiPoint3(0, 0, 0), 1);
        m_spData->GetBoneData()[1].m_kBound = NiBound(NiPoint3(0, 0, 0), 1);
        NiTransform kRootToSkin;
        kRootToSkin.m_fScale = kCase.fRootToSkinScale;
        m_spData->SetRootParentToSkin(kRootToSkin);
        m_spRoot->Update(0.0f);
        m_kBones[1]->SetFlags(kCase.bSecondSelective
                                  ? (m_kBones[1]->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK)
                                  : (m_kBones[1]->GetFlags() & ~NiAVObject::SELECTIVE_UPDATE_MASK));
        NiBound kBound;
        m_spSkin->UpdateModelBound(kBound);
        EXPECT_NEAR(kBound.GetCenter().x, kCase.kCenter.x, 1e-5f);
        EXPECT_NEAR(kBound.GetCenter().y, kCase.kCenter.y, 1e-5f);
        EXPECT_NEAR(kBound.GetRadius(), kCase.fRadius, 1e-5f);

        NiTransform kBone;
        ASSERT_TRUE(m_spSkin->GetBoneWorldMatrix(1, kBone));
        EXPECT_NEAR(kBone.m_Translate.x, kCase.kRootTranslate.x + 5.0f, 1e-5f);
        EXPECT_FALSE(m_spSkin->GetBoneWorldMatrix(2, kBone));
    }
}

TEST_F(SkinInstanceTest, CloneUsesClonedBonesWhenTheyExist) {
    MakeScene();
    m_spSkin->SetSkinPartition(MakePartition(4));
    {
        // Alone: the same bones and root.
        NiObjectPtr spClone = m_spSkin->Clone();
        auto* pkClone = static_cast<NiSkinInstance*>(spClone.Get());
        EXPECT_EQ(pkClone->GetSkinData(), m_spData.Get());
        EXPECT_EQ(pkClone->GetSkinPartition(), m_spSkin->GetSkinPartition());
        EXPECT_EQ(pkClone->GetRootParent(), m_spRoot.Get());
        EXPECT_EQ(pkClone->GetBone(1), m_kBones[1].Get());
    }
    NiCloningProcess kCloning;
    NiObjectPtr spRootClone = m_spRoot->Clone(kCloning);
    NiObjectPtr spClone = m_spSkin->Clone(kCloning);
    auto* pkClone = static_cast<NiSkinInstance*>(spClone.Get());
    auto* pkRootClone = static_cast<NiNode*>(spRootClone.Get());
    EXPECT_EQ(pkClone->GetRootParent(), pkRootClone);
    ASSERT_EQ(pkClone->GetBoneCount(), 2u);
    EXPECT_EQ(pkClone->GetBone(0), pkRootClone->GetAt(0));
    EXPECT_EQ(pkClone->GetBone(1), pkRootClone->GetAt(1));
    EXPECT_EQ(pkClone->GetSkinData(), m_spData.Get());
    EXPECT_TRUE(pkClone->IsEqual(m_spSkin));
}

TEST_F(SkinInstanceTest, BoneSlotsFollowTheSkinData) {
    MakeScene();
    EXPECT_FALSE(m_spSkin->SetBone(2, m_kBones[0]));
    NiSkinDataPtr spThree = new NiSkinData;
    spThree->SetBoneCount(3);
    m_spSkin->SetSkinData(spThree);
    ASSERT_EQ(m_spSkin->GetBoneCount(), 3u);
    EXPECT_EQ(m_spSkin->GetBone(1), m_kBones[1].Get());
    EXPECT_EQ(m_spSkin->GetBone(2), nullptr);
    EXPECT_TRUE(m_spSkin->SetBone(2, m_kBones[0]));
    m_spSkin->SetSkinData(nullptr);
    EXPECT_EQ(m_spSkin->GetBoneCount(), 0u);
    EXPECT_EQ(m_spSkin->GetBone(0), nullptr);
}

}  // namespace skin_instance_test
