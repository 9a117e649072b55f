// The alpha, dimmer, flip, visibility, texture-transform and colour
// controllers: updates, clamps, IDs, old records.
#include "engine/animation/alpha_controller.h"
#include "engine/animation/property_controllers.h"
#include "engine/animation/transform_controllers.h"
#include "engine/main/lights.h"
#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/texture_transform.h"
#include "tools/nif/controller_seeds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace property_controllers_test {

using PropertyControllerTest = NiStreamTest;

// Controllers of these tests run on the key range [0, 10].
template <class T>
T* Ranged(T* pkController) {
    pkController->SetBeginKeyTime(0.0f);
    pkController->SetEndKeyTime(10.0f);
    return pkController;
}

TEST_F(PropertyControllerTest, AlphaRaisesTheRevisionOncePerUpdate) {
    NiRefPtr<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    spMaterial->SetAlpha(0.5f);
    NiRefPtr<NiAlphaController> spAlpha = Ranged(new NiAlphaController);
    spAlpha->SetTarget(spMaterial);
    EXPECT_TRUE(spAlpha->IsTargetTypeSupported());
    // The pose of a new interpolator is the material's alpha.
    NiRefPtr<NiInterpolator> spPose = spAlpha->MakePoseInterpolator(0);
    float fValue = 0.0f;
    ASSERT_TRUE(spPose->Update(3.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 0.5f);

    spAlpha->SetSlotInterpolator(new NiFloatInterpolator(0.25f), 0);
    std::uint32_t uiRevision = spMaterial->GetRevisionID();
    spAlpha->Update(1.0f);
    EXPECT_EQ(spMaterial->GetAlpha(), 0.25f);
    EXPECT_EQ(spMaterial->GetRevisionID(), uiRevision + 1);
    spAlpha->Update(1.0f);  // same time: nothing
    EXPECT_EQ(spMaterial->GetRevisionID(), uiRevision + 1);
    spAlpha->Update(2.0f);  // same value, still a revision
    EXPECT_EQ(spMaterial->GetRevisionID(), uiRevision + 2);
    spAlpha->SetManagerControlled(true);
    spAlpha->Update(2.0f);
    EXPECT_EQ(spMaterial->GetRevisionID(), uiRevision + 3);
    spAlpha->SetTarget(nullptr);
    NiRefPtr<NiNode> spNode = new NiNode;
    EXPECT_FALSE(spAlpha->IsInterpTargetSupported(spNode));
}

TEST_F(PropertyControllerTest, FlipIndexTruncatesAndClamps) {
    struct Case {
        float fValue;
        std::uint32_t uiIndex;
    };
    const Case akCases[] = {{2.995f, 3},  {2.98f, 2},   {7.0f, 3},
                            {-0.5f, 0},   {-1.5f, 3},   {std::numeric_limits<float>::quiet_NaN(), 0},
                            {3.0e38f, 3}, {-3.0e38f, 3}};
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiFlipController::TextureIndexFor(kCase.fValue, 4), kCase.uiIndex) << kCase.fValue;
    }

    NiRefPtr<NiTexturingProperty> spProperty = new NiTexturingProperty;
    spProperty->SetMap(NiTexturingProperty::BASE_INDEX, new NiTexturingProperty::Map);
    NiRefPtr<NiFlipController> spFlip = Ranged(new NiFlipController);
    NiTexturePtr aspTextures[2] = {NiSourceTexture::Create("a.dds", NiTexture::FormatPrefs()),
                                   NiSourceTexture::Create("b.dds", NiTexture::FormatPrefs())};
    spFlip->SetTexture(1, aspTextures[1]);
    spFlip->SetTexture(0, aspTextures[0]);
    spFlip->SetSlotInterpolator(new NiFloatInterpolator(0.995f), 0);
    spFlip->SetTarget(spProperty);
    spFlip->Update(1.0f);
    EXPECT_EQ(spFlip->GetCurrentTexture(), 1u);
    EXPECT_EQ(spProperty->GetBaseMap()->GetTexture(), aspTextures[1].Get());
    // A shader map past the array names nothing.
    spFlip->SetAffectedMap(NiFlipController::SHADER_MAP_BASE + 2);
    spFlip->Update(2.0f);
    EXPECT_STREQ(spFlip->GetControllerID(), "1026");
    spFlip->SetAffectedMap(3);
    EXPECT_STREQ(spFlip->GetControllerID(), "1026");  // kept until cleared
    spFlip->ClearControllerIDText();
    EXPECT_STREQ(spFlip->GetControllerID(), "3");
    NiRefPtr<NiBlendInterpolator> spBlend = spFlip->MakeBlendInterpolator(0, true, false, 0.0f, 2);
    EXPECT_TRUE(spBlend->GetOnlyUseHighestWeight());
    spFlip->SetTarget(nullptr);
}

