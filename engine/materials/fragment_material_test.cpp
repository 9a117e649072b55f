#include "engine/materials/fragment_material.h"

#include "engine/engine_testutil.h"
#include "engine/main/gpu_program.h"
#include "engine/main/shader_factory.h"
#include "engine/materials/fragment_material_testutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fragment_material_test {

NiMaterialDescriptor Words(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                           const char* pcIdentifier = "TestDescriptor") {
    NiMaterialDescriptor kDescriptor;
    kDescriptor.m_kIdentifier = pcIdentifier;
    kDescriptor.m_auiWords[0] = a;
    kDescriptor.m_auiWords[1] = b;
    kDescriptor.m_auiWords[2] = c;
    kDescriptor.m_auiWords[3] = d;
    return kDescriptor;
}

// A material with vertex and pixel caches holding the programs of the first
// uiPasses passes (vertex words p + 1, pixel words p + 101).
struct MaterialWithCaches {
    explicit MaterialWithCaches(std::uint32_t uiPasses = 1, const char* pcName = "Generated") {
        spMaterial = new NiTestFragmentMaterial(pcName, nullptr);
        spVertexCache = new NiTestLookupCache;
        spPixelCache = new NiTestLookupCache;
        for (std::uint32_t p = 0; p < uiPasses; ++p) {
            spVertexCache->AddProgram(p + 1, new NiGPUProgram(NiGPUProgram::PROGRAM_VERTEX));
            spPixelCache->AddProgram(p + 101, new NiGPUProgram(NiGPUProgram::PROGRAM_PIXEL));
        }
        spMaterial->m_uiPasses = uiPasses;
        spMaterial->SetProgramCache(spVertexCache, NiFragmentMaterial::PROGRAM_VERTEX);
        spMaterial->SetProgramCache(spPixelCache, NiFragmentMaterial::PROGRAM_PIXEL);
    }
    NiRefPtr<NiTestFragmentMaterial> spMaterial;
    NiRefPtr<NiTestLookupCache> spVertexCache;
    NiRefPtr<NiTestLookupCache> spPixelCache;
};

// What the scripted fallbacks saw, call by call.
struct FallbackCall {
    int m_iFallback;
    std::uint32_t m_uiError;
    std::uint32_t m_uiStateIn;
    std::uint32_t m_uiGenerateCalls;
};
std::vector<FallbackCall> g_kFallbackCalls;
NiTestFragmentMaterial* g_pkFallbackMaterial = nullptr;

// First fallback: answers true once (setting its state to 5), then false.
bool FirstFallback(const NiMaterialDescriptor&, std::uint32_t uiError, std::uint32_t, NiRenderPassDescriptor*,
                   std::uint32_t, std::uint32_t&, std::uint32_t& uiState) {
    g_kFallbackCalls.push_back({1, uiError, uiState, g_pkFallbackMaterial->m_uiGenerateCalls});
    if (uiState == 0) {
        uiState = 5;
        return true;
    }
    return false;
}

bool SecondFallback(const NiMaterialDescriptor&, std::uint32_t uiError, std::uint32_t,
                    NiRenderPassDescriptor*, std::uint32_t, std::uint32_t&, std::uint32_t& uiState) {
    g_kFallbackCalls.push_back({2, uiError, uiState, g_pkFallbackMaterial->m_uiGenerateCalls});
    return false;
}

bool AlwaysRetry(const NiMaterialDescriptor&, std::uint32_t uiError, std::uint32_t, NiRenderPassDescriptor*,
                 std::uint32_t, std::uint32_t&, std::uint32_t&) {
    g_kFallbackCalls.push_back({3, uiError, 0, 0});
    return true;
}

// Drops the second pass, so that a shader taking one pass can be built.
bool DropToOnePass(const NiMaterialDescriptor&, std::uint32_t uiError, std::uint32_t, NiRenderPassDescriptor*,
                   std::uint32_t, std::uint32_t& uiCount, std::uint32_t&) {
    g_kFallbackCalls.push_back({4, uiError, 0, 0});
    uiCount = 1;
    return true;
}

