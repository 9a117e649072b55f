#include "engine/dx9/d3d_hlsl_shader_program.h"
#include "engine/dx9/d3d_shader_program_factory.h"
#include "engine/dx9/d3d_programs_testutil.h"
#include "engine/engine_testutil.h"
#include "engine/main/shader_factory.h"
#include "engine/materials/materials_testutil.h"
#include "platform/d3d9/d3d9_testutil.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/shader_compiler.h"

#include <fstream>
#include <string>
#include <vector>

namespace d3d_shader_program_creators_test {

class ErrorFactory : public NiShaderFactory {
public:
    ErrorFactory() { SetInstance(this); }
    void InsertLibrary(NiShaderLibrary*) override {}
};

std::vector<std::string> g_kErrors;
std::vector<bool> g_kRecoverable;
std::uint32_t RecordError(const char* pcError, std::uint32_t, bool bRecoverable) {
    g_kErrors.emplace_back(pcError);
    g_kRecoverable.push_back(bRecoverable);
    return 0;
}

const char* const kPixelText =
    "sampler2D Base;\nfloat4 Tint;\n"
    "float4 main(float2 UV : TEXCOORD0) : COLOR0 { return tex2D(Base, UV) * Tint; }\n";
const char* const kVertexText =
    "float4x4 World;\nfloat4 Main(float4 P : POSITION0) : POSITION0 { return mul(P, World); }\n";

class D3DShaderProgramCreatorsTest : public NiD3DProgramTest {
protected:
    void SetUp() override {
        NiD3DProgramTest::SetUp();
        m_spFactory = new ErrorFactory;
        NiShaderFactory::SetErrorCallback(&RecordError);
        g_kErrors.clear();
        g_kRecoverable.clear();
        NiD3DShaderProgramFactory::AddProgramDirectory(m_kFolder.GetPath().c_str());
    }
    void TearDown() override {
        NiD3DShaderProgramFactory::RemoveAllProgramDirectories();
        m_spFactory = nullptr;
        NiD3DProgramTest::TearDown();
    }
    void WriteFile(const char* pcName, const std::string& kText) {
        std::ofstream kFile(m_kFolder.File(pcName), std::ios::binary);
        kFile << kText;
    }

    NiScratchFolder m_kFolder;
    NiRefPtr<ErrorFactory> m_spFactory;
};

TEST_F(D3DShaderProgramCreatorsTest, HLSLFromMemoryTakesMainAndTheBestTarget) {
    NiD3DHLSLProgramCreator* pkCreator = NiD3DHLSLProgramCreator::GetInstance();
    ASSERT_NE(pkCreator, nullptr);
    NiRefPtr<NiD3DPixelShader> spShader = pkCreator->CreatePixelShaderFromMemory(
        kPixelText, static_cast<std::uint32_t>(std::strlen(kPixelText)), "Tinted", nullptr, nullptr, true);
    ASSERT_TRUE(spShader) << (g_kErrors.empty() ? "" : g_kErrors[0]);
    ASSERT_EQ(spShader->GetRTTI(), &NiD3DHLSLPixelShader::ms_RTTI);
    auto* pkHLSL = static_cast<NiD3DHLSLPixelShader*>(spShader.Get());
    EXPECT_STREQ(pkHLSL->GetEntryPoint(), "main");
    EXPECT_STREQ(pkHLSL->GetShaderTarget(), d3d9::D3DXGetPixelShaderProfile(m_kDev.pkDevice));
    EXPECT_STREQ(spShader->GetName(), "Tinted");
    EXPECT_EQ(spShader->GetProgramFileName(), nullptr);
    EXPECT_NE(spShader->GetPixelShader(), nullptr);
    ASSERT_NE(pkHLSL->GetConstantTable(), nullptr);
    EXPECT_EQ(spShader->GetVariableCount(), 2u);
    EXPECT_GT(spShader->GetCodeSize(), 8u);
    EXPECT_TRUE(g_kErrors.empty());
}

TEST_F(D3DShaderProgramCreatorsTest, HLSLFailuresReportTheirTexts) {
    NiD3DHLSLProgramCreator* pkCreator = NiD3DHLSLProgramCreator::GetInstance();
    const char* pcBad = "float4 Main() : COLOR0 { return missing; }";
    EXPECT_EQ(pkCreator->CreatePixelShaderFromMemory(pcBad, static_cast<std::uint32_t>(std::strlen(pcBad)),
                                                     "Bad", "Main", "ps_2_0", false),
              nullptr);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0].rfind("Failed to assemble shader Main from memory\nError: ", 0), 0u)
        << g_kErrors[0];
    EXPECT_NE(g_kErrors[0].find("missing"), std::string::npos);
    EXPECT_FALSE(g_kRecoverable[0]);

    g_kErrors.clear();
    EXPECT_EQ(
        pkCreator->CreateVertexShaderFromMemory(nullptr, 0, "Null", "Main", "vs_2_0", 0, 0, false, true),
        nullptr);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0], "Invalid shader buffer\n");

    g_kErrors.clear();
    WriteFile("Broken.hlsl", pcBad);
    EXPECT_EQ(pkCreator->CreatePixelShaderFromFile("Broken.hlsl", "Broken", "Main", "ps_2_0", true), nullptr);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0].rfind("Failed to compile shader Main in file Broken.hlsl\nError: ", 0), 0u);

    // A failed device creation reports twice, the first not recoverable.
    g_kErrors.clear();
    g_kRecoverable.clear();
    m_kDev.pkDevice->SetShaderCreationResult(d3d9::D3DERR_INVALIDCALL);
    EXPECT_EQ(pkCreator->CreateVertexShaderFromMemory(kVertexText,
                                                      static_cast<std::uint32_t>(std::strlen(kVertexText)),
                                                      "NoDevice", "Main", "vs_2_0", 0, 0, false, true),
              nullptr);
    ASSERT_EQ(g_kErrors.size(), 2u);
    EXPECT_EQ(g_kErrors[0], "Failed to create vertex shader\nError 0x8876086c\n");
    EXPECT_EQ(g_kErrors[1], "Failed CreateVertexShader call on NoDevice\n");
    EXPECT_FALSE(g_kRecoverable[0]);
    EXPECT_TRUE(g_kRecoverable[1]);
}

