#include "engine/main/node.h"

#include "engine/main/alpha_property.h"
#include "engine/main/cloning_process.h"
#include "engine/main/culling_process.h"
#include "engine/main/effect_state.h"
#include "engine/main/lights.h"
#include "engine/main/material_property.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/texture_effect.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/test_named_object.h"
#include "tools/nif/test_scene_objects.h"

#include <gtest/gtest.h>

#include <string>

namespace node_test {

using NodeTest = NiStreamTest;

NiRefPtr<NiTestLeaf> MakeLeaf(const char* pcName, float fRadius = 0.0f) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    sp->SetName(pcName);
    sp->SetWorldBound(NiBound(NiPoint3(0, 0, 0), fRadius));
    return sp;
}

TEST_F(NodeTest, ChildSlotsKeepTheirHoles) {
    NiNodePtr spNode = new NiNode;
    NiRefPtr<NiTestLeaf> spA = MakeLeaf("A"), spB = MakeLeaf("B"), spC = MakeLeaf("C"), spD = MakeLeaf("D"),
                         spE = MakeLeaf("E");
    spNode->AttachChild(spA);
    spNode->AttachChild(spB);
    spNode->AttachChild(spC);
    NiAVObjectPtr spRemoved = spNode->DetachChild(spB);
    EXPECT_EQ(spRemoved, spB.Get());
    EXPECT_EQ(spB->GetParent(), nullptr);
    EXPECT_EQ(spNode->GetArrayCount(), 3);
    EXPECT_EQ(spNode->GetChildCount(), 2);
    EXPECT_EQ(spNode->GetAt(1), nullptr);
    spNode->AttachChild(spD, true);
    EXPECT_EQ(spNode->GetAt(1), spD.Get());
    spNode->AttachChild(spE, false);
    EXPECT_EQ(spNode->GetAt(3), spE.Get());
    EXPECT_EQ(spE->GetParent(), spNode.Get());
    EXPECT_EQ(spNode->DetachChild(spB), nullptr);
    EXPECT_EQ(spNode->DetachChildAt(9), nullptr);

    // Children in slots 0 and 2: detaching the last leaves the hole last.
    NiNodePtr spTwo = new NiNode;
    spTwo->SetAt(0, spA);
    spTwo->SetAt(2, spC);
    EXPECT_EQ(spA->GetParent(), spTwo.Get());
    EXPECT_EQ(spNode->GetAt(0), nullptr);
    spTwo->DetachChildAt(2);
    EXPECT_EQ(spTwo->GetArrayCount(), 2);
    EXPECT_EQ(spTwo->GetChildCount(), 1);
}

TEST_F(NodeTest, AttachingMovesAChildBetweenParentsAndSlots) {
    NiNodePtr spFirst = new NiNode, spSecond = new NiNode;
    NiRefPtr<NiTestLeaf> spA = MakeLeaf("A"), spB = MakeLeaf("B");
    spFirst->AttachChild(spA);
    spFirst->AttachChild(spB);
    spSecond->AttachChild(spA);
    EXPECT_EQ(spA->GetParent(), spSecond.Get());
    EXPECT_EQ(spFirst->GetAt(0), nullptr);
    EXPECT_EQ(spFirst->GetChildCount(), 1);
    spSecond->AttachChild(spB);
    spSecond->AttachChild(spA);
    EXPECT_EQ(spSecond->GetAt(0), nullptr);
    EXPECT_EQ(spSecond->GetAt(2), spA.Get());

    // A child held only by its old parent survives the move.
    NiTestLeaf* pkOnlyHeld = new NiTestLeaf;
    spFirst->AttachChild(pkOnlyHeld);
    spSecond->AttachChild(pkOnlyHeld);
    EXPECT_EQ(pkOnlyHeld->GetParent(), spSecond.Get());
    EXPECT_EQ(pkOnlyHeld->GetRefCount(), 1u);
}

TEST_F(NodeTest, SetAtPastTheSizeGrowsByTheIndex) {
    NiNodePtr spNode = new NiNode;
    NiRefPtr<NiTestLeaf> spX = MakeLeaf("X"), spY = MakeLeaf("Y");
    EXPECT_EQ(spNode->SetAt(5, spX), nullptr);
    EXPECT_EQ(spNode->GetChildCapacity(), 6);
    EXPECT_EQ(spNode->GetArrayCount(), 6);
    EXPECT_EQ(spNode->GetChildCount(), 1);
    NiAVObjectPtr spOld = spNode->SetAt(5, spY);
    EXPECT_EQ(spOld, spX.Get());
    EXPECT_EQ(spX->GetParent(), nullptr);
    EXPECT_EQ(spY->GetParent(), spNode.Get());
}

