#include "engine/main/shadow_generator.h"

#include "engine/main/accumulator_testutil.h"
#include "engine/main/cloning_process.h"
#include "engine/main/effect_state.h"
#include "engine/main/lights.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/scene_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace shadow_generator_test {

class ShadowGeneratorTest : public NiStreamTest {
protected:
    void SetUp() override {
        NiStreamTest::SetUp();
        NiShadowManager::Initialize();
        const float afBack[3] = {0.1f, 0.2f, 0.3f};
        const float afFront[3] = {0.4f, 0.5f, 0.6f};
        const float afOther[3] = {1.0f, 1.0f, 1.0f};
        // Slot 0 stays empty: the first technique of the table is "Standard".
        Manager()->SetKnownShadowTechnique(1, new NiShadowTechnique("Standard", afBack, afFront));
        Manager()->SetKnownShadowTechnique(2, new NiShadowTechnique("Blurred", afOther, afOther));
    }
    void TearDown() override {
        NiShadowManager::Shutdown();
        NiStreamTest::TearDown();
    }

    static NiShadowManager* Manager() { return NiShadowManager::GetShadowManager(); }

    // A spot light with a generator handed to the manager.
    NiShadowGenerator* AddGenerator(NiDynamicEffect* pkEffect) {
        auto* pkGenerator = new NiShadowGenerator(pkEffect);
        pkGenerator->SetShadowTechnique(Manager()->GetKnownShadowTechnique(1));
        EXPECT_TRUE(Manager()->AddShadowGenerator(pkGenerator));
        return pkGenerator;
    }

    NiDrawnGeometry* Geometry(NiNode* pkParent, int iId) {
        auto* pkGeometry = new NiDrawnGeometry(nullptr, iId);
        pkParent->AttachChild(pkGeometry);
        return pkGeometry;
    }
    NiNode* Node(NiNode* pkParent) {
        auto* pkNode = new NiNode;
        pkParent->AttachChild(pkNode);
        return pkNode;
    }
};

std::vector<int> Ids(const NiShadowGeometryList& kList) {
    std::vector<int> kIds;
    for (NiTListIterator kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos)) {
        kIds.push_back(static_cast<const NiDrawnGeometry*>(kList.Get(kPos))->m_iId);
    }
    return kIds;
}

TEST_F(ShadowGeneratorTest, ConstructionFlagsFollowTheEffectSwitch) {
    NiRefPtr<NiSpotLight> spOn = new NiSpotLight;
    NiRefPtr<NiSpotLight> spOff = new NiSpotLight;
    spOff->SetSwitch(false);
    NiShadowGeneratorPtr spDefault = new NiShadowGenerator;
    NiShadowGeneratorPtr spWithOn = new NiShadowGenerator(spOn);
    NiShadowGeneratorPtr spWithOff = new NiShadowGenerator(spOff);
    EXPECT_EQ(spDefault->GetFlags(), 0x03DB);
    EXPECT_EQ(spWithOn->GetFlags(), 0x03DB);
    EXPECT_EQ(spWithOff->GetFlags(), 0x03D3);
    EXPECT_EQ(spWithOn->GetSizeHint(), 1024);
    EXPECT_EQ(spWithOn->GetDepthBias(), 0.0f);
    EXPECT_EQ(spWithOn->GetShadowParameter(2), 0.0f);
    EXPECT_EQ(spWithOn->GetAssignedDynamicEffect(), spOn.Get());
    // Construction does not tell the effect.
    EXPECT_EQ(spOn->GetShadowGenerator(), nullptr);
    EXPECT_EQ(spOn->GetEffectType(), 4);
}

