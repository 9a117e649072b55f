#include "engine/collision/ni_collision_data.h"

#include "engine/collision/ni_bounding_volume.h"
#include "engine/main/alpha_property.h"
#include "engine/main/cloning_process.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/memory_stream.h"
#include "tools/nif/collision_records.h"
#include "tools/nif/scene_records.h"

#include <gtest/gtest.h>

#include <string>

namespace ni_collision_data_test {

using CollisionDataTest = NiStreamTest;

const float g_afCenter[3] = {1.0f, 2.0f, 3.0f};

// A node (object 0) with collision data (object 1) naming it.
std::vector<std::uint8_t> NodeWithCollision(std::uint32_t uiVersion, std::uint32_t uiMode, bool bWithSphere,
                                            std::uint32_t uiSceneLink = 0) {
    NifFixtureWriter kFile(uiVersion);
    NifAVObjectFields kFields;
    kFields.m_uiCollisionLink = 1;
    kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "Root", {}, kFields));
    std::vector<std::uint8_t> kVolume;
    if (bWithSphere) {
        kVolume = NifSphereVolume(kFile, g_afCenter, 6.0f);
    }
    kFile.AddObject(kFile.AddClass("NiCollisionData"),
                    NifWriteCollisionData(kFile, uiSceneLink, 3, uiMode, kVolume));
    kFile.AddTopObject(0);
    return kFile.Build();
}

NiCollisionData* CollisionOfTop(NiStream* pkStream) {
    auto* pkNode = NiDynamicCast<NiAVObject>(pkStream->GetObjectAt(0));
    return pkNode ? NiDynamicCast<NiCollisionData>(pkNode->GetCollisionObject()) : nullptr;
}

std::vector<std::string> Lines(NiObject* pkObject) {
    NiViewerStringsArray kLines;
    pkObject->GetViewerStrings(&kLines);
    std::vector<std::string> kOut;
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        kOut.emplace_back(kLines.GetAt(i));
    }
    return kOut;
}

bool HasLine(const std::vector<std::string>& kLines, const std::string& kLine) {
    for (const std::string& k : kLines) {
        if (k == kLine) {
            return true;
        }
    }
    return false;
}

TEST_F(CollisionDataTest, OldFilesTranslateTheCollisionMode) {
    struct Case {
        std::uint32_t uiVersion;
        std::uint32_t uiWritten;
        std::uint32_t uiLoaded;
    };
    const Case akCases[] = {
        {NifVersion(20, 3, 0, 4), 3, NiCollisionData::NOTEST},
        {NifVersion(20, 3, 0, 4), 0, NiCollisionData::USE_OBB},
        {NifVersion(20, 3, 0, 4), 1, NiCollisionData::USE_TRI},
        {NifVersion(20, 3, 0, 4), 2, NiCollisionData::USE_ABV},
        {NifVersion(20, 3, 0, 4), 4, NiCollisionData::USE_NIBOUND},
        {NifVersion(10, 1, 0, 0), 8, NiCollisionData::NOTEST},
        {NifVersion(20, 3, 0, 5), 3, 3},
        {NifVersion(20, 3, 0, 9), 0, NiCollisionData::NOTEST},
    };
    for (const Case& k : akCases) {
        ASSERT_TRUE(LoadBytes(NodeWithCollision(k.uiVersion, k.uiWritten, false)))
            << m_pkStream->GetLastErrorMessage();
        NiCollisionData* pkData = CollisionOfTop(m_pkStream);
        ASSERT_NE(pkData, nullptr);
        EXPECT_EQ(pkData->GetCollisionMode(), k.uiLoaded) << std::hex << k.uiVersion << " " << k.uiWritten;
        EXPECT_EQ(pkData->GetPropagationMode(), 3u);
        EXPECT_EQ(pkData->GetSceneObject(), m_pkStream->GetObjectAt(0));
        EXPECT_EQ(pkData->GetModelSpaceABV(), nullptr);
        EXPECT_EQ(pkData->GetWorldSpaceABV(), nullptr);
    }
}

