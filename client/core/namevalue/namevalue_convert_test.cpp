#include "client/core/namevalue/namevalue_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_iterator.h"

namespace {

struct NameValueConversionRow {
    const char* name;
    std::function<void(NameValue&)> store;  // stores the entry under u"k"
    std::int32_t i32;
    std::uint32_t u32;
    std::int64_t i64;
    std::uint64_t u64;
    float f;
    double d;
    bool b;
    std::int64_t time;
};

constexpr std::uint64_t kNameValueAllOnes = std::numeric_limits<std::uint64_t>::max();

const NameValueConversionRow kNameValueConversionRows[] = {
    {"int32 -1", [](NameValue& s) { s.SetInt32(u"k", -1); }, -1, 4294967295u, -1, kNameValueAllOnes, 0, 0,
     true, 0},
    {"int32 0", [](NameValue& s) { s.SetInt32(u"k", 0); }, 0, 0, 0, 0, 0, 0, false, 0},
    {"uint32 max", [](NameValue& s) { s.SetUInt32(u"k", 4294967295u); }, -1, 4294967295u, 4294967295,
     4294967295u, 0, 0, true, 0},
    {"bool true", [](NameValue& s) { s.SetBool(u"k", true); }, 1, 1, 1, 1, 0, 0, true, 0},
    {"bool false", [](NameValue& s) { s.SetBool(u"k", false); }, 0, 0, 0, 0, 0, 0, false, 0},
    {"float 2.5", [](NameValue& s) { s.SetFloat(u"k", 2.5f); }, 0, 0, 0, 0, 2.5f, 2.5, false, 0},
    {"double 2.5", [](NameValue& s) { s.SetDouble(u"k", 2.5); }, 0, 0, 0, 0, 2.5f, 2.5, false, 0},
    {"double 0.1", [](NameValue& s) { s.SetDouble(u"k", 0.1); }, 0, 0, 0, 0, 0.1f, 0.1, false, 0},
    {"int64 7", [](NameValue& s) { s.SetInt64(u"k", 7); }, 0, 0, 7, 7, 7.0f, 0, false, 7},
    {"int64 -5e9", [](NameValue& s) { s.SetInt64(u"k", -5000000000); }, 0, 0, -5000000000,
     static_cast<std::uint64_t>(-5000000000), -5e9f, 0, false, -5000000000},
    {"uint64 max", [](NameValue& s) { s.SetUInt64(u"k", kNameValueAllOnes); }, 0, 0, -1, kNameValueAllOnes,
     18446744073709551615.0f, 0, false, -1},
    {"time64 100",
     [](NameValue& s) {
         NameValueEntry e;
         e.SetIdentifier(100);
         s.SetEntry(u"k", e);
     },
     0, 0, 0, 0, 0, 0, false, 100},
    {"none", [](NameValue& s) { s.SetNone(u"k"); }, 0, 0, 0, 0, 0, 0, false, 0},
    {"string", [](NameValue& s) { s.SetString(u"k", "5"); }, 0, 0, 0, 0, 0, 0, false, 0},
    {"wstring", [](NameValue& s) { s.SetWString(u"k", u"5"); }, 0, 0, 0, 0, 0, 0, false, 0},
    {"bytes", [](NameValue& s) { s.SetBlob(u"k", "\x05", 1); }, 0, 0, 0, 0, 0, 0, false, 0},
    {"invalid", [](NameValue& s) { s.SetFromText(u"k", u"10:5"); }, 0, 0, 0, 0, 0, 0, false, 0},
};

TEST(NameValueConversion, EveryKindThroughEveryNumericGetter) {
    for (const NameValueConversionRow& row : kNameValueConversionRows) {
        SCOPED_TRACE(row.name);
        NameValue store;
        row.store(store);

        EXPECT_EQ(store.GetInt32Value(u"k"), row.i32);
        EXPECT_EQ(store.GetUInt32Value(u"k"), row.u32);
        EXPECT_EQ(store.GetInt64Value(u"k"), row.i64);
        EXPECT_EQ(store.GetUInt64Value(u"k"), row.u64);
        EXPECT_EQ(store.GetFloatValue(u"k"), row.f);
        EXPECT_EQ(store.GetDoubleValue(u"k"), row.d);
        EXPECT_EQ(store.GetBoolValue(u"k"), row.b);
        EXPECT_EQ(store.GetTimeValue(u"k"), row.time);

        // The out-argument getters find the key and store the same conversions.
        std::int32_t i32 = 12345;
        std::uint32_t u32 = 12345;
        std::int64_t i64 = 12345;
        std::uint64_t u64 = 12345;
        float f = 12345;
        double d = 12345;
        bool b = !row.b;
        EXPECT_TRUE(store.GetInt32(u"k", i32));
        EXPECT_TRUE(store.GetUInt32(u"k", u32));
        EXPECT_TRUE(store.GetInt64(u"k", i64));
        EXPECT_TRUE(store.GetUInt64(u"k", u64));
        EXPECT_TRUE(store.GetFloat(u"k", f));
        EXPECT_TRUE(store.GetDouble(u"k", d));
        EXPECT_TRUE(store.GetBool(u"k", b));
        EXPECT_EQ(i32, row.i32);
        EXPECT_EQ(u32, row.u32);
        EXPECT_EQ(i64, row.i64);
        EXPECT_EQ(u64, row.u64);
        EXPECT_EQ(f, row.f);
        EXPECT_EQ(d, row.d);
        EXPECT_EQ(b, row.b);

        NameValueIterator it(&store);
        EXPECT_EQ(it.GetFloat(), row.f);
        EXPECT_EQ(it.GetUInt64(), row.u64);
    }
}

TEST(NameValueConversion, AbsentKeyLeavesOutArgumentsAndReadsAsZero) {
    NameValue store;
    store.SetInt32(u"other", 5);
    std::int32_t i32 = 11;
    std::uint32_t u32 = 12;
    std::int64_t i64 = 13;
    std::uint64_t u64 = 14;
    float f = 15;
    double d = 16;
    bool b = true;
    std::string s = "keep";
    std::u16string w = u"keep";
    EXPECT_FALSE(store.GetInt32(u"k", i32));
    EXPECT_FALSE(store.GetUInt32(u"k", u32));
    EXPECT_FALSE(store.GetInt64(u"k", i64));
    EXPECT_FALSE(store.GetUInt64(u"k", u64));
    EXPECT_FALSE(store.GetFloat(u"k", f));
    EXPECT_FALSE(store.GetDouble(u"k", d));
    EXPECT_FALSE(store.GetBool(u"k", b));
    EXPECT_FALSE(store.GetString(u"k", s));
    EXPECT_FALSE(store.GetWString(u"k", w));
    EXPECT_EQ(i32, 11);
    EXPECT_EQ(u32, 12u);
    EXPECT_EQ(i64, 13);
    EXPECT_EQ(u64, 14u);
    EXPECT_EQ(f, 15.0f);
    EXPECT_EQ(d, 16.0);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(w, u"keep");

    EXPECT_EQ(store.GetInt32Value(u"k"), 0);
    EXPECT_EQ(store.GetFloatValue(u"k"), 0.0f);
    EXPECT_FALSE(store.GetBoolValue(u"k"));
    EXPECT_EQ(store.GetTimeValue(u"k"), 0);
    EXPECT_EQ(store.GetStringValue(u"k"), "");
    EXPECT_EQ(store.GetWStringValue(u"k"), u"");
    EXPECT_TRUE(store.GetBinary(u"k").empty());
    EXPECT_EQ(store.GetValueText(u"k", true), u"");
}

struct NameValueTextRow {
    const char* name;
    std::function<void(NameValue&)> store;
    bool isText;
    std::string narrow;
    std::u16string wide;
};

const NameValueTextRow kNameValueTextRows[] = {
    {"string", [](NameValue& s) { s.SetString(u"k", "a\xE9"); }, true, "a\xE9", u"a\u00E9"},
    {"wstring", [](NameValue& s) { s.SetWString(u"k", u"a\u20AC"); }, true, "a\xAC", u"a\u20AC"},
    {"empty wstring", [](NameValue& s) { s.SetWString(u"k", u""); }, true, "", u""},
    {"int32", [](NameValue& s) { s.SetInt32(u"k", 5); }, false, "", u""},
    {"bytes", [](NameValue& s) { s.SetBlob(u"k", "ab", 2); }, false, "", u""},
    {"none", [](NameValue& s) { s.SetNone(u"k"); }, false, "", u""},
};

TEST(NameValueConversion, TextGettersConvertOnlyTexts) {
    for (const NameValueTextRow& row : kNameValueTextRows) {
        SCOPED_TRACE(row.name);
        NameValue store;
        row.store(store);
        std::string narrow = "untouched";
        std::u16string wide = u"untouched";
        EXPECT_EQ(store.GetString(u"k", narrow), row.isText);
        EXPECT_EQ(store.GetWString(u"k", wide), row.isText);
        EXPECT_EQ(narrow, row.isText ? row.narrow : "untouched");
        EXPECT_EQ(wide, row.isText ? row.wide : u"untouched");
        EXPECT_EQ(store.GetStringValue(u"k"), row.narrow);
        EXPECT_EQ(store.GetWStringValue(u"k"), row.wide);
        EXPECT_EQ(NameValueIterator(&store).GetString(), row.narrow);
    }
}

}  // namespace
