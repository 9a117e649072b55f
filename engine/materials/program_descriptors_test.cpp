#include "engine/materials/program_descriptors.h"

#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace program_descriptors_test {
std::vector<std::string> SplitLines(const std::string& kText) {
    std::vector<std::string> kLines;
    std::stringstream kStream(kText);
    std::string kLine;
    while (std::getline(kStream, kLine)) {
        kLines.push_back(kLine);
    }
    return kLines;
}
}  // namespace program_descriptors_test

using program_descriptors_test::SplitLines;

class ProgramDescriptorTest : public NiEngineTest {};

TEST_F(ProgramDescriptorTest, PixelTextHas53LinesInLayoutOrder) {
    NiStandardPixelProgramDescriptor kDesc;
    EXPECT_STREQ(kDesc.GetIdentifier().c_str(), "NiStandardPixelProgramDescriptor");
    kDesc.SetField("BASEMAPCOUNT", 1);
    EXPECT_EQ(kDesc.GetWord(0), 0x100u);
    NiString kText = kDesc.ToString();
    EXPECT_NE(kText.back(), '\n');
    auto kLines = SplitLines(kText);
    ASSERT_EQ(kLines.size(), 53u);
    EXPECT_EQ(kLines[0], "APPLYMODE = 0");
    EXPECT_EQ(kLines[1], "WORLDPOSITION = 0");
    EXPECT_EQ(kLines[7], "BASEMAPCOUNT = 1");
    EXPECT_EQ(kLines[52], "ALPHATEST = 0");
    const std::string kExpected =
        "APPLYMODE = 0\nWORLDPOSITION = 0\nWORLDNORMAL = 0\nWORLDNBT = 0\nWORLDVIEW = 0\n"
        "NORMALMAPTYPE = 0\nPARALLAXMAPCOUNT = 0\nBASEMAPCOUNT = 1\nNORMALMAPCOUNT = 0\n"
        "DARKMAPCOUNT = 0\nDETAILMAPCOUNT = 0\nBUMPMAPCOUNT = 0\nGLOSSMAPCOUNT = 0\n"
        "GLOWMAPCOUNT = 0\nCUSTOMMAP00COUNT = 0\nCUSTOMMAP01COUNT = 0\nCUSTOMMAP02COUNT = 0\n"
        "CUSTOMMAP03COUNT = 0\nCUSTOMMAP04COUNT = 0\nDECALMAPCOUNT = 0\nFOGENABLED = 0\n"
        "ENVMAPTYPE = 0\nPROJLIGHTMAPCOUNT = 0\nPROJLIGHTMAPTYPES = 0\n"
        "PROJLIGHTMAPCLIPPED = 0\nPROJSHADOWMAPCOUNT = 0\nPROJSHADOWMAPTYPES = 0\n"
        "PROJSHADOWMAPCLIPPED = 0\nPERVERTEXLIGHTING = 0\nUVSETFORMAP00 = 0\n"
        "UVSETFORMAP01 = 0\nUVSETFORMAP02 = 0\nUVSETFORMAP03 = 0\nUVSETFORMAP04 = 0\n"
        "UVSETFORMAP05 = 0\nUVSETFORMAP06 = 0\nUVSETFORMAP07 = 0\nUVSETFORMAP08 = 0\n"
        "UVSETFORMAP09 = 0\nUVSETFORMAP10 = 0\nUVSETFORMAP11 = 0\nPOINTLIGHTCOUNT = 0\n"
        "SPOTLIGHTCOUNT = 0\nDIRLIGHTCOUNT = 0\nSHADOWMAPFORLIGHT = 0\nSPECULAR = 0\n"
        "AMBDIFFEMISSIVE = 0\nLIGHTINGMODE = 0\nAPPLYAMBIENT = 0\nBASEMAPALPHAONLY = 0\n"
        "APPLYEMISSIVE = 0\nSHADOWTECHNIQUE = 0\nALPHATEST = 0";
    EXPECT_EQ(kText, kExpected);
}

