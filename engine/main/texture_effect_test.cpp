#include "engine/main/texture_effect.h"

#include "engine/main/source_texture.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/texture_effect_seeds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace texture_effect_test {

using TextureEffectTest = NiStreamTest;

void ExpectMatrix(const NiMatrix3& kM, const float (&afExpected)[9]) {
    for (std::uint32_t ui = 0; ui < 9; ++ui) {
        EXPECT_FLOAT_EQ(kM.GetEntry(ui / 3, ui % 3), afExpected[ui]) << "entry " << ui;
    }
}

TEST_F(TextureEffectTest, SphereMapProjectionIgnoresTheModelProjection) {
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetTextureCoordGen(NiTextureEffect::SPHERE_MAP);
    spEffect->SetModelProjectionMatrix(NiMatrix3::IDENTITY * 7.0f);
    const std::uint32_t uiRevision = spEffect->GetRevisionID();
    spEffect->Update(0.0f);
    ExpectMatrix(spEffect->GetWorldProjectionMatrix(), {0, 0, 0.5f, 0, -0.5f, 0, 0, 0, 0});
    EXPECT_EQ(spEffect->GetWorldProjectionTranslation(), NiPoint3(0.5f, 0.5f, 0.0f));
    EXPECT_NE(spEffect->GetRevisionID(), uiRevision);
}

TEST_F(TextureEffectTest, WorldParallelProjectionUndoesScaleAndTranslation) {
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetScale(2.0f);
    spEffect->SetTranslate(NiPoint3(4.0f, 0.0f, 0.0f));
    spEffect->Update(0.0f);
    ExpectMatrix(spEffect->GetWorldProjectionMatrix(), {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f});
    EXPECT_EQ(spEffect->GetWorldProjectionTranslation(), NiPoint3(-2.0f, 0.0f, 0.0f));
}

TEST_F(TextureEffectTest, WorldPlaneFollowsTheTranslation) {
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetTranslate(NiPoint3(3.0f, 0.0f, 0.0f));
    spEffect->Update(0.0f);
    EXPECT_EQ(spEffect->GetWorldClippingPlane().GetNormal(), NiPoint3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(spEffect->GetWorldClippingPlane().GetConstant(), 3.0f);
}

TEST_F(TextureEffectTest, OldRecordCarriesTwoExtraValues) {
    for (std::uint32_t uiVersion :
         {NifVersion(10, 3, 0, 3), NifVersion(10, 3, 0, 4), NifVersion(20, 3, 0, 9)}) {
        SCOPED_TRACE(uiVersion);
        std::vector<unsigned char> kFile = NifWriteTextureEffectFile(uiVersion, 5, 1, 3, 4);
        ASSERT_TRUE(LoadBytes(std::vector<std::uint8_t>(kFile.begin(), kFile.end())))
            << m_pkStream->GetLastErrorMessage();
        auto* pkEffect = NiDynamicCast<NiTextureEffect>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkEffect, nullptr);
        EXPECT_EQ(pkEffect->GetTextureFilter(), 5u);
        EXPECT_EQ(pkEffect->GetTextureClamp(), 1u);
        EXPECT_EQ(pkEffect->GetTextureType(), NiTextureEffect::FOG_MAP);
        EXPECT_EQ(pkEffect->GetTextureCoordGen(), NiTextureEffect::DIFFUSE_CUBE_MAP);
        EXPECT_TRUE(pkEffect->GetClippingPlaneEnable());
        EXPECT_FLOAT_EQ(pkEffect->GetModelClippingPlane().GetConstant(), 2.0f);
        EXPECT_FLOAT_EQ(pkEffect->GetModelProjectionTranslation().y, 0.5f);
    }
    // A 10.3.0.4 reader of the 10.3.0.3 bytes would stop short: the sizes differ by four bytes.
    EXPECT_EQ(NifWriteTextureEffectFile(NifVersion(10, 3, 0, 3), 0, 0, 0, 0).size(),
              NifWriteTextureEffectFile(NifVersion(10, 3, 0, 4), 0, 0, 0, 0).size() + 4);
}

TEST_F(TextureEffectTest, ModesOutOfRangeFailTheLoad) {
    struct Case {
        std::uint32_t m_uiFilter, m_uiClamp, m_uiTexture, m_uiCoord;
    };
    const Case akCases[] = {{6, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 5}, {0xFFFFFFFFu, 0, 0, 0}};
    NiQuietEngineLog kQuiet;
    for (const Case& k : akCases) {
        std::vector<unsigned char> kFile = NifWriteTextureEffectFile(NifVersion(20, 3, 0, 9), k.m_uiFilter,
                                                                     k.m_uiClamp, k.m_uiTexture, k.m_uiCoord);
        EXPECT_FALSE(LoadBytes(std::vector<std::uint8_t>(kFile.begin(), kFile.end())))
            << k.m_uiFilter << " " << k.m_uiClamp << " " << k.m_uiTexture << " " << k.m_uiCoord;
    }
}