NiMaterialResourcePtr Uniform(std::uint32_t eSource, const char* pcType, const char* pcName,
                              std::uint32_t uiCount = 1, std::uint32_t uiExtra = 0,
                              std::uint32_t uiObjectType = 0) {
    NiMaterialResourcePtr sp = new NiMaterialResource;
    sp->SetType(NiSharedString(pcType));
    sp->SetSemantic(NiSharedString(pcName));
    sp->SetVariable(NiSharedString(pcName));
    sp->SetSource(eSource);
    sp->SetCount(uiCount);
    sp->SetExtraData(uiExtra);
    sp->SetObjectType(uiObjectType);
    return sp;
}

class InstalledFactory : public NiShaderFactory {
public:
    InstalledFactory() { SetInstance(this); }
};

}  // namespace fragment_material_test

namespace fmt_ = fragment_material_test;

class FragmentMaterialTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        fmt_::g_kFallbackCalls.clear();
    }
    void TearDown() override {
        fmt_::g_kFallbackCalls.clear();
        fmt_::g_pkFallbackMaterial = nullptr;
        NiEngineTest::TearDown();
    }
};

TEST_F(FragmentMaterialTest, HashAndProgramNameUseAllFourWords) {
    NiMaterialDescriptor kFirst = fmt_::Words(1, 2, 3, 4);
    NiMaterialDescriptor kSecond = fmt_::Words(0xFFFFFFFFu, 0, 0, 0);
    EXPECT_EQ(kFirst.GetHash() % 37, 34u);
    EXPECT_EQ(kSecond.GetHash() % 37, 34u);
    EXPECT_STREQ(kFirst.GetProgramName().c_str(), "00000001-00000002-00000003-00000004");
    EXPECT_FALSE(kFirst == kSecond);
    EXPECT_FALSE(kFirst == fmt_::Words(1, 2, 3, 4, "OtherDescriptor"));
    EXPECT_TRUE(kFirst == fmt_::Words(1, 2, 3, 4));
    NiMaterialDescriptor kZero;
    EXPECT_EQ(kZero.m_kIdentifier.c_str(), nullptr);
    EXPECT_EQ(kZero.GetHash(), 0u);
}

TEST_F(FragmentMaterialTest, DescriptorsOfOneBucketGetTwoShaders) {
    fmt_::MaterialWithCaches k;
    NiShaderPtr spFirst = k.spMaterial->GetShader(fmt_::Words(1, 2, 3, 4));
    NiShaderPtr spSecond = k.spMaterial->GetShader(fmt_::Words(0xFFFFFFFFu, 0, 0, 0));
    NiShaderPtr spThird = k.spMaterial->GetShader(fmt_::Words(1, 2, 3, 4, "OtherDescriptor"));
    ASSERT_NE(spFirst, nullptr);
    ASSERT_NE(spSecond, nullptr);
    ASSERT_NE(spThird, nullptr);
    EXPECT_NE(spFirst, spSecond);
    EXPECT_NE(spFirst, spThird);
    EXPECT_EQ(k.spMaterial->GetCachedShaderCount(), 3u);
    // The second ask is a cache hit: nothing is generated or created.
    EXPECT_EQ(k.spMaterial->GetShader(fmt_::Words(1, 2, 3, 4)), spFirst);
    EXPECT_EQ(k.spMaterial->m_uiCreateCalls, 3u);
    EXPECT_EQ(k.spMaterial->m_uiGenerateCalls, 3u);
    EXPECT_TRUE(spFirst->IsInitialized());
}