TEST_F(ProgramDescriptorTest, VertexTextHas46LinesInLayoutOrder) {
    NiStandardVertexProgramDescriptor kDesc;
    EXPECT_STREQ(kDesc.GetIdentifier().c_str(), "NiStandardVertexProgramDescriptor");
    kDesc.SetField("APPLYMODE", 1);
    kDesc.SetField("TRANSFORM", 2);
    EXPECT_EQ(kDesc.GetWord(0), 2u);
    EXPECT_EQ(kDesc.GetWord(2), 1u << 30);
    const std::string kExpected =
        "TRANSFORM = 2\nOUTPUTWORLDPOS = 0\nOUTPUTWORLDNBT = 0\nOUTPUTWORLDVIEW = 0\n"
        "OUTPUTTANGENTVIEW = 0\nNORMAL = 0\nSPECULAR = 0\nFOGTYPE = 0\nENVMAPTYPE = 0\n"
        "PROJLIGHTMAPCOUNT = 0\nPROJLIGHTMAPTYPES = 0\nPROJSHADOWMAPCOUNT = 0\n"
        "PROJSHADOWMAPTYPES = 0\nOUTPUTUVCOUNT = 0\nUVSET00 = 0\nUVSET00TEXOUTPUT = 0\n"
        "UVSET01 = 0\nUVSET01TEXOUTPUT = 0\nUVSET02 = 0\nUVSET02TEXOUTPUT = 0\n"
        "UVSET03 = 0\nUVSET03TEXOUTPUT = 0\nUVSET04 = 0\nUVSET04TEXOUTPUT = 0\n"
        "UVSET05 = 0\nUVSET05TEXOUTPUT = 0\nUVSET06 = 0\nUVSET06TEXOUTPUT = 0\n"
        "UVSET07 = 0\nUVSET07TEXOUTPUT = 0\nUVSET08 = 0\nUVSET08TEXOUTPUT = 0\n"
        "UVSET09 = 0\nUVSET09TEXOUTPUT = 0\nUVSET10 = 0\nUVSET10TEXOUTPUT = 0\n"
        "UVSET11 = 0\nUVSET11TEXOUTPUT = 0\nPOINTLIGHTCOUNT = 0\nSPOTLIGHTCOUNT = 0\n"
        "DIRLIGHTCOUNT = 0\nVERTEXCOLORS = 0\nVERTEXLIGHTSONLY = 0\nAMBDIFFEMISSIVE = 0\n"
        "LIGHTINGMODE = 0\nAPPLYMODE = 1";
    NiString kText = kDesc.ToString();
    EXPECT_EQ(kText, kExpected);
    EXPECT_EQ(SplitLines(kText).size(), 46u);
}

// Every field of a word, set alone to its largest value, reads back exactly
// and touches no other field.
TEST_F(ProgramDescriptorTest, FieldsCoverTheirBitsOnly) {
    struct Layout {
        const NiProgramDescriptorField* m_pkFields;
        std::uint32_t m_uiCount;
        std::uint32_t m_uiWords;
        std::uint32_t m_auiUsed[4];
    };
    const Layout akLayouts[] = {
        {NiStandardPixelProgramDescriptor::ms_akFields,
         NiStandardPixelProgramDescriptor::FIELD_COUNT,
         4,
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x1FFFFFFFu}},
        {NiStandardVertexProgramDescriptor::ms_akFields,
         NiStandardVertexProgramDescriptor::FIELD_COUNT,
         3,
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu, 0}},
    };
    for (const Layout& kLayout : akLayouts) {
        std::uint32_t auiCovered[4] = {};
        for (std::uint32_t i = 0; i < kLayout.m_uiCount; ++i) {
            const NiProgramDescriptorField& kField = kLayout.m_pkFields[i];
            std::uint32_t auiWords[4] = {};
            std::uint32_t uiMax = (1u << kField.m_ucWidth) - 1u;
            NiSetDescriptorField(auiWords, kField, 0xFFFFFFFFu);
            EXPECT_EQ(NiGetDescriptorField(auiWords, kField), uiMax) << kField.m_pcName;
            std::uint32_t uiBits = uiMax << kField.m_ucFirstBit;
            EXPECT_EQ(auiWords[kField.m_ucWord], uiBits) << kField.m_pcName;
            EXPECT_EQ(auiCovered[kField.m_ucWord] & uiBits, 0u) << kField.m_pcName;
            auiCovered[kField.m_ucWord] |= uiBits;
            if (i > 0) {
                const NiProgramDescriptorField& kPrev = kLayout.m_pkFields[i - 1];
                EXPECT_TRUE(kPrev.m_ucWord < kField.m_ucWord || kPrev.m_ucFirstBit < kField.m_ucFirstBit)
                    << kField.m_pcName;
            }
        }
        for (std::uint32_t w = 0; w < kLayout.m_uiWords; ++w) {
            EXPECT_EQ(auiCovered[w], kLayout.m_auiUsed[w]) << "word " << w;
        }
    }
}