TEST_F(ShadowGeneratorTest, ActivationRules) {
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiShadowGenerator* pkGenerator = AddGenerator(spSpot);
    EXPECT_EQ(spSpot->GetShadowGenerator(), pkGenerator);
    EXPECT_TRUE(pkGenerator->GetActive());
    EXPECT_EQ(spSpot->GetEffectType(), 7);

    EXPECT_TRUE(pkGenerator->SetActive(false, false));
    EXPECT_FALSE(pkGenerator->GetActive());
    EXPECT_EQ(spSpot->GetEffectType(), 4);
    EXPECT_TRUE(pkGenerator->SetActive(false, false));  // nothing to change
    EXPECT_TRUE(pkGenerator->SetActive(true, false));
    EXPECT_EQ(spSpot->GetEffectType(), 7);

    // A switched-off effect cannot be activated.
    spSpot->SetSwitch(false);
    EXPECT_TRUE(pkGenerator->SetActive(false, false));
    EXPECT_FALSE(pkGenerator->SetActive(true, false));
    EXPECT_FALSE(pkGenerator->GetActive());
    EXPECT_EQ(spSpot->GetEffectType(), 4);

    // Without an effect nothing is done.
    NiShadowGeneratorPtr spLoose = new NiShadowGenerator;
    EXPECT_FALSE(spLoose->SetActive(false, false));
    EXPECT_TRUE(spLoose->GetActive());
}

TEST_F(ShadowGeneratorTest, SwitchedOffEffectStartsInactiveAndStaysSo) {
    NiRefPtr<NiPointLight> spPoint = new NiPointLight;
    spPoint->SetSwitch(false);
    NiShadowGenerator* pkGenerator = AddGenerator(spPoint);
    EXPECT_FALSE(pkGenerator->GetActive());
    EXPECT_EQ(spPoint->GetEffectType(), 2);
    EXPECT_FALSE(pkGenerator->SetActive(true, true));
    EXPECT_FALSE(pkGenerator->GetActive());
    EXPECT_EQ(spPoint->GetEffectType(), 2);
}

TEST_F(ShadowGeneratorTest, TheManagerLimitsActiveGeneratorsAndChangesNeedIt) {
    Manager()->SetMaxActiveShadowGenerators(1);
    NiRefPtr<NiDirectionalLight> spFirst = new NiDirectionalLight;
    NiRefPtr<NiDirectionalLight> spSecond = new NiDirectionalLight;
    NiShadowGenerator* pkFirst = AddGenerator(spFirst);
    NiShadowGenerator* pkSecond = AddGenerator(spSecond);
    EXPECT_TRUE(pkFirst->GetActive());
    EXPECT_FALSE(pkSecond->GetActive());
    EXPECT_EQ(spFirst->GetEffectType(), 6);
    EXPECT_EQ(spSecond->GetEffectType(), 3);
    EXPECT_FALSE(pkSecond->SetActive(true, false));
    EXPECT_TRUE(pkFirst->SetActive(false, false));
    EXPECT_TRUE(pkSecond->SetActive(true, false));
    EXPECT_EQ(Manager()->GetActiveGeneratorCount(), 1u);

    // Without a manager no change is carried out; the type still follows.
    NiShadowGeneratorPtr spKept = pkSecond;
    NiShadowManager::Shutdown();
    EXPECT_FALSE(spKept->SetActive(false, false));
    EXPECT_TRUE(spKept->GetActive());
    EXPECT_EQ(spSecond->GetEffectType(), 6);
}

