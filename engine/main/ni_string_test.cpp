#include "engine/main/ni_string.h"

#include <gtest/gtest.h>

namespace ni_string_test {

TEST(NiStringTest, CopiesAreValuesAndNullReadsEmpty) {
    NiString kNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(kNull.IsEmpty());
    EXPECT_EQ(kNull.Length(), 0u);
    NiString kA("shared");
    NiString kB = kA;
    kB = "changed";
    EXPECT_EQ(kA, "shared");
    EXPECT_EQ(kB, "changed");
    kB = static_cast<const char*>(nullptr);
    EXPECT_TRUE(kB.IsEmpty());
    kA = kA.c_str();  // its own characters
    EXPECT_EQ(kA, "shared");
    EXPECT_EQ(NiString::FromInt(-42), "-42");
}

TEST(NiStringTest, ConcatenateWithItselfDoublesAndStopsAtZero) {
    NiString kText("ab");
    kText.Concatenate(kText.c_str());
    EXPECT_EQ(kText, "abab");
    kText.Concatenate(nullptr);
    kText.Concatenate("");
    EXPECT_EQ(kText, "abab");
    const char acWithZero[] = {'c', '\0', 'd', '\0'};
    kText += acWithZero;
    EXPECT_EQ(kText, "ababc");
    EXPECT_EQ(kText + "!", "ababc!");
    EXPECT_EQ(kText, "ababc");
    kText.push_back('\0');
    kText.push_back('x');
    kText.UpdateLength();
    EXPECT_EQ(kText.Length(), 5u);
}

TEST(NiStringTest, FindAndReplace) {
    struct Row {
        const char* pcText;
        const char* pcFind;
        std::uint32_t uiStart;
        std::int32_t iIndex;
    };
    const Row akRows[] = {
        {"abcabc", "bc", 0, 1},     {"abcabc", "bc", 2, 4}, {"abcabc", "x", 0, -1}, {"abcabc", "", 0, -1},
        {"abcabc", nullptr, 0, -1}, {"abc", "a", 4, -1},    {"abc", "c", 2, 2},
    };
    for (const Row& kRow : akRows) {
        EXPECT_EQ(NiString(kRow.pcText).Find(kRow.pcFind, kRow.uiStart), kRow.iIndex) << kRow.pcText;
    }
    NiString kText("aXbXXc");
    NiString kOther = kText;
    kText.Replace("X", "XX");  // continues after each insertion
    EXPECT_EQ(kText, "aXXbXXXXc");
    EXPECT_EQ(kOther, "aXbXXc");
    kText.Replace("XX", nullptr);
    EXPECT_EQ(kText, "abc");
    kText.Replace("", "y");
    EXPECT_EQ(kText, "abc");
}

TEST(NiStringTest, ComparisonIsNullSafeAndUnsigned) {
    EXPECT_EQ(NiString("").Compare(nullptr), 0);
    EXPECT_GT(NiString("a").Compare(nullptr), 0);
    EXPECT_TRUE(NiString().Equals(nullptr));
    EXPECT_FALSE(NiString("a").Equals(nullptr));
    EXPECT_LT(NiString("a").Compare("\xE9"), 0);  // 0xE9 sorts after 'a'
    EXPECT_EQ(NiString("abc").Compare("abc"), 0);
    EXPECT_NE(NiString("abc"), "abd");
}

}  // namespace ni_string_test
