#include "engine/engine_testutil.h"
#include "engine/entities/asset_testutil.h"
#include "engine/entities/external_asset_params.h"
#include "engine/entities/factory_registry.h"
#include "engine/entities/kf_load_handler.h"
#include "engine/entities/kfm_load_handler.h"
#include "engine/entities/nif_load_handler.h"
#include "engine/entities/registry_asset_service.h"
#include "engine/entities/test_character.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/node.h"
#include "tools/kfm/kfm_writer.h"

#include <gtest/gtest.h>

namespace asset_handlers_test {

NiNodePtr MakeScene() {
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spBip = new NiNode;
    spRoot->SetName("Scene");
    spBip->SetName("Bip01");
    spRoot->AttachChild(spBip);
    return spRoot;
}

class AssetHandlersTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_pkFolder = new NiTestAssetFolder;
    }
    void TearDown() override {
        delete m_pkFolder;
        NiEngineTest::TearDown();
    }

    void WriteCharacter() { ASSERT_TRUE(NiWriteTestCharacter(*m_pkFolder)); }

    NiTestAssetFolder* m_pkFolder = nullptr;
};

TEST_F(AssetHandlersTest, AssetNamesMustBeAbsoluteAndStandard) {
    NiParamsNIF kParams;
    EXPECT_EQ(kParams.GetRTTI()->GetBaseRTTI(), &NiExternalAssetParams::ms_RTTI);
    struct Case {
        const char* pcName;
        bool bTaken;
    };
    const Case akCases[] = {{"\\data\\scene.nif", true}, {"C:\\data\\scene.nif", true},
                            {"scene.nif", false},        {"\\data\\..\\scene.nif", false},
                            {"/data/scene.nif", false},  {"\\data\\\\scene.nif", false}};
    for (const Case& k : akCases) {
        NiParamsNIF kOne;
        EXPECT_EQ(kOne.SetAssetName(k.pcName), k.bTaken) << k.pcName;
        EXPECT_EQ(kOne.GetAssetName().Exists(), k.bTaken) << k.pcName;
    }
}

TEST_F(AssetHandlersTest, NifParamsHoldTheirRootCounted) {
    NiNodePtr spScene = new NiNode;
    {
        NiParamsNIF kParams;
        EXPECT_EQ(kParams.GetSceneRoot(), nullptr);
        kParams.SetSceneRoot(spScene);
        kParams.SetSceneRoot(spScene);
        EXPECT_EQ(spScene->GetRefCount(), 2u);
        kParams.SetSceneRoot(nullptr);
        EXPECT_EQ(spScene->GetRefCount(), 1u);
        kParams.SetSceneRoot(spScene);
    }
    EXPECT_EQ(spScene->GetRefCount(), 1u);
}

TEST_F(AssetHandlersTest, NifFetchHandsOutTheSceneThenRecordedClonesAndDropsUnused) {
    NiNodePtr spScene = MakeScene();
    ASSERT_TRUE(m_pkFolder->WriteObjects("a.nif", {spScene}));
    NiRefPtr<NifLoadHandler> spHandler = new NifLoadHandler;
    NiParamsNIF kFirst;
    NiParamsNIF kSecond;
    ASSERT_TRUE(kFirst.SetAssetName(m_pkFolder->Name("a.nif")));
    ASSERT_TRUE(kSecond.SetAssetName(m_pkFolder->Name("a.nif")));
    EXPECT_FALSE(spHandler->Fetch(&kFirst));  // not registered
    ASSERT_TRUE(spHandler->Register(&kFirst));
    EXPECT_FALSE(spHandler->Fetch(&kFirst));  // not loaded
    ASSERT_TRUE(spHandler->Load(&kFirst, nullptr, nullptr));
    ASSERT_TRUE(spHandler->Fetch(&kFirst));
    ASSERT_TRUE(spHandler->Fetch(&kSecond));
    ASSERT_NE(kFirst.GetSceneRoot(), nullptr);
    ASSERT_NE(kSecond.GetSceneRoot(), nullptr);
    EXPECT_NE(kFirst.GetSceneRoot(), kSecond.GetSceneRoot());
    EXPECT_STREQ(kSecond.GetSceneRoot()->GetName().c_str(), "Scene");
    EXPECT_EQ(spHandler->CountClones(m_pkFolder->Name("a.nif").c_str()), 1u);
    spHandler->UnloadUnused(nullptr, nullptr);
    EXPECT_EQ(spHandler->CountAssets(nullptr), 1u);  // both still held
    kFirst.SetSceneRoot(nullptr);
    kSecond.SetSceneRoot(nullptr);
    spHandler->UnloadUnused(nullptr, nullptr);
    EXPECT_EQ(spHandler->CountAssets(nullptr), 0u);
    EXPECT_EQ(spHandler->CountClones(m_pkFolder->Name("a.nif").c_str()), 0u);
}