TEST_F(ShadowGeneratorTest, CastersAndReceivers) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiNode* pkAffected = Node(spRoot);
    Geometry(pkAffected, 1);
    NiNode* pkNoCast = Node(pkAffected);
    NiDrawnGeometry* pkBoth = Geometry(pkNoCast, 2);
    NiNode* pkNoReceive = Node(pkAffected);
    NiDrawnGeometry* pkCastOnly = Geometry(pkNoReceive, 3);
    NiNode* pkUnaffected = Node(pkAffected);
    Geometry(pkUnaffected, 4);
    Geometry(spRoot, 5);  // outside the affected node

    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    spSpot->AttachAffectedNode(pkAffected);
    spSpot->AttachUnaffectedNode(pkUnaffected);
    NiShadowGenerator* pkGenerator = AddGenerator(spSpot);
    pkGenerator->AttachUnaffectedCasterNode(pkNoCast);
    pkGenerator->AttachUnaffectedCasterNode(pkNoCast);
    EXPECT_EQ(pkGenerator->GetUnaffectedCasterNodeList().GetSize(), 1u);
    pkGenerator->AttachUnaffectedReceiverNode(pkNoReceive);

    NiShadowGeometryList kList;
    pkGenerator->GetCasterList(kList);
    EXPECT_EQ(Ids(kList), (std::vector<int>{1, 3}));
    pkGenerator->GetReceiverList(kList);
    EXPECT_EQ(Ids(kList), (std::vector<int>{1, 2}));
    EXPECT_TRUE(pkGenerator->IsUnaffectedReceiver(pkCastOnly));
    EXPECT_FALSE(pkGenerator->IsUnaffectedReceiver(pkBoth));

    pkGenerator->RefreshReceivers();
    EXPECT_EQ(pkBoth->m_uiMaterialUpdates, 1u);
    EXPECT_EQ(pkCastOnly->m_uiMaterialUpdates, 0u);
    // Deactivating with a refresh reaches the receivers again.
    EXPECT_TRUE(pkGenerator->SetActive(false, true));
    EXPECT_GE(pkBoth->m_uiMaterialUpdates, 2u);

    NiShadowGeneratorPtr spLoose = new NiShadowGenerator;
    spLoose->GetCasterList(kList);
    EXPECT_TRUE(kList.IsEmpty());
}

TEST_F(ShadowGeneratorTest, MapsAssignedDirtiedAndReleased) {
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiShadowGenerator* pkGenerator = AddGenerator(spSpot);
    pkGenerator->SetCallbacks(NiShadowGenerator::GetDefaultCallbacks());
    NiShadowMapPtr spMap = new NiShadowMap;
    Manager()->ReturnShadowMap(spMap);
    NiShadowRenderClick* pkClick = spMap->GetRenderClick();
    pkClick->SetNeedsRender(false);

    // A second index is refused by the default callbacks; the map stays in
    // the pool.
    EXPECT_FALSE(pkGenerator->AssignShadowMap(spMap, 1));
    EXPECT_EQ(Manager()->GetAvailableShadowMaps().GetSize(), 1u);
    EXPECT_EQ(pkClick->GetGenerator(), nullptr);

    EXPECT_TRUE(pkGenerator->AssignShadowMap(spMap, 0, Manager()->GetAvailableShadowMaps().GetHeadPos()));
    EXPECT_EQ(Manager()->GetAvailableShadowMaps().GetSize(), 0u);
    EXPECT_EQ(pkClick->GetGenerator(), pkGenerator);
    EXPECT_TRUE(pkClick->GetNeedsRender());
    EXPECT_EQ(pkGenerator->GetShadowMapCount(), 1u);
    EXPECT_EQ(pkGenerator->GetShadowMap(0), spMap.Get());
    EXPECT_EQ(pkGenerator->GetCallbacks().m_pfnOwnedShadowMap(pkGenerator, 0xFF), spMap.Get());

    EXPECT_TRUE(pkGenerator->AreShadowMapsDirty());
    pkClick->Draw(1);  // no views: only the needs-render bit goes
    EXPECT_FALSE(pkGenerator->AreShadowMapsDirty());
    EXPECT_EQ(pkGenerator->GetFlags() & NiShadowGenerator::DIRTY_SHADOWMAPS, 0);
    pkGenerator->DirtyShadowMaps();
    EXPECT_TRUE(pkClick->GetNeedsRender());
    EXPECT_TRUE(pkGenerator->AreShadowMapsDirty());

    pkGenerator->SetFlags(pkGenerator->GetFlags() & ~NiShadowGenerator::RELEASED_BIT);
    pkGenerator->ReleaseAllShadowMaps();
    EXPECT_NE(pkGenerator->GetFlags() & NiShadowGenerator::RELEASED_BIT, 0);
    EXPECT_EQ(pkGenerator->GetShadowMapCount(), 0u);
    EXPECT_EQ(pkClick->GetGenerator(), nullptr);
    EXPECT_EQ(Manager()->GetAvailableShadowMaps().GetSize(), 1u);

    // An inactive generator takes no map.
    EXPECT_TRUE(pkGenerator->SetActive(false, false));
    EXPECT_FALSE(pkGenerator->AssignShadowMap(spMap, 0));
}

