// The committed fuzz seeds of the GPU-program cache reader, the compiled-code
// reader and the shader compiler's front are files of this system's own
// writers. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer change.
#include "engine/dx9/d3d_shader_program_factory.h"
#include "engine/dx9/d3d_hlsl_shader_program.h"
#include "engine/dx9/gpu_program_cache.h"
#include "engine/dx9/d3d_programs_testutil.h"
#include "engine/system/memory_stream.h"
#include "engine/materials/materials_testutil.h"
#include "engine/materials/shade_tree.h"
#include "platform/d3d9/d3d9_testutil.h"
#include "platform/d3d9/shader_compiler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_seeds_test {

using Bytes = std::vector<unsigned char>;
using Seeds = std::vector<std::pair<std::string, Bytes>>;

Bytes FromText(std::uint8_t ucProfile, const std::string& kText) {
    Bytes kBytes(kText.size() + 1, ucProfile);
    std::copy(kText.begin(), kText.end(), kBytes.begin() + 1);
    return kBytes;
}

const char* const kVertexText =
    "float4x4 g_World;\nfloat4 g_Colors[4];\nbool g_Flag;\n"
    "struct Input { float3 Position : POSITION0; float2 UV : TEXCOORD0; };\n"
    "struct Output { float4 Pos : POSITION0; float2 UV : TEXCOORD0; float4 C : COLOR0; };\n"
    "Output Main(Input In) { Output Out; Out.Pos = mul(float4(In.Position, 1.0), g_World); Out.UV = In.UV;\n"
    "    Out.C = g_Colors[2]; if (g_Flag) Out.C = 0; return Out; }\n";
const char* const kPixelText =
    "sampler2D Base;\nfloat4 Tint;\n"
    "float4 main(float2 UV : TEXCOORD0) : COLOR0 { return tex2D(Base, UV) * Tint; }\n";
const char* const kAssemblyText =
    "vs_2_0\ndcl_position v0\ndcl_texcoord0 v1\nm4x4 oPos, v0, c0\nmov oT0.xy, v1\n";

class FuzzSeedsTest : public NiD3DProgramTest {
protected:
    // A small vertex program written by the shade tree.
    std::string ShadeTreeText() {
        NiRefPtr<NiTestGPUProgramCache> spCache = new NiTestGPUProgramCache(1, false, false);
        NiShadeTreePtr spTree = new NiShadeTree(spCache);
        spTree->SetDescription("Seed program");
        auto* pkIn = new NiMaterialResourceProducerNode("VertexIn", "Vertex");
        auto* pkUniforms = new NiMaterialResourceProducerNode("Uniforms", "Uniform");
        auto* pkOut = new NiMaterialResourceConsumerNode("VertexOut", "Vertex");
        NiMaterialFragmentNodePtr spFragment = new NiMaterialFragmentNode;
        spFragment->SetName("TransformPosition");
        NiFragmentCodeBlockPtr spBlock = new NiFragmentCodeBlock;
        spBlock->SetLanguage("hlsl");
        spBlock->SetPlatform("DX9");
        spBlock->SetTarget("vs_2_0");
        spBlock->SetText("    WorldPos = mul(float4(Pos, 1.0), World);");
        spFragment->AddCodeBlock(spBlock);
        spFragment->AddInput("float3", "", "", "Pos");
        spFragment->AddInput("float4x4", "", "", "World");
        spFragment->AddOutput("float4", "", "", "WorldPos");
        for (NiMaterialNode* pkNode :
             {static_cast<NiMaterialNode*>(pkIn), static_cast<NiMaterialNode*>(pkUniforms),
              static_cast<NiMaterialNode*>(spFragment.Get()), static_cast<NiMaterialNode*>(pkOut)}) {
            spTree->AddNode(pkNode);
        }
        pkIn->AddOutput("float3", "Position", "", "Position");
        pkIn->AddOutput("float2", "TexCoord", "", "UV");
        pkUniforms->AddOutput("float4x4", "World", "", "g_World", 1, 2);
        pkOut->AddInput("float4", "Position", "", "PosProjected");
        pkOut->AddInput("float2", "TexCoord", "", "UVOut");
        spTree->ConnectByNames(pkIn, "Position", spFragment, "Pos");
        spTree->ConnectByNames(pkUniforms, "g_World", spFragment, "World");
        spTree->ConnectByNames(spFragment, "WorldPos", pkOut, "PosProjected");
        spTree->ConnectByNames(pkIn, "UV", pkOut, "UVOut");
        NiMaterialResourceArray kUniforms(0, 1);
        NiString kText;
        EXPECT_TRUE(spTree->WriteProgramText(kUniforms, kText));
        return kText;
    }

