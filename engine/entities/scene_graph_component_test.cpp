#include "engine/engine_testutil.h"
#include "engine/entities/asset_testutil.h"
#include "engine/entities/component_placement.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/registry_asset_service.h"
#include "engine/entities/scene_graph_component.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/culling_process.h"
#include "engine/main/node.h"

#include <gtest/gtest.h>

namespace scene_graph_component_test {

using NiSGC = NiSceneGraphComponent;

// Records the roots it is asked to cull.
class NiRecordingCuller : public NiCullingProcess {
public:
    explicit NiRecordingCuller(NiVisibleArray* pkSet) : NiCullingProcess(pkSet) {}
    void Cull(NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkSet) override {
        m_pkRoot = pkScene;
        m_pkSet = pkSet;
        NiCullingProcess::Cull(pkCamera, pkScene, pkSet);
    }
    NiAVObject* m_pkRoot = nullptr;
    NiVisibleArray* m_pkSet = nullptr;
};

class SceneGraphComponentTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_pkFolder = new NiTestAssetFolder;
        for (const char* pc : {"a.nif", "b.nif"}) {
            NiNodePtr spRoot = new NiNode;
            spRoot->SetName(pc);
            ASSERT_TRUE(m_pkFolder->WriteObjects(pc, {spRoot}));
        }
        m_pkService = new NiRegistryAssetService;
    }
    void TearDown() override {
        delete m_pkService;
        m_kSink.m_kReports.clear();
        delete m_pkFolder;
        NiEngineTest::TearDown();
    }

    // An entity with a transformation component and the component.
    NiRefPtr<NiGeneralEntity> MakeEntity(NiSGC* pkComponent, float fScale = 1.0f) {
        NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity("Thing", NiTemplateID(), 2);
        sp->AttachComponent(
            new NiTransformationComponent(NiPoint3(1.0f, 2.0f, 3.0f), NiMatrix3::IDENTITY, fScale), false);
        sp->AttachComponent(pkComponent, false);
        return sp;
    }
    NiAVObject* Root(NiSGC* pk) {
        NiObject* pkRoot = nullptr;
        EXPECT_TRUE(pk->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkRoot, 0));
        return static_cast<NiAVObject*>(pkRoot);
    }

    NiTestAssetFolder* m_pkFolder = nullptr;
    NiRecordingErrorSink m_kSink;
    NiRegistryAssetService* m_pkService = nullptr;
};

TEST_F(SceneGraphComponentTest, EmptyPathNeverLoadsOrReports) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp);
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    spEntity->Update(nullptr, 0.1f, &m_kSink, m_pkService);
    EXPECT_TRUE(m_kSink.m_kReports.empty());
    EXPECT_EQ(Root(sp), nullptr);
    NiObject* pk = nullptr;
    EXPECT_FALSE(sp->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pk, 1));
    EXPECT_FALSE(sp->ChangesOverTime());
}

TEST_F(SceneGraphComponentTest, LoadsPlacesAndPublishesTheScene) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp, -1.0f);
    ASSERT_TRUE(sp->WriteValue(NiSGC::ms_kNifFilePathName, m_pkFolder->Name("a.nif"), 0));
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    NiAVObject* pkRoot = Root(sp);
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_EQ(pkRoot->GetTranslate(), NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pkRoot->GetScale(), 1.0f);  // the absolute value of -1
    NiObject* pkThroughEntity = nullptr;
    ASSERT_TRUE(spEntity->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkThroughEntity, 0));
    EXPECT_EQ(pkThroughEntity, pkRoot);
    EXPECT_TRUE(m_kSink.m_kReports.empty());
    bool bFile = false;
    ASSERT_TRUE(sp->QueryFileReference(NiSGC::ms_kNifFilePathName, 0, bFile));
    EXPECT_TRUE(bFile);
    bool bSavable = true;
    ASSERT_TRUE(sp->QuerySavable(NiComponentTexts::ms_kSceneRootPointer, bSavable));
    EXPECT_FALSE(bSavable);
}

TEST_F(SceneGraphComponentTest, FailedLoadWaitsForANewPath) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp);
    // Missing, relative and outside the asset folder: each fails once.
    const NiSharedString akBad[] = {m_pkFolder->Name("missing.nif"), NiSharedString("a.nif"),
                                    NiSharedString("\\etc\\a.nif")};
    for (const NiSharedString& kBad : akBad) {
        m_kSink.m_kReports.clear();
        sp->WriteValue(NiSGC::ms_kNifFilePathName, kBad, 0);
        spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
        spEntity->Update(nullptr, 0.1f, &m_kSink, m_pkService);
        sp->WriteValue(NiSGC::ms_kNifFilePathName, kBad, 0);  // the same again: no retry
        spEntity->Update(nullptr, 0.2f, &m_kSink, m_pkService);
        ASSERT_EQ(m_kSink.m_kReports.size(), 1u) << kBad.c_str();
        EXPECT_EQ(m_kSink.m_kReports[0].m_kMessage, "NIF file load failed.");
        EXPECT_EQ(m_kSink.m_kReports[0].m_kDescription, kBad.c_str());
        EXPECT_EQ(m_kSink.m_kReports[0].m_kEntity, "Thing");
        EXPECT_EQ(m_kSink.m_kReports[0].m_kProperty, "NIF File Path");
        EXPECT_TRUE(sp->GetStateBits() & NiSGC::LOAD_FAILED);
    }
    sp->WriteValue(NiSGC::ms_kNifFilePathName, m_pkFolder->Name("b.nif"), 0);
    spEntity->Update(nullptr, 0.3f, &m_kSink, m_pkService);
    ASSERT_NE(Root(sp), nullptr);
    EXPECT_STREQ(Root(sp)->GetName().c_str(), "b.nif");
}