TEST_F(ShadowGeneratorTest, CubeMapsPointAllSixFacesAtTheGenerator) {
    NiRefPtr<NiPointLight> spPoint = new NiPointLight;
    NiShadowGenerator* pkGenerator = AddGenerator(spPoint);
    pkGenerator->SetCallbacks(NiShadowGenerator::GetDefaultCallbacks());
    NiShadowMapPtr spCube = new NiShadowCubeMap;
    ASSERT_EQ(spCube->GetKind(), NiShadowMap::CUBE);
    Manager()->ReturnShadowMap(spCube);
    EXPECT_EQ(Manager()->GetAvailableShadowCubeMaps().GetSize(), 1u);
    EXPECT_TRUE(pkGenerator->AssignShadowMap(spCube, 0));
    EXPECT_EQ(Manager()->GetAvailableShadowCubeMaps().GetSize(), 0u);
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(spCube->GetClick(i)->GetGenerator(), pkGenerator) << i;
        spCube->GetClick(i)->Draw(1);
    }
    spCube->GetClick(5)->SetNeedsRender(true);
    EXPECT_TRUE(pkGenerator->AreShadowMapsDirty());
    spCube->GetClick(5)->Draw(2);
    EXPECT_FALSE(pkGenerator->AreShadowMapsDirty());
    // Deactivation gives the map back.
    EXPECT_TRUE(pkGenerator->SetActive(false, false));
    EXPECT_EQ(Manager()->GetAvailableShadowCubeMaps().GetSize(), 1u);
    EXPECT_EQ(spCube->GetClick(3)->GetGenerator(), nullptr);
}

TEST_F(ShadowGeneratorTest, ShaderConstantsAndDefaultBias) {
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiShadowGenerator* pkGenerator = AddGenerator(spSpot);
    float afData[4] = {-1, -1, -1, -1};
    pkGenerator->SetDepthBias(0.25f);
    EXPECT_FALSE(pkGenerator->IsDepthBiasDefault());
    ASSERT_TRUE(NiShadowGenerator::DefaultShaderConstantData(pkGenerator, 28, 0xC00, afData));
    EXPECT_EQ(afData[0], 0.25f);
    EXPECT_EQ(afData[3], 0.0f);

    pkGenerator->SetDepthBias(0.3f);  // the spot light's back-face default
    EXPECT_TRUE(pkGenerator->IsDepthBiasDefault());
    ASSERT_TRUE(NiShadowGenerator::DefaultShaderConstantData(pkGenerator, 28, 0xC00, afData));
    EXPECT_EQ(afData[0], 0.6f);
    ASSERT_TRUE(NiShadowGenerator::DefaultShaderConstantData(pkGenerator, 28, 0x800, afData));
    EXPECT_EQ(afData[0], 0.3f);
    pkGenerator->SetRenderBackfaces(false);
    EXPECT_FALSE(pkGenerator->IsDepthBiasDefault());
    pkGenerator->SetDepthBias(0.6f);
    EXPECT_TRUE(pkGenerator->IsDepthBiasDefault());

    ASSERT_TRUE(NiShadowGenerator::DefaultShaderConstantData(pkGenerator, 29, 0, afData));
    EXPECT_EQ(afData[0], 10.0f);
    EXPECT_EQ(afData[1], 0.001f);
    EXPECT_FALSE(NiShadowGenerator::DefaultShaderConstantData(pkGenerator, 30, 0, afData));
}

