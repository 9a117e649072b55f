#include "engine/dx9/d3d_hlsl_shader_program.h"
#include "engine/dx9/d3d_shader_program.h"
#include "engine/dx9/d3d_shader_program_factory.h"
#include "engine/materials/materials_testutil.h"
#include "engine/system/memory_stream.h"
#include "platform/d3d9/d3d9_testutil.h"
#include "engine/dx9/gpu_program_cache.h"
#include "engine/dx9/d3d_programs_testutil.h"
#include "engine/engine_testutil.h"

#include <cstring>
#include <set>
#include <string>

namespace gpu_program_cache_test {

class GPUProgramCacheTest : public NiEngineTest {};

TEST_F(GPUProgramCacheTest, FixedStringEquality) {
    NiSharedString kA("alpha");
    char acCopy[] = "alpha";
    struct Row {
        const char* pcA;
        const char* pcB;
        bool bEqual;
    };
    const Row akRows[] = {
        {nullptr, nullptr, true}, {kA, kA, true},       {kA, acCopy, true},
        {kA, nullptr, false},     {nullptr, kA, false}, {kA, "beta", false},
    };
    for (const Row& kRow : akRows) {
        EXPECT_EQ(NiFixedStringEquals(kRow.pcA, kRow.pcB), kRow.bEqual);
    }
}

TEST_F(GPUProgramCacheTest, KeyedMapAssignsNameAndObjectTogether) {
    NiGPUProgramKeyedMap kMap(7);
    NiD3DShaderProgramPtr spFirst = new NiD3DVertexShader;
    NiD3DShaderProgramPtr spSecond = new NiD3DPixelShader;
    kMap.SetAt(3, "first", spFirst);
    kMap.SetAt(10, "other", spSecond);  // same bucket as 3
    kMap.SetAt(3, "replaced", spSecond);
    EXPECT_EQ(kMap.GetCount(), 2u);
    EXPECT_EQ(spFirst->GetRefCount(), 1u);
    EXPECT_EQ(spSecond->GetRefCount(), 3u);

    NiSharedString kName;
    NiRefObject* pkObject = nullptr;
    ASSERT_TRUE(kMap.GetAt(3, kName, pkObject));
    EXPECT_STREQ(kName, "replaced");
    EXPECT_EQ(pkObject, spSecond.Get());
    EXPECT_FALSE(kMap.GetAt(17, kName, pkObject));

    // The newer node is the head of the shared bucket.
    NiGPUProgramKeyedMap::Iterator kPos = kMap.GetFirstPos();
    std::uintptr_t uiKey = 0;
    kMap.GetNext(kPos, uiKey, kName, pkObject);
    EXPECT_EQ(uiKey, 10u);
    kMap.GetNext(kPos, uiKey, kName, pkObject);
    EXPECT_EQ(uiKey, 3u);
    EXPECT_EQ(kPos, nullptr);

    EXPECT_TRUE(kMap.RemoveAt(10));
    EXPECT_FALSE(kMap.RemoveAt(10));
    kMap.RemoveAll();
    EXPECT_EQ(spSecond->GetRefCount(), 1u);
}

TEST_F(GPUProgramCacheTest, ProgramMapIteratesKeysNamesAndPrograms) {
    NiGPUProgramMap kMap;
    NiD3DShaderProgramPtr spA = new NiD3DVertexShader;
    NiD3DShaderProgramPtr spB = new NiD3DPixelShader;
    kMap.SetAt("keyA", "ProgramA", spA);
    kMap.SetAt("keyB", "ProgramB", spB);
    EXPECT_EQ(kMap.GetCount(), 2u);

    std::set<std::string> kSeen;
    for (NiGPUProgramMap::Iterator kPos = kMap.GetFirstPos(); kPos;) {
        NiSharedString kKey;
        NiSharedString kName;
        NiGPUProgram* pkProgram = nullptr;
        kMap.GetNext(kPos, kKey, kName, pkProgram);
        kSeen.insert(std::string(kKey.c_str()) + "=" + kName.c_str());
        EXPECT_EQ(pkProgram, std::string(kKey.c_str()) == "keyA" ? spA.Get() : spB.Get());
    }
    EXPECT_EQ(kSeen, (std::set<std::string>{"keyA=ProgramA", "keyB=ProgramB"}));

    NiSharedString kName;
    NiGPUProgram* pkProgram = nullptr;
    ASSERT_TRUE(kMap.GetAt("keyB", kName, pkProgram));
    EXPECT_EQ(pkProgram, spB.Get());
    EXPECT_TRUE(kMap.RemoveAt("keyB"));
    EXPECT_EQ(spB->GetRefCount(), 1u);
}

TEST_F(GPUProgramCacheTest, NameSetRaisesFlagsAndListMovesProgramsDown) {
    NiGPUProgramNameSet kNames(5);
    EXPECT_EQ(kNames.GetFlag("failed"), 0u);
    kNames.SetAt("failed");
    kNames.SetAt("failed");
    EXPECT_EQ(kNames.GetCount(), 1u);
    EXPECT_EQ(kNames.GetFlag("failed"), 1u);
    EXPECT_TRUE(kNames.RemoveAt("failed"));
    EXPECT_EQ(kNames.GetFlag("failed"), 0u);

    NiGPUProgramList kList;
    NiD3DShaderProgramPtr aspPrograms[3] = {new NiD3DVertexShader, new NiD3DPixelShader,
                                            new NiD3DVertexShader};
    for (auto& spProgram : aspPrograms) kList.Add(spProgram);
    EXPECT_TRUE(kList.RemoveAt(0));
    EXPECT_FALSE(kList.RemoveAt(2));
    EXPECT_EQ(kList.GetSize(), 2u);
    EXPECT_EQ(kList.GetAt(0), aspPrograms[1].Get());
    EXPECT_EQ(kList.GetAt(1), aspPrograms[2].Get());
    EXPECT_EQ(aspPrograms[0]->GetRefCount(), 1u);
    EXPECT_EQ(aspPrograms[1]->GetRefCount(), 2u);
    EXPECT_EQ(aspPrograms[2]->GetRefCount(), 2u);

    NiGPUProgramNameList* pkNameList = new NiGPUProgramNameList(0, 1);
    NiSharedString kShared("kept");
    pkNameList->Add(kShared);
    pkNameList->Add("other");
    delete pkNameList;
    EXPECT_STREQ(kShared, "kept");
}

TEST_F(GPUProgramCacheTest, DX9CacheReleasesTag) {
    NiGPUProgramCachePtr spCache = new NiDX9GPUProgramCache;
    static_cast<NiDX9GPUProgramCache*>(spCache.Get())->SetCacheTag("vs_3_0");
    EXPECT_STREQ(spCache->GetPlatformName(), "DX9");
    EXPECT_STREQ(spCache->GetShaderLanguage(), "hlsl");
}

}  // namespace gpu_program_cache_test