TEST_F(AssetHandlersTest, NifLoadFailuresReportTheirMessage) {
    NiRefPtr<NiFloatExtraData> spData = new NiFloatExtraData(1.0f);
    ASSERT_TRUE(m_pkFolder->WriteObjects("data.nif", {spData}));
    NiNodePtr spScene = MakeScene();
    ASSERT_TRUE(m_pkFolder->WriteObjects("scene.nif", {spScene}));
    NiRefPtr<NifLoadHandler> spHandler = new NifLoadHandler;
    NiRecordingErrorSink kSink;
    struct Case {
        NiSharedString kName;
        const char* pcMessage;
    };
    const Case akCases[] = {
        {m_pkFolder->Name("data.nif"), "Root object at index 0 in NIF file is not an NiAVObject."},
        {m_pkFolder->Name("missing.nif"), "NIF file load failed."},
        // A clean absolute name outside the asset folder is never opened.
        {NiSharedString("\\etc\\scene.nif"), "NIF file load failed."},
    };
    for (const Case& k : akCases) {
        NiParamsNIF kParams;
        ASSERT_TRUE(kParams.SetAssetName(k.kName));
        kSink.m_kReports.clear();
        EXPECT_FALSE(spHandler->Load(&kParams, &kSink, nullptr));
        ASSERT_EQ(kSink.m_kReports.size(), 1u);
        EXPECT_EQ(kSink.m_kReports[0].m_kMessage, k.pcMessage);
        EXPECT_EQ(kSink.m_kReports[0].m_kDescription, k.kName.c_str());
        EXPECT_FALSE(spHandler->Fetch(&kParams));
    }
    NiParamsNIF kGood;
    ASSERT_TRUE(kGood.SetAssetName(m_pkFolder->Name("scene.nif")));
    EXPECT_TRUE(spHandler->Load(&kGood, nullptr, nullptr));
    NiParamsKF kOther;
    EXPECT_FALSE(spHandler->Load(&kOther, nullptr, nullptr));
    EXPECT_FALSE(spHandler->Register(&kOther));
}

TEST_F(AssetHandlersTest, KfIndexMustBeBelowTheSequenceCount) {
    WriteCharacter();
    NiRefPtr<KfLoadHandler> spHandler = new KfLoadHandler;
    NiParamsKF kParams;
    ASSERT_TRUE(kParams.SetAssetName(m_pkFolder->Name("walk.kf")));
    ASSERT_TRUE(spHandler->Load(&kParams, nullptr, nullptr));
    kParams.SetSequenceIndex(1);
    ASSERT_TRUE(spHandler->Fetch(&kParams));
    NiControllerSequence* pkSequence = nullptr;
    ASSERT_TRUE(kParams.GetSequence(pkSequence));
    ASSERT_NE(pkSequence, nullptr);
    EXPECT_STREQ(pkSequence->GetName().c_str(), "Turn");
    kParams.SetSequenceIndex(2);
    EXPECT_FALSE(spHandler->Fetch(&kParams));
    // A second caller of the held sequence gets a clone.
    NiParamsKF kOther;
    ASSERT_TRUE(kOther.SetAssetName(m_pkFolder->Name("walk.kf")));
    kOther.SetSequenceIndex(1);
    ASSERT_TRUE(spHandler->Fetch(&kOther));
    NiControllerSequence* pkClone = nullptr;
    kOther.GetSequence(pkClone);
    EXPECT_NE(pkClone, pkSequence);
    EXPECT_EQ(spHandler->CountClones(m_pkFolder->Name("walk.kf").c_str()), 1u);
}