TEST_F(ProgramDescriptorTest, TopOfWordFieldsReadWithoutSign) {
    NiStandardPixelProgramDescriptor kPixel;
    kPixel.SetWord(0, 7u << 29);
    kPixel.SetWord(3, 0xFFu << 8);
    kPixel.SetWord(2, 0xFu << 28);
    kPixel.SetWord(1, 0xFu << 28);
    auto kPixelLines = SplitLines(kPixel.ToString());
    EXPECT_EQ(kPixelLines[23], "PROJLIGHTMAPTYPES = 7");
    EXPECT_EQ(kPixelLines[33], "UVSETFORMAP04 = 15");
    EXPECT_EQ(kPixelLines[41], "POINTLIGHTCOUNT = 15");
    EXPECT_EQ(kPixelLines[44], "SHADOWMAPFORLIGHT = 255");

    NiStandardVertexProgramDescriptor kVertex;
    kVertex.SetWord(0, 0x80000000u);
    kVertex.SetWord(1, 0x80000000u);
    auto kVertexLines = SplitLines(kVertex.ToString());
    EXPECT_EQ(kVertexLines[15], "UVSET00TEXOUTPUT = 1");
    EXPECT_EQ(kVertexLines[31], "UVSET08TEXOUTPUT = 1");
    EXPECT_EQ(kVertex.GetField("UVSET08"), 0u);
}

TEST_F(ProgramDescriptorTest, UVSetForMapAccessorsReachTheTwelveFields) {
    NiStandardPixelProgramDescriptor kDesc;
    for (std::uint32_t i = 0; i < 12; ++i) {
        kDesc.SetUVSetForMap(i, (i + 3) & 0xF);
    }
    char acName[16];
    for (std::uint32_t i = 0; i < 12; ++i) {
        std::snprintf(acName, sizeof acName, "UVSETFORMAP%02u", i);
        EXPECT_EQ(kDesc.GetField(acName), (i + 3) & 0xF) << acName;
        EXPECT_EQ(kDesc.GetUVSetForMap(i), (i + 3) & 0xF);
    }
    kDesc.SetUVSetForMap(12, 5);
    EXPECT_EQ(kDesc.GetUVSetForMap(12), 0u);
    EXPECT_EQ(kDesc.GetField("NOSUCHFIELD"), 0u);
    EXPECT_EQ(kDesc.GetField(nullptr), 0u);
    // A value wider than its field is cut to the field.
    kDesc.SetField("DECALMAPCOUNT", 0xF);
    EXPECT_EQ(kDesc.GetField("DECALMAPCOUNT"), 7u);
    EXPECT_EQ(kDesc.GetField("FOGENABLED"), 0u);
}

TEST_F(ProgramDescriptorTest, ProgramNamesCarryEveryWordIncludingTheReservedOne) {
    NiStandardVertexProgramDescriptor kVertex;
    for (std::uint32_t i = 0; i < 4; ++i) {
        kVertex.SetWord(i, i + 1);
    }
    char acName[64];
    ASSERT_TRUE(NiMakeProgramName(kVertex.GetWords(), NiStandardVertexProgramDescriptor::WORD_COUNT, acName,
                                  sizeof(acName)));
    EXPECT_STREQ(acName, "00000001-00000002-00000003-00000004");
    kVertex.SetWord(3, 0xABCDEF01u);
    ASSERT_TRUE(NiMakeProgramName(kVertex.GetWords(), 4, acName, sizeof(acName)));
    EXPECT_STREQ(acName, "00000001-00000002-00000003-ABCDEF01");
    char acShort[35];
    EXPECT_FALSE(NiMakeProgramName(kVertex.GetWords(), 4, acShort, sizeof(acShort)));
    EXPECT_STREQ(acShort, "");
}

