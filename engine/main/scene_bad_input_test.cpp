// Scene files that contradict themselves fail to load, release everything
// they made and never loop.
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/nif_seeds.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"
#include "tools/nif/test_scene_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scene_bad_input {

using SceneBadInputTest = NiStreamTest;

struct BadCase {
    const char* pcName;
    std::function<std::vector<std::uint8_t>()> kBuild;
};

std::vector<std::uint8_t> NodeWithExtra(std::uint32_t uiExtraLink, std::uint32_t uiControllerLink) {
    NifFixtureWriter kFile;
    std::uint16_t usNode = kFile.AddClass("NiNode");
    std::uint16_t usAlpha = kFile.AddClass("NiAlphaProperty");
    NifRecordWriter kRecord = NifNamedRecord(
        kFile, "n", uiExtraLink == NIF_NULL_LINK ? std::vector<std::uint32_t>{} : std::vector{uiExtraLink},
        uiControllerLink);
    NifWriteAVObjectFields(kRecord, {});
    NifWriteNodeFields(kRecord, {});
    kFile.AddObject(usNode, kRecord.Data());
    NifRecordWriter kAlpha = NifNamedRecord(kFile, "a");
    kAlpha.U16(0x00EC).U8(0);
    kFile.AddObject(usAlpha, kAlpha.Data());
    kFile.AddTopObject(0);
    return kFile.Build();
}

std::vector<std::uint8_t> ControllerLoop(bool bSelf) {
    NifFixtureWriter kFile;
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    std::uint16_t usCtrl = kFile.AddClass("NiTestController");
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "t", 0, {}, NIF_NULL_LINK, {}, 1));
    NifControllerBase kFirst;
    kFirst.m_uiTargetLink = 0;
    kFirst.m_uiNextLink = bSelf ? 1 : 2;
    kFile.AddObject(usCtrl, NifWriteTestController(kFile, 1, kFirst));
    NifControllerBase kSecond;
    kSecond.m_uiTargetLink = 0;
    kSecond.m_uiNextLink = 1;
    kFile.AddObject(usCtrl, NifWriteTestController(kFile, 2, kSecond));
    kFile.AddTopObject(0);
    return kFile.Build();
}

std::vector<BadCase> BadCases() {
    std::vector<BadCase> k;
    k.push_back({"child link to a property", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usNode = kFile.AddClass("NiNode");
                     std::uint16_t usAlpha = kFile.AddClass("NiAlphaProperty");
                     kFile.AddObject(usNode, NifWriteNode(kFile, "n", {1}));
                     NifRecordWriter kAlpha = NifNamedRecord(kFile, "a");
                     kAlpha.U16(0x00EC).U8(0);
                     kFile.AddObject(usAlpha, kAlpha.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"property link to a node", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usNode = kFile.AddClass("NiNode");
                     NifAVObjectFields kFields;
                     kFields.m_kPropertyLinks = {1};
                     kFile.AddObject(usNode, NifWriteNode(kFile, "n", {}, kFields));
                     kFile.AddObject(usNode, NifWriteNode(kFile, "m", {}));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"controller link to a property", [] { return NodeWithExtra(NIF_NULL_LINK, 1); }});
    k.push_back({"extra-data link to a property", [] { return NodeWithExtra(1, NIF_NULL_LINK); }});
    k.push_back({"collision link to a node", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usNode = kFile.AddClass("NiNode");
                     NifAVObjectFields kFields;
                     kFields.m_uiCollisionLink = 1;
                     kFile.AddObject(usNode, NifWriteNode(kFile, "n", {}, kFields));
                     kFile.AddObject(usNode, NifWriteNode(kFile, "m", {}));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"effect link to a node", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usNode = kFile.AddClass("NiNode");
                     kFile.AddObject(usNode, NifWriteNode(kFile, "n", {}, {}, {1}));
                     kFile.AddObject(usNode, NifWriteNode(kFile, "m", {}));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"node is its own child", [] {
                     NifFixtureWriter kFile;
                     kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "n", {0}));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"two nodes hold each other", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usNode = kFile.AddClass("NiNode");
                     kFile.AddObject(usNode, NifWriteNode(kFile, "a", {1}));
                     kFile.AddObject(usNode, NifWriteNode(kFile, "b", {2}));
                     kFile.AddObject(usNode, NifWriteNode(kFile, "c", {0}));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"controller chain loops back to itself", [] { return ControllerLoop(true); }});
    k.push_back({"controller chain loops through two", [] { return ControllerLoop(false); }});
    k.push_back({"controller targets an object that does not hold it", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
                     std::uint16_t usCtrl = kFile.AddClass("NiTestController");
                     kFile.AddObject(usNamed,
                                     NifWriteTestNamedObject(kFile, "a", 0, {}, NIF_NULL_LINK, {}, 2));
                     kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "b", 0, {}, NIF_NULL_LINK));
                     NifControllerBase kBase;
                     kBase.m_uiTargetLink = 1;
                     kFile.AddObject(usCtrl, NifWriteTestController(kFile, 1, kBase));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"more children than a 16-bit count", [] {
                     NifFixtureWriter kFile;
                     std::vector<std::uint32_t> kChildren(0x10000, NIF_NULL_LINK);
                     kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "n", kChildren));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"child count past the end of the file", [] {
                     NifFixtureWriter kFile(NifVersion(20, 0, 0, 5));
                     NifRecordWriter kRecord = NifNamedRecord(kFile, "n");
                     NifWriteAVObjectFields(kRecord, {});
                     kRecord.U32(5000).U32(0);
                     kFile.AddObject(kFile.AddClass("NiNode"), kRecord.Data());
                     return kFile.Build();
                 }});
    k.push_back({"collision object names another scene object", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usLeaf = kFile.AddClass("NiTestLeaf");
                     std::uint16_t usCollision = kFile.AddClass("NiTestCollisionObject");
                     kFile.AddObject(usLeaf, NifWriteTestLeaf(kFile, "a", 0x10, {}, 2));
                     kFile.AddObject(usLeaf, NifWriteTestLeaf(kFile, "b"));
                     kFile.AddObject(usCollision, NifWriteTestCollisionObject(kFile, 1));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"unaffected node link to a leaf", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usLight = kFile.AddClass("NiAmbientLight");
                     std::uint16_t usLeaf = kFile.AddClass("NiTestLeaf");
                     NifRecordWriter kRecord = NifNamedRecord(kFile, "l");
                     NifWriteAVObjectFields(kRecord, {});
                     NifWriteDynamicEffectFields(kRecord, kFile, true, {1});
                     kRecord.F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1);
                     kFile.AddObject(usLight, kRecord.Data());
                     kFile.AddObject(usLeaf, NifWriteTestLeaf(kFile, "x"));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"nodes nested too deep", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usNode = kFile.AddClass("NiNode");
                     const std::uint32_t uiCount = NiNode::MAX_LOAD_DEPTH + 2;
                     for (std::uint32_t i = 0; i < uiCount; ++i) {
                         std::vector<std::uint32_t> kChild;
                         if (i + 1 < uiCount) {
                             kChild.push_back(i + 1);
                         }
                         kFile.AddObject(usNode, NifWriteNode(kFile, nullptr, kChild));
                     }
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    return k;
}

