// Ordering and checked getters of typed values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/namevalue/namevalue_entry.h"

namespace {

NameValueEntry Int32(std::int32_t v) {
    NameValueEntry e;
    e.SetInt32(v);
    return e;
}
NameValueEntry UInt32(std::uint32_t v) {
    NameValueEntry e;
    e.SetUInt32(v);
    return e;
}
NameValueEntry Int64(std::int64_t v) {
    NameValueEntry e;
    e.SetInt64(v);
    return e;
}
NameValueEntry Float(float v) {
    NameValueEntry e;
    e.SetFloat(v);
    return e;
}
NameValueEntry Double(double v) {
    NameValueEntry e;
    e.SetDouble(v);
    return e;
}
NameValueEntry Text(const char* v) {
    NameValueEntry e;
    e.SetString(v);
    return e;
}
NameValueEntry WText(const char16_t* v) {
    NameValueEntry e;
    e.SetWString(v);
    return e;
}

TEST(NameValueEntryOrder, EqualEntriesAreNeverLess) {
    const std::vector<std::pair<NameValueEntry, NameValueEntry>> equal = {{Int32(5), UInt32(5)},
                                                                          {Int32(-1), UInt32(0xFFFFFFFFu)},
                                                                          {Float(0.5f), Double(0.5)},
                                                                          {Text("ab"), WText(u"ab")}};
    for (const auto& [a, b] : equal) {
        EXPECT_TRUE(a == b);
        EXPECT_FALSE(a < b);
        EXPECT_FALSE(b < a);
    }
    EXPECT_FALSE(Int32(5) == Int64(5));
    EXPECT_TRUE(Int32(5) < Int64(5));
}

TEST(NameValueEntryOrder, ValuesOrderWithinTheirKind) {
    EXPECT_TRUE(Int32(-2) < Int32(1));
    EXPECT_TRUE(Float(0.25f) < Double(0.5));
    // Shorter texts come first, whatever the letters.
    EXPECT_TRUE(Text("z") < Text("aa"));
    EXPECT_TRUE(Text("ab") < WText(u"ac"));
    EXPECT_FALSE(Text("b") < Text("a"));
    NameValueEntry none;
    EXPECT_FALSE(none < NameValueEntry{});
    EXPECT_TRUE(none < Int32(0));
}

TEST(NameValueEntryOrder, SortingKeepsEqualClassesTogether) {
    std::vector<NameValueEntry> entries = {UInt32(3), Int32(1), Int32(3), UInt32(2), Text("b"), WText(u"a")};
    std::sort(entries.begin(), entries.end(),
              [](const NameValueEntry& a, const NameValueEntry& b) { return a < b; });
    EXPECT_TRUE(entries[0] == Int32(1));
    EXPECT_TRUE(entries[1] == Int32(2));
    EXPECT_TRUE(entries[2] == Int32(3) && entries[3] == Int32(3));
    EXPECT_TRUE(entries[4] == Text("a"));
}

TEST(NameValueEntryGetters, GettersCheckTheKindAndLeaveTheOutArgument) {
    std::int32_t i = 7;
    EXPECT_FALSE(UInt32(3).GetInt32(i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(Int32(3).GetInt32(i));
    EXPECT_EQ(i, 3);
    std::string narrow = "kept";
    EXPECT_FALSE(Int32(1).GetString(narrow));
    EXPECT_EQ(narrow, "kept");
    EXPECT_TRUE(WText(u"\u0141x").GetString(narrow));
    EXPECT_EQ(narrow, std::string("\x41x"));
    std::u16string wide;
    EXPECT_TRUE(Text("\xe9").GetWString(wide));
    EXPECT_EQ(wide, u"\u00e9");
    std::uint8_t flag = 9;
    NameValueEntry b;
    b.SetBool(true);
    EXPECT_TRUE(b.GetBool(flag));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(NameValueEntry{}.IsNone());
    EXPECT_EQ(WText(u"abc").ByteSize(), 6u);
}

}  // namespace