TEST_F(NodeTest, BoundsMergeNonEmptyChildrenOnly) {
    NiNodePtr spNode = new NiNode;
    spNode->AttachChild(MakeLeaf("empty", 0.0f));
    NiRefPtr<NiTestLeaf> spSolid = MakeLeaf("solid", 2.0f);
    spNode->AttachChild(spSolid);
    spNode->UpdateDownwardPass(0.0f, false);
    EXPECT_EQ(spNode->GetWorldBound(), spSolid->GetWorldBound());

    NiNodePtr spParent = new NiNode;
    spParent->AttachChild(spNode);
    spParent->Update(0.0f);
    spSolid->SetWorldBound(NiBound(NiPoint3(3, 0, 0), 1.0f));
    spSolid->UpdateParentBound();
    EXPECT_EQ(spParent->GetWorldBound(), NiBound(NiPoint3(3, 0, 0), 1.0f));
}

TEST_F(NodeTest, EmptyBoundHidesTheSubtreeFromCulling) {
    NiNodePtr spNode = new NiNode;
    NiRefPtr<NiTestLeaf> spA = MakeLeaf("A", 1.0f), spB = MakeLeaf("B", 1.0f);
    spNode->AttachChild(spA);
    spNode->AttachChild(spB);
    spB->SetAppCulled(true);
    NiVisibleArray kVisible;
    NiCullingProcessPtr spCuller = new NiCullingProcess(&kVisible);
    spNode->SetWorldBound(NiBound());
    spCuller->Cull(nullptr, spNode, nullptr);
    spNode->AppendToList(nullptr, kVisible);
    EXPECT_EQ(kVisible.GetCount(), 0u);
    spNode->UpdateWorldBound();
    spCuller->Cull(nullptr, spNode, nullptr);
    ASSERT_EQ(kVisible.GetCount(), 1u);
    EXPECT_EQ(&kVisible.GetAt(0), spA.Get());
    spNode->AppendToList(nullptr, kVisible);
    EXPECT_EQ(kVisible.GetCount(), 2u);
    spNode->SetAppCulled(true);
    spCuller->Cull(nullptr, spNode, nullptr);
    EXPECT_EQ(kVisible.GetCount(), 2u);
}

TEST_F(NodeTest, SaveAndLoadKeepHolesAndEffectOrder) {
    NiNodePtr spNode = new NiNode;
    spNode->SetName("root");
    spNode->SetAt(0, MakeLeaf("A"));
    spNode->SetAt(2, MakeLeaf("C"));
    NiRefPtr<NiPointLight> spFirst = new NiPointLight;
    NiRefPtr<NiAmbientLight> spSecond = new NiAmbientLight;
    spNode->AttachChild(spFirst);
    spNode->AttachChild(spSecond);
    spNode->AttachEffect(spSecond);
    spNode->AttachEffect(spFirst);
    NiObjectPtr spLoaded = SaveAndLoad(spNode);
    auto* pkNode = NiDynamicCast<NiNode>(spLoaded);
    ASSERT_NE(pkNode, nullptr);
    EXPECT_EQ(pkNode->GetArrayCount(), 5);
    EXPECT_EQ(pkNode->GetAt(1), nullptr);
    ASSERT_NE(pkNode->GetAt(2), nullptr);
    EXPECT_TRUE(pkNode->GetAt(2)->GetName().Equals("C"));
    EXPECT_EQ(pkNode->GetAt(2)->GetParent(), pkNode);
    const NiDynamicEffectPtrList& kEffects = pkNode->GetEffectList();
    ASSERT_EQ(kEffects.GetSize(), 2u);
    EXPECT_TRUE(NiIsKindOf<NiPointLight>(kEffects.GetHead()));
    EXPECT_TRUE(NiIsKindOf<NiAmbientLight>(kEffects.GetTail()));
    EXPECT_EQ(kEffects.GetHead()->GetAffectedNodeList().GetHead(), pkNode);
    EXPECT_TRUE(spNode->IsEqual(pkNode));
    EXPECT_TRUE(pkNode->IsNode());
}