TEST_F(ShadowGeneratorTest, LightKindsFromNameHandles) {
    std::uint32_t uiKind = 77;
    EXPECT_TRUE(
        NiShadowGenerator::GetLightKindFromShadowName(NiShadowGenerator::GetPointShadowName(), uiKind));
    EXPECT_EQ(uiKind, 1u);
    EXPECT_TRUE(NiShadowGenerator::GetLightKindFromShadowName(NiSharedString("SpotShadow"), uiKind));
    EXPECT_EQ(uiKind, 2u);
    EXPECT_TRUE(NiShadowGenerator::GetLightKindFromShadowName(NiShadowGenerator::GetDirShadowName(), uiKind));
    EXPECT_EQ(uiKind, 0u);
    uiKind = 77;
    EXPECT_FALSE(
        NiShadowGenerator::GetLightKindFromShadowName(NiShadowGenerator::GetShadowCubeMapName(), uiKind));
    EXPECT_FALSE(NiShadowGenerator::GetLightKindFromShadowName(NiSharedString(), uiKind));
    EXPECT_EQ(uiKind, 77u);
}

TEST_F(ShadowGeneratorTest, EffectsTheNodesPassOnDirtyTheirMaps) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiNode* pkChild = Node(spRoot);
    NiNode* pkSkipped = Node(spRoot);
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    spSpot->AttachAffectedNode(spRoot);
    NiShadowGenerator* pkGenerator = AddGenerator(spSpot);
    pkGenerator->SetCallbacks(NiShadowGenerator::GetDefaultCallbacks());
    NiShadowMapPtr spMap = new NiShadowMap;
    ASSERT_TRUE(pkGenerator->AssignShadowMap(spMap, 0));
    spMap->GetRenderClick()->SetNeedsRender(false);
    pkGenerator->SetFlags(pkGenerator->GetFlags() &
                          ~(NiShadowGenerator::DIRTY_SHADOWMAPS | NiShadowGenerator::RELEASED_BIT));

    // Maps kept clean: only the flag bit.
    pkGenerator->SetFlags(pkGenerator->GetFlags() | NiShadowGenerator::KEEP_MAPS_CLEAN);
    NiRefPtr<NiEffectState> spState =
        pkChild->PushLocalEffects(spRoot->PushLocalEffects(nullptr, true), true);
    EXPECT_NE(pkGenerator->GetFlags() & NiShadowGenerator::RELEASED_BIT, 0);
    EXPECT_FALSE(spMap->GetRenderClick()->GetNeedsRender());

    pkGenerator->SetFlags(pkGenerator->GetFlags() & ~NiShadowGenerator::KEEP_MAPS_CLEAN);
    spRoot->UpdateEffects();
    EXPECT_TRUE(spMap->GetRenderClick()->GetNeedsRender());
    EXPECT_NE(pkGenerator->GetFlags() & NiShadowGenerator::DIRTY_SHADOWMAPS, 0);

    // A node the light leaves alone does not dirty its maps.
    spMap->GetRenderClick()->SetNeedsRender(false);
    spSpot->AttachUnaffectedNode(pkSkipped);
    spState = pkSkipped->PushLocalEffects(spRoot->PushLocalEffects(nullptr, true), true);
    EXPECT_FALSE(spMap->GetRenderClick()->GetNeedsRender());
}

