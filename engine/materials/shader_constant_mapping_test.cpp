#include "engine/materials/shader_constant_mapping.h"

#include "engine/engine_testutil.h"
#include "engine/main/effect_state.h"
#include "engine/main/lights.h"

#include <gtest/gtest.h>

#include <string>

class ShaderConstantMappingTest : public NiEngineTest {};

TEST_F(ShaderConstantMappingTest, PredefinedLookupSplitsRegisterSuffixAndIgnoresCase) {
    struct Case {
        const char* m_pcName;
        bool m_bFound;
        std::uint32_t m_uiId;
        std::uint32_t m_uiRegisters;
        std::uint32_t m_uiType;
    };
    const Case akCases[] = {
        {"worldviewproj", true, 11, 0, 9},         {"WorldViewProj_3", true, 11, 3, 8},
        {"WorldViewProjection_4", true, 11, 4, 9}, {"time_sin_cos_tan", true, 86, 0, 7},
        {"TexTransformNormal", true, 88, 0, 9},    {"BoneMatrix3", true, 33, 0, 8},
        {"AlphaTestFunction", true, 116, 0, 6},    {"AlphaTestRef", true, 117, 0, 4},
        {"TexSizeBase", true, 106, 0, 5},          {"Invalid", true, 0, 0, 0},
        {"WorldViewProj_33", false, 0, 0, 0},      {"NoSuchThing", false, 0, 0, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        std::uint32_t uiId = 0;
        std::uint32_t uiRegisters = 77;
        EXPECT_EQ(NiShaderConstantMap::LookupPredefinedMapping(kCase.m_pcName, uiId, uiRegisters),
                  kCase.m_bFound);
        if (kCase.m_bFound) {
            EXPECT_EQ(uiId, kCase.m_uiId);
            EXPECT_EQ(uiRegisters, kCase.m_uiRegisters);
        }
        EXPECT_EQ(NiShaderConstantMap::GetPredefinedMappingTypeByName(kCase.m_pcName), kCase.m_uiType);
    }
}

TEST_F(ShaderConstantMappingTest, ParseMappingNameStartsTheCountAtZero) {
    char acBase[NiShaderConstantMap::NAME_BUFFER_SIZE];
    std::uint32_t uiCount = 99;
    ASSERT_TRUE(NiShaderConstantMap::ParseMappingName("World", uiCount, acBase));
    EXPECT_EQ(uiCount, 0u);
    EXPECT_STREQ(acBase, "World");
    ASSERT_TRUE(NiShaderConstantMap::ParseMappingName("Bones_7", uiCount, acBase));
    EXPECT_EQ(uiCount, 7u);
    EXPECT_STREQ(acBase, "Bones");
    const std::string kLong(NiShaderConstantMap::NAME_BUFFER_SIZE, 'a');
    EXPECT_FALSE(NiShaderConstantMap::ParseMappingName(kLong.c_str(), uiCount, acBase));
    std::uint32_t uiId = 0;
    EXPECT_FALSE(NiShaderConstantMap::LookupPredefinedMapping(kLong.c_str(), uiId, uiCount));
}

TEST_F(ShaderConstantMappingTest, NamesAreTheCanonicalFirstEntries) {
    NiSharedString kName;
    ASSERT_TRUE(NiShaderConstantMap::GetPredefinedMappingName(9, kName));
    EXPECT_STREQ(kName, "ViewProj");
    ASSERT_TRUE(NiShaderConstantMap::GetPredefinedMappingName(77, kName));
    EXPECT_STREQ(kName, "MaterialPower");
    ASSERT_TRUE(NiShaderConstantMap::GetPredefinedMappingName(1, kName));
    EXPECT_STREQ(kName, "Proj");
    EXPECT_FALSE(NiShaderConstantMap::GetPredefinedMappingName(118, kName));
    ASSERT_TRUE(NiShaderConstantMap::GetObjectMappingName(29, kName));
    EXPECT_STREQ(kName, "ShadowVSMPowerEpsilon");
    EXPECT_FALSE(NiShaderConstantMap::GetObjectMappingName(30, kName));
}

TEST_F(ShaderConstantMappingTest, ObjectMappingsAndTheirValidTypes) {
    std::uint32_t uiId = 0;
    ASSERT_TRUE(NiShaderConstantMap::LookupObjectMapping("shadowmap", uiId));
    EXPECT_EQ(uiId, 26u);
    for (std::uint32_t uiType = 0; uiType <= 12; ++uiType) {
        EXPECT_FALSE(NiShaderConstantMap::IsObjectMappingValidForType(26, uiType));
    }
    EXPECT_TRUE(NiShaderConstantMap::IsObjectMappingValidForType(6, 7));
    EXPECT_FALSE(NiShaderConstantMap::IsObjectMappingValidForType(6, 8));
    EXPECT_TRUE(NiShaderConstantMap::IsObjectMappingValidForType(12, 11));
    EXPECT_TRUE(NiShaderConstantMap::IsObjectMappingValidForType(16, 8));
    EXPECT_FALSE(NiShaderConstantMap::IsObjectMappingValidForType(16, 7));
    const NiShaderConstantMap::ObjectLayout* pkLayout = NiShaderConstantMap::GetObjectLayout(16);
    ASSERT_NE(pkLayout, nullptr);
    EXPECT_EQ(pkLayout->m_uiFloats, 12u);
    EXPECT_EQ(pkLayout->m_uiRegisters, 3u);
    EXPECT_EQ(pkLayout->m_uiType, 13u);
    EXPECT_EQ(NiShaderConstantMap::GetObjectLayout(30), nullptr);
}

TEST_F(ShaderConstantMappingTest, PointLightWalkCountsAgainForShadowedLights) {
    NiRefPtr<NiPointLight> spA = new NiPointLight;
    NiRefPtr<NiPointLight> spB = new NiPointLight;
    NiRefPtr<NiPointLight> spShadowed = new NiPointLight;
    spShadowed->SetShadowTypeActive(true);
    ASSERT_EQ(spShadowed->GetEffectType(), NiDynamicEffect::SHADOWPOINT_LIGHT);
    NiEffectStatePtr spState = new NiEffectState;
    spState->AddEffect(spA);
    spState->AddEffect(spB);
    spState->AddEffect(spShadowed);
    NiDynamicEffect* pkFirst = NiShaderConstantMap::FindDynamicEffect(spState, 2, 0);
    NiDynamicEffect* pkSecond = NiShaderConstantMap::FindDynamicEffect(spState, 2, 1);
    EXPECT_TRUE(pkFirst == spA.Get() || pkFirst == spB.Get());
    EXPECT_TRUE(pkSecond == spA.Get() || pkSecond == spB.Get());
    EXPECT_NE(pkFirst, pkSecond);
    EXPECT_EQ(NiShaderConstantMap::FindDynamicEffect(spState, 2, 2), nullptr);
    EXPECT_EQ(NiShaderConstantMap::FindDynamicEffect(spState, 5, 0), spShadowed.Get());

    NiEffectStatePtr spOnlyShadowed = new NiEffectState;
    spOnlyShadowed->AddEffect(spShadowed);
    EXPECT_EQ(NiShaderConstantMap::FindDynamicEffect(spOnlyShadowed, 2, 0), spShadowed.Get());
    spShadowed->SetSwitch(false);
    EXPECT_EQ(NiShaderConstantMap::FindDynamicEffect(spOnlyShadowed, 2, 0), nullptr);
    EXPECT_EQ(NiShaderConstantMap::FindDynamicEffect(nullptr, 2, 0), nullptr);
    EXPECT_EQ(NiShaderConstantMap::FindDynamicEffect(spState, 12, 0), nullptr);
}
