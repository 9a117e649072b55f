// The standard material's split of a material descriptor into the vertex
// and pixel program descriptors of its render pass.
#include "engine/materials/fragment_material.h"
#include "engine/materials/program_descriptors.h"
#include "engine/materials/standard_material_descriptor.h"

#include "engine/main/shader_declaration.h"

#include <cstdio>

namespace ni_standard_material_passes {

constexpr const char* kapcCopiedPixelFields[] = {
    "APPLYMODE",
    "NORMALMAPTYPE",
    "PARALLAXMAPCOUNT",
    "BASEMAPCOUNT",
    "NORMALMAPCOUNT",
    "DARKMAPCOUNT",
    "DETAILMAPCOUNT",
    "BUMPMAPCOUNT",
    "GLOSSMAPCOUNT",
    "GLOWMAPCOUNT",
    "CUSTOMMAP00COUNT",
    "CUSTOMMAP01COUNT",
    "CUSTOMMAP02COUNT",
    "CUSTOMMAP03COUNT",
    "CUSTOMMAP04COUNT",
    "DECALMAPCOUNT",
    "PROJLIGHTMAPCOUNT",
    "PROJLIGHTMAPTYPES",
    "PROJLIGHTMAPCLIPPED",
    "PROJSHADOWMAPCOUNT",
    "PROJSHADOWMAPTYPES",
    "PROJSHADOWMAPCLIPPED",
    "SPECULAR",
    "AMBDIFFEMISSIVE",
    "LIGHTINGMODE",
    "PERVERTEXLIGHTING",
    "ALPHATEST",
};

constexpr const char* kapcLightCountFields[] = {"POINTLIGHTCOUNT", "SPOTLIGHTCOUNT", "DIRLIGHTCOUNT"};

void CopyWords(const NiMaterialDescriptor& kFrom, NiStandardMaterialDescriptor& kTo) {
    for (std::uint32_t w = 0; w < NiMaterialDescriptor::WORD_COUNT; ++w) {
        kTo.SetWord(w, kFrom.m_auiWords[w]);
    }
}

template <class DESCRIPTOR>
void StoreDescriptor(const DESCRIPTOR& kFrom, NiMaterialDescriptor& kTo) {
    kTo.m_kIdentifier = kFrom.GetIdentifier();
    for (std::uint32_t w = 0; w < NiMaterialDescriptor::WORD_COUNT; ++w) {
        kTo.m_auiWords[w] = kFrom.GetWord(w);
    }
}

}  // namespace ni_standard_material_passes

namespace nsmp = ni_standard_material_passes;

void NiStandardMaterial::AssignTextureCoordinates(const std::uint32_t* puiUVSets, const bool* pbTransforms,
                                                  std::uint32_t uiMapCount,
                                                  NiStandardVertexProgramDescriptor& kVertex,
                                                  NiStandardPixelProgramDescriptor& kPixel) {
    if (uiMapCount > MAX_UV_MAPS) {
        uiMapCount = MAX_UV_MAPS;
    }
    // UV sets are three-bit fields: eight at most.
    constexpr std::uint32_t uiSetCount = 8;
    bool abShared[uiSetCount] = {};
    for (std::uint32_t m = 0; m < uiMapCount; ++m) {
        if (!pbTransforms[m]) {
            abShared[puiUVSets[m] % uiSetCount] = true;
        }
    }
    std::uint32_t auiSharedOutput[uiSetCount] = {};
    std::uint32_t uiOutputs = 0;
    for (std::uint32_t s = 0; s < uiSetCount; ++s) {
        if (abShared[s]) {
            auiSharedOutput[s] = uiOutputs++;
        }
    }
    char acName[32];
    for (std::uint32_t m = 0; m < uiMapCount; ++m) {
        const std::uint32_t uiSet = puiUVSets[m] % uiSetCount;
        const std::uint32_t uiOutput = pbTransforms[m] ? uiOutputs++ : auiSharedOutput[uiSet];
        kPixel.SetUVSetForMap(m, uiOutput);
        std::snprintf(acName, sizeof(acName), "UVSET%02u", static_cast<unsigned>(uiOutput));
        kVertex.SetField(acName, uiSet);
        std::snprintf(acName, sizeof(acName), "UVSET%02uTEXOUTPUT", static_cast<unsigned>(uiOutput));
        kVertex.SetField(acName, pbTransforms[m] ? 1u : 0u);
    }
    kVertex.SetField("OUTPUTUVCOUNT", uiOutputs);
}

