// Text keys: merging side-file keys, saving only the file's own keys, the
// side-file lookup, clones, and the string palette record.
#include "engine/animation/text_keys.h"
#include "engine/main/cloning_process.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/animation_seeds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace text_keys_test {

using TextKeysTest = NiStreamTest;

NiTextKeyExtraDataPtr MakeAB() {
    NiTextKey akKeys[] = {NiTextKey(0.0f, "A"), NiTextKey(1.0f, "B")};
    NiTextKeyExtraDataPtr spData = new NiTextKeyExtraData(akKeys, 2);
    spData->SetName("keys");
    return spData;
}

TEST_F(TextKeysTest, MergePutsNewKeysFirstOnEqualTimesAndSavesOnlyOwnKeys) {
    NiTextKeyExtraDataPtr spData = MakeAB();
    NiTextKey kC(1.0f, "C");
    spData->MergeKeys(&kC, 1);
    ASSERT_EQ(spData->GetNumKeys(), 3u);
    EXPECT_STREQ(spData->GetKeys()[0].GetText(), "A");
    EXPECT_STREQ(spData->GetKeys()[1].GetText(), "C");
    EXPECT_TRUE(spData->GetKeys()[1].IsExtra());
    EXPECT_STREQ(spData->GetKeys()[2].GetText(), "B");
    EXPECT_FALSE(spData->GetKeys()[2].IsExtra());

    NiObjectPtr spLoaded = SaveAndLoad(spData);
    ASSERT_TRUE(spLoaded);
    auto* pkLoaded = NiDynamicCast<NiTextKeyExtraData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_EQ(pkLoaded->GetNumKeys(), 2u);
    EXPECT_STREQ(pkLoaded->GetKeys()[0].GetText(), "A");
    EXPECT_STREQ(pkLoaded->GetKeys()[1].GetText(), "B");
    // The saved object still holds all three keys, the extra one flagged.
    ASSERT_EQ(spData->GetNumKeys(), 3u);
    EXPECT_TRUE(spData->GetKeys()[1].IsExtra());
    EXPECT_TRUE(MakeAB()->IsEqual(pkLoaded));
}

TEST_F(TextKeysTest, SplitHandsOutTheExtraKeysInOrder) {
    NiTextKeyExtraDataPtr spData = MakeAB();
    NiTextKey akNew[] = {NiTextKey(0.5f, "X"), NiTextKey(2.0f, "Y")};
    spData->MergeKeys(akNew, 2);
    std::uint32_t uiExtra = 0;
    NiTextKey* pkExtra = nullptr;
    spData->SplitExtraKeys(uiExtra, pkExtra);
    ASSERT_EQ(uiExtra, 2u);
    EXPECT_STREQ(pkExtra[0].GetText(), "X");
    EXPECT_STREQ(pkExtra[1].GetText(), "Y");
    EXPECT_EQ(spData->GetNumKeys(), 2u);
    delete[] pkExtra;
    // Merging nothing clears the flags of the keys present.
    spData->MergeKeys(nullptr, 0);
    EXPECT_EQ(spData->GetNumKeys(), 2u);
}

TEST_F(TextKeysTest, SideFilePathIsLowerCaseAndUnsafeNamesAreRefused) {
    char acPath[260];
    ASSERT_TRUE(NiTextKeyExtraData::MakeExtraTextKeyPath("Data/", "Run", acPath, sizeof(acPath)));
    EXPECT_STREQ(acPath, "data/run.etk");
    for (const char* pcName : {"../Run", "a/b", "a\\b", "c:x", "", "x..y"}) {
        EXPECT_FALSE(NiTextKeyExtraData::MakeExtraTextKeyPath("Data/", pcName, acPath, sizeof(acPath)))
            << pcName;
        EXPECT_STREQ(acPath, "") << pcName;
    }
    EXPECT_FALSE(NiTextKeyExtraData::MakeExtraTextKeyPath(nullptr, "Run", acPath, 7));
    std::string kLong(300, 'a');
    EXPECT_FALSE(NiTextKeyExtraData::MakeExtraTextKeyPath(kLong.c_str(), "Run", acPath, sizeof(acPath)));
    // A missing side file and an unsafe name change nothing.
    NiTextKeyExtraDataPtr spData = MakeAB();
    spData->LoadExtraTextKeys("no/such/folder/", "Run");
    spData->LoadExtraTextKeys("", "../../etc/passwd");
    EXPECT_EQ(spData->GetNumKeys(), 2u);
}

