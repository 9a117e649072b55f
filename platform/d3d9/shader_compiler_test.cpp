#include "platform/d3d9/shader_compiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace shader_compiler_test {

using namespace d3d9;

const char* const kVertexProgram = R"(#line 2 "Cache\Standard\P-V.hlsl"
float4x4 g_World;
float4x3 g_Bones;
float4 g_Unused;
float4 g_Colors[3];
bool g_Flag;
struct Input { float3 Position : POSITION0; float3 Normal : NORMAL0; float2 UV : TEXCOORD0; };
struct Output { float4 Pos : POSITION0; float2 UV : TEXCOORD0; float4 Color : COLOR0; };
Output Main(Input In)
{
    Output Out;
    Out.Pos = mul(float4(In.Position, 1.0), g_World) + float4(mul(float4(In.Normal, 0.0), g_Bones), 0.0);
    Out.UV = In.UV;
    Out.Color = g_Colors[1];
    if (g_Flag) Out.Color = 0;
    return Out;
}
)";

// Owns the constant table the compile handed out.
struct Compiled {
    Compiled() = default;
    Compiled(Compiled&& kOther) noexcept
        : hr(kOther.hr),
          kTokens(std::move(kOther.kTokens)),
          kErrors(std::move(kOther.kErrors)),
          pkTable(kOther.pkTable) {
        kOther.pkTable = nullptr;
    }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled() {
        if (pkTable) pkTable->Release();
    }

    HRESULT hr = 0;
    std::vector<DWORD> kTokens;
    std::string kErrors;
    ID3DXConstantTable* pkTable = nullptr;
};

Compiled Compile(const std::string& kText, const char* pcEntry, const char* pcProfile) {
    Compiled kResult;
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    kResult.hr = D3DXCompileShader(kText.c_str(), static_cast<UINT>(kText.size()), nullptr, nullptr, pcEntry,
                                   pcProfile, 0, &pkCode, &pkErrors, &kResult.pkTable);
    if (pkCode) {
        const DWORD* puiTokens = static_cast<const DWORD*>(pkCode->GetBufferPointer());
        kResult.kTokens.assign(puiTokens, puiTokens + pkCode->GetBufferSize() / 4);
        pkCode->Release();
    }
    if (pkErrors) {
        kResult.kErrors = static_cast<const char*>(pkErrors->GetBufferPointer());
        pkErrors->Release();
    }
    return kResult;
}

TEST(ShaderCompilerTest, VertexProgramGetsRegistersSemanticsAndCode) {
    Compiled kResult = Compile(kVertexProgram, "Main", "vs_2_0");
    ASSERT_EQ(kResult.hr, D3D_OK) << kResult.kErrors;
    ASSERT_FALSE(kResult.kTokens.empty());
    EXPECT_EQ(kResult.kTokens.front(), 0xFFFE0200u);
    EXPECT_EQ(kResult.kTokens.back(), 0x0000FFFFu);
    EXPECT_EQ(D3DXGetShaderVersion(kResult.kTokens.data()), 0xFFFE0200u);

    ASSERT_NE(kResult.pkTable, nullptr);
    struct Row {
        const char* pcName;
        D3DXREGISTER_SET eSet;
        UINT uiIndex;
        UINT uiCount;
    };
    // Declaration order; the unused constant is gone; the array is cut to
    // the elements used.
    const Row akRows[] = {{"g_World", D3DXRS_FLOAT4, 0, 4},
                          {"g_Bones", D3DXRS_FLOAT4, 4, 3},
                          {"g_Colors", D3DXRS_FLOAT4, 7, 2},
                          {"g_Flag", D3DXRS_BOOL, 0, 1}};
    D3DXCONSTANTTABLE_DESC kDesc;
    kResult.pkTable->GetDesc(&kDesc);
    EXPECT_EQ(kDesc.Constants, 4u);
    for (const Row& kRow : akRows) {
        D3DXHANDLE hConstant = kResult.pkTable->GetConstantByName(nullptr, kRow.pcName);
        ASSERT_NE(hConstant, nullptr) << kRow.pcName;
        D3DXCONSTANT_DESC kConstant;
        UINT uiCount = 1;
        ASSERT_EQ(kResult.pkTable->GetConstantDesc(hConstant, &kConstant, &uiCount), D3D_OK);
        EXPECT_EQ(kConstant.RegisterSet, kRow.eSet) << kRow.pcName;
        EXPECT_EQ(kConstant.RegisterIndex, kRow.uiIndex) << kRow.pcName;
        EXPECT_EQ(kConstant.RegisterCount, kRow.uiCount) << kRow.pcName;
    }
    EXPECT_EQ(kResult.pkTable->GetConstantByName(nullptr, "g_Unused"), nullptr);

    D3DXSEMANTIC akSemantics[16];
    UINT uiInputs = 0;
    ASSERT_EQ(D3DXGetShaderInputSemantics(kResult.kTokens.data(), akSemantics, &uiInputs), D3D_OK);
    ASSERT_EQ(uiInputs, 3u);
    EXPECT_EQ(akSemantics[0].Usage, D3DDECLUSAGE_POSITION);
    EXPECT_EQ(akSemantics[1].Usage, D3DDECLUSAGE_NORMAL);
    EXPECT_EQ(akSemantics[2].Usage, D3DDECLUSAGE_TEXCOORD);

    ShaderCode kCode;
    ASSERT_TRUE(ReadShaderCode(kResult.kTokens.data(), kResult.kTokens.size() * 4, kCode));
    ASSERT_FALSE(kCode.kSpirv.empty());
    EXPECT_EQ(kCode.kSpirv[0], 0x07230203u);  // the SPIR-V magic number
}