std::uint32_t NiStandardMaterial::GenerateShaderDescArray(const NiMaterialDescriptor& kDescriptor,
                                                          NiRenderPassDescriptor* pkPasses,
                                                          std::uint32_t uiMaxCount, std::uint32_t& uiCount) {
    NiStandardMaterialDescriptor kM;
    if (kDescriptor.m_kIdentifier != kM.GetIdentifier() || !pkPasses || uiMaxCount == 0) {
        return ERROR_FOREIGN_DESCRIPTOR;
    }
    nsmp::CopyWords(kDescriptor, kM);
    NiRenderPassDescriptor& kPass = pkPasses[0];
    kPass.m_bUsesNiRenderState = true;
    kPass.m_bResetObjectOffsets = true;
    NiStandardVertexProgramDescriptor kV;
    NiStandardPixelProgramDescriptor kP;

    for (const char* pcField : nsmp::kapcCopiedPixelFields) {
        kP.SetField(pcField, kM.GetField(pcField));
    }
    kP.SetField("FOGENABLED", kM.GetField("FOGTYPE") != 0 ? 1u : 0u);

    // Shadow techniques are only known while a shadow manager exists; none
    // is ever created, so descriptors carry no technique.
    kP.SetField("SHADOWTECHNIQUE", 0);

    const std::uint32_t uiApplyMode = kM.GetField("APPLYMODE");
    if (uiApplyMode == 0) {
        kV.SetField("VERTEXLIGHTSONLY", 1);
    } else if (kM.GetField("PERVERTEXLIGHTING") == 1) {
        for (const char* pcField : nsmp::kapcLightCountFields) {
            kV.SetField(pcField, kM.GetField(pcField));
        }
        kV.SetField("SPECULAR", kM.GetField("SPECULAR"));
        kV.SetField("VERTEXLIGHTSONLY", 1);
    } else {
        std::uint32_t uiLights = 0;
        for (const char* pcField : nsmp::kapcLightCountFields) {
            kP.SetField(pcField, kM.GetField(pcField));
            uiLights += kM.GetField(pcField);
        }
        kP.SetField("SHADOWMAPFORLIGHT", kM.GetField("SHADOWMAPFORLIGHT"));
        kP.SetField("APPLYAMBIENT", 1);
        kP.SetField("APPLYEMISSIVE", 1);
        if (kM.GetField("SPECULAR")) {
            kV.SetField("OUTPUTWORLDVIEW", 1);
            kP.SetField("WORLDVIEW", 1);
        }
        if (uiLights != 0) {
            kV.SetField("OUTPUTWORLDPOS", 1);
            kV.SetField("OUTPUTWORLDNBT", 1);
            kP.SetField("WORLDNORMAL", 1);
            kP.SetField("WORLDPOSITION", 1);
            kV.SetField("VERTEXLIGHTSONLY", 0);
        } else {
            kV.SetField("VERTEXLIGHTSONLY", 1);
        }
    }

    for (const char* pcField :
         {"TRANSFORM", "NORMAL", "FOGTYPE", "VERTEXCOLORS", "PROJLIGHTMAPCOUNT", "PROJSHADOWMAPCOUNT"}) {
        kV.SetField(pcField, kM.GetField(pcField));
    }

    const std::uint32_t uiEnvMap = kM.GetField("ENVMAPTYPE");
    kP.SetField("ENVMAPTYPE", uiEnvMap);
    if (kM.GetField("NORMALMAPCOUNT")) {
        kV.SetField("OUTPUTWORLDNBT", 1);
        kP.SetField("WORLDNBT", 1);
        kV.SetField("ENVMAPTYPE", 0);
        if (uiEnvMap == 3 || uiEnvMap == 5) {
            kV.SetField("OUTPUTWORLDVIEW", 1);
            kP.SetField("WORLDVIEW", 1);
        }
    } else {
        kV.SetField("ENVMAPTYPE", uiEnvMap);
    }
    if (kM.GetField("PARALLAXMAPCOUNT")) {
        kV.SetField("OUTPUTTANGENTVIEW", 1);
        kV.SetField("OUTPUTWORLDNBT", 1);
        kP.SetField("WORLDNBT", 1);
    }
    if (kP.GetField("PROJLIGHTMAPCLIPPED") || kP.GetField("PROJSHADOWMAPCLIPPED")) {
        kV.SetField("OUTPUTWORLDPOS", 1);
        kP.SetField("WORLDPOSITION", 1);
    }

    std::uint32_t uiMaps = kM.GetMapCount();
    if (uiMaps > MAX_UV_MAPS) {
        uiMaps = MAX_UV_MAPS;
    }
    std::uint32_t auiUVSets[MAX_UV_MAPS] = {};
    bool abTransforms[MAX_UV_MAPS] = {};
    for (std::uint32_t m = 0; m < uiMaps; ++m) {
        kM.GetTextureUsage(m, auiUVSets[m], abTransforms[m]);
    }
    AssignTextureCoordinates(auiUVSets, abTransforms, uiMaps, kV, kP);

    kV.SetField("AMBDIFFEMISSIVE", kM.GetField("AMBDIFFEMISSIVE"));
    kV.SetField("LIGHTINGMODE", kM.GetField("LIGHTINGMODE"));
    kV.SetField("APPLYMODE", uiApplyMode);

    nsmp::StoreDescriptor(kV, kPass.m_kVertexDesc);
    nsmp::StoreDescriptor(kP, kPass.m_kPixelDesc);
    ++uiCount;
    return 0;
}

std::uint32_t NiStandardMaterial::VerifyShaderPrograms(NiGPUProgram* pkVertex, NiGPUProgram*,
                                                       NiGPUProgram* pkPixel) {
    std::uint32_t uiErrors = 0;
    if (!pkVertex) {
        uiErrors |= ERROR_VERTEX_PROGRAM_MISSING;
    }
    if (!pkPixel) {
        uiErrors |= ERROR_PIXEL_PROGRAM_MISSING;
    }
    return uiErrors;
}

bool NiStandardMaterial::GetVertexInputSemantics(NiGeometry* pkGeometry, std::uint32_t,
                                                 NiShaderDeclarationEntry* pkList) {
    // The standard material reads exactly the streams a geometry offers by
    // default.
    if (pkList) {
        NiShaderDeclaration::GetDefaultVertexInputs(pkGeometry, pkList);
    }
    return true;
}