TEST_F(AssetHandlersTest, AlwaysCloneIsRefusedOnceANameIsRegistered) {
    NiRefPtr<NifLoadHandler> spNif = new NifLoadHandler;
    NiRefPtr<KfLoadHandler> spKf = new KfLoadHandler;
    NiRefPtr<KfmLoadHandler> spKfm = new KfmLoadHandler;
    NiParamsNIF kNif;
    NiParamsKF kKf;
    NiParamsKFM kKfm;
    kKfm.SetCumulative(true);
    const std::pair<AssetLoadHandler*, NiExternalAssetParams*> akPairs[] = {
        {spNif, &kNif}, {spKf, &kKf}, {spKfm, &kKfm}};
    for (const auto& k : akPairs) {
        EXPECT_TRUE(k.first->SetAlwaysClone(true, nullptr));
        EXPECT_TRUE(k.first->GetAlwaysClone(nullptr));
        ASSERT_TRUE(k.first->Register(k.second));
        EXPECT_FALSE(k.first->SetAlwaysClone(false, nullptr));
        EXPECT_TRUE(k.first->GetAlwaysClone(nullptr));
    }
}

TEST_F(AssetHandlersTest, LoadAllFailsForNifAndKfButNotForKfm) {
    WriteCharacter();
    NiRefPtr<NifLoadHandler> spNif = new NifLoadHandler;
    NiRefPtr<KfLoadHandler> spKf = new KfLoadHandler;
    NiRefPtr<KfmLoadHandler> spKfm = new KfmLoadHandler;
    NiParamsNIF kNifGood;
    NiParamsNIF kNifBad;
    NiParamsKF kKfBad;
    NiParamsKFM kKfmGood;
    NiParamsKFM kKfmBad;
    kNifGood.SetAssetName(m_pkFolder->Name("actor.nif"));
    kNifBad.SetAssetName(m_pkFolder->Name("none.nif"));
    kKfBad.SetAssetName(m_pkFolder->Name("none.kf"));
    kKfmGood.SetAssetName(m_pkFolder->Name("actor.kfm"));
    kKfmBad.SetAssetName(m_pkFolder->Name("none.kfm"));
    spNif->Register(&kNifGood);
    spNif->Register(&kNifBad);
    spKf->Register(&kKfBad);
    spKfm->Register(&kKfmGood);
    spKfm->Register(&kKfmBad);
    NiRecordingErrorSink kSink;
    EXPECT_FALSE(spNif->LoadAll(nullptr, &kSink, nullptr));
    EXPECT_TRUE(spNif->Fetch(&kNifGood));
    EXPECT_FALSE(spKf->LoadAll(nullptr, &kSink, nullptr));
    EXPECT_TRUE(spKfm->LoadAll(nullptr, &kSink, nullptr));
    EXPECT_TRUE(spKfm->Fetch(&kKfmGood));
    EXPECT_FALSE(spKfm->Fetch(&kKfmBad));
    EXPECT_EQ(kSink.Count("NIF file load failed."), 1u);
    EXPECT_EQ(kSink.Count("KF file load failed."), 1u);
    EXPECT_EQ(kSink.Count("KFM file load failed."), 1u);
    EXPECT_FALSE(spNif->LoadAll(&kKfBad, nullptr, nullptr));  // params of another class
}