TEST_F(FragmentMaterialTest, CurrentShaderFollowsTheGeometryDescriptor) {
    fmt_::MaterialWithCaches k;
    k.spMaterial->m_kGeometryDescriptor = fmt_::Words(7, 0, 0, 0);
    NiShaderPtr spShader = k.spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(spShader, nullptr);
    EXPECT_TRUE(k.spMaterial->IsShaderCurrent(spShader, nullptr, nullptr, nullptr, nullptr, 0));
    k.spMaterial->m_kGeometryDescriptor = fmt_::Words(8, 0, 0, 0);
    EXPECT_FALSE(k.spMaterial->IsShaderCurrent(spShader, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_FALSE(k.spMaterial->IsShaderCurrent(nullptr, nullptr, nullptr, nullptr, nullptr, 0));
    NiShaderPtr spPlain = new NiShader;
    EXPECT_FALSE(k.spMaterial->IsShaderCurrent(spPlain, nullptr, nullptr, nullptr, nullptr, 0));
    k.spMaterial->m_bDescriptorOK = false;
    EXPECT_EQ(k.spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_FALSE(k.spMaterial->PrecacheShaderForGeometry(nullptr, nullptr, nullptr, nullptr, 0));
}

TEST_F(FragmentMaterialTest, CacheHitAllocatesNothing) {
    fmt_::MaterialWithCaches k;
    k.spMaterial->m_kGeometryDescriptor = fmt_::Words(7, 1, 2, 3);
    NiShaderPtr spShader = k.spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(spShader, nullptr);
    std::uint32_t uiEvents = 0;
    NiShader* pkHit = nullptr;
    {
        NiCountingAllocator kCounting;
        for (int i = 0; i < 100; ++i) {
            pkHit = k.spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0);
        }
        uiEvents = kCounting.m_uiEvents;
    }
    EXPECT_EQ(pkHit, spShader);
    EXPECT_EQ(uiEvents, 0u);
}

TEST_F(FragmentMaterialTest, FailedDescriptorIsNotTriedAgain) {
    fmt_::MaterialWithCaches k;
    k.spMaterial->m_kGeometryDescriptor = fmt_::Words(1, 0, 0, 0);
    k.spMaterial->m_uiPasses = 2;  // the second pass has no programs
    EXPECT_EQ(k.spMaterial->GetShader(fmt_::Words(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(k.spMaterial->m_uiGenerateCalls, 1u);
    EXPECT_EQ(k.spMaterial->GetShader(fmt_::Words(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(k.spMaterial->m_uiGenerateCalls, 1u);
    EXPECT_EQ(k.spMaterial->GetFailedDescriptorCount(), 1u);
    EXPECT_FALSE(k.spMaterial->PrecacheShader(fmt_::Words(1, 0, 0, 0)));
    // The shader made for the failing build was released at once.
    EXPECT_EQ(k.spMaterial->m_spLastShader->GetRefCount(), 1u);
}

TEST_F(FragmentMaterialTest, FallbackSequenceKeepsStateOnTrueAndRegeneratesOnFalse) {
    fmt_::MaterialWithCaches k;
    fmt_::g_pkFallbackMaterial = k.spMaterial;
    k.spMaterial->m_uiPasses = 2;
    EXPECT_EQ(k.spMaterial->AddShaderFallbackFunc(fmt_::FirstFallback), 0u);
    EXPECT_EQ(k.spMaterial->AddShaderFallbackFunc(nullptr), 1u);
    EXPECT_EQ(k.spMaterial->AddShaderFallbackFunc(fmt_::SecondFallback), 2u);
    EXPECT_EQ(k.spMaterial->GetShader(fmt_::Words(3, 0, 0, 0)), nullptr);

    const auto& kCalls = fmt_::g_kFallbackCalls;
    ASSERT_EQ(kCalls.size(), 3u);
    // First: state 0, passes from the first generation; true keeps them.
    EXPECT_EQ(kCalls[0].m_iFallback, 1);
    EXPECT_EQ(kCalls[0].m_uiStateIn, 0u);
    EXPECT_EQ(kCalls[0].m_uiError, NiFragmentMaterial::ERROR_VERTEX_PROGRAM_MISSING |
                                       NiFragmentMaterial::ERROR_PIXEL_PROGRAM_MISSING);
    EXPECT_EQ(kCalls[0].m_uiGenerateCalls, 1u);
    // Again with the state it set and without regeneration.
    EXPECT_EQ(kCalls[1].m_iFallback, 1);
    EXPECT_EQ(kCalls[1].m_uiStateIn, 5u);
    EXPECT_EQ(kCalls[1].m_uiGenerateCalls, 1u);
    // After its false, the next (non-null) fallback gets state 0 and fresh
    // passes.
    EXPECT_EQ(kCalls[2].m_iFallback, 2);
    EXPECT_EQ(kCalls[2].m_uiStateIn, 0u);
    EXPECT_EQ(kCalls[2].m_uiGenerateCalls, 2u);
    // The last false regenerates once more but tries no further pass.
    EXPECT_EQ(k.spMaterial->m_uiGenerateCalls, 3u);
    EXPECT_EQ(k.spMaterial->m_uiCreateCalls, 3u);
    EXPECT_EQ(k.spMaterial->GetFailedDescriptorCount(), 1u);
}

TEST_F(FragmentMaterialTest, FallbackThatKeepsAnsweringTrueIsBounded) {
    fmt_::MaterialWithCaches k;
    k.spMaterial->m_uiPasses = 2;
    k.spMaterial->AddShaderFallbackFunc(fmt_::AlwaysRetry);
    EXPECT_EQ(k.spMaterial->GetShader(fmt_::Words(3, 0, 0, 0)), nullptr);
    EXPECT_EQ(fmt_::g_kFallbackCalls.size(), NiFragmentMaterial::MAX_FALLBACK_RETRIES + 1);
    EXPECT_EQ(k.spMaterial->GetFailedDescriptorCount(), 1u);
}

TEST_F(FragmentMaterialTest, RefusedPassIsErrorSixteenNotAShorterShader) {
    fmt_::MaterialWithCaches k(2);
    k.spMaterial->m_uiShaderPassLimit = 1;
    EXPECT_EQ(k.spMaterial->GetShader(fmt_::Words(5, 0, 0, 0)), nullptr);

    fmt_::MaterialWithCaches kWithFallback(2, "WithFallback");
    kWithFallback.spMaterial->m_uiShaderPassLimit = 1;
    kWithFallback.spMaterial->AddShaderFallbackFunc(fmt_::DropToOnePass);
    NiShaderPtr spShader = kWithFallback.spMaterial->GetShader(fmt_::Words(5, 0, 0, 0));
    ASSERT_NE(spShader, nullptr);
    ASSERT_EQ(fmt_::g_kFallbackCalls.size(), 1u);
    EXPECT_EQ(fmt_::g_kFallbackCalls[0].m_uiError, NiFragmentMaterial::ERROR_SHADER_REFUSED);
    EXPECT_EQ(kWithFallback.spMaterial->m_spLastShader->m_uiPassCount, 1u);
}

TEST_F(FragmentMaterialTest, ShaderTakingNoProgramsRefusesThePass) {
    fmt_::MaterialWithCaches k;
    NiShaderPtr spPlain = new NiShader;
    EXPECT_EQ(k.spMaterial->SetupShaderPass(fmt_::Words(1, 0, 0, 0), NiMaterialDescriptor(),
                                            fmt_::Words(101, 0, 0, 0), NiObjectOffsetArray(), spPlain, 0),
              NiFragmentMaterial::ERROR_SHADER_REFUSED);
}

TEST_F(FragmentMaterialTest, AnotherCacheEmptiesShadersAndFailedDescriptors) {
    fmt_::MaterialWithCaches k;
    ASSERT_NE(k.spMaterial->GetShader(fmt_::Words(9, 0, 0, 0)), nullptr);
    k.spMaterial->m_uiPasses = 2;
    EXPECT_EQ(k.spMaterial->GetShader(fmt_::Words(10, 0, 0, 0)), nullptr);
    EXPECT_EQ(k.spMaterial->GetCachedShaderCount(), 1u);
    EXPECT_EQ(k.spMaterial->GetFailedDescriptorCount(), 1u);

    k.spMaterial->SetProgramCache(k.spVertexCache, NiFragmentMaterial::PROGRAM_VERTEX);
    EXPECT_EQ(k.spMaterial->GetCachedShaderCount(), 1u);
    EXPECT_EQ(k.spMaterial->GetFailedDescriptorCount(), 1u);

    // A cache that has the second pass's programs: the descriptor that failed
    // before builds now.
    NiRefPtr<NiTestLookupCache> spFuller = new NiTestLookupCache;
    spFuller->AddProgram(1, new NiGPUProgram(NiGPUProgram::PROGRAM_VERTEX));
    spFuller->AddProgram(2, new NiGPUProgram(NiGPUProgram::PROGRAM_VERTEX));
    k.spPixelCache->AddProgram(102, new NiGPUProgram(NiGPUProgram::PROGRAM_PIXEL));
    k.spMaterial->SetProgramCache(spFuller, NiFragmentMaterial::PROGRAM_VERTEX);
    EXPECT_EQ(k.spMaterial->GetCachedShaderCount(), 0u);
    EXPECT_EQ(k.spMaterial->GetFailedDescriptorCount(), 0u);
    EXPECT_EQ(k.spMaterial->GetProgramCache(NiFragmentMaterial::PROGRAM_VERTEX), spFuller);
    EXPECT_NE(k.spMaterial->GetShader(fmt_::Words(10, 0, 0, 0)), nullptr);

    k.spMaterial->UnloadShaders();
    EXPECT_EQ(k.spMaterial->GetCachedShaderCount(), 0u);
    k.spMaterial->SetProgramCache(nullptr, NiFragmentMaterial::PROGRAM_VERTEX);
    EXPECT_EQ(k.spMaterial->GetProgramCache(NiFragmentMaterial::PROGRAM_VERTEX), nullptr);
}

TEST_F(FragmentMaterialTest, ProgramVersionAddsTheLibraryVersions) {
    NiMaterialFragmentLibraryPtr spFirst = new NiMaterialFragmentLibrary(1);
    NiMaterialFragmentLibraryPtr spSecond = new NiMaterialFragmentLibrary(1);
    NiRefPtr<NiTestFragmentMaterial> spMaterial = new NiTestFragmentMaterial("Versions", spFirst, 2, 7);
    EXPECT_EQ(spMaterial->GetProgramVersion(NiFragmentMaterial::PROGRAM_VERTEX), 0x00020001u);
    spMaterial->AddLibrary(spSecond);
    EXPECT_EQ(spMaterial->GetProgramVersion(NiFragmentMaterial::PROGRAM_VERTEX), 0x00020002u);
    EXPECT_EQ(spMaterial->GetProgramVersion(NiFragmentMaterial::PROGRAM_PIXEL), 0x00070002u);
    EXPECT_EQ(spMaterial->GetProgramVersion(NiFragmentMaterial::PROGRAM_GEOMETRY), 0x00000002u);
    EXPECT_EQ(spMaterial->GetProgramVersion(9), 0x00000002u);
}

TEST_F(FragmentMaterialTest, VariableTypesParseAndWrite) {
    NiRefPtr<NiTestFragmentMaterial> spMaterial = new NiTestFragmentMaterial("Types", nullptr);
    EXPECT_STREQ(spMaterial->GetTypeString(8).c_str(), "float4x3");
    EXPECT_EQ(spMaterial->GetVariableType("float4x3"), 0u);
    EXPECT_EQ(spMaterial->GetVariableType("float3x3"), 8u);
    EXPECT_EQ(spMaterial->GetVariableType("uint"), 3u);
    EXPECT_EQ(spMaterial->GetVariableType("Float"), 0u);
    EXPECT_EQ(spMaterial->GetVariableType(nullptr), 0u);
    EXPECT_STREQ(spMaterial->GetTypeString(10).c_str(), "float4");
    EXPECT_EQ(spMaterial->GetTypeString(2).c_str(), nullptr);
    EXPECT_EQ(spMaterial->GetTypeString(12).c_str(), nullptr);
    EXPECT_EQ(NiFragmentMaterial::GetVariableTypeSize(8), 36u);
    EXPECT_EQ(NiFragmentMaterial::GetVariableTypeSize(9), 64u);
    NiSharedString kName;
    spMaterial->GetUVSetName(kName, 3);
    EXPECT_STREQ(kName.c_str(), "UVSet3");
}

TEST_F(FragmentMaterialTest, ResourceHelpersNameTheirUniforms) {
    NiRefPtr<NiTestFragmentMaterial> spMaterial = new NiTestFragmentMaterial("Helpers", nullptr);
    NiMaterialNodePtr spNode =
        new NiMaterialResourceProducerNode(NiSharedString("Uniforms"), NiSharedString("Uniform"));
    NiSharedString kMapping;
    ASSERT_TRUE(NiShaderConstantMap::GetObjectMappingName(1, kMapping));
    const std::string kN = kMapping.c_str();
    const char* apcExpected[] = {"0", "", "2"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        NiMaterialResource* pk = spMaterial->AddObjectConstant(spNode, 1, 2, i, "P", 1);
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(std::string(pk->GetVariable().c_str()), "g_P" + kN + apcExpected[i]);
        EXPECT_EQ(pk->GetSource(), NiMaterialResource::SOURCE_OBJECT);
        EXPECT_EQ(pk->GetExtraData(), i);
        EXPECT_EQ(pk->GetObjectType(), 2u);
    }
    EXPECT_EQ(spMaterial->AddObjectConstant(spNode, 500, 2, 0, "P", 1), nullptr);

    NiMaterialResource* pkSampler = spMaterial->AddTextureSampler(spNode, NiSharedString("Base"), 1, 2, 0);
    EXPECT_STREQ(pkSampler->GetVariable().c_str(), "Base2");
    EXPECT_STREQ(pkSampler->GetType().c_str(), "samplerCUBE");
    EXPECT_STREQ(spMaterial->AddTextureSampler(spNode, NiSharedString("Dark"), 0, 0, 0)->GetType().c_str(),
                 "sampler2D");

    NiMaterialResource* pkMatrix = spMaterial->AddPredefinedConstant(spNode, 11, 3, 1, 0);
    ASSERT_NE(pkMatrix, nullptr);
    EXPECT_STREQ(pkMatrix->GetVariable().c_str(), "g_WorldViewProj");
    EXPECT_STREQ(pkMatrix->GetType().c_str(), "float4x3");

    NiMaterialResource* pkGlobal = spMaterial->AddGlobalConstant(spNode, NiSharedString("Wind"), 7, 1);
    EXPECT_EQ(pkGlobal->GetSource(), NiMaterialResource::SOURCE_GLOBAL);
    EXPECT_STREQ(pkGlobal->GetType().c_str(), "float4");
    // An output of that variable name is returned unchanged.
    EXPECT_EQ(spMaterial->AddAttributeConstant(spNode, NiSharedString("Wind"), 4, 1), pkGlobal);
}

TEST_F(FragmentMaterialTest, UniformsEnterTheConstantMapBySource) {
    NiRefPtr<fmt_::InstalledFactory> spFactory = new fmt_::InstalledFactory;
    fmt_::MaterialWithCaches k;
    NiRefPtr<NiTestFragmentShader> spShader = new NiTestFragmentShader;
    NiObjectOffsetArray kOffsets;
    kOffsets.Add(NiObjectOffset{0, 2, 3});
    kOffsets.Add(NiObjectOffset{1, 2, 9});
    NiShaderConstantMap* pkMap = spShader->m_spMap;
    const NiMaterialDescriptor kNone;
    auto Add = [&](NiMaterialResource* pkResource, std::uint32_t uiProgramType) {
        return k.spMaterial->AddResourceToShaderConstantMap(spShader, pkMap, pkResource, kNone, kNone, kNone,
                                                            kOffsets, 0, uiProgramType);
    };
    EXPECT_TRUE(Add(fmt_::Uniform(1, "float4", "LightPos", 4, 1, 2), 0));
    EXPECT_TRUE(Add(fmt_::Uniform(2, "float4x4", "World", 3, 5), 0));
    EXPECT_TRUE(Add(fmt_::Uniform(2, "sampler2D", "Shadow", 1, 1, 2), 1));
    EXPECT_TRUE(Add(fmt_::Uniform(4, "float3", "Tint"), 0));
    EXPECT_TRUE(Add(fmt_::Uniform(5, "float2", "Wind"), 0));
    EXPECT_FALSE(Add(fmt_::Uniform(3, "float4", "Literal"), 0));
    EXPECT_FALSE(Add(fmt_::Uniform(4, "sampler", "Bad"), 0));
    EXPECT_FALSE(Add(fmt_::Uniform(7, "float4", "Odd"), 0));
    const std::vector<std::string> kExpected = {"object:LightPos:4:2", "predefined:World:196613",
                                                "attribute:Tint:6:12", "global:Wind:5:8:data"};
    EXPECT_EQ(spShader->m_spMap->m_kEntries, kExpected);
    ASSERT_EQ(spShader->m_kSamplers.size(), 1u);
    EXPECT_EQ(spShader->m_kSamplers[0], "Shadow:10");
    // The temporary registration of the global constant was dropped again.
    std::uint32_t uiSize = 0;
    const void* pvData = nullptr;
    EXPECT_FALSE(NiShaderFactory::GetGlobalShaderConstant(NiSharedString("Wind"), uiSize, pvData));
}

TEST_F(FragmentMaterialTest, ConstantUniformFailsThePassWithThirtyTwo) {
    fmt_::MaterialWithCaches k;
    NiRefPtr<NiTestLookupCache> spVertex = new NiTestLookupCache;
    spVertex->AddProgram(1, new NiGPUProgram(NiGPUProgram::PROGRAM_VERTEX),
                         {fmt_::Uniform(2, "float4x4", "World"), fmt_::Uniform(3, "float4", "Literal")});
    k.spMaterial->SetProgramCache(spVertex, NiFragmentMaterial::PROGRAM_VERTEX);
    NiRefPtr<NiTestFragmentShader> spShader = new NiTestFragmentShader;
    EXPECT_EQ(k.spMaterial->SetupShaderPass(fmt_::Words(1, 0, 0, 0), NiMaterialDescriptor(),
                                            fmt_::Words(101, 0, 0, 0), NiObjectOffsetArray(), spShader, 0),
              NiFragmentMaterial::ERROR_CONSTANT_MAP);
    EXPECT_EQ(spShader->m_spMap->m_kEntries.size(), 1u);
    spShader->m_spMap = nullptr;
    EXPECT_EQ(k.spMaterial->SetupShaderPass(fmt_::Words(1, 0, 0, 0), NiMaterialDescriptor(),
                                            fmt_::Words(101, 0, 0, 0), NiObjectOffsetArray(), spShader, 0),
              NiFragmentMaterial::ERROR_CONSTANT_MAP);
}

TEST_F(FragmentMaterialTest, MaxObjectOffsetStopsAtTheResettingPass) {
    NiRenderPassDescriptor akPasses[3];
    akPasses[0].m_kObjectOffsets.Add(NiObjectOffset{0, 2, 8});
    akPasses[1].m_kObjectOffsets.Add(NiObjectOffset{1, 2, 4});
    akPasses[1].m_kObjectOffsets.Add(NiObjectOffset{0, 3, 6});
    akPasses[2].m_kObjectOffsets.Add(NiObjectOffset{0, 2, 1});
    EXPECT_EQ(NiFragmentMaterial::GetMaxObjectOffset(akPasses, 2, 3), 8u);
    akPasses[1].m_bResetObjectOffsets = true;
    EXPECT_EQ(NiFragmentMaterial::GetMaxObjectOffset(akPasses, 2, 3), 4u);
    EXPECT_EQ(NiFragmentMaterial::GetMaxObjectOffset(akPasses, 9, 3), 0u);
    EXPECT_EQ(akPasses[0].m_eSrcBlendMode, 6u);
    EXPECT_EQ(akPasses[0].m_eDestBlendMode, 7u);
}

TEST_F(FragmentMaterialTest, FragmentNodesAreCopiedFromEveryLibrary) {
    NiMaterialFragmentLibraryPtr spFirst = new NiMaterialFragmentLibrary(1);
    NiMaterialFragmentLibraryPtr spSecond = new NiMaterialFragmentLibrary(1);
    NiRefPtr<NiMaterialFragmentNode> spNode = new NiMaterialFragmentNode;
    spNode->SetName(NiSharedString("Lighting"));
    spSecond->AddNode(spNode);
    NiRefPtr<NiTestFragmentMaterial> spMaterial = new NiTestFragmentMaterial("Nodes", spFirst);
    EXPECT_EQ(spMaterial->FindFragmentNode(NiSharedString("Lighting")), nullptr);
    spMaterial->AddLibrary(spSecond);
    NiMaterialNodePtr spCopy = spMaterial->FindFragmentNode(NiSharedString("Lighting"));
    ASSERT_NE(spCopy, nullptr);
    EXPECT_NE(spCopy, spNode);
    EXPECT_STREQ(spCopy->GetName().c_str(), "Lighting");
    EXPECT_EQ(spMaterial->FindFragmentNode(NiSharedString("Missing")), nullptr);
}

TEST_F(FragmentMaterialTest, WorkingDirectoryAndUnloadReachEveryCache) {
    fmt_::MaterialWithCaches k;
    k.spMaterial->SetWorkingDirectory("/programs/generated");
    EXPECT_STREQ(k.spVertexCache->GetWorkingDirectory().c_str(), "/programs/generated");
    EXPECT_STREQ(k.spPixelCache->GetWorkingDirectory().c_str(), "/programs/generated");
    EXPECT_EQ(k.spMaterial->GetProgramCache(NiFragmentMaterial::PROGRAM_GEOMETRY), nullptr);
    EXPECT_EQ(k.spMaterial->GetProgramCache(7), nullptr);
    ASSERT_NE(k.spMaterial->GetShader(fmt_::Words(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(k.spVertexCache->GetProgramCount(), 1u);
    k.spMaterial->UnloadShaders();
    EXPECT_EQ(k.spMaterial->GetCachedShaderCount(), 0u);
    EXPECT_EQ(k.spVertexCache->GetProgramCount(), 0u);
    EXPECT_EQ(k.spPixelCache->GetProgramCount(), 0u);
}