TEST(ShaderCompilerTest, PixelProgramSamplersAndDefaults) {
    const std::string kText =
        "sampler2D Base;\nsampler2D Detail;\nfloat4 Tint;\n"
        "float4 main(float2 UV : TEXCOORD0) : COLOR0 { return tex2D(Base, UV) * tex2D(Detail, UV) * Tint; "
        "}\n";
    Compiled kResult = Compile(kText, nullptr, "ps_2_0");  // a null entry point is "main"
    ASSERT_EQ(kResult.hr, D3D_OK) << kResult.kErrors;
    EXPECT_EQ(kResult.kTokens.front(), 0xFFFF0200u);
    D3DXCONSTANT_DESC kConstant;
    UINT uiCount = 1;
    kResult.pkTable->GetConstantDesc(kResult.pkTable->GetConstantByName(nullptr, "Detail"), &kConstant,
                                     &uiCount);
    EXPECT_EQ(kConstant.RegisterSet, D3DXRS_SAMPLER);
    EXPECT_EQ(kConstant.RegisterIndex, 1u);
    EXPECT_TRUE(kResult.pkTable->IsPixelShaderTable());
    // ps_1_1 has four samplers: five fail.
    std::string kFive;
    std::string kSum = "0";
    for (int i = 0; i < 5; ++i) {
        kFive += "sampler2D S" + std::to_string(i) + ";\n";
        kSum += " + tex2D(S" + std::to_string(i) + ", UV)";
    }
    kFive += "float4 main(float2 UV : TEXCOORD0) : COLOR0 { return " + kSum + "; }\n";
    EXPECT_EQ(Compile(kFive, "main", "ps_2_0").hr, D3D_OK);
    Compiled kTooMany = Compile(kFive, "main", "ps_1_1");
    EXPECT_NE(kTooMany.hr, D3D_OK);
    EXPECT_NE(kTooMany.kErrors.find("samplers"), std::string::npos) << kTooMany.kErrors;
    EXPECT_EQ(kTooMany.pkTable, nullptr);
}