TEST_F(NodeTest, SelectiveFlagsOfAnAnimatedNodeWithRigidChildren) {
    NiNodePtr spNode = new NiNode;
    NiRefPtr<NiTestLeaf> spA = MakeLeaf("A"), spB = MakeLeaf("B");
    spNode->AttachChild(spA);
    spNode->AttachChild(spB);
    NiRefPtr<NiTestController> spCtrl = new NiTestController;
    spCtrl->m_bTransform = true;
    spCtrl->SetTarget(spNode);
    bool bSelective = false, bRigid = true;
    spNode->SetSelectiveUpdateFlags(bSelective, false, bRigid);
    EXPECT_TRUE(bSelective);
    EXPECT_FALSE(bRigid);
    EXPECT_EQ(spNode->GetFlags() & 0x001E, 0x0016);
    EXPECT_EQ(spA->GetFlags() & 0x001E, 0x0016);

    // Selected update: the controller runs and the children follow.
    spNode->SetTranslate(NiPoint3(1, 0, 0));
    spNode->UpdateSelected(3.0f);
    EXPECT_EQ(spCtrl->m_fLastUpdate, 3.0f);
    EXPECT_EQ(spA->GetWorldTranslate(), NiPoint3(1, 0, 0));

    // A still node with still children stays out of the selective update.
    NiNodePtr spStill = new NiNode;
    spStill->AttachChild(MakeLeaf("S"));
    spStill->SetSelectiveUpdateFlags(bSelective, false, bRigid);
    EXPECT_FALSE(bSelective);
    EXPECT_TRUE(bRigid);
    EXPECT_EQ(spStill->GetFlags() & 0x001E, 0x0010);
}

TEST_F(NodeTest, RigidPassTakesTheBoundFromTheModelBound) {
    NiNodePtr spNode = new NiNode;
    NiRefPtr<NiTestLeaf> spLeaf = MakeLeaf("L", 1.0f);
    spNode->AttachChild(spLeaf);
    spNode->SetTranslate(NiPoint3(0, 0, 2));
    spNode->Update(0.0f);
    spNode->UpdateModelBound();
    EXPECT_EQ(spNode->GetModelBound(), NiBound(NiPoint3(0, 0, -2), 1.0f));
    spNode->SetFlags(spNode->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK |
                     NiAVObject::SELECTIVE_XFORMS_MASK);
    spNode->SetTranslate(NiPoint3(0, 0, 5));
    spNode->SetScale(2.0f);
    spNode->UpdateRigidDownwardPass(0.0f);
    EXPECT_EQ(spNode->GetWorldBound(), NiBound(NiPoint3(0, 0, 1), 2.0f));
}

TEST_F(NodeTest, ViewerLinesEndWithTheEffects) {
    NiNodePtr spNode = new NiNode;
    NiRefPtr<NiPointLight> spA = new NiPointLight;
    NiRefPtr<NiSpotLight> spB = new NiSpotLight;
    spNode->AttachEffect(spB);
    spNode->AttachEffect(spA);
    NiViewerStringsArray kLines;
    spNode->GetViewerStrings(&kLines);
    std::uint32_t n = kLines.GetSize();
    ASSERT_GE(n, 3u);
    EXPECT_STREQ(kLines.GetAt(n - 3), "m_bVisual = false");
    EXPECT_EQ(std::string(kLines.GetAt(n - 2)).rfind("effect[0] = ", 0), 0u);
    EXPECT_EQ(std::string(kLines.GetAt(n - 1)).rfind("effect[1] = ", 0), 0u);
    char acLine[64];
    std::snprintf(acLine, sizeof(acLine), "effect[0] = %p", static_cast<void*>(spA.Get()));
    EXPECT_STREQ(kLines.GetAt(n - 2), acLine);
}

TEST_F(NodeTest, NameSearchesAndTheExclusionFlag) {
    NiNodePtr spRoot = new NiNode, spHidden = new NiNode;
    spRoot->SetName("root");
    spHidden->SetName("hidden");
    NiRefPtr<NiTestLeaf> spInside = MakeLeaf("inside");
    spHidden->AttachChild(spInside);
    spRoot->AttachChild(MakeLeaf("first"));
    spRoot->AttachChild(spHidden);
    NiSharedString kInside("inside"), kRoot("root"), kNone("none");
    EXPECT_EQ(spRoot->GetObjectByName(kInside), spInside.Get());
    EXPECT_EQ(spRoot->GetObjectByName(kRoot), spRoot.Get());
    EXPECT_EQ(spRoot->GetObjectByName(kNone), nullptr);
    EXPECT_EQ(spRoot->GetObjectByName(NiSharedString()), nullptr);
    spHidden->SetSearchExcluded(true);
    EXPECT_EQ(spRoot->GetObjectByName(kInside), nullptr);
    EXPECT_EQ(spRoot->FindObjectByName(kInside), spInside.Get());
}

