#include "engine/main/material.h"

#include "engine/engine_testutil.h"
#include "engine/main/shader.h"
#include "engine/main/shader_declaration.h"
#include "engine/main/shader_factory.h"
#include "engine/main/single_shader_material.h"
#include "engine/system/path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace material_test {

class CountingMaterial : public NiMaterial {
public:
    explicit CountingMaterial(const char* pcName) : NiMaterial(NiSharedString(pcName)) {}
    bool IsShaderCurrent(NiShader*, NiGeometry*, const NiSkinInstance*, const NiPropertyState*,
                         const NiEffectState*, std::uint32_t) override {
        return false;
    }
    NiShader* GetCurrentShader(NiGeometry*, const NiSkinInstance*, const NiPropertyState*,
                               const NiEffectState*, std::uint32_t) override {
        return nullptr;
    }
    bool GetVertexInputSemantics(NiGeometry*, std::uint32_t, NiShaderDeclarationEntry*) override {
        return false;
    }
    void UnloadShaders() override { ++m_iUnloads; }
    int m_iUnloads = 0;
};

// A factory that hands out the shaders it was given, by name and
// implementation, and keeps them.
class ListFactory : public NiShaderFactory {
public:
    ListFactory() { SetInstance(this); }
    ~ListFactory() override {
        for (NiShader* pkShader : m_kShaders) {
            pkShader->DecRefCount();
        }
    }
    NiShader* Add(const char* pcName, std::uint32_t uiImplementation) {
        NiShader* pkShader = new NiShader;
        pkShader->SetName(NiSharedString(pcName));
        pkShader->SetImplementation(uiImplementation);
        pkShader->IncRefCount();
        m_kShaders.push_back(pkShader);
        return pkShader;
    }
    NiShader* RetrieveShader(const char* pcName, std::uint32_t uiImplementation,
                             bool bReportErrors) override {
        ++m_iRetrievals;
        for (NiShader* pkShader : m_kShaders) {
            if (pkShader->GetName().Equals(pcName) && pkShader->GetImplementation() == uiImplementation) {
                return pkShader;
            }
        }
        return nullptr;
    }
    bool IsDefaultImplementation(NiShader*) override { return m_bAcceptDefault; }

    std::vector<NiShader*> m_kShaders;
    int m_iRetrievals = 0;
    bool m_bAcceptDefault = false;
};

constexpr std::uint32_t DEFAULT_IMPL = NiSingleShaderMaterial::DEFAULT_IMPLEMENTATION;

}  // namespace material_test

using material_test::CountingMaterial;
using material_test::ListFactory;

class MaterialTest : public NiEngineTest {};

TEST_F(MaterialTest, MaterialsAreFoundByNameWhileTheyLive) {
    NiMaterialPtr spA = new CountingMaterial("Alpha");
    NiMaterialPtr spB = new CountingMaterial("Beta");
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Alpha")), spA);
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Beta")), spB);
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Gamma")), nullptr);
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString()), nullptr);
    EXPECT_EQ(NiMaterial::GetMaterialCount(), 2u);
    spA = nullptr;
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Alpha")), nullptr);
    EXPECT_EQ(NiMaterial::GetMaterialCount(), 1u);
}

TEST_F(MaterialTest, ALaterMaterialOfTheSameNameReplacesTheEntry) {
    NiMaterialPtr spFirst = new CountingMaterial("Same");
    NiMaterialPtr spSecond = new CountingMaterial("Same");
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Same")), spSecond);
    // The replaced material's end leaves the newer entry alone.
    spFirst = nullptr;
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Same")), spSecond);
    spSecond = nullptr;
    EXPECT_EQ(NiMaterial::GetMaterialCount(), 0u);
}

TEST_F(MaterialTest, EveryRegisteredMaterialUnloadsItsShaders) {
    NiRefPtr<CountingMaterial> aspMaterials[] = {new CountingMaterial("M1"), new CountingMaterial("M2"),
                                                 new CountingMaterial("M3")};
    NiMaterial::UnloadShadersForAllMaterials();
    for (auto& spMaterial : aspMaterials) {
        EXPECT_EQ(spMaterial->m_iUnloads, 1);
    }
    int iSeen = 0;
    for (NiTMapIterator kIter = NiMaterial::GetFirstMaterialIter(); kIter;) {
        EXPECT_NE(NiMaterial::GetNextMaterial(kIter), nullptr);
        ++iSeen;
    }
    EXPECT_EQ(iSeen, 3);
}

