#include "engine/engine_testutil.h"
#include "engine/entities/asset_testutil.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/light_component.h"
#include "engine/entities/shadow_generator_component.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/shadow_manager.h"

#include <gtest/gtest.h>

namespace shadow_generator_component_test {

using NiSGC = NiShadowGeneratorComponent;

class ShadowGeneratorComponentTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        NiShadowManager::Initialize();
    }
    void TearDown() override {
        NiShadowManager::Shutdown();
        NiEngineTest::TearDown();
    }
    // A light entity (transformation, light, shadow generator).
    static NiRefPtr<NiGeneralEntity> MakeLamp(NiSGC* pkShadow, bool bWithLight = true) {
        NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity("Lamp", NiTemplateID(), 3);
        sp->AttachComponent(
            new NiTransformationComponent(NiPoint3(0.0f, 0.0f, 0.0f), NiMatrix3::IDENTITY, 1.0f), false);
        if (bWithLight) {
            sp->AttachComponent(new NiLightComponent, false);
        }
        sp->AttachComponent(pkShadow, false);
        return sp;
    }
};

TEST_F(ShadowGeneratorComponentTest, MissingLightIsReportedAtEveryUpdate) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spLamp = MakeLamp(sp, false);
    NiRecordingErrorSink kSink;
    spLamp->Update(nullptr, 0.0f, &kSink, nullptr);
    spLamp->Update(nullptr, 0.1f, &kSink, nullptr);
    ASSERT_EQ(kSink.m_kReports.size(), 2u);
    EXPECT_EQ(kSink.m_kReports[0].m_kMessage, "Scene Root Pointer not found.");
    EXPECT_EQ(kSink.m_kReports[0].m_kEntity, "Lamp");
    EXPECT_EQ(kSink.m_kReports[0].m_kProperty, "Scene Root Pointer");
    EXPECT_EQ(sp->GetGenerator(), nullptr);
}

TEST_F(ShadowGeneratorComponentTest, GeneratorFollowsCastShadows) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spLamp = MakeLamp(sp);
    NiRecordingErrorSink kSink;
    spLamp->Update(nullptr, 0.0f, &kSink, nullptr);
    EXPECT_TRUE(kSink.m_kReports.empty());
    ASSERT_NE(sp->GetGenerator(), nullptr);
    EXPECT_TRUE(NiShadowManager::GetShadowManager()->IsListed(sp->GetGenerator()));
    EXPECT_EQ(sp->GetGenerator()->GetSizeHint(), 1024u);
    EXPECT_TRUE(sp->GetGenerator()->GetRenderBackfaces());
    EXPECT_EQ(sp->GetStateBits() & 0x7u, 0u);
    NiShadowGenerator* pkOld = sp->GetGenerator();
    ASSERT_TRUE(sp->WriteValue(NiSGC::ms_kCastShadowsName, false, 0));
    EXPECT_EQ(sp->GetGenerator(), nullptr);
    EXPECT_TRUE(NiShadowManager::GetShadowManager()->GetGenerators().IsEmpty());
    spLamp->Update(nullptr, 0.1f, &kSink, nullptr);
    EXPECT_EQ(sp->GetGenerator(), nullptr);
    ASSERT_TRUE(sp->WriteValue(NiSGC::ms_kCastShadowsName, true, 0));
    spLamp->Update(nullptr, 0.2f, &kSink, nullptr);
    ASSERT_NE(sp->GetGenerator(), nullptr);
    (void)pkOld;
}

TEST_F(ShadowGeneratorComponentTest, EqualSizeHintChangesNothing) {
    NiRefPtr<NiSGC> spMaster = new NiSGC;
    NiRefPtr<NiSGC> sp = static_cast<NiSGC*>(spMaster->Clone(true));
    NiRefPtr<NiGeneralEntity> spLamp = MakeLamp(sp);
    spLamp->Update(nullptr, 0.0f, nullptr, nullptr);
    NiShadowGenerator* pkGenerator = sp->GetGenerator();
    ASSERT_NE(pkGenerator, nullptr);
    ASSERT_TRUE(sp->WriteValue(NiSGC::ms_kSizeHintName, static_cast<std::uint16_t>(1024), 0));
    EXPECT_EQ(sp->GetGenerator(), pkGenerator);
    bool bLocal = true;
    ASSERT_TRUE(sp->QueryHeldLocally(NiSGC::ms_kSizeHintName, bLocal));
    EXPECT_FALSE(bLocal);
    // A master's value is the child's until the child holds its own.
    ASSERT_TRUE(spMaster->WriteValue(NiSGC::ms_kStaticShadowsName, true, 0));
    bool bStatic = false;
    ASSERT_TRUE(sp->ReadValue(NiSGC::ms_kStaticShadowsName, bStatic, 0));
    EXPECT_TRUE(bStatic);
    EXPECT_FALSE(sp->DropOverride(NiSGC::ms_kStaticShadowsName));
    spLamp->Update(nullptr, 0.1f, nullptr, nullptr);
    EXPECT_EQ(sp->GetGenerator(), pkGenerator);
    EXPECT_TRUE(pkGenerator->GetStatic());
    ASSERT_TRUE(sp->WriteValue(NiSGC::ms_kSizeHintName, static_cast<std::uint16_t>(512), 0));
    EXPECT_EQ(sp->GetGenerator(), nullptr);
    spLamp->Update(nullptr, 0.2f, nullptr, nullptr);
    ASSERT_NE(sp->GetGenerator(), nullptr);
    EXPECT_EQ(sp->GetGenerator()->GetSizeHint(), 512u);
}