TEST_F(AssetHandlersTest, CumulativeAndPlainActorsAreSeparateEntries) {
    WriteCharacter();
    NiRefPtr<KfmLoadHandler> spHandler = new KfmLoadHandler;
    NiParamsKFM kPlain;
    NiParamsKFM kCumulative;
    kPlain.SetAssetName(m_pkFolder->Name("actor.kfm"));
    kCumulative.SetAssetName(m_pkFolder->Name("actor.kfm"));
    kCumulative.SetCumulative(true);
    ASSERT_TRUE(spHandler->Load(&kPlain, nullptr, nullptr));
    EXPECT_EQ(spHandler->CountAssets(&kPlain), 1u);
    EXPECT_EQ(spHandler->CountAssets(&kCumulative), 0u);
    EXPECT_EQ(spHandler->CountAssets(nullptr), 0u);
    EXPECT_FALSE(spHandler->Fetch(&kCumulative));
    ASSERT_TRUE(spHandler->Load(&kCumulative, nullptr, nullptr));
    ASSERT_TRUE(spHandler->Fetch(&kPlain));
    ASSERT_TRUE(spHandler->Fetch(&kCumulative));
    ASSERT_NE(kPlain.GetActor(), nullptr);
    ASSERT_NE(kCumulative.GetActor(), nullptr);
    EXPECT_NE(kPlain.GetActor(), kCumulative.GetActor());
    EXPECT_FALSE(kPlain.GetActor()->GetCumulative());
    EXPECT_TRUE(kCumulative.GetActor()->GetCumulative());
    EXPECT_EQ(kPlain.GetActor()->FindSequenceID("Turn"), 2);
}

TEST_F(AssetHandlersTest, ServiceBuildsActorsFromSharedFilesAndDropsThemTogether) {
    WriteCharacter();
    NiRecordingErrorSink kSink;
    NiRegistryAssetService kService(&kSink);
    ASSERT_NE(kService.GetAssetFactory(), nullptr);
    NiParamsKFM kParams;
    ASSERT_TRUE(kParams.SetAssetName(m_pkFolder->Name("actor.kfm")));
    AssetLoadHandler* pkKfm = kService.HandlerFor(&kParams);
    ASSERT_NE(pkKfm, nullptr);
    EXPECT_EQ(pkKfm->GetAssetTag(), KfmLoadHandler::ms_kAssetTag);
    ASSERT_TRUE(kService.Register(&kParams));
    ASSERT_TRUE(kService.Retrieve(&kParams));
    NiAnimationActorPtr spActor = kParams.GetActor();
    ASSERT_NE(spActor, nullptr);
    EXPECT_EQ(spActor->FindSequenceID("Walk"), 1);
    EXPECT_EQ(spActor->FindSequenceID("Turn"), 2);
    ASSERT_NE(spActor->GetSceneRoot(), nullptr);
    EXPECT_TRUE(kSink.m_kReports.empty());
    NiParamsNIF kNif;
    NiParamsKF kKf;
    AssetLoadHandler* pkNif = kService.HandlerFor(&kNif);
    AssetLoadHandler* pkKf = kService.HandlerFor(&kKf);
    EXPECT_EQ(pkNif->CountAssets(nullptr), 1u);
    EXPECT_EQ(pkKf->CountAssets(nullptr), 1u);
    spActor = nullptr;
    kParams.SetActor(nullptr);
    pkKfm->UnloadUnused(nullptr, &kService);
    EXPECT_EQ(pkKfm->CountAssets(&kParams), 0u);
    EXPECT_EQ(pkNif->CountAssets(nullptr), 0u);
    EXPECT_EQ(pkKf->CountAssets(nullptr), 0u);
}

TEST_F(AssetHandlersTest, KfmThroughTheServiceFailsWithoutReportWhenAFileIsMissing) {
    WriteCharacter();
    NiKFMModelPtr spModel = new NiKFMModel;
    spModel->SetSceneFile("actor.nif");
    spModel->SetRootName("Bip01");
    spModel->AddSequence(1, "walk.kf", 0);
    spModel->AddSequence(3, "run.kf", 0);
    ASSERT_TRUE(m_pkFolder->WriteBytes("runner.kfm", KfmWriteBinary(*spModel)));
    NiRegistryAssetService kService;
    NiRefPtr<KfmLoadHandler> spHandler = new KfmLoadHandler;
    NiParamsKFM kParams;
    kParams.SetAssetName(m_pkFolder->Name("runner.kfm"));
    NiRecordingErrorSink kSink;
    EXPECT_FALSE(spHandler->Load(&kParams, &kSink, &kService));
    EXPECT_TRUE(kSink.m_kReports.empty());
    // Loading the files itself, the actor does without the missing one.
    EXPECT_TRUE(spHandler->Load(&kParams, &kSink, nullptr));
}

}  // namespace asset_handlers_test
