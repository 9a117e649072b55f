#include "engine/main/alpha_property.h"
#include "engine/main/bit_properties.h"
#include "engine/main/fog_property.h"
#include "engine/main/material_property.h"
#include "engine/main/renderer_specific_property.h"
#include "engine/main/stencil_property.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/vertex_color_property.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/zbuffer_property.h"
#include "tools/nif/scene_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace property_test {

using PropertyTest = NiStreamTest;

bool HasLine(NiObject* pkObject, const char* pcLine) {
    NiViewerStringsArray kLines;
    pkObject->GetViewerStrings(&kLines);
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        if (std::strcmp(kLines.GetAt(i), pcLine) == 0) {
            return true;
        }
    }
    return false;
}

TEST_F(PropertyTest, DefaultsAndSetterFlagWords) {
    struct Case {
        const char* pcName;
        std::function<std::uint16_t()> kMake;
        std::uint16_t usFlags;
    };
    const Case akCases[] = {
        {"alpha default", [] { return NiAlphaProperty().GetFlags(); }, 0x00EC},
        {"alpha src ONE",
         [] {
             NiAlphaProperty k;
             k.SetSrcBlendMode(NiAlphaProperty::ALPHA_ONE);
             return k.GetFlags();
         },
         0x00E0},
        {"alpha src ONE dest ZERO",
         [] {
             NiAlphaProperty k;
             k.SetSrcBlendMode(NiAlphaProperty::ALPHA_ONE);
             k.SetDestBlendMode(NiAlphaProperty::ALPHA_ZERO);
             return k.GetFlags();
         },
         0x0020},
        {"alpha test greater",
         [] {
             NiAlphaProperty k;
             k.SetAlphaTesting(true);
             k.SetTestMode(NiAlphaProperty::TEST_GREATER);
             return k.GetFlags();
         },
         0x12EC},
        {"stencil default", [] { return NiStencilProperty().GetFlags(); }, 0x4180},
        {"stencil draw both",
         [] {
             NiStencilProperty k;
             k.SetDrawMode(NiStencilProperty::DRAW_BOTH);
             return k.GetFlags();
         },
         0x4D80},
        {"zbuffer default", [] { return NiZBufferProperty().GetFlags(); }, 0x000F},
        {"zbuffer always",
         [] {
             NiZBufferProperty k;
             k.SetTestFunction(NiZBufferProperty::TEST_ALWAYS);
             return k.GetFlags();
         },
         0x0003},
        {"vertex colour default", [] { return NiVertexColorProperty().GetFlags(); }, 0x0008},
        {"vertex colour emissive",
         [] {
             NiVertexColorProperty k;
             k.SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
             return k.GetFlags();
         },
         0x0018},
        {"fog on range",
         [] {
             NiFogProperty k;
             k.SetFog(true);
             k.SetFogFunction(NiFogProperty::FOG_RANGE_SQ);
             return k.GetFlags();
         },
         0x0003},
        {"shade default", [] { return NiShadeProperty().GetFlags(); }, 0x0001},
        {"dither default", [] { return NiDitherProperty().GetFlags(); }, 0x0000},
        {"wireframe on",
         [] {
             NiWireframeProperty k;
             k.SetWireframe(true);
             return k.GetFlags();
         },
         0x0001},
    };
    for (const Case& k : akCases) {
        EXPECT_EQ(k.kMake(), k.usFlags) << k.pcName;
    }
    NiAlphaProperty kAlpha;
    EXPECT_FALSE(kAlpha.GetAlphaBlending());
    EXPECT_EQ(kAlpha.GetSrcBlendMode(), 6u);
    EXPECT_EQ(kAlpha.GetDestBlendMode(), 7u);
    EXPECT_FALSE(kAlpha.GetAlphaTesting());
    EXPECT_EQ(kAlpha.GetTestMode(), 0u);
    EXPECT_EQ(kAlpha.GetTestRef(), 0u);
    NiStencilProperty kStencil;
    EXPECT_EQ(kStencil.GetStencilReference(), 0u);
    EXPECT_EQ(kStencil.GetStencilMask(), 0xFFFFFFFFu);
    NiFogProperty kFog;
    EXPECT_EQ(kFog.GetDepth(), 1.0f);
    EXPECT_EQ(kFog.GetFogColor(), NiColor(0.0f, 0.0f, 0.0f));
}