TEST_F(ShadowGeneratorComponentTest, DepthBiasIsReadOnlyWhileTheDefaultIsUsed) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    bool bReadOnly = false;
    bool bSavable = true;
    ASSERT_TRUE(sp->QueryReadOnly(NiSGC::ms_kDepthBiasName, bReadOnly));
    ASSERT_TRUE(sp->QuerySavable(NiSGC::ms_kDepthBiasName, bSavable));
    EXPECT_TRUE(bReadOnly);
    EXPECT_FALSE(bSavable);
    ASSERT_TRUE(sp->WriteValue(NiSGC::ms_kDefaultBiasName, false, 0));
    ASSERT_TRUE(sp->QueryReadOnly(NiSGC::ms_kDepthBiasName, bReadOnly));
    EXPECT_FALSE(bReadOnly);
    ASSERT_TRUE(sp->QuerySavable(NiSGC::ms_kGeneratorPointerName, bSavable));
    EXPECT_FALSE(bSavable);
}

TEST_F(ShadowGeneratorComponentTest, ExclusionListsAreBoundedAndForgetFreedEntities) {
    NiRefPtr<NiSGC> sp = new NiSGC;
    NiRefPtr<NiGeneralEntity> spLamp = MakeLamp(sp);
    spLamp->Update(nullptr, 0.0f, nullptr, nullptr);
    NiRefPtr<NiGeneralEntity> spOther = MakeLamp(new NiSGC);
    spOther->Update(nullptr, 0.0f, nullptr, nullptr);  // publishes a light, not a node
    EXPECT_FALSE(sp->WriteValue(NiSGC::ms_kUnaffectedCastersName, spOther.Get(), 65535));
    ASSERT_TRUE(sp->WriteValue(NiSGC::ms_kUnaffectedCastersName, spOther.Get(), 2));
    std::uint32_t uiCount = 0;
    ASSERT_TRUE(sp->ReadElementCount(NiSGC::ms_kUnaffectedCastersName, uiCount));
    EXPECT_EQ(uiCount, 3u);
    NiRefPtr<NiSGC> spClone = static_cast<NiSGC*>(sp->Clone(false));
    spOther = nullptr;  // freed while listed
    spLamp->Update(nullptr, 0.1f, nullptr, nullptr);
    EXPECT_EQ(sp->GetStateBits() & NiSGC::CASTERS_PENDING, 0u);
    EntityInterface* pk = reinterpret_cast<EntityInterface*>(1);
    ASSERT_TRUE(spClone->ReadValue(NiSGC::ms_kUnaffectedCastersName, pk, 2));
    EXPECT_EQ(pk, nullptr);
    // A null entry still asks for a rebuild.
    ASSERT_TRUE(
        sp->WriteValue(NiSGC::ms_kUnaffectedReceiversName, static_cast<EntityInterface*>(nullptr), 0));
    EXPECT_NE(sp->GetStateBits() & NiSGC::RECEIVERS_PENDING, 0u);
}

TEST_F(ShadowGeneratorComponentTest, LoopingMasterChainsAreRefused) {
    NiRefPtr<NiSGC> spA = new NiSGC;
    spA->WriteMaster(spA);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    NiRefPtr<NiSGC> spB = static_cast<NiSGC*>(spA->Clone(true));
    NiRefPtr<NiSGC> spC = static_cast<NiSGC*>(spB->Clone(true));
    spA->WriteMaster(spC);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    ASSERT_TRUE(spA->WriteValue(NiSGC::ms_kTechniqueName, NiSharedString("Other"), 0));
    NiSharedString kTechnique;
    ASSERT_TRUE(spC->ReadValue(NiSGC::ms_kTechniqueName, kTechnique, 0));
    EXPECT_EQ(kTechnique, NiSharedString("Other"));
    spC->WriteMaster(nullptr);
    bool bLocal = false;
    ASSERT_TRUE(spC->QueryHeldLocally(NiSGC::ms_kTechniqueName, bLocal));
    EXPECT_TRUE(bLocal);
}

}  // namespace shadow_generator_component_test