namespace gpu_program_cache_test {

class DX9GPUProgramCacheTest : public NiD3DProgramTest {
protected:
    NiRefPtr<NiDX9GPUProgramCache> MakeCache() {
        NiRefPtr<NiDX9GPUProgramCache> spCache =
            new NiDX9GPUProgramCache(4, false, false, "vs_2_0", "Standard_vs_2_0_DX9.cache");
        spCache->SetWorkingDirectory(m_kFolder.GetPath().c_str());
        return spCache;
    }

    NiScratchFolder m_kFolder;
};

TEST_F(DX9GPUProgramCacheTest, CompiledProgramsRoundTripThroughTheFile) {
    const char* pcText =
        "float4x4 World;\nfloat4 Unused;\nfloat4 Main(float4 P : POSITION0) : POSITION0 { return mul(P, "
        "World); }\n";
    NiRefPtr<NiD3DVertexShader> spProgram =
        NiD3DHLSLProgramCreator::GetInstance()->CreateVertexShaderFromMemory(
            pcText, static_cast<std::uint32_t>(std::strlen(pcText)), "Prog", "Main", "vs_2_0", 0, 0, false,
            false);
    ASSERT_TRUE(spProgram);
    auto spCache = MakeCache();
    NiMaterialResourceArray kUniforms(0, 1);
    for (const char* pcName : {"World", "Unused", "Other"}) {
        NiMaterialResourcePtr spUniform = new NiMaterialResource;
        spUniform->m_kVariable = pcName;
        kUniforms.Add(spUniform);
    }
    EXPECT_TRUE(spCache->PruneUnusedUniforms(spProgram, kUniforms));
    ASSERT_EQ(kUniforms.GetSize(), 1u);  // only what the compiler kept
    EXPECT_STREQ(kUniforms.GetAt(0)->m_kVariable, "World");

    NiMemoryStream kStream;
    ASSERT_TRUE(spCache->WriteProgram(kStream, spProgram));
    NiMemoryStream kRead(kStream.GetBuffer(), kStream.GetSize());
    NiGPUProgramPtr spLoaded;
    ASSERT_TRUE(spCache->ReadProgram(kRead, "Prog", spLoaded, false));
    ASSERT_TRUE(spLoaded);
    EXPECT_EQ(spLoaded->GetRTTI(), &NiD3DHLSLVertexShader::ms_RTTI);
    EXPECT_EQ(static_cast<NiD3DShaderProgram*>(spLoaded.Get())->GetCodeSize(), spProgram->GetCodeSize());
    EXPECT_STREQ(spLoaded->GetVariableName(0), "World");
    NiMemoryStream kSkip(kStream.GetBuffer(), kStream.GetSize());
    ASSERT_TRUE(spCache->ReadProgram(kSkip, "Prog", spLoaded, true));
    EXPECT_FALSE(spLoaded);
    EXPECT_EQ(kSkip.GetRemainingBytes(), 0u);

    // Only the two HLSL class names are taken.
    NiMemoryStream kOther;
    NiGPUProgramCache::WriteString(kOther, "NiD3DPixelShader");
    NiGPUProgramCache::WriteU32(kOther, 0);
    NiMemoryStream kOtherRead(kOther.GetBuffer(), kOther.GetSize());
    EXPECT_FALSE(spCache->ReadProgram(kOtherRead, "Prog", spLoaded, false));
    EXPECT_FALSE(spCache->WriteProgram(kOther, nullptr));
}

TEST_F(DX9GPUProgramCacheTest, CacheFileEntriesComeBackAsPrograms) {
    const char* pcText =
        "sampler2D Base;\nfloat4 main(float2 UV : TEXCOORD0) : COLOR0 { return tex2D(Base, UV); }\n";
    NiRefPtr<NiD3DPixelShader> spProgram =
        NiD3DHLSLProgramCreator::GetInstance()->CreatePixelShaderFromMemory(
            pcText, static_cast<std::uint32_t>(std::strlen(pcText)), "Prog", "main", "ps_2_0", false);
    ASSERT_TRUE(spProgram);
    NiRefPtr<NiDX9GPUProgramCache> spPixel = new NiDX9GPUProgramCache(4, false, false, "ps_2_0");
    NiMemoryStream kFile;
    ASSERT_TRUE(spPixel->WriteHeader(kFile));
    NiGPUProgramCacheEntryPtr spEntry = new NiGPUProgramCacheEntry;
    spEntry->SetProgram(spProgram);
    NiMaterialResourcePtr spUniform = new NiMaterialResource;
    spUniform->m_kVariable = "Base";
    spUniform->m_eSource = 2;
    spEntry->GetUniforms().Add(spUniform);
    ASSERT_TRUE(spPixel->WriteEntry(kFile, spEntry, "Good"));
    ASSERT_TRUE(spPixel->WriteEntry(kFile, nullptr, "Failed"));

    NiRefPtr<NiDX9GPUProgramCache> spLoaded = new NiDX9GPUProgramCache(4, false, false, "PS_2_0");
    NiMemoryStream kRead(kFile.GetBuffer(), kFile.GetSize());
    bool bRewrite = true;
    ASSERT_EQ(spLoaded->LoadFromStream(kRead, bRewrite), NiGPUProgramCache::LOAD_OK);
    EXPECT_FALSE(bRewrite);
    NiGPUProgramCacheEntry* pkEntry = spLoaded->GetEntry("Good");
    ASSERT_NE(pkEntry, nullptr);
    EXPECT_EQ(pkEntry->GetProgram()->GetRTTI(), &NiD3DHLSLPixelShader::ms_RTTI);
    EXPECT_STREQ(static_cast<NiD3DHLSLPixelShader*>(pkEntry->GetProgram())->GetShaderTarget(), "PS_2_0");
    ASSERT_EQ(pkEntry->GetUniforms().GetSize(), 1u);
    EXPECT_EQ(pkEntry->GetUniforms().GetAt(0)->m_eSource, 2u);
    EXPECT_TRUE(spLoaded->IsProgramFailed("Failed"));

    // Without a device the entry's program cannot be made: the entry is
    // dropped and the rest of the file still reads.
    NiD3DShaderProgramCreator::SetD3DDevice(nullptr);
    NiRefPtr<NiDX9GPUProgramCache> spNoDevice = new NiDX9GPUProgramCache(4, false, false, "ps_2_0");
    NiMemoryStream kAgain(kFile.GetBuffer(), kFile.GetSize());
    EXPECT_EQ(spNoDevice->LoadFromStream(kAgain, bRewrite), NiGPUProgramCache::LOAD_OK);
    EXPECT_EQ(spNoDevice->GetEntry("Good"), nullptr);
    EXPECT_TRUE(spNoDevice->IsProgramFailed("Failed"));
}

}  // namespace gpu_program_cache_test
