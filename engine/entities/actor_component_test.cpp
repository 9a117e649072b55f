#include "engine/engine_testutil.h"
#include "engine/entities/actor_component.h"
#include "engine/entities/asset_testutil.h"
#include "engine/entities/component_placement.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/registry_asset_service.h"
#include "engine/entities/test_character.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/av_object.h"

#include <gtest/gtest.h>

namespace actor_component_test {

using NiAC = NiActorComponent;

class ActorComponentTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_pkFolder = new NiTestAssetFolder;
        ASSERT_TRUE(NiWriteTestCharacter(*m_pkFolder));
        m_pkService = new NiRegistryAssetService;
    }
    void TearDown() override {
        delete m_pkService;
        m_kSink.m_kReports.clear();
        delete m_pkFolder;
        NiEngineTest::TearDown();
    }
    NiRefPtr<NiGeneralEntity> MakeEntity(NiAC* pkComponent, bool bWithTransform = true) {
        NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity("Hero", NiTemplateID(), 2);
        if (bWithTransform) {
            sp->AttachComponent(
                new NiTransformationComponent(NiPoint3(4.0f, 5.0f, 6.0f), NiMatrix3::IDENTITY, -2.0f), false);
        }
        sp->AttachComponent(pkComponent, false);
        return sp;
    }
    static std::uint32_t ActiveID(NiAC* pk) {
        std::uint32_t ui = 0;
        EXPECT_TRUE(pk->ReadValue(NiAC::ms_kActiveSequenceIDName, ui, 0));
        return ui;
    }

    NiTestAssetFolder* m_pkFolder = nullptr;
    NiRecordingErrorSink m_kSink;
    NiRegistryAssetService* m_pkService = nullptr;
};

TEST_F(ActorComponentTest, NewComponentHasNoSequence) {
    NiRefPtr<NiAC> sp = new NiAC;
    EXPECT_EQ(ActiveID(sp), 0xFFFFFFFEu);
    std::uint32_t uiCount = 7;
    ASSERT_TRUE(sp->ReadElementCount(NiAC::ms_kSequenceIDsName, uiCount));
    EXPECT_EQ(uiCount, 0u);
    ASSERT_TRUE(sp->ReadElementCount(NiAC::ms_kSequenceNamesName, uiCount));
    EXPECT_EQ(uiCount, 0u);
    for (const NiSharedString* pk : {&NiAC::ms_kSequenceIDsName, &NiAC::ms_kSequenceNamesName,
                                     &NiComponentTexts::ms_kSceneRootPointer}) {
        bool bReadOnly = false;
        bool bInheritable = true;
        bool bSavable = true;
        ASSERT_TRUE(sp->QueryReadOnly(*pk, bReadOnly));
        ASSERT_TRUE(sp->QueryInheritable(*pk, bInheritable));
        ASSERT_TRUE(sp->QuerySavable(*pk, bSavable));
        EXPECT_TRUE(bReadOnly);
        EXPECT_FALSE(bInheritable);
        EXPECT_FALSE(bSavable);
    }
    EXPECT_TRUE(sp->ChangesOverTime());
}

TEST_F(ActorComponentTest, NewPathResetsTheActiveSequence) {
    NiRefPtr<NiAC> sp = new NiAC;
    ASSERT_TRUE(sp->WriteValue(NiAC::ms_kActiveSequenceIDName, 5u, 0));
    EXPECT_EQ(ActiveID(sp), 5u);
    ASSERT_TRUE(sp->WriteValue(NiAC::ms_kKfmFilePathName, m_pkFolder->Name("actor.kfm"), 0));
    EXPECT_EQ(ActiveID(sp), 0xFFFFFFFEu);
    ASSERT_TRUE(sp->WriteValue(NiAC::ms_kActiveSequenceIDName, 2u, 0));
    ASSERT_TRUE(sp->WriteValue(NiAC::ms_kKfmFilePathName, m_pkFolder->Name("actor.kfm"), 0));
    EXPECT_EQ(ActiveID(sp), 2u);  // the same path changes nothing
    EXPECT_FALSE(sp->WriteValue(NiAC::ms_kActiveSequenceIDName, 2u, 1));
}

TEST_F(ActorComponentTest, BuildsPlacesAndPlaysTheActor) {
    NiRefPtr<NiAC> sp = new NiAC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp);
    sp->ChangeKfmPath(m_pkFolder->Name("actor.kfm"));
    sp->ChangeActiveSequence(2);
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    ASSERT_NE(sp->GetActor(), nullptr);
    EXPECT_TRUE(m_kSink.m_kReports.empty());
    EXPECT_EQ(sp->GetActor()->GetRequestedID(), 2);
    EXPECT_EQ(ActiveID(sp), 2u);
    NiObject* pkRoot = nullptr;
    ASSERT_TRUE(spEntity->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkRoot, 0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_EQ(static_cast<NiAVObject*>(pkRoot)->GetScale(), 2.0f);
    EXPECT_EQ(static_cast<NiAVObject*>(pkRoot)->GetTranslate(), NiPoint3(4.0f, 5.0f, 6.0f));
    std::uint32_t uiCount = 0;
    ASSERT_TRUE(sp->ReadElementCount(NiAC::ms_kSequenceNamesName, uiCount));
    ASSERT_EQ(uiCount, 2u);
    for (std::uint32_t ui = 0; ui < uiCount; ++ui) {
        NiSharedString kName;
        std::uint32_t uiID = 0;
        ASSERT_TRUE(sp->ReadValue(NiAC::ms_kSequenceNamesName, kName, ui));
        ASSERT_TRUE(sp->ReadValue(NiAC::ms_kSequenceIDsName, uiID, ui));
        EXPECT_EQ(uiID, kName.Equals("Walk") ? 1u : 2u);
    }
    // An id the actor does not know leaves it where it was.
    sp->ChangeActiveSequence(9);
    EXPECT_EQ(ActiveID(sp), 2u);
}

