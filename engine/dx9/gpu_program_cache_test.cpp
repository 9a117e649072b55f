#include "engine/dx9/d3d_shader_program.h"
#include "engine/dx9/gpu_program_cache.h"
#include "engine/engine_testutil.h"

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
        {nullptr, nullptr, true}, {kA, kA, true},        {kA, acCopy, true},
        {kA, nullptr, false},     {nullptr, kA, false},  {kA, "beta", false},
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
    NiD3DShaderProgramPtr aspPrograms[3] = {new NiD3DVertexShader, new NiD3DPixelShader, new NiD3DVertexShader};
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