TEST_F(D3DShaderProgramCreatorsTest, FilesResolveOnlyInsideTheProgramDirectories) {
    WriteFile("Skin.hlsl", kVertexText);
    NiD3DHLSLProgramCreator* pkCreator = NiD3DHLSLProgramCreator::GetInstance();
    NiRefPtr<NiD3DVertexShader> spShader =
        pkCreator->CreateVertexShaderFromFile("Skin.hlsl", "Skin", "Main", "vs_2_0", 7, 9, true, true);
    ASSERT_TRUE(spShader) << (g_kErrors.empty() ? "" : g_kErrors[0]);
    EXPECT_STREQ(spShader->GetProgramFileName(), "Skin.hlsl");
    EXPECT_EQ(spShader->GetAuxiliary(), 7u);
    EXPECT_EQ(spShader->GetValue(), 9u);
    EXPECT_TRUE(spShader->GetSoftwareVertexProcessing());

    for (const char* pcName : {"../Skin.hlsl", "..\\Skin.hlsl", "sub\\..\\..\\Skin.hlsl", "C:\\Skin.hlsl",
                               "/etc/passwd", "Missing.hlsl"}) {
        g_kErrors.clear();
        EXPECT_EQ(pkCreator->CreateVertexShaderFromFile(pcName, "X", "Main", "vs_2_0", 0, 0, false, true),
                  nullptr)
            << pcName;
        ASSERT_EQ(g_kErrors.size(), 1u);
        EXPECT_EQ(g_kErrors[0], std::string("Failed to find shader program file ") + pcName + "\n");
    }
    g_kErrors.clear();
    EXPECT_EQ(pkCreator->CreatePixelShaderFromFile("", "X", "Main", "ps_2_0", true), nullptr);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0], "Invalid shader file name\n");
}

TEST_F(D3DShaderProgramCreatorsTest, AssemblyPassesOnlyTwoFlagBits) {
    NiD3DAssemblyProgramCreator* pkCreator = NiD3DAssemblyProgramCreator::GetInstance();
    pkCreator->SetFlags(0xFFFFFFFF);
    const char* pcText = "vs_1_1\ndcl_position v0\nm4x4 oPos, v0, c0\n";
    NiRefPtr<NiD3DVertexShader> spShader = pkCreator->CreateVertexShaderFromMemory(
        pcText, static_cast<std::uint32_t>(std::strlen(pcText)), "Asm", nullptr, nullptr, 0, 0, false, true);
    pkCreator->SetFlags(0);
    ASSERT_TRUE(spShader);
    EXPECT_EQ(d3d9::GetLastAssembleFlags(), 3u);
    EXPECT_EQ(spShader->GetRTTI(), &NiD3DVertexShader::ms_RTTI);
    void* pvCode = reinterpret_cast<void*>(1);
    std::uint32_t uiSize = 5;
    std::uint32_t uiExtra1 = 6;
    std::uint32_t uiExtra2 = 7;
    EXPECT_FALSE(pkCreator->AssembleFromMemory("mov r0, r1", 10, pvCode, uiSize, uiExtra1, uiExtra2, true));
    EXPECT_EQ(pvCode, nullptr);
    EXPECT_EQ(uiSize + uiExtra1 + uiExtra2, 0u);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0].rfind("Failed to assemble shader from memory\nError: ", 0), 0u);
    g_kErrors.clear();
    WriteFile("Bad.psh", "ps_2_0\nmov r0,, r1\n");
    EXPECT_EQ(pkCreator->CreatePixelShaderFromFile("Bad.psh", "Bad", nullptr, nullptr, true), nullptr);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0].rfind("Failed to assemble shader Bad.psh\nError: ", 0), 0u);
}