TEST_F(PropertyTest, TypeCodesIndexThePropertyState) {
    NiPropertyStatePtr spState = new NiPropertyState;
    NiRefPtr<NiProperty> aspProps[] = {
        new NiAlphaProperty,     new NiDitherProperty,           new NiFogProperty,
        new NiMaterialProperty,  new NiRendererSpecificProperty, new NiShadeProperty,
        new NiSpecularProperty,  new NiStencilProperty,          new NiVertexColorProperty,
        new NiWireframeProperty, new NiZBufferProperty,
    };
    for (NiProperty* pk : aspProps) {
        EXPECT_EQ(spState->GetProperty(pk->Type()), nullptr);
        spState->SetProperty(pk);
        EXPECT_EQ(spState->GetProperty(pk->Type()), pk);
    }
    spState->SetProperty(nullptr);
    NiPropertyStatePtr spCopy = new NiPropertyState(*spState);
    for (NiProperty* pk : aspProps) {
        EXPECT_EQ((*spCopy)[pk->Type()], pk);
        EXPECT_EQ(pk->GetRefCount(), 3u);
    }
    EXPECT_EQ(spCopy->GetProperty(NiProperty::TEXTURING), nullptr);
    EXPECT_EQ(spCopy->GetProperty(NiProperty::MAX_TYPES), nullptr);
}

TEST_F(PropertyTest, ClassDefaultsLiveWhileTheEngineRuns) {
    ASSERT_NE(NiStencilProperty::GetDefault(), nullptr);
    EXPECT_EQ(NiStencilProperty::GetDefault()->GetFlags(), 0x4180);
    ASSERT_NE(NiShadeProperty::GetDefault(), nullptr);
    EXPECT_TRUE(NiShadeProperty::GetDefault()->GetSmooth());
    NiRefPtr<NiFogProperty> spOld = NiFogProperty::GetDefault();
    NiRefPtr<NiFogProperty>* pspStored = NiFogProperty::SetDefault(spOld);
    EXPECT_EQ(*pspStored, spOld.Get());
    EXPECT_EQ(spOld->GetRefCount(), 2u);
    NiRefPtr<NiFogProperty> spNew = new NiFogProperty;
    NiFogProperty::SetDefault(spNew);
    EXPECT_EQ(spOld->GetRefCount(), 1u);
    EXPECT_EQ(NiFogProperty::GetDefault(), spNew.Get());
}

TEST_F(PropertyTest, EveryPropertySavesLoadsAndClonesEqual) {
    NiRefPtr<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(true);
    spAlpha->SetTestRef(40);
    spAlpha->SetNoSorter(true);
    NiRefPtr<NiFogProperty> spFog = new NiFogProperty;
    spFog->SetDepth(0.25f);
    spFog->SetFogColor(NiColor(0.1f, 0.2f, 0.3f));
    NiRefPtr<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    spMaterial->SetDiffuseColor(NiColor(1.0f, 0.0f, 0.5f));
    spMaterial->SetAlpha(0.5f);
    spMaterial->SetShineness(12.0f);
    NiRefPtr<NiStencilProperty> spStencil = new NiStencilProperty;
    spStencil->SetStencilReference(3);
    spStencil->SetStencilMask(0xF0);
    spStencil->SetDrawMode(NiStencilProperty::DRAW_CW);
    NiRefPtr<NiVertexColorProperty> spColor = new NiVertexColorProperty;
    spColor->SetSourceMode(NiVertexColorProperty::SOURCE_AMB_DIFF);
    NiRefPtr<NiZBufferProperty> spZ = new NiZBufferProperty;
    spZ->SetZBufferWrite(false);
    NiRefPtr<NiProperty> aspProps[] = {spAlpha,
                                       spFog,
                                       spMaterial,
                                       spStencil,
                                       spColor,
                                       spZ,
                                       new NiDitherProperty,
                                       new NiShadeProperty,
                                       new NiSpecularProperty,
                                       new NiWireframeProperty,
                                       new NiRendererSpecificProperty};
    for (NiProperty* pk : aspProps) {
        pk->SetName("prop");
        NiObjectPtr spLoaded = SaveAndLoad(pk);
        ASSERT_NE(spLoaded, nullptr) << pk->GetRTTI()->GetName();
        EXPECT_EQ(spLoaded->GetRTTI(), pk->GetRTTI());
        EXPECT_TRUE(pk->IsEqual(spLoaded)) << pk->GetRTTI()->GetName();
        EXPECT_EQ(static_cast<NiProperty*>(spLoaded.Get())->GetFlags(), pk->GetFlags());
        NiObjectPtr spClone = NiCloneKeepingNames(pk);
        EXPECT_NE(spClone, pk);
        EXPECT_TRUE(pk->IsEqual(spClone)) << pk->GetRTTI()->GetName();
    }
    auto* pkLoaded = static_cast<NiMaterialProperty*>(SaveAndLoad(spMaterial).Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetRevisionID(), 1u);
    EXPECT_EQ(spMaterial->GetRevisionID(), 4u);
}