TEST(ShaderCompilerTest, ProfileLimitsMakeFallbacksHappen) {
    // Nine float4 constants: too many for ps_1_4 (8), fine for ps_2_0.
    std::string kConstants;
    std::string kSum = "0";
    for (int i = 0; i < 9; ++i) {
        kConstants += "float4 C" + std::to_string(i) + ";\n";
        kSum += " + C" + std::to_string(i);
    }
    const std::string kPixel = kConstants + "float4 main() : COLOR0 { return " + kSum + "; }\n";
    EXPECT_NE(Compile(kPixel, "main", "ps_1_4").hr, D3D_OK);
    EXPECT_EQ(Compile(kPixel, "main", "ps_2_0").hr, D3D_OK);
    // Eleven interpolated outputs: too many for vs_2_0, fine for vs_3_0.
    std::string kOutputs = "struct Output { float4 Pos : POSITION0;";
    std::string kBody;
    for (int i = 0; i < 11; ++i) {
        kOutputs += " float4 T" + std::to_string(i) + " : TEXCOORD" + std::to_string(i) + ";";
        kBody += " Out.T" + std::to_string(i) + " = P;";
    }
    const std::string kVertex = kOutputs +
                                " };\nOutput main(float4 P : POSITION0) { Output Out; Out.Pos = P;" + kBody +
                                " return Out; }\n";
    Compiled kLimited = Compile(kVertex, "main", "vs_2_0");
    EXPECT_NE(kLimited.hr, D3D_OK);
    EXPECT_NE(kLimited.kErrors.find("interpolated"), std::string::npos) << kLimited.kErrors;
    EXPECT_EQ(Compile(kVertex, "main", "vs_3_0").hr, D3D_OK);
    EXPECT_NE(Compile(kVertex, "main", "vs_9_9").hr, D3D_OK);
}

TEST(ShaderCompilerTest, CompilerErrorsAndTheFailureHook) {
    Compiled kBad = Compile("float4 main() : COLOR0 { return undefined_value; }", "main", "ps_2_0");
    EXPECT_NE(kBad.hr, D3D_OK);
    EXPECT_NE(kBad.kErrors.find("undefined_value"), std::string::npos) << kBad.kErrors;
    EXPECT_TRUE(kBad.kTokens.empty());

    SetShaderFailureName("Cache\\Standard\\P-V.hlsl");
    Compiled kForced = Compile(kVertexProgram, "Main", "vs_2_0");
    EXPECT_NE(kForced.hr, D3D_OK);
    EXPECT_NE(kForced.kErrors.find("P-V.hlsl"), std::string::npos);
    SetShaderFailureName(nullptr);
    EXPECT_EQ(Compile(kVertexProgram, "Main", "vs_2_0").hr, D3D_OK);
    EXPECT_NE(Compile(kVertexProgram, "Main", "vs_2_0").pkTable, nullptr);

    // A text that stops the compiler itself is a failed compile, not a
    // stopped process.
    Compiled kStopped =
        Compile("float4x4 a;\nfloat2x4 a;\nfloat4 main() : POSITION0 { return a[0]; }\n", "main", "vs_2_0");
    EXPECT_NE(kStopped.hr, D3D_OK);
    EXPECT_FALSE(kStopped.kErrors.empty());
    EXPECT_EQ(Compile(kVertexProgram, "Main", "vs_2_0").kErrors, "");

    // Errors name the file of the #line directive.
    const std::string kLine = "#line 2 \"Named.hlsl\"\nfloat4 main() : COLOR0 { return nothing; }\n";
    Compiled kNamed = Compile(kLine, "main", "ps_2_0");
    EXPECT_NE(kNamed.kErrors.find("Named.hlsl"), std::string::npos) << kNamed.kErrors;
}