TEST_F(PropertyControllerTest, OldControllerRecordsBuildTheirInterpolators) {
    NifSeedFiles kFiles = NifBuildOldControllerSeedFiles();
    ASSERT_FALSE(kFiles.empty());
    // 10.1.0.103: a flip controller of three textures from 1.0 in steps of
    // 0.5, and an alpha controller over float data of one key.
    ASSERT_TRUE(LoadBytes(kFiles[0].second));
    NiFlipController* pkFlip = nullptr;
    NiAlphaController* pkAlpha = nullptr;
    for (std::uint32_t i = 0; i < m_pkStream->GetObjectCount(); ++i) {
        pkFlip = pkFlip ? pkFlip : NiDynamicCast<NiFlipController>(m_pkStream->GetObjectAt(i));
        pkAlpha = pkAlpha ? pkAlpha : NiDynamicCast<NiAlphaController>(m_pkStream->GetObjectAt(i));
    }
    ASSERT_NE(pkFlip, nullptr);
    ASSERT_NE(pkAlpha, nullptr);
    EXPECT_EQ(pkFlip->GetTextureCount(), 3u);
    EXPECT_EQ(pkFlip->GetBeginKeyTime(), 1.0f);
    EXPECT_EQ(pkFlip->GetEndKeyTime(), 2.5f);
    auto* pkFloat = NiDynamicCast<NiFloatInterpolator>(pkFlip->GetSlotInterpolator());
    ASSERT_NE(pkFloat, nullptr);
    ASSERT_NE(pkFloat->GetFloatData(), nullptr);
    ASSERT_EQ(pkFloat->GetFloatData()->GetNumKeys(), 4u);
    const float afTimes[] = {1.0f, 1.5f, 2.0f, 2.5f};
    const float afValues[] = {0.0f, 1.0f, 2.0f, 2.0f};
    for (std::uint32_t i = 0; i < 4; ++i) {
        auto* pkKey = static_cast<NiFloatKey*>(pkFloat->GetFloatData()->GetKeyAt(i));
        EXPECT_EQ(pkKey->m_fTime, afTimes[i]);
        EXPECT_EQ(pkKey->m_fValue, afValues[i]);
    }
    auto* pkAlphaInterp = NiDynamicCast<NiFloatInterpolator>(pkAlpha->GetSlotInterpolator());
    ASSERT_NE(pkAlphaInterp, nullptr);
    EXPECT_EQ(pkAlphaInterp->GetFloatData(), nullptr);  // collapsed to its pose
    EXPECT_EQ(pkAlphaInterp->GetValue(), 0.75f);

    // 20.0.0.4: standard map 6 of older files is map 8 now.
    ASSERT_TRUE(LoadBytes(kFiles[2].second));
    bool bFound = false;
    for (std::uint32_t i = 0; i < m_pkStream->GetObjectCount(); ++i) {
        if (auto* pkTT = NiDynamicCast<NiTextureTransformController>(m_pkStream->GetObjectAt(i))) {
            EXPECT_EQ(pkTT->GetMapIndex(), 8u);
            bFound = true;
        }
    }
    EXPECT_TRUE(bFound);

    // Every seed loads.
    for (const auto& kFile : kFiles) {
        EXPECT_TRUE(LoadBytes(kFile.second)) << kFile.first;
    }
}