TEST_F(SceneBadInputTest, EveryCaseFailsAndReleasesItsObjects) {
    for (const BadCase& k : BadCases()) {
        EXPECT_FALSE(LoadBytes(k.kBuild())) << k.pcName;
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u) << k.pcName;
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), m_uiLibraryObjects) << k.pcName;
    }
}

TEST_F(SceneBadInputTest, ANodeAtTheDepthLimitLoads) {
    NifFixtureWriter kFile;
    std::uint16_t usNode = kFile.AddClass("NiNode");
    const std::uint32_t uiCount = NiNode::MAX_LOAD_DEPTH + 1;
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        std::vector<std::uint32_t> kChild;
        if (i + 1 < uiCount) {
            kChild.push_back(i + 1);
        }
        kFile.AddObject(usNode, NifWriteNode(kFile, nullptr, kChild));
    }
    kFile.AddTopObject(0);
    EXPECT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
}

TEST_F(SceneBadInputTest, AChildListedTwiceEndsWithTheLastNodeThatLinksIt) {
    NifFixtureWriter kFile;
    std::uint16_t usNode = kFile.AddClass("NiNode");
    kFile.AddObject(usNode, NifWriteNode(kFile, "a", {2}));
    kFile.AddObject(usNode, NifWriteNode(kFile, "b", {NIF_NULL_LINK, 2}));
    kFile.AddObject(usNode, NifWriteNode(kFile, "shared", {}));
    kFile.AddTopObject(0);
    kFile.AddTopObject(1);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkA = NiDynamicCast<NiNode>(m_pkStream->GetObjectAt(0));
    auto* pkB = NiDynamicCast<NiNode>(m_pkStream->GetObjectAt(1));
    ASSERT_NE(pkA, nullptr);
    ASSERT_NE(pkB, nullptr);
    EXPECT_EQ(pkA->GetChildCount(), 0);
    ASSERT_NE(pkB->GetAt(1), nullptr);
    EXPECT_EQ(pkB->GetAt(1)->GetParent(), pkB);
}

// What the fuzz target checks of every input that loads: the saved bytes load
// again and save to the same bytes.
TEST_F(SceneBadInputTest, SeedFilesSaveToStableBytes) {
    for (const auto& kSeed : NifBuildSeedFiles()) {
        ASSERT_TRUE(LoadBytes(std::vector<std::uint8_t>(kSeed.second.begin(), kSeed.second.end())))
            << kSeed.first << ": " << m_pkStream->GetLastErrorMessage();
        std::vector<std::uint8_t> kFirst = SaveBytes(*m_pkStream);
        ASSERT_FALSE(kFirst.empty()) << kSeed.first;
        ASSERT_TRUE(LoadBytes(kFirst)) << kSeed.first << ": " << m_pkStream->GetLastErrorMessage();
        std::vector<std::uint8_t> kSecond = SaveBytes(*m_pkStream);
        std::size_t stDiff = 0;
        while (stDiff < kFirst.size() && stDiff < kSecond.size() && kFirst[stDiff] == kSecond[stDiff]) {
            ++stDiff;
        }
        EXPECT_EQ(stDiff, kFirst.size())
            << kSeed.first << " sizes " << kFirst.size() << " " << kSecond.size();
        EXPECT_TRUE(kSecond == kFirst) << kSeed.first;
        if (kSeed.first.rfind("scene_", 0) == 0) {
            auto* pkRoot = NiDynamicCast<NiNode>(m_pkStream->GetObjectAt(0));
            ASSERT_NE(pkRoot, nullptr) << kSeed.first;
            EXPECT_EQ(pkRoot->GetArrayCount(), 5) << kSeed.first;
            EXPECT_EQ(pkRoot->GetEffectList().GetSize(), 1u) << kSeed.first;
            EXPECT_NE(pkRoot->GetControllers(), nullptr) << kSeed.first;
            pkRoot->Update(1.0f);
            pkRoot->UpdateProperties();
            pkRoot->UpdateEffects();
        }
    }
}

}  // namespace scene_bad_input