TEST_F(D3DShaderProgramCreatorsTest, CompiledCodeMustReadAsShaderCode) {
    NiD3DHLSLProgramCreator* pkHLSL = NiD3DHLSLProgramCreator::GetInstance();
    void* pvCode = nullptr;
    std::uint32_t uiSize = 0;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    ASSERT_TRUE(pkHLSL->CompileFromMemory(kPixelText, static_cast<std::uint32_t>(std::strlen(kPixelText)),
                                          "main", "ps_2_0", true, pvCode, uiSize, pkTable, true));
    pkTable->Release();
    const std::string kCode(static_cast<const char*>(pvCode), uiSize);
    NiFree(pvCode);
    WriteFile("Good.pso", kCode);
    WriteFile("Cut.pso", kCode.substr(0, kCode.size() - 4));  // no end token

    NiD3DCompiledProgramCreator* pkCreator = NiD3DCompiledProgramCreator::GetInstance();
    NiRefPtr<NiD3DPixelShader> spShader =
        pkCreator->CreatePixelShaderFromFile("Good.pso", "Good", nullptr, nullptr, true);
    ASSERT_TRUE(spShader);
    EXPECT_EQ(spShader->GetCodeSize(), kCode.size());
    EXPECT_EQ(pkCreator->CreatePixelShaderFromFile("Cut.pso", "Cut", nullptr, nullptr, true), nullptr);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0].rfind("Invalid shader file ", 0), 0u);
    g_kErrors.clear();
    EXPECT_EQ(pkCreator->CreatePixelShaderFromMemory(kCode.data(), 8, "Short", nullptr, nullptr, true),
              nullptr);
    ASSERT_EQ(g_kErrors.size(), 1u);
    EXPECT_EQ(g_kErrors[0], "Invalid shader buffer\n");

    // Recreation after a reset makes the device object again; a refusing
    // device keeps the old code and answers false.
    d3d9::IDirect3DPixelShader9* pkBefore = spShader->GetPixelShader();
    EXPECT_TRUE(pkCreator->RecreatePixelShader(spShader));
    EXPECT_NE(spShader->GetPixelShader(), pkBefore);
    m_kDev.pkDevice->SetShaderCreationResult(d3d9::D3DERR_INVALIDCALL);
    EXPECT_FALSE(pkCreator->RecreatePixelShader(spShader));
    EXPECT_EQ(spShader->GetCodeSize(), kCode.size());
    m_kDev.pkDevice->SetShaderCreationResult(d3d9::D3D_OK);
    NiRefPtr<NiD3DPixelShader> spEmpty = new NiD3DPixelShader;
    EXPECT_FALSE(pkCreator->RecreatePixelShader(spEmpty));
}

TEST_F(D3DShaderProgramCreatorsTest, HLSLProgramsFromACompiledBuffer) {
    NiD3DHLSLProgramCreator* pkCreator = NiD3DHLSLProgramCreator::GetInstance();
    void* pvCode = nullptr;
    std::uint32_t uiSize = 0;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    ASSERT_TRUE(pkCreator->CompileFromMemory(kVertexText,
                                             static_cast<std::uint32_t>(std::strlen(kVertexText)), "Main",
                                             "vs_2_0", false, pvCode, uiSize, pkTable, true));
    pkTable->Release();
    d3d9::ID3DXBuffer* pkBuffer = nullptr;
    ASSERT_EQ(d3d9::D3DXCreateBuffer(uiSize, &pkBuffer), d3d9::D3D_OK);
    std::memcpy(pkBuffer->GetBufferPointer(), pvCode, uiSize);
    NiFree(pvCode);
    NiRefPtr<NiD3DVertexShader> spShader = pkCreator->CreateVertexShaderFromBuffer(
        pkBuffer, uiSize, "Cached", "Main", "vs_2_0", 0, 0, false, false);
    ASSERT_TRUE(spShader);
    auto* pkHLSL = static_cast<NiD3DHLSLVertexShader*>(spShader.Get());
    ASSERT_NE(pkHLSL->GetConstantTable(), nullptr);
    EXPECT_STREQ(spShader->GetVariableName(0), "World");
    EXPECT_TRUE(pkCreator->RecreateVertexShader(spShader));
    EXPECT_NE(pkHLSL->GetConstantTable(), nullptr);
    // A damaged buffer makes nothing and reports nothing.
    static_cast<d3d9::DWORD*>(pkBuffer->GetBufferPointer())[0] = 0;
    EXPECT_EQ(pkCreator->CreateVertexShaderFromBuffer(pkBuffer, uiSize, "Bad", "Main", "vs_2_0", 0, 0, false,
                                                      false),
              nullptr);
    EXPECT_TRUE(g_kErrors.empty());
    pkBuffer->Release();
}

}  // namespace d3d_shader_program_creators_test