TEST_F(ProgramDescriptorTest, PixelSlotOrdinalsAndUVOutputs) {
    NiStandardPixelProgramDescriptor kDesc;
    for (std::uint32_t s = 0; s < NiStandardPixelProgramDescriptor::SLOT_COUNT; ++s) {
        EXPECT_EQ(kDesc.GetSlotOrdinal(s), -1) << s;
        EXPECT_EQ(kDesc.GetSlotUVOutput(s), -1) << s;
    }
    EXPECT_EQ(kDesc.GetLargestUVOutputPlusOne(), 0u);
    // Base, detail, one shader map and two decals.
    kDesc.SetField("BASEMAPCOUNT", 1);
    kDesc.SetField("DETAILMAPCOUNT", 1);
    kDesc.SetField("CUSTOMMAP02COUNT", 1);
    kDesc.SetField("DECALMAPCOUNT", 2);
    EXPECT_EQ(kDesc.GetMapCount(), 5u);
    kDesc.SetUVSetForMap(0, 0);
    kDesc.SetUVSetForMap(1, 2);
    kDesc.SetUVSetForMap(2, 1);
    kDesc.SetUVSetForMap(3, 3);
    kDesc.SetUVSetForMap(4, 1);
    struct Case {
        std::uint32_t m_uiSlot;
        int m_iOrdinal;
        int m_iOutput;
    };
    const Case akCases[] = {
        {NiStandardPixelProgramDescriptor::SLOT_PARALLAX, -1, -1},
        {NiStandardPixelProgramDescriptor::SLOT_BASE, 0, 0},
        {NiStandardPixelProgramDescriptor::SLOT_NORMAL, 0, 0},  // absent: the nearest below
        {NiStandardPixelProgramDescriptor::SLOT_DETAIL, 1, 2},
        {NiStandardPixelProgramDescriptor::SLOT_SHADER0 + 2, 2, 1},
        {NiStandardPixelProgramDescriptor::SLOT_DECAL0, 3, 3},
        {NiStandardPixelProgramDescriptor::SLOT_DECAL0 + 1, 4, 1},
        {NiStandardPixelProgramDescriptor::SLOT_DECAL0 + 2, 4, 1},
    };
    for (const Case& k : akCases) {
        EXPECT_EQ(kDesc.GetSlotOrdinal(k.m_uiSlot), k.m_iOrdinal) << k.m_uiSlot;
        EXPECT_EQ(kDesc.GetSlotUVOutput(k.m_uiSlot), k.m_iOutput) << k.m_uiSlot;
    }
    EXPECT_EQ(kDesc.GetLargestUVOutputPlusOne(), 4u);
    EXPECT_EQ(kDesc.GetUVSetForOrdinal(12), -1);
}

