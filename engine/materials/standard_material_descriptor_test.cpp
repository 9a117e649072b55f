#include "engine/materials/standard_material_descriptor.h"

#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

class StandardMaterialDescriptorTest : public NiEngineTest {};

TEST_F(StandardMaterialDescriptorTest, FieldsSitAtTheirBits) {
    struct Case {
        const char* m_pcName;
        std::uint32_t m_uiWord;
        std::uint32_t m_uiValue;
        std::uint32_t m_uiExpectedWord;
    };
    const Case akCases[] = {
        {"TRANSFORM", 0, 2, 0x2u},
        {"APPLYMODE", 0, 1, 0x200u},
        {"UVSETCOUNT", 0, 7, 0x7000u},
        {"CUSTOMMAP03COUNT", 0, 1, 0x80000000u},
        {"DECALMAPCOUNT", 1, 3, 0x6u},
        {"POINTLIGHTCOUNT", 1, 9, 0x90u},
        {"SHADOWMAPFORLIGHT", 1, 0xA5, 0xA50000u},
        {"PROJSHADOWMAPCLIPPED", 2, 7, 0xE0u},
        {"SHADOWTECHNIQUE", 3, 3, 0x30000000u},
        {"ALPHATEST", 3, 1, 0x40000000u},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.m_pcName);
        NiStandardMaterialDescriptor kDesc;
        kDesc.SetField(k.m_pcName, k.m_uiValue);
        EXPECT_EQ(kDesc.GetWord(k.m_uiWord), k.m_uiExpectedWord);
        EXPECT_EQ(kDesc.GetField(k.m_pcName), k.m_uiValue);
    }
    NiStandardMaterialDescriptor kDesc;
    EXPECT_STREQ(kDesc.GetIdentifier(), "NiStandardMaterialDescriptor");
    kDesc.SetField("NOSUCHFIELD", 1);
    EXPECT_EQ(kDesc, NiStandardMaterialDescriptor());
}

TEST_F(StandardMaterialDescriptorTest, EightUVSetsAreStoredAsSevenNotZero) {
    NiStandardMaterialDescriptor kDesc;
    for (std::uint32_t uiCount : {0u, 3u, 7u}) {
        kDesc.SetUVSetCount(uiCount);
        EXPECT_EQ(kDesc.GetUVSetCount(), uiCount);
    }
    kDesc.SetUVSetCount(8);
    EXPECT_EQ(kDesc.GetUVSetCount(), 7u);
    kDesc.SetUVSetCount(0xFFFFFFFFu);
    EXPECT_EQ(kDesc.GetUVSetCount(), 7u);
    EXPECT_EQ(kDesc.GetWord(0) & ~0x7000u, 0u);
}

TEST_F(StandardMaterialDescriptorTest, MapEntriesAndMapCount) {
    NiStandardMaterialDescriptor kDesc;
    kDesc.SetTextureUsage(0, 2, true);
    kDesc.SetTextureUsage(5, 7, false);
    kDesc.SetTextureUsage(6, 1, true);
    kDesc.SetTextureUsage(11, 5, true);
    kDesc.SetTextureUsage(12, 3, true);
    EXPECT_EQ(kDesc.GetWord(2), 0x70000A00u);
    EXPECT_EQ(kDesc.GetWord(3), 0x00D00009u);
    std::uint32_t uiUVSet = 99;
    bool bTransform = false;
    kDesc.GetTextureUsage(11, uiUVSet, bTransform);
    EXPECT_EQ(uiUVSet, 5u);
    EXPECT_TRUE(bTransform);
    uiUVSet = 99;
    kDesc.GetTextureUsage(12, uiUVSet, bTransform);
    EXPECT_EQ(uiUVSet, 99u);

    kDesc.SetField("BASEMAPCOUNT", 1);
    kDesc.SetField("DARKMAPCOUNT", 1);
    kDesc.SetField("DETAILMAPCOUNT", 1);
    kDesc.SetField("CUSTOMMAP04COUNT", 1);
    kDesc.SetField("DECALMAPCOUNT", 3);
    EXPECT_EQ(kDesc.GetMapCount(), 7u);
}

TEST_F(StandardMaterialDescriptorTest, ShadowBitsAndProjectedMaps) {
    NiStandardMaterialDescriptor kDesc;
    kDesc.SetShadowMapForLight(2);
    kDesc.SetShadowMapForLight(8);  // no such light
    EXPECT_EQ(kDesc.GetField("SHADOWMAPFORLIGHT"), 0x04u);
    EXPECT_EQ(kDesc.GetWord(1), 0x04u << 16);

    kDesc.SetProjectedLight(1, true, 0);
    EXPECT_EQ(kDesc.GetField("PROJLIGHTMAPCLIPPED"), 0x2u);
    EXPECT_EQ(kDesc.GetField("PROJLIGHTMAPTYPES"), 0x2u);
    EXPECT_EQ(kDesc.GetField("PROJLIGHTMAPCOUNT"), 0u);
    kDesc.SetProjectedLight(1, false, 1);
    EXPECT_EQ(kDesc.GetField("PROJLIGHTMAPCLIPPED"), 0u);
    EXPECT_EQ(kDesc.GetField("PROJLIGHTMAPTYPES"), 0u);

    kDesc.SetProjectedShadow(2, true, 2);
    kDesc.SetProjectedShadow(3, true, 2);  // no such map
    EXPECT_EQ(kDesc.GetField("PROJSHADOWMAPCLIPPED"), 0x4u);
    EXPECT_EQ(kDesc.GetField("PROJSHADOWMAPTYPES"), 0x4u);
    EXPECT_EQ(kDesc.GetField("PROJSHADOWMAPCOUNT"), 0u);
}