TEST_F(NodeTest, PropertiesAccumulateDownTheTree) {
    NiNodePtr spRoot = new NiNode, spMid = new NiNode;
    NiRefPtr<NiTestLeaf> spLeaf = MakeLeaf("L");
    spRoot->AttachChild(spMid);
    spMid->AttachChild(spLeaf);
    NiRefPtr<NiAlphaProperty> spRootAlpha = new NiAlphaProperty, spMidAlpha = new NiAlphaProperty;
    NiRefPtr<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    spRoot->AttachProperty(spRootAlpha);
    spRoot->AttachProperty(spMaterial);
    spMid->AttachProperty(spMidAlpha);
    spRoot->UpdateProperties();
    ASSERT_NE(spLeaf->m_spPropertyState, nullptr);
    EXPECT_EQ(spLeaf->m_spPropertyState->GetProperty(NiProperty::ALPHA), spMidAlpha.Get());
    EXPECT_EQ(spLeaf->m_spPropertyState->GetProperty(NiProperty::MATERIAL), spMaterial.Get());

    // Starting below the root takes the accumulated state above.
    spLeaf->m_spPropertyState = nullptr;
    spLeaf->UpdateProperties();
    EXPECT_EQ(spLeaf->m_spPropertyState->GetProperty(NiProperty::ALPHA), spMidAlpha.Get());
    EXPECT_EQ(spMid->GetAccumulatedPropertyState()->GetProperty(NiProperty::MATERIAL), spMaterial.Get());
}

TEST_F(NodeTest, EffectsAccumulateInIndexOrderAndSkipUnaffectedNodes) {
    NiNodePtr spRoot = new NiNode, spMid = new NiNode;
    NiRefPtr<NiTestLeaf> spLeaf = MakeLeaf("L");
    spRoot->AttachChild(spMid);
    spMid->AttachChild(spLeaf);
    NiRefPtr<NiPointLight> spEarly = new NiPointLight;
    NiRefPtr<NiDirectionalLight> spLate = new NiDirectionalLight;
    NiRefPtr<NiTextureEffect> spEnv = new NiTextureEffect;
    spEnv->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    spMid->AttachEffect(spEarly);
    spRoot->AttachEffect(spLate);
    spRoot->AttachEffect(spEnv);
    spRoot->UpdateEffects();
    NiEffectState* pkState = spLeaf->m_spEffectState;
    ASSERT_NE(pkState, nullptr);
    ASSERT_EQ(pkState->GetLights().GetSize(), 2u);
    EXPECT_EQ(pkState->GetLights().GetHead(), spEarly.Get());
    EXPECT_EQ(pkState->GetLights().GetTail(), spLate.Get());
    EXPECT_EQ(pkState->GetEnvironmentMap(), spEnv.Get());
    EXPECT_TRUE(pkState->HasTextureEffects());

    spLate->AttachUnaffectedNode(spMid);
    spEnv->AttachUnaffectedNode(spMid);
    spRoot->UpdateEffects();
    pkState = spLeaf->m_spEffectState;
    ASSERT_EQ(pkState->GetLights().GetSize(), 1u);
    EXPECT_EQ(pkState->GetLights().GetHead(), spEarly.Get());
    EXPECT_EQ(pkState->GetEnvironmentMap(), nullptr);
    EXPECT_FALSE(pkState->HasTextureEffects());
    // The root's own state is untouched by what the subtree dropped.
    NiEffectStatePtr spRootState = spRoot->GetAccumulatedEffectState();
    EXPECT_EQ(spRootState->GetLights().GetSize(), 1u);
}

TEST_F(NodeTest, ApplyTransformPassesTheTransformInLocalSpace) {
    NiNodePtr spRoot = new NiNode, spMid = new NiNode;
    NiRefPtr<NiTestLeaf> spLeaf = MakeLeaf("L"), spDirect = MakeLeaf("D");
    spRoot->AttachChild(spMid);
    spRoot->AttachChild(spDirect);
    spMid->AttachChild(spLeaf);
    spMid->SetTranslate(NiPoint3(1, 0, 0));
    spMid->SetScale(2.0f);
    NiMatrix3 kRot = NiMatrix3::IDENTITY;
    spRoot->ApplyTransform(kRot, NiPoint3(0, 4, 0), false);
    EXPECT_EQ(spDirect->m_kAppliedTranslate, NiPoint3(0, 4, 0));
    EXPECT_EQ(spLeaf->m_kAppliedTranslate, NiPoint3(0, 2, 0));
    EXPECT_EQ(spLeaf->m_kAppliedRotate, NiMatrix3::IDENTITY);
}