TEST_F(ProgramDescriptorTest, SamplerNamesAndTextureTransformConstants) {
    struct Case {
        std::uint32_t m_uiKind;
        const char* m_pcName;
        std::uint32_t m_uiInstance;
    };
    const Case akCases[] = {{0, "Parallax", 0},   {1, "Base", 0},         {2, "Normal", 0},
                            {10, "Shader", 2},    {15, "Decal", 2},       {23, "DirShadow", 0},
                            {30, "DirShadow", 7}, {31, "PointShadow", 0}, {46, "SpotShadow", 7}};
    for (const Case& k : akCases) {
        NiSharedString kName;
        std::uint32_t uiInstance = 99;
        ASSERT_TRUE(NiStandardPixelProgramDescriptor::GetSamplerName(k.m_uiKind, kName, uiInstance))
            << k.m_uiKind;
        EXPECT_STREQ(kName.c_str(), k.m_pcName);
        EXPECT_EQ(uiInstance, k.m_uiInstance);
    }
    NiSharedString kName;
    std::uint32_t uiInstance = 0;
    for (std::uint32_t uiKind : {16u, 22u, 47u}) {
        EXPECT_FALSE(NiStandardPixelProgramDescriptor::GetSamplerName(uiKind, kName, uiInstance)) << uiKind;
    }
    const std::uint32_t auiIds[] = {92, 37, 88, 41, 45, 57, 49, 53, 65, 65, 65, 65, 65, 61, 61, 61};
    for (std::uint32_t s = 0; s < 16; ++s) {
        std::uint32_t uiMapping = 0;
        ASSERT_TRUE(NiStandardPixelProgramDescriptor::GetTextureTransformConstant(s, uiMapping, uiInstance));
        EXPECT_EQ(uiMapping, auiIds[s]) << s;
    }
    std::uint32_t uiMapping = 0;
    EXPECT_TRUE(NiStandardPixelProgramDescriptor::GetTextureTransformConstant(12, uiMapping, uiInstance));
    EXPECT_EQ(uiInstance, 4u);
    EXPECT_FALSE(NiStandardPixelProgramDescriptor::GetTextureTransformConstant(16, uiMapping, uiInstance));
}

TEST_F(ProgramDescriptorTest, VertexOutputUVUsageChangesOnlyItsBits) {
    struct Case {
        std::uint32_t uiOutput;
        std::uint32_t uiWord;
        std::uint32_t uiShift;
    };
    const Case akCases[] = {{0, 0, 28}, {1, 1, 0}, {8, 1, 28}, {9, 2, 0}, {11, 2, 8}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.uiOutput);
        NiStandardVertexProgramDescriptor kDesc;
        for (std::uint32_t i = 0; i < 4; ++i) {
            kDesc.SetWord(i, 0x12345678u);
        }
        kDesc.SetOutputUVUsage(kCase.uiOutput, 5, true);
        const std::uint32_t uiMask = 0xFu << kCase.uiShift;
        for (std::uint32_t i = 0; i < 4; ++i) {
            const std::uint32_t uiExpected =
                i == kCase.uiWord ? (0x12345678u & ~uiMask) | (0xDu << kCase.uiShift) : 0x12345678u;
            EXPECT_EQ(kDesc.GetWord(i), uiExpected);
        }
        std::uint32_t uiUVSet = 0;
        bool bTexOutput = false;
        kDesc.GetOutputUVUsage(kCase.uiOutput, uiUVSet, bTexOutput);
        EXPECT_EQ(uiUVSet, 5u);
        EXPECT_TRUE(bTexOutput);
    }
    NiStandardVertexProgramDescriptor kDesc;
    kDesc.SetOutputUVUsage(12, 7, true);
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kDesc.GetWord(i), 0u);
    }
    std::uint32_t uiUVSet = 9;
    bool bTexOutput = true;
    kDesc.GetOutputUVUsage(12, uiUVSet, bTexOutput);
    EXPECT_EQ(uiUVSet, 9u);
    EXPECT_TRUE(bTexOutput);
}

TEST_F(ProgramDescriptorTest, PixelUVSetForMap05IsWord3Bits0To3) {
    NiStandardPixelProgramDescriptor kDesc;
    kDesc.SetField("UVSETFORMAP05", 3);
    EXPECT_EQ(kDesc.GetWord(0), 0u);
    EXPECT_EQ(kDesc.GetWord(1), 0u);
    EXPECT_EQ(kDesc.GetWord(2), 3u);
    EXPECT_EQ(kDesc.GetWord(3), 0u);
    EXPECT_EQ(kDesc.GetUVSetForOrdinal(5), 3);
    EXPECT_EQ(kDesc.GetUVSetForOrdinal(12), -1);
    // Base and normal maps with UV sets 0 and 2.
    kDesc.SetField("BASEMAPCOUNT", 1);
    kDesc.SetField("NORMALMAPCOUNT", 1);
    kDesc.SetUVSetForMap(0, 0);
    kDesc.SetUVSetForMap(1, 2);
    EXPECT_EQ(kDesc.GetMapCount(), 2u);
    EXPECT_EQ(kDesc.GetLargestUVOutputPlusOne(), 3u);
}
