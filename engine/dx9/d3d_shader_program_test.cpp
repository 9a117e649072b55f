#include "engine/dx9/d3d_hlsl_shader_program.h"
#include "engine/dx9/d3d_render_state.h"
#include "engine/dx9/d3d_shader_constant_map_entry.h"
#include "engine/dx9/d3d_shader.h"
#include "engine/dx9/d3d_shader_program_factory.h"
#include "engine/engine_testutil.h"
#include "platform/d3d9/constant_table.h"
#include "platform/d3d9/d3d9_testutil.h"

#include <cstring>

namespace d3d_shader_program_test {

using d3d9::DWORD;

class D3DShaderProgramTest : public NiEngineTest {
protected:
    d3d9::TestDevice m_kDev;
};

TEST_F(D3DShaderProgramTest, NameReusesALongEnoughBufferAndClearsOnEmpty) {
    NiD3DShaderProgramPtr spProgram = new NiD3DPixelShader;
    EXPECT_EQ(spProgram->GetProgramType(), NiGPUProgram::PROGRAM_PIXEL);
    EXPECT_EQ(spProgram->GetName(), nullptr);

    spProgram->SetName("LongProgramName");
    const char* pcBuffer = spProgram->GetName();
    spProgram->SetName("Short");
    EXPECT_EQ(spProgram->GetName(), pcBuffer);
    EXPECT_STREQ(spProgram->GetName(), "Short");
    // Its own text, and a tail of its own text, are safe.
    spProgram->SetName(spProgram->GetName());
    EXPECT_STREQ(spProgram->GetName(), "Short");
    spProgram->SetName(spProgram->GetName() + 2);
    EXPECT_STREQ(spProgram->GetName(), "ort");
    spProgram->SetName("AMuchLongerProgramName");
    EXPECT_STREQ(spProgram->GetName(), "AMuchLongerProgramName");

    const char* apcClears[] = {"", nullptr};
    for (const char* pcClear : apcClears) {
        spProgram->SetProgramFileName("shaders/water.hlsl");
        spProgram->SetProgramFileName(pcClear);
        EXPECT_EQ(spProgram->GetProgramFileName(), nullptr);
    }
}

TEST_F(D3DShaderProgramTest, CodeIsCopiedAndTagKept) {
    NiD3DShaderProgramPtr spProgram = new NiD3DVertexShader;
    const std::uint8_t aucCode[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(spProgram->SetCode(sizeof(aucCode), aucCode));
    EXPECT_EQ(spProgram->GetCodeSize(), 5u);
    ASSERT_NE(spProgram->GetCode(), static_cast<const void*>(aucCode));
    EXPECT_EQ(std::memcmp(spProgram->GetCode(), aucCode, 5), 0);
    EXPECT_TRUE(spProgram->SetCode(3, nullptr));
    EXPECT_EQ(spProgram->GetCodeSize(), 0u);
    EXPECT_EQ(spProgram->GetCode(), nullptr);
    spProgram->SetCreationTag(42);
    EXPECT_EQ(spProgram->GetCreationTag(), 42u);
    // The base kind has no table to upload through.
    NiD3DShaderConstantMapEntryPtr spEntry = new NiD3DShaderConstantMapEntry;
    EXPECT_FALSE(spProgram->SetShaderConstant(spEntry));
    EXPECT_FALSE(spProgram->SetShaderConstantArray(spEntry, aucCode, 1, 1));
}

TEST_F(D3DShaderProgramTest, EntryPointAndTargetTexts) {
    NiD3DHLSLVertexShaderPtr spProgram = new NiD3DHLSLVertexShader;
    spProgram->SetEntryPoint("main");
    EXPECT_STREQ(spProgram->GetEntryPoint(), "main");
    // Empty after "main": no entry point (the factory's default then applies).
    spProgram->SetEntryPoint("");
    EXPECT_EQ(spProgram->GetEntryPoint(), nullptr);

    spProgram->SetShaderTarget("vs_2_0");
    const char* pcStored = spProgram->GetShaderTarget();
    spProgram->SetShaderTarget(pcStored);
    EXPECT_EQ(spProgram->GetShaderTarget(), pcStored);
    spProgram->SetShaderTarget(pcStored + 3);  // a tail of the stored text
    EXPECT_STREQ(spProgram->GetShaderTarget(), "2_0");
    spProgram->SetShaderTarget(nullptr);
    EXPECT_EQ(spProgram->GetShaderTarget(), nullptr);

    NiD3DHLSLPixelShaderPtr spPixel = new NiD3DHLSLPixelShader;
    spPixel->SetEntryPoint("PSMain");
    spPixel->SetShaderTarget("ps_3_0");
    EXPECT_STREQ(spPixel->GetEntryPoint(), "PSMain");
    EXPECT_STREQ(spPixel->GetShaderTarget(), "ps_3_0");
}

TEST_F(D3DShaderProgramTest, DirectObjectsAreCountedAndReleasedWithTheProgram) {
    const DWORD auiFunction[] = {0xFFFE0200, d3d9::D3DSIO_END};
    d3d9::IDirect3DVertexShader9* pkVS = nullptr;
    d3d9::IDirect3DPixelShader9* pkPS = nullptr;
    ASSERT_EQ(m_kDev.pkDevice->CreateVertexShader(auiFunction, &pkVS), d3d9::D3D_OK);
    ASSERT_EQ(m_kDev.pkDevice->CreatePixelShader(auiFunction, &pkPS), d3d9::D3D_OK);
    auto* pkTable = new d3d9::ID3DXConstantTable({}, false);
    {
        NiD3DHLSLVertexShaderPtr spVertex = new NiD3DHLSLVertexShader;
        NiD3DHLSLPixelShaderPtr spPixel = new NiD3DHLSLPixelShader;
        spVertex->SetVertexShader(pkVS);
        spVertex->SetVertexShader(pkVS);
        spVertex->SetConstantTable(pkTable);
        spVertex->SetD3DObject(m_kDev.pkDevice);
        spPixel->SetPixelShader(pkPS);
        spPixel->SetConstantTable(pkTable);
        EXPECT_EQ(pkVS->GetRefCount(), 2u);
        EXPECT_EQ(pkPS->GetRefCount(), 2u);
        EXPECT_EQ(pkTable->GetRefCount(), 3u);
        // The table already stored: neither released nor counted again.
        spVertex->SetConstantTable(pkTable);
        EXPECT_EQ(pkTable->GetRefCount(), 3u);
        spPixel->SetConstantTable(nullptr);
        EXPECT_EQ(pkTable->GetRefCount(), 2u);

        spVertex->SetSoftwareVertexProcessing(true);
        EXPECT_TRUE(spVertex->GetSoftwareVertexProcessing());
        EXPECT_EQ(spVertex->GetVertexShader(), pkVS);
        EXPECT_EQ(spVertex->GetShaderDeclaration(), nullptr);
    }
    EXPECT_EQ(pkVS->GetRefCount(), 1u);
    EXPECT_EQ(pkPS->GetRefCount(), 1u);
    EXPECT_EQ(pkTable->GetRefCount(), 1u);
    EXPECT_EQ(m_kDev.pkDevice->GetRefCount(), 1u);
    pkVS->Release();
    pkPS->Release();
    pkTable->Release();
}

TEST_F(D3DShaderProgramTest, ShaderReleasesItsDeviceAndNothingElse) {
    NiD3DShaderPtr spShader = new NiD3DDefaultShader;
    spShader->SetD3DDevice(m_kDev.pkDevice);
    EXPECT_EQ(m_kDev.pkDevice->GetRefCount(), 2u);
    spShader->SetD3DDevice(m_kDev.pkDevice);
    EXPECT_EQ(m_kDev.pkDevice->GetRefCount(), 2u);
    spShader = nullptr;
    EXPECT_EQ(m_kDev.pkDevice->GetRefCount(), 1u);
}

TEST_F(D3DShaderProgramTest, StandardCreatorsAreRegisteredByExtension) {
    struct Row {
        const char* pcExtension;
        NiD3DShaderProgramCreator* pkCreator;
    };
    const Row akRows[] = {
        {"vsh", NiD3DAssemblyProgramCreator::GetInstance()},
        {"PSH", NiD3DAssemblyProgramCreator::GetInstance()},
        {"vso", NiD3DCompiledProgramCreator::GetInstance()},
        {"pso", NiD3DCompiledProgramCreator::GetInstance()},
        {"Hlsl", NiD3DHLSLProgramCreator::GetInstance()},
    };
    EXPECT_EQ(NiD3DShaderProgramFactory::GetCreatorCount(), 5u);
    for (const Row& kRow : akRows) {
        ASSERT_NE(kRow.pkCreator, nullptr);
        NiD3DShaderProgramCreator* pkFound = nullptr;
        EXPECT_TRUE(NiD3DShaderProgramFactory::FindCreator(kRow.pcExtension, pkFound)) << kRow.pcExtension;
        EXPECT_EQ(pkFound, kRow.pkCreator) << kRow.pcExtension;
    }
    EXPECT_NE(NiD3DShaderProgramFactory::GetFirstCreator(), nullptr);
}

TEST_F(D3DShaderProgramTest, RegistryRefusesDotsAndReplacesCreators) {
    NiD3DCompiledProgramCreator kCreator;
    NiD3DShaderProgramCreator* spCreator = &kCreator;
    EXPECT_FALSE(NiD3DShaderProgramFactory::RegisterCreator(".fx", spCreator));
    EXPECT_FALSE(NiD3DShaderProgramFactory::RegisterCreator("a.b", spCreator));
    EXPECT_FALSE(NiD3DShaderProgramFactory::RegisterCreator(nullptr, spCreator));
    EXPECT_EQ(NiD3DShaderProgramFactory::GetCreatorCount(), 5u);

    EXPECT_TRUE(NiD3DShaderProgramFactory::RegisterCreator("HLSL", spCreator));
    EXPECT_EQ(NiD3DShaderProgramFactory::GetCreatorCount(), 5u);
    NiD3DShaderProgramCreator* pkFound = nullptr;
    EXPECT_TRUE(NiD3DShaderProgramFactory::FindCreator("hlsl", pkFound));
    EXPECT_EQ(pkFound, spCreator);

    std::string kLong(300, 'X');
    EXPECT_TRUE(NiD3DShaderProgramFactory::RegisterCreator(kLong.c_str(), spCreator));
    EXPECT_TRUE(NiD3DShaderProgramFactory::FindCreator(std::string(256, 'x').c_str(), pkFound));
    EXPECT_TRUE(NiD3DShaderProgramFactory::UnregisterCreator(kLong.c_str()));
    EXPECT_FALSE(NiD3DShaderProgramFactory::UnregisterCreator(kLong.c_str()));
    EXPECT_TRUE(NiD3DShaderProgramFactory::UnregisterCreator("hlsl"));
    EXPECT_FALSE(NiD3DShaderProgramFactory::FindCreator("hlsl", pkFound));
    EXPECT_EQ(NiD3DShaderProgramFactory::GetCreatorCount(), 4u);
}

TEST(D3DShaderProgramRegistry, EmptyRegistryAnswersNothing) {
    NiD3DShaderProgramCreator* pkFound = nullptr;
    EXPECT_EQ(NiD3DShaderProgramFactory::GetFirstCreator(), nullptr);
    EXPECT_FALSE(NiD3DShaderProgramFactory::FindCreator("vsh", pkFound));
    EXPECT_FALSE(NiD3DShaderProgramFactory::UnregisterCreator("vsh"));
}

}  // namespace d3d_shader_program_test

namespace d3d_shader_program_test {

TEST_F(D3DShaderProgramTest, ReleasedShadersLeaveTheRenderStateShadow) {
    NiD3DRenderStatePtr spState = new NiD3DRenderState(m_kDev.pkDevice);
    NiD3DShaderProgram::SetD3DRenderState(spState);
    const DWORD auiFunction[] = {0xFFFE0200, d3d9::D3DSIO_END};
    d3d9::IDirect3DVertexShader9* pkVS = nullptr;
    d3d9::IDirect3DPixelShader9* pkPS = nullptr;
    ASSERT_EQ(m_kDev.pkDevice->CreateVertexShader(auiFunction, &pkVS), d3d9::D3D_OK);
    ASSERT_EQ(m_kDev.pkDevice->CreatePixelShader(auiFunction, &pkPS), d3d9::D3D_OK);
    {
        NiD3DVertexShaderPtr spVertex = new NiD3DVertexShader;
        NiD3DPixelShaderPtr spPixel = new NiD3DPixelShader;
        spVertex->SetVertexShader(pkVS);
        spPixel->SetPixelShader(pkPS);
        spState->SetVertexShader(pkVS);
        spState->SetPixelShader(pkPS);
        spState->SetSavedPixelShader(pkPS);
        // Null shaders are allowed: the old one is released and forgotten.
        spPixel->SetPixelShader(nullptr);
        EXPECT_EQ(spState->GetPixelShader().m_pkCurrent, nullptr);
        EXPECT_EQ(spState->GetPixelShader().m_pkSaved, nullptr);
        EXPECT_EQ(pkPS->GetRefCount(), 1u);
        EXPECT_EQ(spState->GetVertexShader().m_pkCurrent, pkVS);
    }
    EXPECT_EQ(spState->GetVertexShader().m_pkCurrent, nullptr);
    d3d9::IDirect3DVertexShader9* pkBound = nullptr;
    m_kDev.pkDevice->GetVertexShader(&pkBound);
    EXPECT_EQ(pkBound, nullptr);
    EXPECT_EQ(pkVS->GetRefCount(), 1u);
    pkVS->Release();
    pkPS->Release();
    NiD3DShaderProgram::SetD3DRenderState(nullptr);
}

}  // namespace d3d_shader_program_test