TEST_F(SceneGraphComponentTest, ChildFollowsItsMastersPathUntilMakeOverride) {
    NiRefPtr<NiSGC> spMaster = new NiSGC;
    spMaster->ChangeNifPath(m_pkFolder->Name("a.nif"));
    NiRefPtr<NiSGC> spChild = static_cast<NiSGC*>(spMaster->Clone(true));
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(spChild);
    bool bLocal = true;
    ASSERT_TRUE(spChild->QueryHeldLocally(NiSGC::ms_kNifFilePathName, bLocal));
    EXPECT_FALSE(bLocal);
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    ASSERT_NE(Root(spChild), nullptr);
    EXPECT_STREQ(Root(spChild)->GetName().c_str(), "a.nif");
    spMaster->ChangeNifPath(m_pkFolder->Name("b.nif"));
    spEntity->Update(nullptr, 0.1f, &m_kSink, m_pkService);
    EXPECT_STREQ(Root(spChild)->GetName().c_str(), "b.nif");
    bool bMade = false;
    ASSERT_TRUE(spChild->MakeOverride(NiSGC::ms_kNifFilePathName, bMade));
    EXPECT_TRUE(bMade);
    spMaster->ChangeNifPath(m_pkFolder->Name("a.nif"));
    spEntity->Update(nullptr, 0.2f, &m_kSink, m_pkService);
    EXPECT_STREQ(Root(spChild)->GetName().c_str(), "b.nif");
    ASSERT_TRUE(spChild->DropOverride(NiSGC::ms_kNifFilePathName));
    spEntity->Update(nullptr, 0.3f, &m_kSink, m_pkService);
    EXPECT_STREQ(Root(spChild)->GetName().c_str(), "a.nif");
    EXPECT_TRUE(m_kSink.m_kReports.empty());
}

TEST_F(SceneGraphComponentTest, LoopingMasterChainsAreRefused) {
    NiRefPtr<NiSGC> spA = new NiSGC;
    spA->WriteMaster(spA);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    NiRefPtr<NiSGC> spB = static_cast<NiSGC*>(spA->Clone(true));
    NiRefPtr<NiSGC> spC = static_cast<NiSGC*>(spB->Clone(true));
    spA->WriteMaster(spC);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    spC->ChangeNifPath(m_pkFolder->Name("a.nif"));
    EXPECT_EQ(spC->GetEffectivePath(), m_pkFolder->Name("a.nif"));
    // A null master makes the inherited path the component's own.
    spB->ChangeNifPath(m_pkFolder->Name("b.nif"));
    NiRefPtr<NiSGC> spD = static_cast<NiSGC*>(spB->Clone(true));
    spD->WriteMaster(nullptr);
    EXPECT_EQ(spD->ReadMaster(), nullptr);
    EXPECT_FALSE(spD->GetEffectivePath().Exists());  // nothing was resolved yet
}

TEST_F(SceneGraphComponentTest, CopyCloneKeepsTheMasterAndTheFailedState) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp);
    sp->ChangeNifPath(m_pkFolder->Name("missing.nif"));
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    NiRefPtr<NiSGC> spCopy = static_cast<NiSGC*>(sp->Clone(false));
    NiRefPtr<NiGeneralEntity> spOther = MakeEntity(spCopy);
    spOther->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    EXPECT_EQ(m_kSink.m_kReports.size(), 1u);
    EXPECT_EQ(spCopy->GetEffectivePath(), m_pkFolder->Name("missing.nif"));
}

TEST_F(SceneGraphComponentTest, CollectVisibleCullsTheLoadedRootIntoTheProcessSet) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp);
    NiVisibleArray kSet;
    NiRefPtr<NiRecordingCuller> spCuller = new NiRecordingCuller(&kSet);
    CullingContext kContext(nullptr, spCuller);
    spEntity->CollectVisible(&kContext, nullptr);
    EXPECT_EQ(spCuller->m_pkRoot, nullptr);  // nothing loaded
    sp->ChangeNifPath(m_pkFolder->Name("a.nif"));
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    spEntity->CollectVisible(&kContext, nullptr);
    EXPECT_EQ(spCuller->m_pkRoot, Root(sp));
    EXPECT_EQ(spCuller->m_pkSet, &kSet);
    spEntity->WriteHidden(true);
    spCuller->m_pkRoot = nullptr;
    spEntity->CollectVisible(&kContext, nullptr);
    EXPECT_EQ(spCuller->m_pkRoot, nullptr);
}

}  // namespace scene_graph_component_test
