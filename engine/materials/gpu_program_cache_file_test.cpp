#include "engine/engine_testutil.h"
#include "engine/materials/gpu_program_cache.h"
#include "engine/materials/materials_testutil.h"
#include "engine/system/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace gpu_program_cache_file_test {

class GPUProgramCacheFileTest : public NiEngineTest {
protected:
    NiRefPtr<NiTestGPUProgramCache> MakeCache(std::uint32_t uiVersion = 3, bool bAutoWrite = false) {
        NiRefPtr<NiTestGPUProgramCache> spCache = new NiTestGPUProgramCache(uiVersion, bAutoWrite, false);
        EXPECT_TRUE(spCache->SetWorkingDirectory(m_kFolder.GetPath().c_str()));
        return spCache;
    }
    std::string CachePath() const { return m_kFolder.File("Test_vs_2_0_DX9.cache"); }

    static NiMaterialResourcePtr Uniform(const char* pcVariable) {
        NiMaterialResourcePtr spUniform = new NiMaterialResource;
        spUniform->m_kType = "float4x4";
        spUniform->m_kSemantic = "WorldViewProj";
        spUniform->m_kVariable = pcVariable;
        spUniform->m_uiCount = 2;
        spUniform->m_eSource = 2;
        spUniform->m_uiExtraData = 9;
        spUniform->m_uiObjectType = 4;
        return spUniform;
    }

    NiScratchFolder m_kFolder;
};

TEST_F(GPUProgramCacheFileTest, EmptyVertexCacheIsTheGoldenHeader) {
    auto spCache = MakeCache();
    std::string kEnginePath = CachePath();
    std::replace(kEnginePath.begin(), kEnginePath.end(), '/', '\\');
    EXPECT_STREQ(spCache->GetFileName(), kEnginePath.c_str());
    ASSERT_TRUE(spCache->Save());
    const std::vector<unsigned char> kBytes = NiReadWholeFile(CachePath());
    std::vector<unsigned char> kGolden;
    const char acMagic[] = "NiGPUProgram Cache File";
    kGolden.insert(kGolden.end(), acMagic, acMagic + 24);
    kGolden.push_back(1);
    const unsigned char aucVersion[] = {6, 0, 0, 0};
    kGolden.insert(kGolden.end(), aucVersion, aucVersion + 4);
    for (const char* pcText : {"DX9", "hlsl", "vs_2_0"}) {
        const std::uint32_t uiCount = static_cast<std::uint32_t>(std::strlen(pcText) + 1);
        const unsigned char aucCount[] = {static_cast<unsigned char>(uiCount), 0, 0, 0};
        kGolden.insert(kGolden.end(), aucCount, aucCount + 4);
        kGolden.insert(kGolden.end(), pcText, pcText + uiCount);
    }
    EXPECT_EQ(kGolden.size(), 57u);
    EXPECT_EQ(kBytes, kGolden);
    EXPECT_FALSE(std::filesystem::exists(CachePath() + ".tmp"));

    auto spAgain = MakeCache();
    EXPECT_TRUE(spAgain->Load());
    EXPECT_TRUE(spAgain->IsLoaded());
    EXPECT_EQ(spAgain->GetProgramCount(), 0u);
}