    Bytes Compiled(const char* pcText, const char* pcProfile) {
        d3d9::ShaderCode kCode;
        std::string kErrors;
        EXPECT_TRUE(d3d9::CompileHLSL(pcText, nullptr, pcProfile[0] == 'v' ? "Main" : "main", pcProfile,
                                      kCode, kErrors))
            << kErrors;
        const std::vector<d3d9::DWORD> kTokens = d3d9::WriteShaderCode(kCode);
        const auto* pucBytes = reinterpret_cast<const unsigned char*>(kTokens.data());
        return Bytes(pucBytes, pucBytes + kTokens.size() * 4);
    }

    Bytes CacheFile(bool bWithEntries) {
        NiScratchFolder kFolder;
        NiRefPtr<NiDX9GPUProgramCache> spCache =
            new NiDX9GPUProgramCache(4, false, false, "vs_2_0", "Seed_vs_2_0_DX9.cache");
        spCache->SetWorkingDirectory(kFolder.GetPath().c_str());
        if (bWithEntries) {
            NiRefPtr<NiD3DVertexShader> spProgram =
                NiD3DHLSLProgramCreator::GetInstance()->CreateVertexShaderFromMemory(
                    kVertexText, static_cast<std::uint32_t>(std::strlen(kVertexText)), "Seed", "Main",
                    "vs_2_0", 0, 0, false, false);
            EXPECT_TRUE(spProgram);
            NiMemoryStream kStream;
            spCache->WriteHeader(kStream);
            NiGPUProgramCacheEntryPtr spEntry = new NiGPUProgramCacheEntry;
            spEntry->SetProgram(spProgram);
            NiMaterialResourcePtr spUniform = new NiMaterialResource;
            spUniform->m_kType = "float4x4";
            spUniform->m_kSemantic = "World";
            spUniform->m_kVariable = "g_World";
            spUniform->m_eSource = 2;
            spEntry->GetUniforms().Add(spUniform);
            spCache->WriteEntry(kStream, spEntry, "00000001-00000002-00000003-00000004");
            spCache->WriteEntry(kStream, nullptr, "0000000A-0000000B-0000000C-0000000D");
            const auto* pucBytes = static_cast<const unsigned char*>(kStream.GetBuffer());
            return Bytes(pucBytes, pucBytes + kStream.GetSize());
        }
        EXPECT_TRUE(spCache->Save());
        return NiReadWholeFile(kFolder.File("Seed_vs_2_0_DX9.cache"));
    }
};

void Check(const char* pcFolder, const Seeds& kSeeds) {
    const std::filesystem::path kFolder = std::filesystem::path(ZAT_SOURCE_DIR) / pcFolder;
    const bool bRewrite = std::getenv("ZAT_WRITE_FUZZ_SEEDS") != nullptr;
    if (bRewrite) std::filesystem::create_directories(kFolder);
    for (const auto& [kName, kBytes] : kSeeds) {
        const std::filesystem::path kPath = kFolder / kName;
        if (bRewrite) NiWriteWholeFile(kPath.string(), kBytes);
        EXPECT_EQ(NiReadWholeFile(kPath.string()), kBytes) << kPath;
    }
}

TEST_F(FuzzSeedsTest, MatchTheWriters) {
    Check("engine/dx9/gpu_program_cache_fuzz_corpus",
          {{"empty.cache", CacheFile(false)}, {"entries.cache", CacheFile(true)}});
    Check("platform/d3d9/shader_code_fuzz_corpus",
          {{"vertex.vso", Compiled(kVertexText, "vs_2_0")}, {"pixel.pso", Compiled(kPixelText, "ps_2_0")}});
    Check("platform/d3d9/shader_compiler_fuzz_corpus", {{"shade_tree.txt", FromText(1, ShadeTreeText())},
                                                        {"vertex.txt", FromText(3, kVertexText)},
                                                        {"pixel.txt", FromText(6, kPixelText)},
                                                        {"assembly.txt", FromText(1, kAssemblyText)}});
}

}  // namespace fuzz_seeds_test