TEST_F(TextureEffectTest, SaveLoadCompareAndClone) {
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetTextureFilter(4);
    spEffect->SetTextureClamp(1);
    spEffect->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    spEffect->SetTextureCoordGen(NiTextureEffect::WORLD_PERSPECTIVE);
    spEffect->SetClippingPlaneEnable(true);
    spEffect->SetModelClippingPlane(NiPlane(NiPoint3(0.0f, 0.0f, 1.0f), 5.0f));
    spEffect->SetModelProjectionTranslation(NiPoint3(1.0f, 2.0f, 3.0f));
    NiSourceTexturePtr spTexture = NiSourceTexture::Create("textures\\proj.dds", NiTexture::FormatPrefs());
    spEffect->SetEffectTexture(spTexture);

    NiObjectPtr spLoaded = SaveAndLoad(spEffect);
    auto* pkLoaded = NiDynamicCast<NiTextureEffect>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(spEffect->IsEqual(pkLoaded));
    EXPECT_NE(pkLoaded->GetEffectTexture(), nullptr);
    pkLoaded->SetTextureClamp(2);
    EXPECT_FALSE(spEffect->IsEqual(pkLoaded));

    spEffect->SetScale(4.0f);
    spEffect->Update(0.0f);
    NiObjectPtr spClone = spEffect->Clone();
    auto* pkClone = static_cast<NiTextureEffect*>(spClone.Get());
    EXPECT_EQ(pkClone->GetEffectTexture(), spTexture.Get());
    EXPECT_TRUE(spEffect->IsEqual(pkClone));
    EXPECT_EQ(pkClone->GetWorldProjectionMatrix(), NiMatrix3::IDENTITY);
}

}  // namespace texture_effect_test

namespace texture_effect_test {

TEST_F(TextureEffectTest, TextureTypesAreFoundByNameText) {
    std::uint32_t uiType = 99;
    ASSERT_TRUE(NiTextureEffect::GetTextureTypeFromName(NiSharedString("EnvironmentMap"), uiType));
    EXPECT_EQ(uiType, 2u);
    ASSERT_TRUE(NiTextureEffect::GetTextureTypeFromName(NiTextureEffect::GetTextureTypeName(3), uiType));
    EXPECT_EQ(uiType, 3u);
    uiType = 99;
    EXPECT_FALSE(NiTextureEffect::GetTextureTypeFromName(NiSharedString("environmentmap"), uiType));
    EXPECT_FALSE(NiTextureEffect::GetTextureTypeFromName(NiSharedString(), uiType));
    EXPECT_EQ(uiType, 99u);
    EXPECT_STREQ(NiTextureEffect::GetTextureTypeName(0), "ProjectedLight");
    EXPECT_EQ(NiTextureEffect::GetTextureTypeName(4).c_str(), nullptr);
}

}  // namespace texture_effect_test

namespace texture_effect_test {

TEST_F(TextureEffectTest, ViewerStringsFollowTheDynamicEffectLines) {
    NiRefPtr<NiTextureEffect> spEffect = new NiTextureEffect;
    spEffect->SetTextureType(NiTextureEffect::FOG_MAP);
    spEffect->SetTextureCoordGen(NiTextureEffect::DIFFUSE_CUBE_MAP);
    spEffect->SetTextureFilter(2);
    spEffect->SetClippingPlaneEnable(true);
    NiViewerStringsArray kBase;
    spEffect->NiDynamicEffect::GetViewerStrings(&kBase);
    NiViewerStringsArray kLines;
    spEffect->GetViewerStrings(&kLines);
    ASSERT_EQ(kLines.GetSize(), kBase.GetSize() + 9);
    const std::uint32_t uiFirst = kBase.GetSize();
    EXPECT_STREQ(kLines.GetAt(uiFirst), "--- NiTextureEffect ---");
    EXPECT_EQ(std::string(kLines.GetAt(uiFirst + 1)).rfind("m_kModelProjMat", 0), 0u);
    EXPECT_STREQ(kLines.GetAt(uiFirst + 2), "m_kModelProjTrans = (0,0,0)");
    EXPECT_STREQ(kLines.GetAt(uiFirst + 3), "m_eTextureMode = FOG_MAP");
    EXPECT_STREQ(kLines.GetAt(uiFirst + 4), "m_eFilter = FILTER_TRILERP");
    EXPECT_STREQ(kLines.GetAt(uiFirst + 5), "m_eClamp = WRAP_S_WRAP_T");
    EXPECT_STREQ(kLines.GetAt(uiFirst + 6), "m_eCoordMode = DIFFUSE_CUBE_MAP");
    EXPECT_STREQ(kLines.GetAt(uiFirst + 7), "m_bPlaneEnable = true");
    EXPECT_STREQ(kLines.GetAt(uiFirst + 8), "(1,0,0), 0");
    // A mode past its table.
    spEffect->SetTextureCoordGen(static_cast<NiTextureEffect::CoordGenType>(7));
    NiViewerStringsArray kOdd;
    spEffect->GetViewerStrings(&kOdd);
    EXPECT_STREQ(kOdd.GetAt(uiFirst + 6), "m_eCoordMode = UNKNOWN!!!");
}

}  // namespace texture_effect_test