TEST_F(GPUProgramCacheFileTest, ProgramsUniformsAndFailuresRoundTrip) {
    auto spCache = MakeCache();
    spCache->m_kVariables = {"g_World", "g_Other"};
    NiMaterialResourceArray kUniforms(0, 1);
    kUniforms.Add(Uniform("g_World"));
    kUniforms.Add(Uniform("g_Unused"));
    kUniforms.Add(nullptr);
    NiGPUProgram* pkProgram = spCache->GenerateProgram("AAAA", "text A", kUniforms);
    ASSERT_TRUE(pkProgram);
    ASSERT_EQ(kUniforms.GetSize(), 1u);  // pruned to the program's constants
    EXPECT_STREQ(kUniforms.GetAt(0)->m_kVariable, "g_World");
    spCache->SetProgramFailed("BBBB");
    ASSERT_TRUE(spCache->Save());

    auto spLoaded = MakeCache();
    ASSERT_TRUE(spLoaded->Load());
    NiMaterialResourceArray kFound(0, 1);
    bool bFailed = true;
    NiGPUProgram* pkFound = spLoaded->FindCachedProgram("AAAA", kFound, bFailed);
    ASSERT_TRUE(pkFound);
    EXPECT_FALSE(bFailed);
    EXPECT_EQ(static_cast<NiTestGPUProgram*>(pkFound)->m_kCode, "text A");
    ASSERT_EQ(kFound.GetSize(), 1u);
    const NiMaterialResource* pkUniform = kFound.GetAt(0);
    EXPECT_STREQ(pkUniform->m_kType, "float4x4");
    EXPECT_STREQ(pkUniform->m_kSemantic, "WorldViewProj");
    EXPECT_FALSE(pkUniform->m_kLabel.Exists());  // a null text reads back empty
    EXPECT_STREQ(pkUniform->m_kVariable, "g_World");
    EXPECT_EQ(pkUniform->m_uiCount, 2u);
    EXPECT_EQ(pkUniform->m_eSource, 2u);
    EXPECT_EQ(pkUniform->m_uiExtraData, 9u);
    EXPECT_EQ(pkUniform->m_uiObjectType, 4u);
    EXPECT_EQ(spLoaded->FindCachedProgram("BBBB", kFound, bFailed), nullptr);
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(spLoaded->FindCachedProgram("CCCC", kFound, bFailed), nullptr);
    EXPECT_FALSE(bFailed);
}

TEST_F(GPUProgramCacheFileTest, OlderFormatIsRewrittenAndLoadFails) {
    auto spCache = MakeCache();
    ASSERT_TRUE(spCache->Save());
    std::vector<unsigned char> kBytes = NiReadWholeFile(CachePath());
    kBytes[25] = 5;
    NiWriteWholeFile(CachePath(), kBytes);
    auto spLoaded = MakeCache();
    spLoaded->SetProgramFailed("Kept");
    EXPECT_FALSE(spLoaded->Load());
    std::vector<unsigned char> kAfter = NiReadWholeFile(CachePath());
    EXPECT_EQ(kAfter[25], 6);
    EXPECT_GT(kAfter.size(), 57u);  // the failed name was written
    auto spThird = MakeCache();
    EXPECT_TRUE(spThird->Load());
    EXPECT_TRUE(spThird->IsProgramFailed("Kept"));
}

TEST_F(GPUProgramCacheFileTest, EntriesOfAnotherGeneratorVersionAreDroppedAndRewritten) {
    {
        auto spOld = MakeCache(2);
        NiMaterialResourceArray kUniforms(0, 1);
        spOld->GenerateProgram("Stale", "old text", kUniforms);
        spOld->SetProgramFailed("OldFailure");
        ASSERT_TRUE(spOld->Save());
    }
    auto spCache = MakeCache(3);
    ASSERT_TRUE(spCache->Load());
    EXPECT_EQ(spCache->GetProgramCount(), 0u);
    EXPECT_TRUE(spCache->IsProgramFailed("OldFailure"));
    EXPECT_EQ(spCache->m_uiReadPrograms, 0u);  // the stale program was passed over
    // The file now holds only the failure, under the current version.
    auto spAgain = MakeCache(3);
    ASSERT_TRUE(spAgain->Load());
    EXPECT_TRUE(spAgain->IsProgramFailed("OldFailure"));
    auto spOldAgain = MakeCache(2);
    ASSERT_TRUE(spOldAgain->Load());
    EXPECT_EQ(spOldAgain->GetProgramCount(), 0u);
}

TEST_F(GPUProgramCacheFileTest, FailureAppendedToAMissingFileIsWrittenOnce) {
    auto spCache = MakeCache(3, true);
    spCache->SetProgramFailed("Broken");
    auto spLoaded = MakeCache();
    ASSERT_TRUE(spLoaded->Load());
    EXPECT_EQ(spLoaded->GetFailedCount(), 1u);
    // A later program is appended behind the clean file.
    spCache->m_kVariables = {};
    NiMaterialResourceArray kUniforms(0, 1);
    ASSERT_TRUE(spCache->GenerateProgram("Good", "good text", kUniforms));
    auto spThird = MakeCache();
    ASSERT_TRUE(spThird->Load());
    EXPECT_TRUE(spThird->GetEntry("Good"));
}

