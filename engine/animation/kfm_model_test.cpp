// KFM files: header dispatch and error codes, the layouts of every binary
// version, the text form, chain validation and resolution, paths.
#include "engine/animation/kfm_model.h"
#include "engine/engine_testutil.h"
#include "engine/main/stream.h"
#include "engine/system/memory_stream.h"
#include "engine/system/raw_alloc.h"
#include "tools/kfm/kfm_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace kfm_model_test {

using KfmModelTest = NiEngineTest;

std::uint32_t Read(NiKFMModel& kModel, const std::vector<unsigned char>& kBytes) {
    NiMemoryStream kStream(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    return kModel.ReadKfm(kStream);
}

std::uint32_t ReadText(NiKFMModel& kModel, const std::string& kText) {
    return Read(kModel, std::vector<unsigned char>(kText.begin(), kText.end()));
}

TEST_F(KfmModelTest, HeaderDispatch) {
    struct Case {
        const char* pcHeader;
        std::uint32_t uiCode;
    };
    const Case akCases[] = {
        {";Rirudeze KFM File Version 1.1.0.0\nEND_KFM_FILE\n", 0},   // text
        {";Rirudeze KFM File Version 1.1.0.0b\nEND_KFM_FILE\n", 0},  // text whatever the last letter
        {";Rirudeze KFM File Version 2.2.0.0\n", 14},
        {";Rirudeze KFM File Version 2.2.0.1b\n", 15},
        {"KFM File Version 2.2.0.0b\n", 15},
        {";Rirudeze KFM File Version 1.2.3.4.5.6.7.8.9b\n", 15},  // version text over 15 characters
        {";Rirudeze KFM File Version 2.2.0.0b\n", 14},            // binary, nothing follows
    };
    for (const Case& k : akCases) {
        NiKFMModelPtr spModel = new NiKFMModel;
        NiQuietEngineLog kQuiet;
        EXPECT_EQ(ReadText(*spModel, k.pcHeader), k.uiCode) << k.pcHeader;
    }
}

TEST_F(KfmModelTest, EveryBinaryVersionReadsTheSampleBack) {
    NiKFMModelPtr spSample = KfmBuildSampleModel();
    for (std::uint32_t uiVersion : {0x01020000u, 0x01020100u, 0x01020200u, 0x01020300u, 0x01020400u,
                                    0x01020500u, 0x01020600u, 0x02020000u}) {
        KfmWriteOptions kOptions;
        kOptions.m_uiVersion = uiVersion;
        NiKFMModelPtr spModel = new NiKFMModel;
        ASSERT_EQ(Read(*spModel, KfmWriteBinary(*spSample, kOptions)), 0u) << std::hex << uiVersion;
        EXPECT_STREQ(spModel->GetSceneFile().c_str(), "actor.nif");
        EXPECT_STREQ(spModel->GetRootName().c_str(), "Bip01");
        EXPECT_EQ(spModel->GetSequenceIDList(), (std::vector<std::uint32_t>{1, 2, 3}));
        EXPECT_STREQ(spModel->GetSequence(2)->m_kKfFile.c_str(), "walk.kf");
        EXPECT_EQ(spModel->GetSequence(2)->m_uiKfIndex, 1u);
        const NiKFMModel::KFMTransition* pkBlend = spModel->GetTransition(1, 2);
        ASSERT_NE(pkBlend, nullptr);
        ASSERT_EQ(pkBlend->m_kTextKeyPairs.size(), 1u);
        EXPECT_STREQ(pkBlend->m_kTextKeyPairs[0].m_kFirst.c_str(), "end");
        const NiKFMModel::KFMTransition* pkChain = spModel->GetTransition(1, 3);
        ASSERT_NE(pkChain, nullptr);
        ASSERT_EQ(pkChain->m_kStepList.size(), 1u) << std::hex << uiVersion;
        EXPECT_EQ(pkChain->m_kStepList[0].m_fDuration, -1.0f);  // the binary reader resolves nothing
        // Type 5: the model's own default, with the file's type and duration.
        EXPECT_EQ(spModel->GetTransition(3, 1), spModel->GetDefaultNonSync());
        const NiKFMModel::KFMSequenceGroup* pkGroup = spModel->GetSequenceGroup(7);
        ASSERT_NE(pkGroup, nullptr);
        ASSERT_EQ(pkGroup->m_kMembers.size(), 2u);
        EXPECT_EQ(pkGroup->m_kMembers[0].m_iPriority, 5);
        EXPECT_EQ(pkGroup->m_kMembers[0].m_uiSynchronizeToID, NiKFMModel::NO_ID);
    }
}

TEST_F(KfmModelTest, ByteOrderByteFrom1260AndChainLeadBefore1240) {
    NiKFMModelPtr spSample = KfmBuildSampleModel();
    KfmWriteOptions k1250;
    k1250.m_uiVersion = 0x01020500;
    KfmWriteOptions k1260;
    k1260.m_uiVersion = 0x01020600;
    // One byte more from 1.2.6.0: the byte-order byte.
    EXPECT_EQ(KfmWriteBinary(*spSample, k1260).size(), KfmWriteBinary(*spSample, k1250).size() + 1);

    KfmWriteOptions kBig;
    kBig.m_ucLittleEndian = 0;
    NiKFMModelPtr spSwapped = new NiKFMModel;
    EXPECT_EQ(Read(*spSwapped, KfmWriteBinary(*spSample, kBig)), 0u);
    EXPECT_EQ(spSwapped->GetSequence(2)->m_uiKfIndex, 1u);
    NiStream::SetRefuseEndianSwap(true);
    NiKFMModelPtr spRefused = new NiKFMModel;
    EXPECT_EQ(Read(*spRefused, KfmWriteBinary(*spSample, kBig)), 16u);
    NiStream::SetRefuseEndianSwap(false);

    // A 1.2.3.0 chain of three stored steps keeps two.
    NiKFMModelPtr spThree = new NiKFMModel;
    spThree->AddSequence(1, "a.kf", 0);
    spThree->AddTransition(1, 2, NiKFMModel::TYPE_CHAIN, 0.0f);
    spThree->AddChainStep(1, 2, 3, 1.0f);
    spThree->AddChainStep(1, 2, 4, 1.0f);
    KfmWriteOptions k1230;
    k1230.m_uiVersion = 0x01020300;
    std::vector<unsigned char> kBytes = KfmWriteBinary(*spThree, k1230);  // writes a lead step + 2
    NiKFMModelPtr spRead = new NiKFMModel;
    ASSERT_EQ(Read(*spRead, kBytes), 0u);
    EXPECT_EQ(spRead->GetTransition(1, 2)->m_kStepList.size(), 2u);
}

TEST_F(KfmModelTest, DefaultPathsPrefixAndLegacySlashesGo) {
    NiKFMModelPtr spSample = new NiKFMModel;
    spSample->SetSceneFile("models\\actor.nif");
    spSample->SetRootName("Bip01");
    spSample->AddSequence(1, "kf\\\\walk.kf", 0);
    KfmWriteOptions kOld;
    kOld.m_uiVersion = 0x01020000;
    kOld.m_kDefaultModelPath = "\\models\\";
    kOld.m_kDefaultKFPath = "kf\\";
    spSample->SetSceneFile("\\models\\actor.nif");
    NiKFMModelPtr spModel = new NiKFMModel;
    ASSERT_EQ(Read(*spModel, KfmWriteBinary(*spSample, kOld)), 0u);
    EXPECT_STREQ(spModel->GetSceneFile().c_str(), "models\\actor.nif");
    EXPECT_STREQ(spModel->GetSequence(1)->m_kKfFile.c_str(), "kf\\walk.kf");
}

TEST_F(KfmModelTest, TextFormWithChainResolution) {
    NiKFMModelPtr spModel = new NiKFMModel;
    const char* pcText =
        ";Rirudeze KFM File Version 1.1.0.0\n"
        "; a comment\n"
        "\n"
        "DEFAULTPATHS#1\n"
        "DEFAULTNIFPATH#models\\\n"
        "DEFAULTKFPATH#NULL\n"
        "MODEL#actor.nif#Bip01\n"
        "ANIMATION#EVENTCODE 1#Walk#walk.kf#INDEX 0\n"
        "\tTRANSITION#EVENTCODE 4#TYPE BLEND#DURATION 0.5#INTERMEDIATEANIMS 2#2#3#TEXTKEYPAIRS 0\n"
        "ANIMATION#EVENTCODE 2#Turn#walk.kf#INDEX 1\n"
        "\tTRANSITION#EVENTCODE 3#TYPE BLEND#DURATION 0.2#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 1#end#NULL\n"
        "ANIMATION#EVENTCODE 3#Stop#stop.kf#INDEX 0\n"
        "\tTRANSITION#EVENTCODE 4#TYPE MORPH#DURATION 0.2#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 0\n"
        "ANIMATION#EVENTCODE 4#Run#NULL#INDEX 0\n"
        "LAYERGROUP#GROUPID 9#NULL#LAYERS 1#3#4\n"
        "END_KFM_FILE\n";
    ASSERT_EQ(ReadText(*spModel, pcText), 0u);
    EXPECT_STREQ(spModel->GetSceneFile().c_str(), "models\\actor.nif");
    EXPECT_FALSE(spModel->GetSequence(4)->m_kKfFile.Exists());
    const NiKFMModel::KFMTransition* pkChain = spModel->GetTransition(1, 4);
    ASSERT_NE(pkChain, nullptr);
    EXPECT_EQ(pkChain->m_eTransType, NiKFMModel::TYPE_CHAIN);
    ASSERT_EQ(pkChain->m_kStepList.size(), 2u);
    // Step 2 is followed by a blend at the single start key "end": 0.0.
    EXPECT_EQ(pkChain->m_kStepList[0].m_fDuration, 0.0f);
    // Step 3 goes on by a morph: stays -1.0.
    EXPECT_EQ(pkChain->m_kStepList[1].m_fDuration, -1.0f);
    ASSERT_NE(spModel->GetSequenceGroup(9), nullptr);
    EXPECT_EQ(spModel->GetSequenceGroup(9)->m_kMembers[0].m_iPriority, 4);

    NiKFMModelPtr spBad = new NiKFMModel;
    NiQuietEngineLog kQuiet;
    EXPECT_EQ(ReadText(*spBad, ";Rirudeze KFM File Version 1.1.0.0\nANIMATION#EVENTCODE 1#x\n"), 14u);
    EXPECT_EQ(ReadText(*spBad,
                       ";Rirudeze KFM File Version 1.1.0.0\nANIMATION#EVENTCODE 1#x#a.kf#INDEX 0\n"
                       "\tTRANSITION#EVENTCODE 1#TYPE FADE#DURATION 1#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 0\n"),
              14u);
    EXPECT_EQ(ReadText(*spBad, ";Rirudeze KFM File Version 1.1.0.0\nBOGUS#1\n"), 14u);
}

TEST_F(KfmModelTest, BuildingCodes) {
    NiKFMModelPtr spModel = new NiKFMModel;
    EXPECT_EQ(spModel->AddTransition(1, 2, 0, 1.0f), 2u);
    spModel->AddSequence(1, "a.kf", 0);
    spModel->AddSequence(2, "a.kf", 1);
    EXPECT_EQ(spModel->AddTextKeyPair(1, 2, "a", "b"), 3u);
    spModel->AddTransition(1, 2, NiKFMModel::TYPE_MORPH, 1.0f);
    EXPECT_EQ(spModel->AddTextKeyPair(1, 2, "a", "b"), 4u);
    EXPECT_EQ(spModel->AddChainStep(1, 2, 3, 1.0f), 4u);
    spModel->AddTransition(1, 2, NiKFMModel::TYPE_BLEND, 1.0f);
    EXPECT_EQ(spModel->AddTextKeyPair(1, 2, nullptr, nullptr), 6u);
    EXPECT_EQ(spModel->AddGroupMember(5, 1, 0, 1.0f, 0.0f, 0.0f), 11u);
    // A chain that leads back into itself is refused and left as it was.
    spModel->AddTransition(1, 2, NiKFMModel::TYPE_CHAIN, 1.0f);
    spModel->AddTransition(1, 3, NiKFMModel::TYPE_CHAIN, 1.0f);
    EXPECT_EQ(spModel->AddChainStep(1, 3, 2, 1.0f), 0u);
    EXPECT_EQ(spModel->AddChainStep(1, 2, 3, 1.0f), 10u);
    EXPECT_TRUE(spModel->GetTransition(1, 2)->m_kStepList.empty());
}

TEST_F(KfmModelTest, PathsStayBelowTheModelFolder) {
    NiKFMModelPtr spModel = new NiKFMModel;
    spModel->SetBaseFolder("data\\actors\\");
    spModel->AddSequence(1, "kf\\walk.kf", 0);
    spModel->AddSequence(2, "c:\\windows\\run.kf", 0);
    spModel->AddSequence(3, "..\\..\\secret.kf", 0);
    spModel->AddSequence(4, nullptr, 0);
    EXPECT_STREQ(spModel->GetFullKFPath(1).c_str(), "data\\actors\\kf\\walk.kf");
    EXPECT_STREQ(spModel->GetKFDirectory(1).c_str(), "data\\actors\\kf\\");
    EXPECT_STREQ(spModel->GetFullKFPath(2).c_str(), "data\\actors\\windows\\run.kf");
    EXPECT_FALSE(spModel->GetFullKFPath(3).Exists());
    EXPECT_FALSE(spModel->GetFullKFPath(4).Exists());
    EXPECT_FALSE(spModel->GetFullKFPath(9).Exists());
    EXPECT_FALSE(spModel->GetFullModelPath().Exists());
    std::uint32_t uiCount = 0;
    std::uint32_t* puiIDs = nullptr;
    spModel->GetSequenceIDs(uiCount, puiIDs);
    EXPECT_EQ(uiCount, 4u);
    NiFree(puiIDs);
}

TEST_F(KfmModelTest, LoadFileSetsTheBaseFolder) {
    std::string kDir = std::string(::testing::TempDir()) + "ni_kfm_" + std::to_string(getpid());
    std::string kPath = kDir + "_actor.kfm";
    std::vector<unsigned char> kBytes = KfmWriteBinary(*KfmBuildSampleModel());
    std::FILE* pf = std::fopen(kPath.c_str(), "wb");
    ASSERT_NE(pf, nullptr);
    std::fwrite(kBytes.data(), 1, kBytes.size(), pf);
    std::fclose(pf);
    NiKFMModelPtr spModel = new NiKFMModel;
    EXPECT_EQ(spModel->LoadKfmFile(kPath.c_str()), 0u);
    ASSERT_TRUE(spModel->GetBaseFolder().Exists());
    EXPECT_EQ(spModel->GetBaseFolder().c_str()[std::strlen(spModel->GetBaseFolder().c_str()) - 1], '\\');
    EXPECT_EQ(NiKFMModelPtr(new NiKFMModel)->LoadKfmFile((kPath + ".missing").c_str()), 13u);
    std::remove(kPath.c_str());
}

TEST_F(KfmModelTest, TruncatedSeedsFailCleanly) {
    NiQuietEngineLog kQuiet;
    for (const auto& [kName, kBytes] : KfmBuildSeedFiles()) {
        NiKFMModelPtr spWhole = new NiKFMModel;
        EXPECT_EQ(Read(*spWhole, kBytes), 0u) << kName;
        for (std::size_t st = 0; st < kBytes.size(); st += 3) {
            NiKFMModelPtr spModel = new NiKFMModel;
            std::vector<unsigned char> kCut(kBytes.begin(), kBytes.begin() + static_cast<std::ptrdiff_t>(st));
            Read(*spModel, kCut);
        }
    }
}

}  // namespace kfm_model_test