TEST_F(ShadowGeneratorTest, EffectsAndGeneratorsLetGoOfEachOther) {
    {
        NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
        NiShadowGeneratorPtr spGenerator = AddGenerator(spSpot);
        spSpot = nullptr;  // the effect goes first
        EXPECT_EQ(spGenerator->GetAssignedDynamicEffect(), nullptr);
        EXPECT_FALSE(Manager()->IsListed(spGenerator));
    }
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiShadowGeneratorPtr spGenerator = AddGenerator(spSpot);
    EXPECT_EQ(spSpot->GetEffectType(), 7);
    Manager()->RemoveShadowGenerator(spGenerator);
    spGenerator = nullptr;  // the generator goes first
    EXPECT_EQ(spSpot->GetShadowGenerator(), nullptr);
    EXPECT_EQ(spSpot->GetEffectType(), 4);
}

TEST_F(ShadowGeneratorTest, ClonedEffectsGetClonedGenerators) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiNode* pkCaster = Node(spRoot);
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    spRoot->AttachChild(spSpot);
    NiShadowGenerator* pkGenerator = AddGenerator(spSpot);
    pkGenerator->AttachUnaffectedCasterNode(pkCaster);
    pkGenerator->SetDepthBias(0.5f);
    pkGenerator->SetShadowParameter(1, 2.0f);
    pkGenerator->SetSizeHint(256);

    NiCloningProcess kCloning;
    kCloning.m_eCopyType = NiCloningProcess::COPY_UNIQUE;
    NiRefPtr<NiNode> spClone = static_cast<NiNode*>(spRoot->Clone(kCloning));
    auto* pkSpotClone = NiDynamicCast<NiSpotLight>(spClone->GetAt(1));
    ASSERT_NE(pkSpotClone, nullptr);
    NiShadowGenerator* pkGeneratorClone = pkSpotClone->GetShadowGenerator();
    ASSERT_NE(pkGeneratorClone, nullptr);
    EXPECT_NE(pkGeneratorClone, pkGenerator);
    EXPECT_EQ(pkGeneratorClone->GetAssignedDynamicEffect(), pkSpotClone);
    EXPECT_TRUE(Manager()->IsListed(pkGeneratorClone));
    EXPECT_EQ(pkSpotClone->GetEffectType(), 7);
    EXPECT_EQ(pkGeneratorClone->GetDepthBias(), 0.5f);
    EXPECT_EQ(pkGeneratorClone->GetShadowParameter(1), 2.0f);
    EXPECT_EQ(pkGeneratorClone->GetSizeHint(), 256);
    EXPECT_EQ(pkGeneratorClone->GetShadowTechnique(), pkGenerator->GetShadowTechnique());
    EXPECT_EQ(pkGeneratorClone->GetFlags(), pkGenerator->GetFlags());
    ASSERT_EQ(pkGeneratorClone->GetUnaffectedCasterNodeList().GetSize(), 1u);
    EXPECT_EQ(pkGeneratorClone->GetUnaffectedCasterNodeList().GetHead(), spClone->GetAt(0));

    // A switched-off light's clone gets an inactive generator.
    spSpot->SetSwitch(false);
    NiRefPtr<NiSpotLight> spOffClone = static_cast<NiSpotLight*>(spSpot->Clone());
    ASSERT_NE(spOffClone->GetShadowGenerator(), nullptr);
    EXPECT_FALSE(spOffClone->GetShadowGenerator()->GetActive());
    EXPECT_EQ(spOffClone->GetEffectType(), 4);

    // Without a manager nobody could keep a cloned generator: none is made.
    spSpot->SetSwitch(true);
    NiShadowManager::Shutdown();
    NiRefPtr<NiSpotLight> spBare = new NiSpotLight;
    NiShadowGeneratorPtr spKept = new NiShadowGenerator(spBare);
    spBare->SetShadowGenerator(spKept);
    NiRefPtr<NiSpotLight> spBareClone = static_cast<NiSpotLight*>(spBare->Clone());
    EXPECT_EQ(spBareClone->GetShadowGenerator(), nullptr);
    EXPECT_EQ(spBareClone->GetEffectType(), 4);
}

}  // namespace shadow_generator_test