TEST_F(MaterialTest, ShaderBaseDrawsNothingAndDescribesPositionsOnly) {
    NiShaderPtr spShader = new NiShader;
    EXPECT_STREQ(spShader->GetRTTI()->GetName(), "NiShader");
    EXPECT_EQ(spShader->GetRTTI()->GetBaseRTTI(), nullptr);
    EXPECT_FALSE(spShader->IsInitialized());
    EXPECT_TRUE(spShader->Initialize());
    EXPECT_TRUE(spShader->IsInitialized());
    EXPECT_TRUE(spShader->SetupGeometry(nullptr));
    NiShaderDrawState kState;
    EXPECT_EQ(spShader->PreProcessPipeline(kState), 0u);
    EXPECT_EQ(spShader->PostRender(kState), 0u);

    NiShaderDeclarationEntry akList[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    akList[0].m_uiStream = 7;
    akList[0].m_uiExtraData = 9;
    EXPECT_TRUE(spShader->ResetPassRecord(akList));
    EXPECT_EQ(akList[0].m_uiStream, 0u);
    EXPECT_EQ(akList[0].m_uiInput, 0u);
    EXPECT_EQ(akList[0].m_uiType, 2u);
    EXPECT_STREQ(akList[0].m_kUsage.c_str(), NiShader::GetFirstVertexSemanticName());
    EXPECT_EQ(akList[0].m_uiUsageIndex, 0u);
    EXPECT_EQ(akList[0].m_uiExtraData, 0u);
    EXPECT_EQ(akList[1].m_uiUsageIndex, 0xFFFFFFFFu);
}

TEST_F(MaterialTest, SingleShaderMaterialCreateFindsOrMakes) {
    NiSharedString kName("Water");
    EXPECT_EQ(NiMaterial::GetMaterial(kName), nullptr);
    NiMaterialPtr spMade = NiSingleShaderMaterial::Create(kName);
    ASSERT_NE(spMade, nullptr);
    EXPECT_STREQ(spMade->GetRTTI()->GetName(), "NiSingleShaderMaterial");
    EXPECT_EQ(spMade->GetName(), kName);
    EXPECT_EQ(NiSingleShaderMaterial::Create(kName), spMade);
    EXPECT_EQ(NiMaterial::GetMaterial(kName), spMade);
}

TEST_F(MaterialTest, SingleShaderMaterialFromAShaderHoldsIt) {
    NiRefPtr<ListFactory> spFactory = new ListFactory;
    NiShader* pkShader = spFactory->Add("Ember", 0);
    EXPECT_EQ(NiSingleShaderMaterial::Create(static_cast<NiShader*>(nullptr)), nullptr);
    NiRefPtr<NiSingleShaderMaterial> spMaterial =
        static_cast<NiSingleShaderMaterial*>(NiSingleShaderMaterial::Create(pkShader));
    ASSERT_NE(spMaterial, nullptr);
    EXPECT_EQ(spMaterial->GetName(), pkShader->GetName());
    EXPECT_EQ(spMaterial->GetCachedShader(), pkShader);
    EXPECT_TRUE(spMaterial->GetKeepCachedShader());
    EXPECT_TRUE(pkShader->IsInitialized());
    // The same name finds the same material, by shader or by name.
    EXPECT_EQ(NiSingleShaderMaterial::Create(pkShader), spMaterial);
    EXPECT_EQ(NiSingleShaderMaterial::Create(NiSharedString("Ember")), spMaterial);
    spMaterial->UnloadShaders();
    EXPECT_EQ(spMaterial->GetCachedShader(), pkShader);

    // Made by name, the shader goes when shaders are unloaded.
    NiRefPtr<NiSingleShaderMaterial> spByName =
        static_cast<NiSingleShaderMaterial*>(NiSingleShaderMaterial::Create(NiSharedString("Coal")));
    spByName->SetCachedShader(spFactory->Add("Coal", 0));
    spByName->UnloadShaders();
    EXPECT_EQ(spByName->GetCachedShader(), nullptr);
    spMaterial = nullptr;
    spByName = nullptr;
}

TEST_F(MaterialTest, SingleShaderMaterialPreloadAndEmptyNames) {
    NiRefPtr<ListFactory> spFactory = new ListFactory;
    spFactory->Add("Smoke", material_test::DEFAULT_IMPL);
    NiMaterialPtr spPlain = NiSingleShaderMaterial::Create(NiSharedString("Mist"));
    EXPECT_EQ(spFactory->m_iRetrievals, 0);
    NiMaterialPtr spPreloaded = NiSingleShaderMaterial::Create(NiSharedString("Smoke"), true);
    EXPECT_EQ(spFactory->m_iRetrievals, 1);
    EXPECT_EQ(static_cast<NiSingleShaderMaterial*>(spPreloaded.Get())->GetCachedShader(), nullptr);
    // An empty name never finds an earlier material.
    NiMaterialPtr spEmptyA = NiSingleShaderMaterial::Create(NiSharedString(""));
    NiMaterialPtr spEmptyB = NiSingleShaderMaterial::Create(NiSharedString(""));
    EXPECT_NE(spEmptyA, spEmptyB);
}

TEST_F(MaterialTest, SingleShaderMaterialWithoutFactoryHasNoShader) {
    NiRefPtr<NiSingleShaderMaterial> spMaterial = new NiSingleShaderMaterial(NiSharedString("Lava"));
    EXPECT_EQ(spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
    NiShaderDeclarationEntry akList[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    EXPECT_FALSE(spMaterial->GetVertexInputSemantics(nullptr, 0, akList));
    EXPECT_EQ(akList[0].m_uiUsageIndex, 0xFFFFFFFFu);
}

TEST_F(MaterialTest, SingleShaderMaterialRetrievesInitialisesAndCaches) {
    NiRefPtr<ListFactory> spFactory = new ListFactory;
    NiShader* pkImpl0 = spFactory->Add("Glass", 0);
    NiShader* pkImpl1 = spFactory->Add("Glass", 1);
    NiRefPtr<NiSingleShaderMaterial> spMaterial = new NiSingleShaderMaterial(NiSharedString("Glass"));

    EXPECT_EQ(spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0), pkImpl0);
    EXPECT_TRUE(pkImpl0->IsInitialized());
    EXPECT_EQ(spMaterial->GetCachedShader(), pkImpl0);
    EXPECT_EQ(spFactory->m_iRetrievals, 1);
    // The cached shader serves its implementation without asking again.
    EXPECT_EQ(spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 0), pkImpl0);
    EXPECT_EQ(spFactory->m_iRetrievals, 1);
    // Another implementation replaces the cache.
    EXPECT_EQ(spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, 1), pkImpl1);
    EXPECT_EQ(spMaterial->GetCachedShader(), pkImpl1);

    // The default implementation: the factory decides whether the cache does.
    EXPECT_EQ(spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, material_test::DEFAULT_IMPL),
              nullptr);
    spFactory->m_bAcceptDefault = true;
    EXPECT_EQ(spMaterial->GetCurrentShader(nullptr, nullptr, nullptr, nullptr, material_test::DEFAULT_IMPL),
              pkImpl1);

    EXPECT_TRUE(spMaterial->IsShaderCurrent(pkImpl0, nullptr, nullptr, nullptr, nullptr, 0));
    NiShaderPtr spOther = new NiShader;
    spOther->SetName(NiSharedString("Stone"));
    EXPECT_FALSE(spMaterial->IsShaderCurrent(spOther, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_FALSE(spMaterial->IsShaderCurrent(nullptr, nullptr, nullptr, nullptr, nullptr, 0));

    spMaterial->SetKeepCachedShader(true);
    spMaterial->UnloadShaders();
    EXPECT_EQ(spMaterial->GetCachedShader(), pkImpl1);
    spMaterial->SetKeepCachedShader(false);
    spMaterial->UnloadShaders();
    EXPECT_EQ(spMaterial->GetCachedShader(), nullptr);
    spMaterial = nullptr;
}

TEST_F(MaterialTest, VertexInputRecordComesFromAShaderThatIsNotCached) {
    NiRefPtr<ListFactory> spFactory = new ListFactory;
    spFactory->Add("Sky", 3);
    NiRefPtr<NiSingleShaderMaterial> spMaterial = new NiSingleShaderMaterial(NiSharedString("Sky"));
    NiShaderDeclarationEntry akList[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    EXPECT_TRUE(spMaterial->GetVertexInputSemantics(nullptr, 3, akList));
    EXPECT_EQ(akList[0].m_uiType, 2u);
    EXPECT_EQ(akList[1].m_uiUsageIndex, 0xFFFFFFFFu);
    EXPECT_EQ(spMaterial->GetCachedShader(), nullptr);
    // Unknown implementation: no shader, the record is marked.
    NiShaderDeclarationEntry akNone[NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE];
    EXPECT_FALSE(spMaterial->GetVertexInputSemantics(nullptr, 4, akNone));
    EXPECT_EQ(akNone[0].m_uiUsageIndex, 0xFFFFFFFFu);
}

TEST_F(MaterialTest, ShaderDeclarationHasRoomPerStream) {
    NiRefPtr<NiShaderDeclaration> spDecl = new NiShaderDeclaration(4, 2);
    EXPECT_STREQ(spDecl->GetRTTI()->GetName(), "NiShaderDeclaration");
    EXPECT_EQ(spDecl->GetStreamCount(), 2u);
    EXPECT_EQ(spDecl->GetMaxEntryCount(), 4u);
    ASSERT_NE(spDecl->GetStream(1), nullptr);
    NiShaderDeclaration::ShaderRegisterEntry& kEntry = spDecl->GetStream(1)->m_pkEntries[3];
    kEntry.m_kUsage = "TEXCOORD";
    EXPECT_EQ(spDecl->GetStream(2), nullptr);
    NiRefPtr<NiShaderDeclaration> spEmpty = new NiShaderDeclaration(0, 0);
    EXPECT_EQ(spEmpty->GetStream(0), nullptr);
}

class MaterialDirectoryTest : public NiEngineTest {};

TEST_F(MaterialDirectoryTest, DefaultDirectoryIsStandardisedAndMadeAbsolute) {
    EXPECT_EQ(NiMaterial::GetDefaultWorkingDirectory(), nullptr);
    ASSERT_TRUE(NiMaterial::SetDefaultWorkingDirectory("c:/shaders//gen"));
    EXPECT_STREQ(NiMaterial::GetDefaultWorkingDirectory(), "c:\\shaders\\gen");
    ASSERT_TRUE(NiMaterial::SetDefaultWorkingDirectory("/srv/programs"));
    EXPECT_STREQ(NiMaterial::GetDefaultWorkingDirectory(), "\\srv\\programs");

    for (const char* pcRelative : {"Programs", "P"}) {
        SCOPED_TRACE(pcRelative);
        char acExpected[NI_MAX_PATH];
        std::snprintf(acExpected, sizeof(acExpected), "%s", pcRelative);
        ASSERT_NE(NiConvertToAbsoluteFromWorkingDirectory(acExpected, sizeof(acExpected)), 0u);
        ASSERT_TRUE(NiMaterial::SetDefaultWorkingDirectory(pcRelative));
        EXPECT_STREQ(NiMaterial::GetDefaultWorkingDirectory(), acExpected);
        EXPECT_GT(std::strlen(acExpected), std::strlen(pcRelative));
    }
    EXPECT_TRUE(NiMaterial::SetDefaultWorkingDirectory(nullptr));
    EXPECT_EQ(NiMaterial::GetDefaultWorkingDirectory(), nullptr);
}

TEST_F(MaterialDirectoryTest, OverlongDirectoryIsRefusedAndTheOldOneKept) {
    ASSERT_TRUE(NiMaterial::SetDefaultWorkingDirectory("d:\\gen"));
    const std::string kLong = "d:\\" + std::string(NI_MAX_PATH, 'x');
    NiQuietEngineLog kQuiet;
    EXPECT_FALSE(NiMaterial::SetDefaultWorkingDirectory(kLong.c_str()));
    EXPECT_EQ(NiQuietEngineLog::GetCount(), 1);
    EXPECT_STREQ(NiMaterial::GetDefaultWorkingDirectory(), "d:\\gen");
    const std::string kLongRelative(NI_MAX_PATH - 2, 'y');
    EXPECT_FALSE(NiMaterial::SetDefaultWorkingDirectory(kLongRelative.c_str()));
    EXPECT_STREQ(NiMaterial::GetDefaultWorkingDirectory(), "d:\\gen");
}

TEST_F(MaterialDirectoryTest, MaterialMapCreationClearsTheDirectory) {
    ASSERT_TRUE(NiMaterial::SetDefaultWorkingDirectory("e:\\x"));
    NiMaterial::DestroyMaterialMap();
    NiMaterial::CreateMaterialMap();
    EXPECT_EQ(NiMaterial::GetDefaultWorkingDirectory(), nullptr);
}