TEST_F(TextKeysTest, SideFileKeysAreMergedOnlyFromExtraTextKeyData) {
    std::string kDir = std::string(::testing::TempDir()) + "ni_etk_" + std::to_string(getpid()) + "/";
    if (std::any_of(kDir.begin(), kDir.end(),
                    [](char c) { return std::isupper(static_cast<unsigned char>(c)); })) {
        GTEST_SKIP() << "temporary folder has capitals";
    }
    std::filesystem::create_directories(kDir);
    NiTextKey kC(1.0f, "C");
    {
        NiExtraTextKeyExtraDataPtr spSide = new NiExtraTextKeyExtraData;
        spSide->SetKeys(&kC, 1);
        NiStream kSave;
        kSave.InsertObject(spSide);
        ASSERT_TRUE(kSave.Save((kDir + "run.etk").c_str()));
        NiTextKeyExtraDataPtr spPlain = new NiTextKeyExtraData(&kC, 1);
        NiStream kPlain;
        kPlain.InsertObject(spPlain);
        ASSERT_TRUE(kPlain.Save((kDir + "walk.etk").c_str()));
    }
    NiTextKeyExtraDataPtr spData = MakeAB();
    spData->LoadExtraTextKeys(kDir.c_str(), "RUN");
    ASSERT_EQ(spData->GetNumKeys(), 3u);
    EXPECT_STREQ(spData->GetKeys()[1].GetText(), "C");
    EXPECT_TRUE(spData->GetKeys()[1].IsExtra());

    NiTextKeyExtraDataPtr spOther = MakeAB();
    spOther->LoadExtraTextKeys(kDir.c_str(), "Walk");
    EXPECT_EQ(spOther->GetNumKeys(), 2u);
    std::filesystem::remove_all(kDir);
}

TEST_F(TextKeysTest, ClonesOfEitherClassCarryTheirKeys) {
    NiExtraTextKeyExtraDataPtr spExtra = new NiExtraTextKeyExtraData;
    NiTextKey akKeys[] = {NiTextKey(0.0f, "A"), NiTextKey(1.0f, "B")};
    spExtra->SetKeys(akKeys, 2);
    NiCloningProcess kCloning;
    NiObjectPtr spClone = spExtra->Clone(kCloning);
    auto* pkClone = NiDynamicCast<NiExtraTextKeyExtraData>(spClone.Get());
    ASSERT_NE(pkClone, nullptr);
    ASSERT_EQ(pkClone->GetNumKeys(), 2u);
    ASSERT_NE(pkClone->GetKeys(), nullptr);
    EXPECT_TRUE(spExtra->IsEqual(pkClone));

    NiTextKeyExtraDataPtr spPlain = MakeAB();
    NiCloningProcess kCloning2;
    NiObjectPtr spPlainClone = spPlain->Clone(kCloning2);
    EXPECT_TRUE(spPlain->IsEqual(spPlainClone));
    EXPECT_FALSE(spPlain->IsEqual(spExtra));
    EXPECT_FALSE(spPlain->IsEqual(nullptr));
}

TEST_F(TextKeysTest, NullTextSavesAsNoIndexAndLoadsNull) {
    NiTextKey akKeys[] = {NiTextKey(0.25f, nullptr)};
    NiTextKeyExtraDataPtr spData = new NiTextKeyExtraData(akKeys, 1);
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    auto* pkLoaded = NiDynamicCast<NiTextKeyExtraData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_EQ(pkLoaded->GetNumKeys(), 1u);
    EXPECT_FALSE(pkLoaded->GetKeys()[0].GetText().Exists());
    EXPECT_FLOAT_EQ(pkLoaded->GetKeys()[0].GetTime(), 0.25f);
}

TEST_F(TextKeysTest, StringPaletteSavesItsLengthAndComparesAllocatedSize) {
    NiStringPalettePtr spPalette = new NiStringPalette;
    spPalette->SetBuffer("abc\0defgh", 10, 16);
    NiObjectPtr spLoaded = SaveAndLoad(spPalette);
    auto* pkLoaded = NiDynamicCast<NiStringPalette>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetLength(), 10u);
    EXPECT_EQ(pkLoaded->GetAllocatedSize(), 10u);
    EXPECT_FALSE(spPalette->IsEqual(pkLoaded));
    EXPECT_STREQ(pkLoaded->GetText(0), "abc");
    EXPECT_STREQ(pkLoaded->GetText(4), "defgh");
    // Outside the palette, or a text running off its end: null.
    EXPECT_EQ(pkLoaded->GetText(10), nullptr);
    EXPECT_EQ(pkLoaded->GetText(99), nullptr);
    NiStringPalettePtr spOpen = new NiStringPalette;
    spOpen->SetBuffer("abc", 3, 3);
    EXPECT_EQ(spOpen->GetText(0), nullptr);

    NiStringPalettePtr spEmpty = new NiStringPalette;
    NiObjectPtr spEmptyLoaded = SaveAndLoad(spEmpty);
    ASSERT_TRUE(spEmptyLoaded);
    EXPECT_TRUE(spEmpty->IsEqual(spEmptyLoaded));
}

TEST_F(TextKeysTest, EveryPrefixOfTheNewRecordFilesFailsCleanly) {
    std::uint32_t uiChecked = 0;
    for (const auto& [kName, kBytes] : NifBuildAnimationSeedFiles()) {
        if (kName != "anim_text_keys.nif" && kName != "anim_look_at.nif") {
            continue;
        }
        std::vector<std::uint8_t> kFile(kBytes.begin(), kBytes.end());
        ASSERT_TRUE(LoadBytes(kFile)) << kName;
        for (std::size_t stLength = 0; stLength < kFile.size(); ++stLength) {
            std::vector<std::uint8_t> kPrefix(kFile.begin(),
                                              kFile.begin() + static_cast<std::ptrdiff_t>(stLength));
            EXPECT_FALSE(LoadBytes(kPrefix)) << kName << " " << stLength;
        }
        ++uiChecked;
    }
    EXPECT_EQ(uiChecked, 2u);
}

}  // namespace text_keys_test