TEST_F(GPUProgramCacheFileTest, AppendAfterARefusedFileWritesItAnew) {
    // A foreign file (another target) must not get our entries appended.
    {
        NiRefPtr<NiTestGPUProgramCache> spOther =
            new NiTestGPUProgramCache(3, false, false, "vs_3_0", "Test_vs_2_0_DX9.cache");
        spOther->SetWorkingDirectory(m_kFolder.GetPath().c_str());
        ASSERT_TRUE(spOther->Save());
    }
    auto spCache = MakeCache(3, true);
    {
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(spCache->Load());
    }
    spCache->SetProgramFailed("Mine");
    auto spLoaded = MakeCache();
    ASSERT_TRUE(spLoaded->Load());
    EXPECT_TRUE(spLoaded->IsProgramFailed("Mine"));

    // A cut tail: the appended entry must not follow the damage.
    std::vector<unsigned char> kBytes = NiReadWholeFile(CachePath());
    kBytes.resize(kBytes.size() - 2);
    NiWriteWholeFile(CachePath(), kBytes);
    auto spDamaged = MakeCache(3, true);
    {
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(spDamaged->Load());
    }
    spDamaged->SetProgramFailed("After");
    auto spCheck = MakeCache();
    ASSERT_TRUE(spCheck->Load());
    EXPECT_TRUE(spCheck->IsProgramFailed("After"));
}

TEST_F(GPUProgramCacheFileTest, LaterFormatIsReadButNotAppendedTo) {
    {
        auto spCache = MakeCache();
        spCache->SetProgramFailed("Old");
        ASSERT_TRUE(spCache->Save());
    }
    std::vector<unsigned char> kBytes = NiReadWholeFile(CachePath());
    kBytes[25] = 7;
    kBytes.push_back(0xEE);  // a tail this version cannot read
    NiWriteWholeFile(CachePath(), kBytes);
    auto spLater = MakeCache(3, true);
    {
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(spLater->Load());
    }
    EXPECT_TRUE(spLater->IsProgramFailed("Old"));  // kept what was read
    kBytes.pop_back();
    NiWriteWholeFile(CachePath(), kBytes);
    auto spClean = MakeCache(3, true);
    ASSERT_TRUE(spClean->Load());
    EXPECT_EQ(NiReadWholeFile(CachePath()), kBytes);  // loading leaves the file alone
    spClean->SetProgramFailed("New");                 // written anew, as version 6
    const std::vector<unsigned char> kAfter = NiReadWholeFile(CachePath());
    EXPECT_EQ(kAfter[25], 6);
    auto spCheck = MakeCache();
    ASSERT_TRUE(spCheck->Load());
    EXPECT_TRUE(spCheck->IsProgramFailed("Old"));
    EXPECT_TRUE(spCheck->IsProgramFailed("New"));
}

TEST_F(GPUProgramCacheFileTest, HeaderTextsCompareWithoutCase) {
    auto spCache = MakeCache();
    ASSERT_TRUE(spCache->Save());
    std::vector<unsigned char> kBytes = NiReadWholeFile(CachePath());
    kBytes[0] = 'n';
    kBytes[33] = 'd';  // "dX9"
    NiWriteWholeFile(CachePath(), kBytes);
    EXPECT_TRUE(MakeCache()->Load());
}

TEST_F(GPUProgramCacheFileTest, BadFilesFailSoftlyKeepingWhatWasRead) {
    auto spCache = MakeCache();
    NiMaterialResourceArray kUniforms(0, 1);
    spCache->GenerateProgram("First", "one", kUniforms);
    ASSERT_TRUE(spCache->Save());
    const std::vector<unsigned char> kGood = NiReadWholeFile(CachePath());
    NiQuietEngineLog kQuiet;
    // Every cut of the file fails cleanly (or reads the header alone).
    for (std::size_t stSize = 0; stSize < kGood.size(); ++stSize) {
        NiMemoryStream kStream(kGood.data(), static_cast<std::uint32_t>(stSize));
        auto spLoaded = MakeCache();
        bool bRewrite = false;
        const auto eResult = spLoaded->LoadFromStream(kStream, bRewrite);
        EXPECT_EQ(eResult == NiGPUProgramCache::LOAD_OK, stSize == 57u) << stSize;
    }
    // A string over 512 bytes and a count beyond the bytes left.
    std::vector<unsigned char> kLong(kGood.begin(), kGood.begin() + 57);
    const unsigned char aucEntry[] = {3, 0, 0, 0, 0x01, 0x02, 0, 0};
    kLong.insert(kLong.end(), aucEntry, aucEntry + 8);
    kLong.resize(kLong.size() + 0x201, 'x');
    NiWriteWholeFile(CachePath(), kLong);
    EXPECT_FALSE(MakeCache()->Load());
    std::vector<unsigned char> kHuge(kGood);
    kHuge[kHuge.size() - 4] = 0xFF;  // uniform count
    kHuge[kHuge.size() - 1] = 0x7F;
    NiWriteWholeFile(CachePath(), kHuge);
    auto spKept = MakeCache();
    EXPECT_FALSE(spKept->Load());
    EXPECT_FALSE(spKept->IsLoaded());
    // A second entry cut short keeps the first.
    std::vector<unsigned char> kTwo(kGood);
    kTwo.insert(kTwo.end(), kGood.begin() + 57, kGood.end() - 3);
    NiWriteWholeFile(CachePath(), kTwo);
    EXPECT_FALSE(spKept->Load());
    EXPECT_EQ(spKept->GetProgramCount(), 1u);
}

