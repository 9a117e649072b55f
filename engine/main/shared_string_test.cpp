#include "engine/main/shared_string.h"

#include "engine/main/global_string_table.h"

#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class SharedStringTest : public NiEngineTest {};

TEST_F(SharedStringTest, EqualTextsShareOneEntry) {
    std::string kText = "NiNode";
    NiSharedString kA(kText.c_str());
    NiSharedString kB("NiNode");
    EXPECT_EQ(kA.c_str(), kB.c_str());
    EXPECT_NE(kA.c_str(), kText.c_str());
    // The table's own hold plus the two handles.
    EXPECT_EQ(NiGlobalStringTable::GetRefCount(kA), 3u);
    EXPECT_EQ(kA.GetLength(), 6u);
    EXPECT_EQ(NiGlobalStringTable::GetBucket(kA), NiGlobalStringTable::HashText("NiNode", 6));
}

TEST_F(SharedStringTest, ReleasingEveryHandleFreesTheEntry) {
    std::uint32_t uiBefore = NiGlobalStringTable::Get()->GetNumStrings();
    {
        NiSharedString kA("transient");
        NiSharedString kB = kA;
        EXPECT_EQ(NiGlobalStringTable::GetRefCount(kA), 3u);
        EXPECT_EQ(NiGlobalStringTable::Get()->GetNumStrings(), uiBefore + 1);
    }
    EXPECT_EQ(NiGlobalStringTable::Get()->GetNumStrings(), uiBefore);
    NiSharedString kC("transient");
    EXPECT_EQ(NiGlobalStringTable::GetRefCount(kC), 2u);
}

TEST_F(SharedStringTest, EntrySizes) {
    EXPECT_EQ(NiGlobalStringTable::GetEntrySize(7), 16u);
    EXPECT_EQ(NiGlobalStringTable::GetEntrySize(8), 20u);
    EXPECT_EQ(NiGlobalStringTable::GetEntrySize(0), 12u);
}

TEST_F(SharedStringTest, EqualsCases) {
    NiSharedString kNull;
    NiSharedString kAbc("abc");
    struct Case {
        const NiSharedString* pk;
        const char* pcText;
        bool bExpected;
    };
    for (const Case& k : {Case{&kNull, nullptr, true}, Case{&kNull, "", false}, Case{&kAbc, nullptr, false},
                          Case{&kAbc, "abc", true}, Case{&kAbc, "abd", false}, Case{&kAbc, "ab", false}}) {
        EXPECT_EQ(k.pk->Equals(k.pcText), k.bExpected) << (k.pcText ? k.pcText : "(null)");
    }
}

TEST_F(SharedStringTest, ContainsCases) {
    NiSharedString kAbcd("ABCD");
    NiSharedString kEmpty("");
    NiSharedString kNull;
    EXPECT_TRUE(kAbcd.Contains("bc"));
    EXPECT_TRUE(kAbcd.Contains("abcd"));
    EXPECT_FALSE(kAbcd.Contains("cde"));
    EXPECT_FALSE(kAbcd.Contains(""));
    EXPECT_FALSE(kAbcd.Contains(nullptr));
    EXPECT_FALSE(kNull.Contains("a"));
    EXPECT_FALSE(kEmpty.Contains("a"));
    EXPECT_TRUE(kAbcd.Contains(kAbcd));
    EXPECT_FALSE(kNull.Contains(nullptr));
}

TEST_F(SharedStringTest, AssigningOwnCharactersChangesNothing) {
    NiSharedString kA("self");
    const char* pcHandle = kA;
    kA = pcHandle;
    kA = kA;
    EXPECT_EQ(kA.c_str(), pcHandle);
    EXPECT_EQ(NiGlobalStringTable::GetRefCount(kA), 2u);
}

TEST_F(SharedStringTest, TooLongTextGivesNull) {
    std::string kLong(70000, 'x');
    NiQuietEngineLog kQuiet;
    NiSharedString kA(kLong.c_str());
    EXPECT_FALSE(kA.Exists());
    std::string kMax(65535, 'y');
    NiSharedString kB(kMax.c_str());
    EXPECT_EQ(kB.GetLength(), 65535u);
}

TEST_F(SharedStringTest, CopiesAndReleasesOnManyThreads) {
    NiSharedString kShared("contended");
    std::vector<std::thread> kThreads;
    for (int t = 0; t < 4; ++t) {
        kThreads.emplace_back([&kShared, t] {
            for (int i = 0; i < 2000; ++i) {
                NiSharedString kCopy = kShared;
                NiSharedString kOwn(("t" + std::to_string(t) + "_" + std::to_string(i % 7)).c_str());
                NiSharedString kAgain("contended");
                EXPECT_EQ(kAgain, kCopy);
            }
        });
    }
    for (auto& k : kThreads) {
        k.join();
    }
    EXPECT_EQ(NiGlobalStringTable::GetRefCount(kShared), 2u);
}

TEST(SharedStringNoEngineTest, NoTableGivesNullHandles) {
    NiSharedString kA("before start-up");
    EXPECT_FALSE(kA.Exists());
}

}  // namespace