TEST_F(CollisionDataTest, LoadedVolumeGetsAWorldCopyOfItsKind) {
    ASSERT_TRUE(LoadBytes(NodeWithCollision(NifVersion(20, 3, 0, 9), NiCollisionData::USE_ABV, true)));
    NiCollisionData* pkData = CollisionOfTop(m_pkStream);
    ASSERT_NE(pkData, nullptr);
    auto* pkModel = static_cast<NiSphereBV*>(pkData->GetModelSpaceABV());
    ASSERT_NE(pkModel, nullptr);
    ASSERT_EQ(pkModel->Type(), NiBoundingVolume::SPHERE_BV);
    EXPECT_EQ(pkModel->GetRadius(), 6.0f);
    ASSERT_NE(pkData->GetWorldSpaceABV(), nullptr);
    EXPECT_EQ(pkData->GetWorldSpaceABV()->Type(), NiBoundingVolume::SPHERE_BV);

    auto* pkRoot = NiDynamicCast<NiNode>(m_pkStream->GetObjectAt(0));
    pkRoot->SetTranslate(NiPoint3(10, 0, 0));
    pkRoot->SetScale(2.0f);
    pkRoot->Update(0.0f);
    auto* pkWorld = static_cast<NiSphereBV*>(pkData->GetWorldSpaceABV());
    EXPECT_TRUE(pkWorld->GetCenter() == NiPoint3(12, 4, 6));
    EXPECT_EQ(pkWorld->GetRadius(), 12.0f);
}

TEST_F(CollisionDataTest, SaveAndLoadKeepsModesAndVolume) {
    NiRefPtr<NiNode> spNode = new NiNode;
    NiRefPtr<NiCollisionData> spData = new NiCollisionData;
    spData->SetPropagationMode(NiCollisionData::PROPAGATE_NEVER);
    spData->SetCollisionMode(NiCollisionData::USE_NIBOUND);
    spData->SetLocalVelocity(NiPoint3(1, 2, 3));
    spData->SetModelVolume(new NiCapsuleBV(0.5f, 2.0f, NiPoint3(1, 1, 1), NiPoint3(0, 1, 0)));
    spData->SetSceneObject(spNode);
    EXPECT_EQ(spNode->GetCollisionObject(), spData);

    NiObjectPtr spLoaded = SaveAndLoad(spNode);
    ASSERT_NE(spLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    EXPECT_TRUE(spLoaded->IsEqual(spNode));
    NiCollisionData* pkLoaded = CollisionOfTop(m_pkStream);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetPropagationMode(), NiCollisionData::PROPAGATE_NEVER);
    EXPECT_EQ(pkLoaded->GetCollisionMode(), NiCollisionData::USE_NIBOUND);
    EXPECT_TRUE(pkLoaded->GetLocalVelocity() == NiPoint3(0, 0, 0));
    ASSERT_NE(pkLoaded->GetModelSpaceABV(), nullptr);
    EXPECT_TRUE(*pkLoaded->GetModelSpaceABV() == *spData->GetModelSpaceABV());
    EXPECT_TRUE(pkLoaded->IsEqual(spData));
}

TEST_F(CollisionDataTest, LinkMustNameASceneObject) {
    NiQuietEngineLog kQuiet;
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    NifAVObjectFields kFields;
    kFields.m_uiCollisionLink = 1;
    kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "Root", {}, kFields));
    // The collision data names itself.
    kFile.AddObject(kFile.AddClass("NiCollisionData"), NifWriteCollisionData(kFile, 1, 2, 1, {}));
    kFile.AddTopObject(0);
    EXPECT_FALSE(LoadBytes(kFile.Build()));
}

TEST_F(CollisionDataTest, UnknownVolumeTagLeavesBothVolumesEmpty) {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    NifAVObjectFields kFields;
    kFields.m_uiCollisionLink = 1;
    kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "Root", {}, kFields));
    kFile.AddObject(kFile.AddClass("NiCollisionData"),
                    NifWriteCollisionData(kFile, 0, 2, 1, NifTaggedVolume(kFile, 6, {})));
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    NiCollisionData* pkData = CollisionOfTop(m_pkStream);
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetModelSpaceABV(), nullptr);
    EXPECT_EQ(pkData->GetWorldSpaceABV(), nullptr);
}

