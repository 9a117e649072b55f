#include "engine/materials/fragment_material.h"

#include "engine/engine_testutil.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/gpu_program.h"
#include "engine/main/shader_declaration.h"
#include "engine/materials/program_descriptors.h"
#include "engine/materials/standard_material_descriptor.h"

#include <gtest/gtest.h>

namespace standard_material_passes_test {

// The standard material with the geometry-facing operations stubbed: the
// tests hand in descriptors directly.
class PassSplitMaterial : public NiStandardMaterial {
public:
    explicit PassSplitMaterial(const char* pcName)
        : NiStandardMaterial(NiSharedString(pcName), nullptr, 3, 4) {}

    bool GenerateDescriptor(NiGeometry*, const NiSkinInstance*, const NiPropertyState*, const NiEffectState*,
                            NiMaterialDescriptor&) override {
        return false;
    }
    NiShader* CreateShader(const NiMaterialDescriptor&) override { return nullptr; }
    bool SetupPackingRequirements(NiShader*, const NiMaterialDescriptor&, NiRenderPassDescriptor*,
                                  std::uint32_t) override {
        return false;
    }
};

class StandardMaterialPasses : public NiEngineTest {};

NiMaterialDescriptor ToMaterialDescriptor(const NiStandardMaterialDescriptor& kFrom) {
    NiMaterialDescriptor kTo;
    kTo.m_kIdentifier = kFrom.GetIdentifier();
    for (std::uint32_t w = 0; w < NiMaterialDescriptor::WORD_COUNT; ++w) {
        kTo.m_auiWords[w] = kFrom.GetWord(w);
    }
    return kTo;
}

struct SplitResult {
    std::uint32_t m_uiError = 0;
    std::uint32_t m_uiCount = 0;
    NiRenderPassDescriptor m_kPass;
    NiStandardVertexProgramDescriptor m_kV;
    NiStandardPixelProgramDescriptor m_kP;
};

void Split(const NiStandardMaterialDescriptor& kM, SplitResult& kOut) {
    NiRefPtr<PassSplitMaterial> spMaterial = new PassSplitMaterial("StandardPassSplit");
    kOut.m_uiError =
        spMaterial->GenerateShaderDescArray(ToMaterialDescriptor(kM), &kOut.m_kPass, 1, kOut.m_uiCount);
    for (std::uint32_t w = 0; w < NiMaterialDescriptor::WORD_COUNT; ++w) {
        kOut.m_kV.SetWord(w, kOut.m_kPass.m_kVertexDesc.m_auiWords[w]);
        kOut.m_kP.SetWord(w, kOut.m_kPass.m_kPixelDesc.m_auiWords[w]);
    }
}

TEST_F(StandardMaterialPasses, ForeignDescriptorIsRefusedAndNothingWritten) {
    NiRefPtr<PassSplitMaterial> spMaterial = new PassSplitMaterial("StandardPassForeign");
    NiMaterialDescriptor kForeign;
    kForeign.m_kIdentifier = "NiVSMBlurMaterialDescriptor";
    kForeign.m_auiWords[0] = 0xFFFFFFFFu;
    NiRenderPassDescriptor kPass;
    std::uint32_t uiCount = 0;
    EXPECT_EQ(spMaterial->GenerateShaderDescArray(kForeign, &kPass, 1, uiCount), 8u);
    EXPECT_EQ(uiCount, 0u);
    EXPECT_FALSE(kPass.m_bUsesNiRenderState);
    EXPECT_FALSE(kPass.m_bResetObjectOffsets);
    EXPECT_EQ(kPass.m_kVertexDesc.m_auiWords[0], 0u);
}

TEST_F(StandardMaterialPasses, PassZeroCarriesBothProgramDescriptors) {
    NiStandardMaterialDescriptor kM;
    kM.SetField("TRANSFORM", 2);
    kM.SetField("NORMAL", 1);
    kM.SetField("VERTEXCOLORS", 1);
    kM.SetField("FOGTYPE", 2);
    kM.SetField("ALPHATEST", 1);
    kM.SetField("AMBDIFFEMISSIVE", 1);
    kM.SetField("LIGHTINGMODE", 1);
    SplitResult kR;
    Split(kM, kR);
    ASSERT_EQ(kR.m_uiError, 0u);
    EXPECT_EQ(kR.m_uiCount, 1u);
    EXPECT_TRUE(kR.m_kPass.m_bUsesNiRenderState);
    EXPECT_TRUE(kR.m_kPass.m_bResetObjectOffsets);
    EXPECT_FALSE(kR.m_kPass.m_bAlphaOverride);
    EXPECT_STREQ(kR.m_kPass.m_kVertexDesc.m_kIdentifier, "NiStandardVertexProgramDescriptor");
    EXPECT_STREQ(kR.m_kPass.m_kPixelDesc.m_kIdentifier, "NiStandardPixelProgramDescriptor");
    EXPECT_EQ(kR.m_kV.GetField("TRANSFORM"), 2u);
    EXPECT_EQ(kR.m_kV.GetField("NORMAL"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("VERTEXCOLORS"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("FOGTYPE"), 2u);
    EXPECT_EQ(kR.m_kP.GetField("FOGENABLED"), 1u);
    EXPECT_EQ(kR.m_kP.GetField("ALPHATEST"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("AMBDIFFEMISSIVE"), 1u);
    EXPECT_EQ(kR.m_kP.GetField("AMBDIFFEMISSIVE"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("LIGHTINGMODE"), 1u);
    EXPECT_EQ(kR.m_kP.GetField("LIGHTINGMODE"), 1u);
    EXPECT_EQ(kR.m_kP.GetField("SHADOWTECHNIQUE"), 0u);
}

// Lighting by apply mode and per-vertex flag.
struct LightingCase {
    std::uint32_t m_uiApplyMode;
    std::uint32_t m_uiPerVertex;
    std::uint32_t m_uiPointLights;
    std::uint32_t m_uiSpecular;
    // Expected.
    std::uint32_t m_uiVertexLights;
    std::uint32_t m_uiPixelLights;
    std::uint32_t m_uiVertexSpecular;
    std::uint32_t m_uiVertexLightsOnly;
    std::uint32_t m_uiApplyAmbient;
    std::uint32_t m_uiWorldPosition;
    std::uint32_t m_uiWorldView;
};

TEST_F(StandardMaterialPasses, LightingFollowsApplyModeAndPerVertexFlag) {
    const LightingCase akCases[] = {
        // Replace mode: no lights anywhere even though the descriptor has some.
        {0, 1, 2, 1, 0, 0, 0, 1, 0, 0, 0},
        // Per-vertex lighting: the vertex program lights.
        {1, 1, 2, 1, 2, 0, 1, 1, 0, 0, 0},
        // Per-pixel with lights and specular.
        {1, 0, 2, 1, 0, 2, 0, 0, 1, 1, 1},
        // Per-pixel without lights: vertex lights only, ambient still applied.
        {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0},
    };
    for (const LightingCase& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << "apply " << kCase.m_uiApplyMode << " per-vertex "
                                        << kCase.m_uiPerVertex << " lights " << kCase.m_uiPointLights);
        NiStandardMaterialDescriptor kM;
        kM.SetField("APPLYMODE", kCase.m_uiApplyMode);
        kM.SetField("PERVERTEXLIGHTING", kCase.m_uiPerVertex);
        kM.SetField("POINTLIGHTCOUNT", kCase.m_uiPointLights);
        kM.SetField("SPECULAR", kCase.m_uiSpecular);
        SplitResult kR;
        Split(kM, kR);
        ASSERT_EQ(kR.m_uiError, 0u);
        EXPECT_EQ(kR.m_kV.GetField("POINTLIGHTCOUNT"), kCase.m_uiVertexLights);
        EXPECT_EQ(kR.m_kP.GetField("POINTLIGHTCOUNT"), kCase.m_uiPixelLights);
        EXPECT_EQ(kR.m_kV.GetField("SPECULAR"), kCase.m_uiVertexSpecular);
        EXPECT_EQ(kR.m_kV.GetField("VERTEXLIGHTSONLY"), kCase.m_uiVertexLightsOnly);
        EXPECT_EQ(kR.m_kP.GetField("APPLYAMBIENT"), kCase.m_uiApplyAmbient);
        EXPECT_EQ(kR.m_kP.GetField("APPLYEMISSIVE"), kCase.m_uiApplyAmbient);
        EXPECT_EQ(kR.m_kP.GetField("WORLDPOSITION"), kCase.m_uiWorldPosition);
        EXPECT_EQ(kR.m_kP.GetField("WORLDNORMAL"), kCase.m_uiWorldPosition);
        EXPECT_EQ(kR.m_kV.GetField("OUTPUTWORLDPOS"), kCase.m_uiWorldPosition);
        EXPECT_EQ(kR.m_kP.GetField("WORLDVIEW"), kCase.m_uiWorldView);
        EXPECT_EQ(kR.m_kV.GetField("OUTPUTWORLDVIEW"), kCase.m_uiWorldView);
        EXPECT_EQ(kR.m_kV.GetField("APPLYMODE"), kCase.m_uiApplyMode);
    }
}

TEST_F(StandardMaterialPasses, NormalMapMovesEnvironmentMapToThePixelProgram) {
    for (std::uint32_t uiEnv : {2u, 3u, 5u}) {
        SCOPED_TRACE(uiEnv);
        NiStandardMaterialDescriptor kM;
        kM.SetField("ENVMAPTYPE", uiEnv);
        kM.SetField("NORMALMAPCOUNT", 1);
        SplitResult kR;
        Split(kM, kR);
        EXPECT_EQ(kR.m_kP.GetField("ENVMAPTYPE"), uiEnv);
        EXPECT_EQ(kR.m_kV.GetField("ENVMAPTYPE"), 0u);
        EXPECT_EQ(kR.m_kV.GetField("OUTPUTWORLDNBT"), 1u);
        EXPECT_EQ(kR.m_kP.GetField("WORLDNBT"), 1u);
        EXPECT_EQ(kR.m_kP.GetField("WORLDVIEW"), uiEnv == 2 ? 0u : 1u);

        kM.SetField("NORMALMAPCOUNT", 0);
        Split(kM, kR);
        EXPECT_EQ(kR.m_kV.GetField("ENVMAPTYPE"), uiEnv);
        EXPECT_EQ(kR.m_kV.GetField("OUTPUTWORLDNBT"), 0u);
    }
}

TEST_F(StandardMaterialPasses, ParallaxAndClippedProjectionsAskForWorldData) {
    NiStandardMaterialDescriptor kM;
    kM.SetField("PARALLAXMAPCOUNT", 1);
    kM.SetField("PROJSHADOWMAPCOUNT", 1);
    kM.SetField("PROJSHADOWMAPCLIPPED", 1);
    SplitResult kR;
    Split(kM, kR);
    EXPECT_EQ(kR.m_kV.GetField("OUTPUTTANGENTVIEW"), 1u);
    EXPECT_EQ(kR.m_kP.GetField("WORLDNBT"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("OUTPUTWORLDPOS"), 1u);
    EXPECT_EQ(kR.m_kP.GetField("WORLDPOSITION"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("PROJSHADOWMAPCOUNT"), 1u);
    EXPECT_EQ(kR.m_kP.GetField("PROJSHADOWMAPCLIPPED"), 1u);
}

TEST_F(StandardMaterialPasses, MapEntriesBecomeSharedAndOwnOutputs) {
    // Base on set 0, dark on set 1, detail on set 0 with a transform.
    NiStandardMaterialDescriptor kM;
    kM.SetField("BASEMAPCOUNT", 1);
    kM.SetField("DARKMAPCOUNT", 1);
    kM.SetField("DETAILMAPCOUNT", 1);
    kM.SetTextureUsage(0, 0, false);
    kM.SetTextureUsage(1, 1, false);
    kM.SetTextureUsage(2, 0, true);
    SplitResult kR;
    Split(kM, kR);
    EXPECT_EQ(kR.m_kV.GetField("OUTPUTUVCOUNT"), 3u);
    EXPECT_EQ(kR.m_kP.GetUVSetForMap(0), 0u);
    EXPECT_EQ(kR.m_kP.GetUVSetForMap(1), 1u);
    EXPECT_EQ(kR.m_kP.GetUVSetForMap(2), 2u);
    EXPECT_EQ(kR.m_kV.GetField("UVSET00"), 0u);
    EXPECT_EQ(kR.m_kV.GetField("UVSET01"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("UVSET02"), 0u);
    EXPECT_EQ(kR.m_kV.GetField("UVSET02TEXOUTPUT"), 1u);
    EXPECT_EQ(kR.m_kV.GetField("UVSET00TEXOUTPUT"), 0u);
}

TEST_F(StandardMaterialPasses, UntransformedMapsOnOneSetShareAnOutput) {
    // Maps on sets 2, 0, 2 (transformed), 2: shared outputs numbered by set.
    const std::uint32_t auiSets[] = {2, 0, 2, 2};
    const bool abTransforms[] = {false, false, true, false};
    NiStandardVertexProgramDescriptor kV;
    NiStandardPixelProgramDescriptor kP;
    NiStandardMaterial::AssignTextureCoordinates(auiSets, abTransforms, 4, kV, kP);
    EXPECT_EQ(kV.GetField("OUTPUTUVCOUNT"), 3u);
    EXPECT_EQ(kP.GetUVSetForMap(0), 1u);
    EXPECT_EQ(kP.GetUVSetForMap(1), 0u);
    EXPECT_EQ(kP.GetUVSetForMap(2), 2u);
    EXPECT_EQ(kP.GetUVSetForMap(3), 1u);
    EXPECT_EQ(kV.GetField("UVSET00"), 0u);
    EXPECT_EQ(kV.GetField("UVSET01"), 2u);
    EXPECT_EQ(kV.GetField("UVSET02"), 2u);
    EXPECT_EQ(kV.GetField("UVSET02TEXOUTPUT"), 1u);
}

TEST_F(StandardMaterialPasses, NoMapsNoOutputsAndMapsPastTwelveSkipped) {
    NiStandardVertexProgramDescriptor kV;
    NiStandardPixelProgramDescriptor kP;
    NiStandardMaterial::AssignTextureCoordinates(nullptr, nullptr, 0, kV, kP);
    EXPECT_EQ(kV.GetField("OUTPUTUVCOUNT"), 0u);

    std::uint32_t auiSets[14] = {};
    bool abTransforms[14] = {};
    for (bool& bTransform : abTransforms) {
        bTransform = true;
    }
    NiStandardMaterial::AssignTextureCoordinates(auiSets, abTransforms, 14, kV, kP);
    EXPECT_EQ(kV.GetField("OUTPUTUVCOUNT"), 12u);
    EXPECT_EQ(kP.GetUVSetForMap(11), 11u);
}

TEST_F(StandardMaterialPasses, VerifyReportsMissingPrograms) {
    NiRefPtr<PassSplitMaterial> spMaterial = new PassSplitMaterial("StandardPassVerify");
    NiGPUProgramPtr spVertex = new NiGPUProgram(NiGPUProgram::PROGRAM_VERTEX);
    NiGPUProgramPtr spPixel = new NiGPUProgram(NiGPUProgram::PROGRAM_PIXEL);
    EXPECT_EQ(spMaterial->VerifyShaderPrograms(spVertex, nullptr, spPixel), 0u);
    EXPECT_EQ(spMaterial->VerifyShaderPrograms(nullptr, nullptr, spPixel), 4u);
    EXPECT_EQ(spMaterial->VerifyShaderPrograms(spVertex, nullptr, nullptr), 1u);
    EXPECT_EQ(spMaterial->VerifyShaderPrograms(nullptr, nullptr, nullptr), 5u);
    NiMaterialResourceArray kUniforms;
    EXPECT_EQ(spMaterial->GetGeometryProgram(NiMaterialDescriptor(), kUniforms), nullptr);
}

TEST_F(StandardMaterialPasses, VertexInputsOfABareGeometryAreThePositionOnly) {
    NiRefPtr<PassSplitMaterial> spMaterial = new PassSplitMaterial("StandardPassInputs");
    NiRefPtr<NiTriShape> spShape = new NiTriShape;
    NiShaderDeclarationEntry akList[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    EXPECT_TRUE(spMaterial->GetVertexInputSemantics(spShape, 0, akList));
    EXPECT_STREQ(akList[0].m_kUsage, "POSITION");
    EXPECT_EQ(akList[0].m_uiInput, 0u);
    EXPECT_EQ(akList[1].m_uiUsageIndex, NiShaderDeclaration::END_OF_LIST);
}

}  // namespace standard_material_passes_test
