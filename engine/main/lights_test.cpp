#include "engine/main/lights.h"

#include "engine/main/cloning_process.h"
#include "engine/main/effect_state.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/texture_effect.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/scene_records.h"

#include <gtest/gtest.h>

#include <string>

namespace lights_test {

using LightsTest = NiStreamTest;

// A light part of a record: dimmer and the three colours.
void WriteLightPart(NifRecordWriter& kRecord) {
    kRecord.F32(0.5f);
    for (int i = 0; i < 9; ++i) {
        kRecord.F32(0.25f);
    }
}

TEST_F(LightsTest, DefaultsAndTypes) {
    NiRefPtr<NiAmbientLight> spAmbient = new NiAmbientLight;
    NiRefPtr<NiPointLight> spPoint = new NiPointLight;
    NiRefPtr<NiDirectionalLight> spDir = new NiDirectionalLight;
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiRefPtr<NiTextureEffect> spTexture = new NiTextureEffect;
    EXPECT_EQ(spAmbient->GetEffectType(), 0);
    EXPECT_EQ(spPoint->GetEffectType(), 2);
    EXPECT_EQ(spDir->GetEffectType(), 3);
    EXPECT_EQ(spSpot->GetEffectType(), 4);
    EXPECT_EQ(spTexture->GetEffectType(), 8);
    EXPECT_EQ(spPoint->GetIndex() + 1, spDir->GetIndex());
    EXPECT_EQ(spAmbient->GetDimmer(), 1.0f);
    EXPECT_EQ(spAmbient->GetDiffuseColor(), NiColor(1, 1, 1));
    EXPECT_EQ(spPoint->GetLinearAttenuation(), 1.0f);
    EXPECT_EQ(spPoint->GetConstantAttenuation(), 0.0f);
    EXPECT_EQ(spSpot->GetCosOuterSpotAngle(), 1.0f);
    EXPECT_EQ(spSpot->GetSpotExponent(), 1.0f);
    EXPECT_EQ(spDir->GetWorldDirection(), NiPoint3(1, 0, 0));
    EXPECT_TRUE(spAmbient->GetSwitch());
    EXPECT_EQ(spAmbient->GetRevisionID(), 1u);
    spAmbient->SetDiffuseColor(NiColor(0, 0, 1));
    spAmbient->SetAmbientColor(NiColor(0, 0, 1));
    EXPECT_EQ(spAmbient->GetRevisionID(), 3u);
    spSpot->SetOuterSpotAngle(60.0f);
    EXPECT_NEAR(spSpot->GetCosOuterSpotAngle(), 0.5f, 1e-6f);

    struct Case {
        std::uint8_t ucType;
        std::uint32_t uiKind;
    };
    for (Case k :
         {Case{2, 1}, Case{5, 1}, Case{3, 0}, Case{6, 0}, Case{4, 2}, Case{7, 2}, Case{0, 3}, Case{8, 3}}) {
        EXPECT_EQ(NiDynamicEffect::GetLightKindIndex(k.ucType), k.uiKind) << int(k.ucType);
    }
}

TEST_F(LightsTest, ShadowGeneratorRaisesTheTypeOfLightsOnly) {
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    auto* pkGenerator = reinterpret_cast<NiShadowGenerator*>(spSpot.Get());  // never dereferenced
    spSpot->SetShadowGenerator(pkGenerator);
    EXPECT_EQ(spSpot->GetEffectType(), 7);
    spSpot->SetShadowGenerator(pkGenerator);
    EXPECT_EQ(spSpot->GetEffectType(), 7);
    spSpot->SetShadowGenerator(nullptr);
    EXPECT_EQ(spSpot->GetEffectType(), 4);
    NiRefPtr<NiTextureEffect> spTexture = new NiTextureEffect;
    spTexture->SetShadowGenerator(pkGenerator);
    spTexture->SetShadowGenerator(nullptr);
    EXPECT_EQ(spTexture->GetEffectType(), 8);
    NiRefPtr<NiAmbientLight> spAmbient = new NiAmbientLight;
    spAmbient->SetShadowGenerator(pkGenerator);
    EXPECT_EQ(spAmbient->GetEffectType(), 0);
    spAmbient->SetShadowGenerator(nullptr);
}

TEST_F(LightsTest, AffectedNodesAreKeptOnBothSides) {
    NiRefPtr<NiPointLight> spLight = new NiPointLight;
    NiNodePtr spNode = new NiNode;
    spLight->AttachAffectedNode(spNode);
    spLight->AttachAffectedNode(spNode);
    EXPECT_EQ(spLight->GetAffectedNodeList().GetSize(), 1u);
    EXPECT_EQ(spNode->GetEffectList().GetSize(), 1u);
    spNode->DetachEffect(spLight);
    EXPECT_EQ(spLight->GetAffectedNodeList().GetSize(), 0u);
    spNode->AttachEffect(spLight);
    EXPECT_EQ(spLight->GetAffectedNodeList().GetSize(), 1u);
    spLight->AttachUnaffectedNode(spNode);
    spLight->AttachUnaffectedNode(spNode);
    EXPECT_EQ(spLight->GetUnaffectedNodeList().GetSize(), 1u);
    EXPECT_TRUE(spLight->IsUnaffectedNode(spNode));
    // Whichever goes first, the other forgets it.
    spLight->DetachUnaffectedNode(spNode);
    spLight = nullptr;
    EXPECT_EQ(spNode->GetEffectList().GetSize(), 0u);
    NiRefPtr<NiPointLight> spOther = new NiPointLight;
    spNode->AttachEffect(spOther);
    spNode = nullptr;
    EXPECT_EQ(spOther->GetAffectedNodeList().GetSize(), 0u);
}

TEST_F(LightsTest, OldFilesHaveNoSwitchByteAndOldSpotLightsNoInnerAngle) {
    struct Case {
        std::uint32_t uiVersion;
        std::uint8_t ucSwitch;
        bool bExpectedOn;
        float fExpectedInner;
    };
    for (Case k :
         {Case{NifVersion(10, 1, 0, 101), 0, true, 0.0f}, Case{NifVersion(10, 1, 0, 102), 0, false, 0.0f},
          Case{NifVersion(20, 2, 0, 4), 1, true, 0.0f}, Case{NifVersion(20, 2, 0, 5), 1, true, 30.0f}}) {
        NifFixtureWriter kFile(k.uiVersion);
        std::uint16_t usSpot = kFile.AddClass("NiSpotLight");
        NifRecordWriter kRecord = NifNamedRecord(kFile, "spot");
        NifWriteAVObjectFields(kRecord, {});
        NifWriteDynamicEffectFields(kRecord, kFile, k.ucSwitch != 0, {});
        WriteLightPart(kRecord);
        kRecord.F32(0.0f).F32(1.0f).F32(0.0f);  // attenuation
        kRecord.F32(60.0f);                     // outer angle
        if (k.uiVersion >= NifVersion(20, 2, 0, 5)) {
            kRecord.F32(30.0f);
        }
        kRecord.F32(2.0f);  // exponent
        kFile.AddObject(usSpot, kRecord.Data());
        kFile.AddTopObject(0);
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        auto* pkSpot = NiDynamicCast<NiSpotLight>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkSpot, nullptr);
        EXPECT_EQ(pkSpot->GetSwitch(), k.bExpectedOn);
        EXPECT_EQ(pkSpot->GetInnerSpotAngle(), k.fExpectedInner);
        EXPECT_NEAR(pkSpot->GetCosOuterSpotAngle(), 0.5f, 1e-6f);
        EXPECT_EQ(pkSpot->GetSpotExponent(), 2.0f);
        EXPECT_EQ(pkSpot->GetDimmer(), 0.5f);
        EXPECT_EQ(pkSpot->GetRevisionID(), 3u);
        if (k.fExpectedInner == 0.0f) {
            EXPECT_EQ(pkSpot->GetCosInnerSpotAngle(), 1.0f);
        }
    }
}