TEST(ShaderCompilerTest, AssemblyChecksVersionAndSyntax) {
    struct Row {
        const char* pcText;
        bool bOk;
        DWORD uiVersion;
    };
    const Row akRows[] = {
        {"vs_1_1\ndcl_position v0\ndcl_texcoord1 v1\nm4x4 oPos, v0, c0\nmov oT0.xy, v1 ; copy\n", true,
         0xFFFE0101},
        {"// comment\n\nps.2.0\ndef c0, 1.0, 0.5, -2, 0\ntexld r0, t0, s0\nmul_sat r0, r0_bx2, c0.x\nmov "
         "oC0, r0\n",
         true, 0xFFFF0200},
        {"mov r0, r1\n", false, 0},
        {"vs_4_0\n", false, 0},
        {"vs_2_0\nmov r0, r1.q\n", false, 0},
        {"vs_2_0\nmov r0,, r1\n", false, 0},
        {"vs_2_0\n3add r0, r1\n", false, 0},
        {"", false, 0},
    };
    for (const Row& kRow : akRows) {
        ID3DXBuffer* pkCode = nullptr;
        ID3DXBuffer* pkErrors = nullptr;
        const UINT uiLength = static_cast<UINT>(std::strlen(kRow.pcText));
        const HRESULT hr =
            D3DXAssembleShader(kRow.pcText, uiLength ? uiLength : 1, nullptr, nullptr, 3, &pkCode, &pkErrors);
        EXPECT_EQ(SUCCEEDED(hr), kRow.bOk) << kRow.pcText;
        if (kRow.bOk) {
            ASSERT_NE(pkCode, nullptr);
            const DWORD* puiTokens = static_cast<const DWORD*>(pkCode->GetBufferPointer());
            EXPECT_EQ(puiTokens[0], kRow.uiVersion);
            EXPECT_EQ(pkErrors, nullptr);
            pkCode->Release();
        } else {
            EXPECT_EQ(pkCode, nullptr);
            ASSERT_NE(pkErrors, nullptr) << kRow.pcText;
            pkErrors->Release();
        }
    }
    EXPECT_EQ(GetLastAssembleFlags(), 3u);
}

TEST(ShaderCompilerTest, CodeReaderRefusesDamagedBlobs) {
    ShaderCode kCode;
    kCode.uiVersion = D3DVS_VERSION(2, 0);
    kCode.kConstants.push_back({"g_World", D3DXRS_FLOAT4, 0, 4});
    kCode.kInputs.push_back({D3DDECLUSAGE_TANGENT, 0});
    kCode.kSpirv.assign(40000, 7u);  // more than one comment block
    const std::vector<DWORD> kTokens = WriteShaderCode(kCode);
    ShaderCode kRead;
    std::size_t stUsed = 0;
    ASSERT_TRUE(ReadShaderCode(kTokens.data(), kTokens.size() * 4 + 12, kRead, &stUsed));
    EXPECT_EQ(stUsed, kTokens.size() * 4);
    EXPECT_EQ(kRead.kSpirv, kCode.kSpirv);
    ASSERT_EQ(kRead.kConstants.size(), 1u);
    EXPECT_EQ(kRead.kConstants[0].kName, "g_World");
    EXPECT_EQ(kRead.kInputs.size(), 1u);
    // Every cut fails cleanly.
    for (std::size_t stBytes = 0; stBytes < 64; ++stBytes) {
        EXPECT_FALSE(ReadShaderCode(kTokens.data(), stBytes, kRead)) << stBytes;
    }
    std::vector<DWORD> kNoVersion = kTokens;
    kNoVersion[0] = 0x12345678;
    EXPECT_FALSE(ReadShaderCode(kNoVersion.data(), kNoVersion.size() * 4, kRead));
    std::vector<DWORD> kPastEnd = {D3DPS_VERSION(2, 0), (0x100u << 16) | D3DSIO_COMMENT, 0, D3DSIO_END_TOKEN};
    EXPECT_FALSE(ReadShaderCode(kPastEnd.data(), kPastEnd.size() * 4, kRead));
    std::vector<DWORD> kHugeCount = {
        D3DPS_VERSION(2, 0), (3u << 16) | D3DSIO_COMMENT, 0x4254435A, 0x7FFFFFFF, 0, D3DSIO_END_TOKEN};
    EXPECT_FALSE(ReadShaderCode(kHugeCount.data(), kHugeCount.size() * 4, kRead));
    ID3DXConstantTable* pkTable = nullptr;
    EXPECT_NE(D3DXGetShaderConstantTable(kPastEnd.data(), &pkTable, kPastEnd.size() * 4), D3D_OK);
    EXPECT_EQ(pkTable, nullptr);
    EXPECT_EQ(D3DXGetShaderVersion(kNoVersion.data(), kNoVersion.size() * 4), 0u);
}

}  // namespace shader_compiler_test