TEST_F(PropertyTest, EqualityLooksOnlyAtTheClassFields) {
    NiFogProperty kFogA, kFogB;
    kFogB.SetFogColor(NiColor(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(kFogA.IsEqual(&kFogB));
    NiWireframeProperty kWireA, kWireB;
    kWireB.SetFlags(0xFFFE);
    EXPECT_TRUE(kWireA.IsEqual(&kWireB));
    NiMaterialProperty kMatA;
    NiMaterialProperty kMatB;
    EXPECT_EQ(kMatB.GetIndex(), kMatA.GetIndex() + 1);
    NiRefPtr<NiObject> spClone = kMatA.Clone();
    EXPECT_TRUE(kMatA.IsEqual(spClone));
    EXPECT_NE(static_cast<NiMaterialProperty*>(spClone.Get())->GetIndex(), kMatA.GetIndex());
    NiStencilProperty kStencilA, kStencilB;
    kStencilB.SetFlags(0x4181);
    EXPECT_FALSE(kStencilA.IsEqual(&kStencilB));
}

TEST_F(PropertyTest, OldRecordsMergeTheirFieldsIntoTheFlagsWord) {
    NifFixtureWriter kFile(NifVersion(20, 0, 0, 5));
    std::uint16_t usStencil = kFile.AddClass("NiStencilProperty");
    std::uint16_t usZ = kFile.AddClass("NiZBufferProperty");
    std::uint16_t usColor = kFile.AddClass("NiVertexColorProperty");
    NifRecordWriter kStencil = NifNamedRecord(kFile, "s");
    kStencil.U8(1).U32(3).U32(7).U32(0xFF).U32(0).U32(1).U32(2).U32(3);
    kFile.AddObject(usStencil, kStencil.Data());
    NifRecordWriter kZ = NifNamedRecord(kFile, "z");
    kZ.U16(0x0003).U32(7);
    kFile.AddObject(usZ, kZ.Data());
    NifRecordWriter kColor = NifNamedRecord(kFile, "c");
    kColor.U16(0x0000).U32(1).U32(1);
    kFile.AddObject(usColor, kColor.Data());
    for (std::uint32_t i = 0; i < 3; ++i) {
        kFile.AddTopObject(i);
    }
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();

    auto* pkStencil = NiDynamicCast<NiStencilProperty>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkStencil, nullptr);
    EXPECT_EQ(pkStencil->GetFlags(), 0x3D11);
    EXPECT_EQ(pkStencil->GetStencilReference(), 7u);
    EXPECT_EQ(pkStencil->GetStencilMask(), 0xFFu);
    auto* pkZ = NiDynamicCast<NiZBufferProperty>(m_pkStream->GetObjectAt(1));
    ASSERT_NE(pkZ, nullptr);
    EXPECT_EQ(pkZ->GetTestFunction(), NiZBufferProperty::TEST_NEVER);
    EXPECT_TRUE(pkZ->GetZBufferTest());
    EXPECT_TRUE(pkZ->GetZBufferWrite());
    auto* pkColor = NiDynamicCast<NiVertexColorProperty>(m_pkStream->GetObjectAt(2));
    ASSERT_NE(pkColor, nullptr);
    EXPECT_EQ(pkColor->GetFlags(), 0x0018);

    // Saved back in the current form: flags, reference and mask.
    NiObjectPtr spAgain = SaveAndLoad(pkStencil);
    ASSERT_NE(spAgain, nullptr);
    EXPECT_EQ(static_cast<NiStencilProperty*>(spAgain.Get())->GetFlags(), 0x3D11);
}

TEST_F(PropertyTest, ViewerLines) {
    NiAlphaProperty kAlpha;
    kAlpha.SetSrcBlendMode(static_cast<NiAlphaProperty::AlphaFunction>(15));
    EXPECT_TRUE(HasLine(&kAlpha, "m_eSrcBlend = UNKNOWN!!!"));
    EXPECT_TRUE(HasLine(&kAlpha, "m_eDestBlend = ALPHA_INVSRCALPHA"));
    EXPECT_TRUE(HasLine(&kAlpha, "--- NiProperty ---"));
    NiMaterialProperty kMaterial;
    EXPECT_TRUE(HasLine(&kMaterial, "m_amb = (0.500,0.500,0.500)"));
    NiFogProperty kFog;
    EXPECT_TRUE(HasLine(&kFog, "Depth = 1"));
    NiStencilProperty kStencil;
    EXPECT_TRUE(HasLine(&kStencil, "Test Funtion = TEST_GREATER"));
    EXPECT_TRUE(HasLine(&kStencil, "Test Pass Action = ACTION_INCREMENT"));
}

}  // namespace property_test