TEST_F(ActorComponentTest, FailedCreationReportsOnceUntilThePathChanges) {
    NiRefPtr<NiAC> sp = new NiAC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp);
    const NiSharedString akBad[] = {m_pkFolder->Name("none.kfm"), NiSharedString("actor.kfm"),
                                    NiSharedString("\\etc\\actor.kfm")};
    for (const NiSharedString& kBad : akBad) {
        m_kSink.m_kReports.clear();
        sp->ChangeKfmPath(kBad);
        spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
        spEntity->Update(nullptr, 0.1f, &m_kSink, m_pkService);
        ASSERT_EQ(m_kSink.m_kReports.size(), 1u) << kBad.c_str();
        EXPECT_EQ(m_kSink.m_kReports[0].m_kMessage,
                  "The actor manager could not be created from the specified KFM file.");
        EXPECT_EQ(m_kSink.m_kReports[0].m_kProperty, "KFM File Path");
        EXPECT_TRUE(sp->GetFlags() & NiAC::CREATION_FAILED);
    }
}

TEST_F(ActorComponentTest, MissingTransformIsReportedEveryUpdateWhileTheActorAnimates) {
    NiRefPtr<NiAC> sp = new NiAC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(sp, false);
    sp->ChangeKfmPath(m_pkFolder->Name("actor.kfm"));
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    spEntity->Update(nullptr, 0.1f, &m_kSink, m_pkService);
    ASSERT_NE(sp->GetActor(), nullptr);
    EXPECT_EQ(m_kSink.Count("Translation property not found."), 2u);
    EXPECT_EQ(m_kSink.Count("Rotation property not found."), 2u);
    EXPECT_EQ(m_kSink.Count("Scale property not found."), 2u);
}

TEST_F(ActorComponentTest, InheritingCloneShowsTheMastersValues) {
    NiRefPtr<NiAC> spMaster = new NiAC;
    spMaster->ChangeKfmPath(m_pkFolder->Name("actor.kfm"));
    spMaster->ChangeActiveSequence(1);
    spMaster->ChangeAccumulation(true);
    NiRefPtr<NiAC> spChild = static_cast<NiAC*>(spMaster->Clone(true));
    EXPECT_EQ(spChild->ReadMaster(), static_cast<ComponentInterface*>(spMaster));
    EXPECT_EQ(spChild->GetFlags(), 0u);
    EXPECT_EQ(spChild->GetEffectivePath(), m_pkFolder->Name("actor.kfm"));
    EXPECT_EQ(ActiveID(spChild), 1u);
    bool b = false;
    ASSERT_TRUE(spChild->ReadValue(NiAC::ms_kAccumulateName, b, 0));
    EXPECT_TRUE(b);
    // Setting the inherited path again changes nothing.
    spChild->ChangeKfmPath(m_pkFolder->Name("actor.kfm"));
    EXPECT_EQ(spChild->GetFlags(), 0u);
    spChild->ChangeKfmPath(m_pkFolder->Name("other.kfm"));
    bool bHas = false;
    ASSERT_TRUE(spChild->HasResettableOverride(NiAC::ms_kKfmFilePathName, bHas));
    EXPECT_TRUE(bHas);
    ASSERT_TRUE(spChild->DropOverride(NiAC::ms_kKfmFilePathName));
    EXPECT_EQ(spChild->GetEffectivePath(), m_pkFolder->Name("actor.kfm"));
    EXPECT_FALSE(spChild->DropOverride(NiAC::ms_kKfmFilePathName));
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity(spChild);
    spEntity->Update(nullptr, 0.0f, &m_kSink, m_pkService);
    ASSERT_NE(spChild->GetActor(), nullptr);
    EXPECT_TRUE(spChild->GetActor()->GetCumulative());
    // The copy keeps the master and the own values.
    NiRefPtr<NiAC> spCopy = static_cast<NiAC*>(spChild->Clone(false));
    EXPECT_EQ(spCopy->ReadMaster(), static_cast<ComponentInterface*>(spMaster));
    EXPECT_EQ(spCopy->GetActor(), nullptr);
}

TEST_F(ActorComponentTest, LoopingMasterChainsAreRefused) {
    NiRefPtr<NiAC> spA = new NiAC;
    spA->WriteMaster(spA);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    NiRefPtr<NiAC> spB = static_cast<NiAC*>(spA->Clone(true));
    NiRefPtr<NiAC> spC = static_cast<NiAC*>(spB->Clone(true));
    spA->WriteMaster(spC);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    spA->ChangeActiveSequence(3);
    EXPECT_EQ(ActiveID(spC), 3u);
    // Dropping the master makes every inherited value the component's own.
    spC->WriteMaster(nullptr);
    EXPECT_EQ(spC->GetFlags() & (NiAC::OWN_PATH | NiAC::OWN_SEQUENCE | NiAC::OWN_ACCUMULATION),
              NiAC::OWN_PATH | NiAC::OWN_SEQUENCE | NiAC::OWN_ACCUMULATION);
}

}  // namespace actor_component_test