TEST_F(GPUProgramCacheFileTest, SaveKeepsTheOldFileWhenItCannotWrite) {
    auto spCache = MakeCache();
    ASSERT_TRUE(spCache->Save());
    const std::vector<unsigned char> kBefore = NiReadWholeFile(CachePath());
    std::filesystem::create_directory(CachePath() + ".tmp");  // the temporary file cannot be made
    spCache->SetProgramFailed("New");
    NiQuietEngineLog kQuiet;
    EXPECT_FALSE(spCache->Save());
    EXPECT_EQ(NiReadWholeFile(CachePath()), kBefore);
}

TEST_F(GPUProgramCacheFileTest, SemanticsAndPruningHaveNoFixedLimit) {
    auto spCache = MakeCache();
    struct Row {
        const char* pcUsage;
        const char* pcKeyword;
        std::uint32_t uiIndex;
    };
    const Row akRows[] = {{"Position", "POSITION", 0}, {"TexCoord", "TEXCOORD", 5},
                          {"Tangent", "TANGENT", 6},   {"Sample", "SAMPLE", 13},
                          {"Color", "COLOR", 10},      {"Unknown", "TEXCOORD", 6},
                          {"position", "TEXCOORD", 6}};
    for (const Row& kRow : akRows) {
        EXPECT_EQ(spCache->GetSemanticName(kRow.pcUsage), kRow.pcKeyword) << kRow.pcUsage;
        EXPECT_EQ(spCache->GetSemanticIndex(kRow.pcUsage), kRow.uiIndex) << kRow.pcUsage;
    }
    EXPECT_EQ(spCache->GetMaxSemanticIndex(), 13u);

    NiMaterialResourceArray kUniforms(0, 1);
    for (int i = 0; i < 1500; ++i) {
        kUniforms.Add(Uniform(("u" + std::to_string(i)).c_str()));
    }
    NiRefPtr<NiTestGPUProgram> spProgram = new NiTestGPUProgram("", {"u1499", "u3", "u1024"});
    EXPECT_TRUE(spCache->PruneUnusedUniforms(spProgram, kUniforms));
    ASSERT_EQ(kUniforms.GetSize(), 3u);
    EXPECT_STREQ(kUniforms.GetAt(0)->m_kVariable, "u3");
    EXPECT_STREQ(kUniforms.GetAt(1)->m_kVariable, "u1024");
    EXPECT_STREQ(kUniforms.GetAt(2)->m_kVariable, "u1499");
}

TEST_F(GPUProgramCacheFileTest, DirectoryChangesRenameAndClear) {
    auto spCache = MakeCache();
    NiMaterialResourceArray kUniforms(0, 1);
    spCache->GenerateProgram("P", "p", kUniforms);
    EXPECT_EQ(spCache->GetProgramCount(), 1u);
    const std::string kSub = m_kFolder.File("sub/deeper");
    ASSERT_TRUE(spCache->SetWorkingDirectory(kSub.c_str()));
    EXPECT_EQ(spCache->GetProgramCount(), 0u);
    EXPECT_TRUE(spCache->Save());  // creates the folders
    EXPECT_TRUE(std::filesystem::exists(kSub + "/Test_vs_2_0_DX9.cache"));
    ASSERT_TRUE(spCache->SetWorkingDirectory(nullptr));
    EXPECT_FALSE(spCache->GetFileName().Exists());
    EXPECT_FALSE(spCache->Save());
    EXPECT_FALSE(spCache->Load());
}

}  // namespace gpu_program_cache_file_test