TEST_F(LightsTest, WorldUpdatesMoveDirectionsAndRevisions) {
    NiRefPtr<NiDirectionalLight> spDir = new NiDirectionalLight;
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiMatrix3 kRot(0, 0, 1, 1, 0, 0, 0, 1, 0);  // first column (0, 1, 0)
    spDir->SetRotate(kRot);
    spSpot->SetRotate(kRot);
    spDir->Update(0.0f);
    spSpot->Update(0.0f);
    EXPECT_EQ(spDir->GetWorldDirection(), NiPoint3(0, 1, 0));
    EXPECT_EQ(spSpot->GetWorldDirection(), NiPoint3(0, 1, 0));
    EXPECT_EQ(spDir->GetRevisionID(), 2u);
    EXPECT_EQ(spSpot->GetRevisionID(), 3u);

    NiRefPtr<NiDirectionalLight> spOther = new NiDirectionalLight;
    EXPECT_FALSE(spOther->IsEqual(spDir));  // the local rotation differs
    spOther->SetRotate(kRot);
    EXPECT_TRUE(spOther->IsEqual(spDir));
    NiRefPtr<NiPointLight> spA = new NiPointLight, spB = new NiPointLight;
    spB->SetQuadraticAttenuation(0.5f);
    EXPECT_FALSE(spA->IsEqual(spB));
}