TEST_F(CollisionDataTest, KeepFlagsOnlyForBoxOrTriangleTests) {
    const NiPoint3 akVertices[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    const std::uint16_t ausTriangle[3] = {0, 1, 2};
    struct Case {
        std::uint32_t uiMode;
        bool bKeeps;
    };
    for (Case k : {Case{NiCollisionData::USE_OBB, true}, Case{NiCollisionData::USE_TRI, true}, Case{3, false},
                   Case{NiCollisionData::USE_ABV, false}, Case{NiCollisionData::NOTEST, false}}) {
        NiRefPtr<NiTriShape> spShape = new NiTriShape(
            new NiTriShapeData(3, akVertices, nullptr, nullptr, nullptr, 0, 0, 1, ausTriangle));
        spShape->GetModelData()->SetKeepFlags(0x04);
        NiRefPtr<NiCollisionData> spData = new NiCollisionData;
        spData->SetCollisionMode(k.uiMode);
        spData->SetSceneObject(spShape);
        EXPECT_EQ(spShape->GetModelData()->GetKeepFlags(), k.bKeeps ? 0x37 : 0x04) << k.uiMode;
    }
}

TEST_F(CollisionDataTest, ModelVolumeReplacement) {
    NiRefPtr<NiCollisionData> spData = new NiCollisionData;
    spData->SetModelVolume(nullptr);
    EXPECT_EQ(spData->GetModelSpaceABV(), nullptr);
    EXPECT_EQ(spData->GetWorldSpaceABV(), nullptr);
    spData->SetModelVolume(new NiSphereBV(NiPoint3(1, 0, 0), 2.0f));
    spData->SetModelVolume(new NiBoxBV);
    ASSERT_NE(spData->GetWorldSpaceABV(), nullptr);
    EXPECT_EQ(spData->GetWorldSpaceABV()->Type(), NiBoundingVolume::BOX_BV);
    // Without a scene object the world update does nothing.
    spData->UpdateWorldData();
    spData->SetModelVolume(nullptr);
    EXPECT_EQ(spData->GetWorldSpaceABV(), nullptr);
}

TEST_F(CollisionDataTest, CloneKeepsModesAndVolume) {
    NiRefPtr<NiNode> spNode = new NiNode;
    NiRefPtr<NiCollisionData> spData = new NiCollisionData;
    spData->SetCollisionMode(NiCollisionData::USE_ABV);
    spData->SetPropagationMode(NiCollisionData::PROPAGATE_ON_FAILURE);
    spData->SetWorldVelocity(NiPoint3(4, 5, 6));
    spData->SetModelVolume(new NiSphereBV(NiPoint3(1, 0, 0), 2.0f));
    spData->SetSceneObject(spNode);

    NiRefPtr<NiNode> spClone = NiDynamicCast<NiNode>(spNode->Clone());
    ASSERT_NE(spClone, nullptr);
    auto* pkClone = NiDynamicCast<NiCollisionData>(spClone->GetCollisionObject());
    ASSERT_NE(pkClone, nullptr);
    ASSERT_NE(pkClone, spData);
    EXPECT_EQ(pkClone->GetSceneObject(), spClone);
    EXPECT_EQ(pkClone->GetCollisionMode(), NiCollisionData::USE_ABV);
    EXPECT_EQ(pkClone->GetPropagationMode(), NiCollisionData::PROPAGATE_ON_FAILURE);
    EXPECT_TRUE(pkClone->GetWorldVelocity() == NiPoint3(0, 0, 0));
    ASSERT_NE(pkClone->GetModelSpaceABV(), nullptr);
    EXPECT_NE(pkClone->GetModelSpaceABV(), spData->GetModelSpaceABV());
    EXPECT_TRUE(*pkClone->GetModelSpaceABV() == *spData->GetModelSpaceABV());
    spClone->SetTranslate(NiPoint3(0, 5, 0));
    spClone->Update(0.0f);
    auto* pkWorld = static_cast<NiSphereBV*>(pkClone->GetWorldSpaceABV());
    EXPECT_TRUE(pkWorld->GetCenter() == NiPoint3(1, 5, 0));
}

TEST_F(CollisionDataTest, EqualityNeedsSceneObjectAndMatchingVolumes) {
    NiRefPtr<NiCollisionData> spLoose = new NiCollisionData;
    NiRefPtr<NiCollisionData> spOther = new NiCollisionData;
    EXPECT_FALSE(spLoose->IsEqual(spOther));

    NiRefPtr<NiNode> spA = new NiNode, spB = new NiNode;
    NiRefPtr<NiCollisionData> spWith = new NiCollisionData, spWithout = new NiCollisionData;
    spWith->SetSceneObject(spA);
    spWithout->SetSceneObject(spB);
    spWith->SetModelVolume(new NiSphereBV);
    EXPECT_FALSE(spWith->IsEqual(spWithout));
    EXPECT_FALSE(spWithout->IsEqual(spWith));
    spWithout->SetModelVolume(new NiSphereBV(NiPoint3(9, 9, 9), 3.0f));
    EXPECT_TRUE(spWith->IsEqual(spWithout));
    NiRefPtr<NiAlphaProperty> spProperty = new NiAlphaProperty;
    EXPECT_FALSE(spWith->IsEqual(spProperty));
}

TEST_F(CollisionDataTest, ViewerLines) {
    NiRefPtr<NiNode> spNode = new NiNode;
    NiRefPtr<NiCollisionData> spData = new NiCollisionData;
    spData->SetSceneObject(spNode);
    spData->SetCollisionMode(3);
    spData->SetPropagationMode(7);
    spData->SetModelVolume(new NiSphereBV);
    const std::vector<std::string> kLines = Lines(spData);
    EXPECT_TRUE(HasLine(kLines, "--- NiCollisionData ---"));
    EXPECT_TRUE(HasLine(kLines, "m_ePropagationMode = UNKNOWN!!!"));
    EXPECT_TRUE(HasLine(kLines, "m_eCollisionMode = UNKNOWN!!!"));
    EXPECT_TRUE(HasLine(kLines, "m_kLocalVelocity = (0,0,0)"));
    EXPECT_TRUE(HasLine(kLines, "m_kWorldVelocity = (0,0,0)"));
    spData->SetCollisionMode(NiCollisionData::USE_TRI);
    spData->SetPropagationMode(NiCollisionData::PROPAGATE_ALWAYS);
    const std::vector<std::string> kKnown = Lines(spData);
    EXPECT_TRUE(HasLine(kKnown, "m_eCollisionMode = USE_TRI"));
    EXPECT_TRUE(HasLine(kKnown, "m_ePropagationMode = PROPAGATE_ALWAYS"));
}

// A stream positioned at plain volume bytes.
class VolumeBytesStream : public NiStream {
public:
    explicit VolumeBytesStream(NiBinaryStream* pkMemory) { m_pkIstr = pkMemory; }
    ~VolumeBytesStream() override { m_pkIstr = nullptr; }
};

TEST_F(CollisionDataTest, InitializeFromRecordReadsTheVolume) {
    NiRefPtr<NiNode> spNode = new NiNode;
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    const std::vector<std::uint8_t> kVolume = NifSphereVolume(kFile, g_afCenter, 2.5f);
    NiMemoryStream kMemory(kVolume.data(), static_cast<std::uint32_t>(kVolume.size()));
    VolumeBytesStream kStream(&kMemory);
    NiRefPtr<NiCollisionData> spData = new NiCollisionData;
    spData->SetCollisionMode(NiCollisionData::USE_TRI);
    NiCollisionData::CreationRecord kRecord{spNode, NiCollisionData::PROPAGATE_NEVER, 1, &kStream};
    spData->Initialize(&kRecord);
    EXPECT_EQ(spData->GetSceneObject(), spNode);
    EXPECT_EQ(spNode->GetCollisionObject(), spData);
    EXPECT_EQ(spData->GetPropagationMode(), NiCollisionData::PROPAGATE_NEVER);
    EXPECT_EQ(spData->GetCollisionMode(), NiCollisionData::USE_TRI);
    auto* pkSphere = static_cast<NiSphereBV*>(spData->GetModelSpaceABV());
    ASSERT_NE(pkSphere, nullptr);
    EXPECT_EQ(pkSphere->GetRadius(), 2.5f);
    spData->Initialize(nullptr);
}

}  // namespace ni_collision_data_test