struct CloneCase {
    std::uint32_t uiCopyType;
    bool bCloneCarriesClonedLight;
    bool bCloneCarriesOutsideLight;
};

TEST_F(NodeTest, CloneAttachesEffectsByCopyType) {
    for (CloneCase k : {CloneCase{0, false, false}, CloneCase{1, true, false}, CloneCase{2, true, true}}) {
        NiNodePtr spRoot = new NiNode;
        NiRefPtr<NiPointLight> spInside = new NiPointLight;
        NiRefPtr<NiPointLight> spOutside = new NiPointLight;
        spRoot->AttachChild(spInside);
        spRoot->AttachEffect(spInside);
        spRoot->AttachEffect(spOutside);
        NiCloningProcess kCloning;
        kCloning.m_eCopyType = k.uiCopyType;
        NiObjectPtr spCloneObject = spRoot->Clone(kCloning);
        auto* pkClone = NiDynamicCast<NiNode>(spCloneObject);
        ASSERT_NE(pkClone, nullptr);
        auto* pkLightClone = NiDynamicCast<NiPointLight>(pkClone->GetAt(0));
        ASSERT_NE(pkLightClone, nullptr);
        EXPECT_NE(pkLightClone, spInside.Get());
        bool bCloned = false, bOutside = false, bOriginal = false;
        const NiDynamicEffectPtrList& kList = pkClone->GetEffectList();
        for (NiTListIterator kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos)) {
            bCloned |= kList.Get(kPos) == pkLightClone;
            bOutside |= kList.Get(kPos) == spOutside.Get();
            bOriginal |= kList.Get(kPos) == spInside.Get();
        }
        EXPECT_EQ(bCloned, k.bCloneCarriesClonedLight) << k.uiCopyType;
        EXPECT_EQ(bOutside, k.bCloneCarriesOutsideLight) << k.uiCopyType;
        EXPECT_FALSE(bOriginal) << k.uiCopyType;
        // The cloned light knows the nodes it was attached to.
        EXPECT_EQ(pkLightClone->GetAffectedNodeList().GetSize(), k.bCloneCarriesClonedLight ? 1u : 0u);
        spOutside->DetachAllAffectedNodes();
    }
}

TEST_F(NodeTest, CloneSharesPropertiesAndTheTag) {
    NiNodePtr spRoot = new NiNode;
    spRoot->CreateSharedTag();
    NiRefPtr<NiTestLeaf> spA = MakeLeaf("A"), spB = MakeLeaf("B");
    NiRefPtr<NiAlphaProperty> spShared = new NiAlphaProperty;
    spA->AttachProperty(spShared);
    spB->AttachProperty(spShared);
    spRoot->SetAt(1, spA);
    spRoot->SetAt(3, spB);
    NiObjectPtr spCloneObject = NiCloneKeepingNames(spRoot);
    auto* pkClone = NiDynamicCast<NiNode>(spCloneObject);
    ASSERT_NE(pkClone, nullptr);
    EXPECT_EQ(pkClone->GetSharedTag(), spRoot->GetSharedTag());
    EXPECT_EQ(pkClone->GetAt(0), nullptr);
    ASSERT_NE(pkClone->GetAt(1), nullptr);
    ASSERT_NE(pkClone->GetAt(3), nullptr);
    NiProperty* pkA = pkClone->GetAt(1)->GetProperty(NiProperty::ALPHA);
    EXPECT_NE(pkA, spShared.Get());
    EXPECT_EQ(pkA, pkClone->GetAt(3)->GetProperty(NiProperty::ALPHA));
    EXPECT_TRUE(spRoot->IsEqual(pkClone));
}

TEST_F(NodeTest, DeepChainsAreReleasedWithoutRecursion) {
    NiNodePtr spRoot = new NiNode;
    NiNode* pkLast = spRoot;
    for (int i = 0; i < 100000; ++i) {
        NiNode* pkNext = new NiNode;
        pkLast->AttachChild(pkNext);
        pkLast = pkNext;
    }
    spRoot = nullptr;
}

}  // namespace node_test