TEST_F(LightsTest, EveryLightSavesLoadsAndClones) {
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    spSpot->SetOuterSpotAngle(45.0f);
    spSpot->SetInnerSpotAngle(20.0f);
    spSpot->SetSpotExponent(3.0f);
    spSpot->SetSwitch(false);
    NiRefPtr<NiPointLight> spPoint = new NiPointLight;
    spPoint->SetQuadraticAttenuation(0.25f);
    spPoint->SetSpecularColor(NiColor(0.5f, 0.25f, 0.0f));
    NiRefPtr<NiDynamicEffect> aspLights[] = {spSpot, spPoint, new NiAmbientLight, new NiDirectionalLight};
    for (NiDynamicEffect* pk : aspLights) {
        NiObjectPtr spLoaded = SaveAndLoad(pk);
        ASSERT_NE(spLoaded, nullptr) << pk->GetRTTI()->GetName();
        EXPECT_TRUE(pk->IsEqual(spLoaded)) << pk->GetRTTI()->GetName();
        auto* pkLoaded = static_cast<NiDynamicEffect*>(spLoaded.Get());
        EXPECT_EQ(pkLoaded->GetSwitch(), pk->GetSwitch());
        NiObjectPtr spClone = pk->Clone();
        EXPECT_TRUE(pk->IsEqual(spClone)) << pk->GetRTTI()->GetName();
        EXPECT_NE(static_cast<NiDynamicEffect*>(spClone.Get())->GetIndex(), pk->GetIndex());
    }
}

struct EffectCloneCase {
    std::uint32_t uiCopyType;
    std::uint32_t uiUnaffected;  // entries of the clone's unaffected list
};

TEST_F(LightsTest, UnaffectedNodesFollowTheCopyType) {
    for (EffectCloneCase k : {EffectCloneCase{0, 0}, EffectCloneCase{1, 1}, EffectCloneCase{2, 2}}) {
        NiNodePtr spRoot = new NiNode, spInside = new NiNode, spOutside = new NiNode;
        NiRefPtr<NiPointLight> spLight = new NiPointLight;
        spRoot->AttachChild(spInside);
        spRoot->AttachChild(spLight);
        spLight->AttachUnaffectedNode(spInside);
        spLight->AttachUnaffectedNode(spOutside);
        NiCloningProcess kCloning;
        kCloning.m_eCopyType = k.uiCopyType;
        NiObjectPtr spClone = spRoot->Clone(kCloning);
        auto* pkLight = NiDynamicCast<NiPointLight>(static_cast<NiNode*>(spClone.Get())->GetAt(1));
        ASSERT_NE(pkLight, nullptr);
        EXPECT_EQ(pkLight->GetUnaffectedNodeList().GetSize(), k.uiUnaffected) << k.uiCopyType;
        EXPECT_FALSE(pkLight->IsUnaffectedNode(spInside)) << k.uiCopyType;
        EXPECT_EQ(pkLight->IsUnaffectedNode(spOutside), k.uiCopyType == 2) << k.uiCopyType;
    }
}

TEST_F(LightsTest, ViewerLinesNameTheNodes) {
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiNodePtr spA = new NiNode, spB = new NiNode;
    spSpot->AttachAffectedNode(spA);
    spSpot->AttachUnaffectedNode(spB);
    NiViewerStringsArray kLines;
    spSpot->GetViewerStrings(&kLines);
    std::string kAll;
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        kAll += kLines.GetAt(i);
        kAll += "\n";
    }
    EXPECT_NE(kAll.find("affected node[0] = "), std::string::npos);
    EXPECT_NE(kAll.find("unaffected node[1] = "), std::string::npos);
    EXPECT_NE(kAll.find("m_kDiff = (1.000,1.000,1.000)\n"), std::string::npos);
    EXPECT_NE(kAll.find("--- NiSpotLight ---\nm_kWorldDir = (1,0,0)\n"), std::string::npos);
    EXPECT_NE(kAll.find("m_fAtten1 = 1\n"), std::string::npos);
}

TEST_F(LightsTest, EffectStateKeepsIndexOrderAndCopies) {
    NiRefPtr<NiPointLight> spA = new NiPointLight, spB = new NiPointLight;
    NiRefPtr<NiTextureEffect> spShadow = new NiTextureEffect, spFog = new NiTextureEffect;
    spShadow->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
    spFog->SetTextureType(NiTextureEffect::FOG_MAP);
    NiEffectStatePtr spState = new NiEffectState;
    spState->AddEffect(spB);
    spState->AddEffect(spA);
    spState->AddEffect(spA);
    spState->AddEffect(nullptr);
    EXPECT_FALSE(spState->HasTextureEffects());
    spState->AddEffect(spShadow);
    spState->AddEffect(spFog);
    ASSERT_EQ(spState->GetLights().GetSize(), 2u);
    EXPECT_EQ(spState->GetLights().GetHead(), spA.Get());
    EXPECT_EQ(spState->GetProjectedShadows().GetSize(), 1u);
    EXPECT_EQ(spState->GetFogMap(), spFog.Get());
    EXPECT_TRUE(spState->HasTextureEffects());
    NiEffectStatePtr spCopy = spState->Copy();
    spState->RemoveEffect(spShadow);
    EXPECT_TRUE(spState->HasTextureEffects());
    spState->RemoveEffect(spFog);
    EXPECT_FALSE(spState->HasTextureEffects());
    EXPECT_EQ(spCopy->GetProjectedShadows().GetSize(), 1u);
    EXPECT_EQ(spCopy->GetLights().GetTail(), spB.Get());
}

}  // namespace lights_test