TEST_F(PropertyControllerTest, LightAndMaterialColoursAreClamped) {
    NiRefPtr<NiPointLight> spLight = new NiPointLight;
    NiRefPtr<NiLightColorController> spLightColor = Ranged(new NiLightColorController);
    spLightColor->SetSlotInterpolator(new NiPoint3Interpolator(NiPoint3(1.5f, -0.2f, 0.5f)), 0);
    spLightColor->SetTarget(spLight);
    std::uint32_t uiRevision = spLight->GetRevisionID();
    spLightColor->Update(1.0f);
    EXPECT_EQ(spLight->GetDiffuseColor(), NiColor(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(spLight->GetSpecularColor(), NiColor(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(spLight->GetAmbientColor(), NiColor(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(spLight->GetRevisionID(), uiRevision + 3);
    EXPECT_STREQ(spLightColor->GetControllerID(), "Diffuse");
    spLightColor->SetTarget(nullptr);

    NiRefPtr<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    NiRefPtr<NiMaterialColorController> spMaterialColor = Ranged(new NiMaterialColorController);
    spMaterialColor->SetColorFlags(0x0012);
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    spMaterialColor->SetSlotInterpolator(new NiPoint3Interpolator(NiPoint3(fNaN, 0.25f, 2.0f)), 0);
    spMaterialColor->SetTarget(spMaterial);
    spMaterialColor->Update(1.0f);
    EXPECT_EQ(spMaterial->GetSpecularColor(), NiColor(0.0f, 0.25f, 1.0f));
    EXPECT_STREQ(spMaterialColor->GetControllerID(), "SPEC");
    spMaterialColor->SetTarget(nullptr);
    spMaterialColor->SetSlotInterpolator(new NiPoint3Interpolator(NiPoint3(0.5f, 0.25f, 1.0f)), 0);
    auto* pkLoaded = NiDynamicCast<NiMaterialColorController>(SaveAndLoad(spMaterialColor).Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetColorFlags(), 0x0012);
    EXPECT_TRUE(pkLoaded->IsEqual(spMaterialColor));

    NiRefPtr<NiLightDimmerController> spDimmer = Ranged(new NiLightDimmerController);
    spDimmer->SetSlotInterpolator(new NiFloatInterpolator(0.5f), 0);
    spDimmer->SetTarget(spLight);
    uiRevision = spLight->GetRevisionID();
    spDimmer->Update(1.0f);
    EXPECT_EQ(spLight->GetDimmer(), 0.5f);
    EXPECT_EQ(spLight->GetRevisionID(), uiRevision + 1);
    spDimmer->SetTarget(nullptr);
}

TEST_F(PropertyControllerTest, VisibilityAndTextureTransform) {
    NiRefPtr<NiNode> spNode = new NiNode;
    NiRefPtr<NiVisController> spVis = Ranged(new NiVisController);
    spVis->SetSlotInterpolator(new NiBoolInterpolator(false), 0);
    spVis->SetTarget(spNode);
    spVis->Update(1.0f);
    EXPECT_TRUE(spNode->GetAppCulled());
    // Manager-controlled: every update applies, even at an unchanged time.
    spNode->SetAppCulled(false);
    spVis->SetManagerControlled(true);
    spVis->Update(1.0f);
    EXPECT_TRUE(spNode->GetAppCulled());
    spVis->SetTarget(nullptr);

    NiRefPtr<NiTexturingProperty> spProperty = new NiTexturingProperty;
    spProperty->SetMap(NiTexturingProperty::BASE_INDEX, new NiTexturingProperty::Map);
    NiRefPtr<NiTextureTransformController> spTT = Ranged(new NiTextureTransformController);
    spTT->SetOperation(NiTextureTransformController::TT_SCALE_V);
    spTT->SetSlotInterpolator(new NiFloatInterpolator(3.0f), 0);
    spTT->SetTarget(spProperty);
    spTT->Update(1.0f);
    NiTextureTransform* pkTransform = spProperty->GetBaseMap()->GetTextureTransform();
    ASSERT_NE(pkTransform, nullptr);
    EXPECT_EQ(pkTransform->GetScale().x, 1.0f);
    EXPECT_EQ(pkTransform->GetScale().y, 3.0f);
    EXPECT_EQ(pkTransform->GetCenter().x, 0.5f);
    // An unchanged value leaves a clean matrix clean.
    pkTransform->UpdateMatrix();
    spTT->ForceNextUpdate();
    spTT->Update(1.0f);
    EXPECT_FALSE(pkTransform->IsMatrixDirty());
    spTT->SetTarget(nullptr);

    NiRefPtr<NiTextureTransformController> spNamed = new NiTextureTransformController;
    spNamed->SetShaderMap(true);
    spNamed->SetMapIndex(2);
    spNamed->SetOperation(NiTextureTransformController::TT_ROTATE);
    EXPECT_STREQ(spNamed->GetControllerID(), "1-2-TT_ROTATE");
    spNamed->SetOperation(NiTextureTransformController::TT_SCALE_U);
    EXPECT_STREQ(spNamed->GetControllerID(), "1-2-TT_ROTATE");
}

}  // namespace property_controllers_test
