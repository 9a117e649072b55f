#include "client/core/namevalue/namevalue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/namevalue/namevalue_iterator.h"

namespace {

std::vector<std::u16string> NameValueKeysInOrder(const NameValue& store) {
    std::vector<std::u16string> keys;
    for (NameValueIterator it(&store); !it.AtEnd(); it.Next()) keys.push_back(it.Key());
    return keys;
}

TEST(NameValue, TypeCodeTables) {
    // kind -> code, for kinds -1 to 11
    const std::int32_t codeOfKind[] = {-1, 11, 7, 1, 5, 8, 9, 3, 4, 13, 0, 12, 14};
    for (std::int32_t kind = -1; kind <= 11; ++kind)
        EXPECT_EQ(NameValue::TypeToTextCode(kind), codeOfKind[kind + 1]);
    EXPECT_EQ(NameValue::TypeToTextCode(12), -1);
    EXPECT_EQ(NameValue::TypeToTextCode(-2), -1);

    // code -> kind, for codes -1 to 15
    const std::int32_t kindOfCode[] = {-1, 9, 2, 2, 6, 7, 3, 3, 1, 4, 5, -1, 0, 10, 8, 11, -1};
    for (std::int32_t code = -1; code <= 15; ++code)
        EXPECT_EQ(NameValue::TextCodeToType(code), kindOfCode[code + 1]);
    EXPECT_EQ(NameValue::TextCodeToType(255), -1);

    // Every kind survives the round trip through its code.
    for (std::int32_t kind = -1; kind <= 11; ++kind) {
        EXPECT_EQ(NameValue::TextCodeToType(NameValue::TypeToTextCode(kind)), kind);
    }
}

TEST(NameValue, SettersCreateAndReplaceEntries) {
    NameValue store;
    EXPECT_EQ(store.Count(), 0);
    store.SetInt32(u"a", 1);
    store.SetWString(u"b", u"text");
    EXPECT_EQ(store.Count(), 2);
    store.SetBlob(u"a", "xy", 2);  // replaces kind and value
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(store.GetTypeCode(u"a"), 12);
    EXPECT_EQ(store.GetBinary(u"a"), (std::vector<std::uint8_t>{'x', 'y'}));
    store.SetNone(u"a");
    EXPECT_EQ(store.GetTypeCode(u"a"), 11);
    EXPECT_TRUE(store.GetBinary(u"a").empty());

    struct Row {
        void (*set)(NameValue&);
        std::int32_t code;
    };
    const Row rows[] = {
        {[](NameValue& s) { s.SetNone(u"k"); }, 11},
        {[](NameValue& s) { s.SetBool(u"k", true); }, 7},
        {[](NameValue& s) { s.SetInt32(u"k", 1); }, 1},
        {[](NameValue& s) { s.SetUInt32(u"k", 1); }, 5},
        {[](NameValue& s) { s.SetInt64(u"k", 1); }, 8},
        {[](NameValue& s) { s.SetUInt64(u"k", 1); }, 9},
        {[](NameValue& s) { s.SetFloat(u"k", 1); }, 3},
        {[](NameValue& s) { s.SetDouble(u"k", 1); }, 4},
        {[](NameValue& s) { s.SetString(u"k", "x"); }, 13},
        {[](NameValue& s) { s.SetString(u"k", std::string("x")); }, 13},
        {[](NameValue& s) { s.SetWString(u"k", u"x"); }, 0},
        {[](NameValue& s) { s.SetWString(u"k", std::u16string(u"x")); }, 0},
        {[](NameValue& s) { s.SetBlob(u"k", "x", 1); }, 12},
    };
    for (const Row& row : rows) {
        NameValue one;
        row.set(one);
        EXPECT_EQ(one.GetTypeCode(u"k"), row.code);
        EXPECT_EQ(one.Count(), 1);
    }
}

TEST(NameValue, SetEntryCopiesKindIncludingTime64) {
    NameValue store;
    NameValueEntry time;
    time.SetIdentifier(1700000000);
    store.SetEntry(u"t", time);
    EXPECT_EQ(store.GetTypeCode(u"t"), 14);
    EXPECT_EQ(store.GetTimeValue(u"t"), 1700000000);
    EXPECT_EQ(store.GetValueText(u"t", true), u"14:1700000000");

    // An entry of the store itself may be set under another key or its own.
    store.SetEntry(u"u", store.GetEntry(u"t"));
    store.SetEntry(u"t", store.GetEntry(u"t"));
    EXPECT_EQ(store.GetTimeValue(u"u"), 1700000000);
    EXPECT_EQ(store.GetTimeValue(u"t"), 1700000000);
}

TEST(NameValue, KeysOrderByUnsignedUnitsCaseSensitively) {
    NameValue store;
    for (const char16_t* key : {u"b", u"a", u"\u00E9", u"B", u"ab", u"a.b", u"a-b", u"", u"\uFFFF"})
        store.SetNone(key);
    EXPECT_EQ(NameValueKeysInOrder(store), (std::vector<std::u16string>{u"", u"B", u"a", u"a-b", u"a.b",
                                                                        u"ab", u"b", u"\u00E9", u"\uFFFF"}));
    EXPECT_TRUE(store.Has(u"B"));
    EXPECT_FALSE(store.Has(u"A"));
}

TEST(NameValue, HasRemoveClear) {
    NameValue store;
    store.SetInt32(u"x", 1);
    store.SetFromText(u"bad", u"10:1");  // an entry of kind invalid is a real entry
    EXPECT_TRUE(store.Has(u"bad"));
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(store.GetTypeCode(u"bad"), -1);
    EXPECT_EQ(store.GetEntry(u"bad").Kind(), NameValueEntry::kInvalid);
    EXPECT_NE(&store.GetEntry(u"bad"), &NameValue::SharedInvalidEntry());
    EXPECT_EQ(store.GetValueText(u"bad", true), u"-1:");

    EXPECT_TRUE(store.Remove(u"bad"));
    EXPECT_FALSE(store.Remove(u"bad"));
    EXPECT_EQ(store.Count(), 1);
    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.Has(u"x"));
}

TEST(NameValue, NullKeyIsTheEmptyKey) {
    NameValue store;
    store.SetInt32(nullptr, 3);
    EXPECT_TRUE(store.Has(u""));
    EXPECT_EQ(store.GetInt32Value(nullptr), 3);
    EXPECT_EQ(store.GetTypeCode(nullptr), 1);
    EXPECT_TRUE(store.Remove(nullptr));
}

TEST(NameValue, GetEntryOfAbsentKeyIsTheSharedInvalidEntry) {
    NameValue store;
    const NameValueEntry& first = store.GetEntry(u"missing");
    NameValue other;
    other.SetInt32(u"x", 1);
    const NameValueEntry& second = other.GetEntry(u"missing too");
    EXPECT_EQ(first.Kind(), NameValueEntry::kInvalid);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, &NameValue::SharedInvalidEntry());
    EXPECT_EQ(store.Count(), 0);  // looking up adds nothing
}

TEST(NameValue, GetTypeCodeOfGroups) {
    NameValue store;
    store.SetInt32(u"K.x", 1);
    store.SetInt32(u"K.y", 2);
    EXPECT_EQ(store.GetTypeCode(u"K"), 10);
    EXPECT_FALSE(store.Has(u"K"));
    EXPECT_EQ(store.GetTypeCode(u"K.x"), 1);
    EXPECT_EQ(store.GetTypeCode(u"K."), -1);  // "K.x" does not continue "K." with a dot
    EXPECT_EQ(store.GetTypeCode(u"J"), -1);   // the next key does not begin with "J."
    EXPECT_EQ(store.GetTypeCode(u"Z"), -1);   // after every stored key

    // A key that is stored and also prefixes a group reports its own code.
    store.SetBool(u"K", true);
    EXPECT_EQ(store.GetTypeCode(u"K"), 7);
    store.Remove(u"K");

    // Only the first key at or after K is examined: "K-1" sorts between "K" and
    // "K.x" and hides the group.
    store.SetInt32(u"K-1", 3);
    EXPECT_EQ(store.GetTypeCode(u"K"), -1);
}

TEST(NameValue, SpecifiedConversionCases) {
    NameValue store;
    store.SetInt32(u"i", -1);
    EXPECT_EQ(store.GetUInt32Value(u"i"), 4294967295u);
    EXPECT_EQ(store.GetInt64Value(u"i"), -1);
    EXPECT_EQ(store.GetFloatValue(u"i"), 0.0f);

    store.SetDouble(u"d", 2.5);
    EXPECT_EQ(store.GetFloatValue(u"d"), 2.5f);
    EXPECT_EQ(store.GetInt32Value(u"d"), 0);
    EXPECT_FALSE(store.GetBoolValue(u"d"));

    store.SetInt64(u"l", 7);
    EXPECT_EQ(store.GetInt32Value(u"l"), 0);
    EXPECT_EQ(store.GetFloatValue(u"l"), 7.0f);

    store.SetWString(u"w", u"caf\u00E9");
    std::string narrow;
    EXPECT_TRUE(store.GetString(u"w", narrow));
    EXPECT_EQ(narrow, "caf\xE9");

    store.SetInt32(u"n", 42);
    narrow = "untouched";
    EXPECT_FALSE(store.GetString(u"n", narrow));
    EXPECT_EQ(narrow, "untouched");
    EXPECT_EQ(store.GetValueText(u"n", true), u"1:42");
    EXPECT_EQ(store.GetValueText(u"n", false), u"42");
}

TEST(NameValue, ValueTextsWithAndWithoutCode) {
    NameValue store;
    store.SetBool(u"b", true);
    store.SetUInt32(u"u", 4294967295u);
    store.SetFloat(u"f", 0.5f);
    store.SetDouble(u"d", 1.0 / 3.0);
    store.SetString(u"s", "n\xE9");
    store.SetWString(u"w", u"x");
    store.SetBlob(u"y", "abc", 3);
    store.SetNone(u"z");
    struct Row {
        const char16_t* key;
        const char16_t* withCode;
    };
    const Row rows[] = {
        {u"b", u"7:1"},        {u"u", u"5:4294967295"}, {u"f", u"3:0.5"},   {u"d", u"4:0.333333"},
        {u"s", u"13:n\u00E9"}, {u"w", u"0:x"},          {u"y", u"12:YWJj"}, {u"z", u"11:"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(store.GetValueText(row.key, true), row.withCode);
        std::u16string withCode = row.withCode;
        EXPECT_EQ(store.GetValueText(row.key, false), withCode.substr(withCode.find(u':') + 1));
    }
}

struct NameValueSetFromTextRow {
    const char16_t* entryText;
    std::int32_t code;          // code of the stored entry (-1: kind invalid)
    const char16_t* valueText;  // its value text
};

TEST(NameValue, SetFromTextReadsCodeAndValue) {
    const NameValueSetFromTextRow rows[] = {
        {u"1:5", 1, u"5"},
        {u"1:5\r", 1, u"5"},  // the carriage return ends the number
        {u"13:x\r", 13, u"x\r"},
        {u"0:a:b", 0, u"a:b"},  // only the first ":" splits
        {u"5", -1, u""},        // no ":" gives an invalid entry
        {u"", -1, u""},
        {u"abc:5", 0, u"5"},  // a code without digits reads as 0 (wstring)
        {u" +1:7", 1, u"7"},  // white space and a sign before the code
        {u"10:1", -1, u""},   // a group code has no kind
        {u"99:1", -1, u""},
        {u"-1:1", -1, u""},
        {u"4294967297:1", -1, u""},  // beyond 32 bits: no wrap onto code 1
        {u"2:-3", 1, u"-3"},         // read as int32
        {u"6:7", 5, u"7"},           // read as uint32
        {u"5:-1", 5, u"4294967295"},
        {u"14:100", 8, u"100"},  // time text comes back as int64
        {u"7:1", 7, u"1"},
        {u"7:true", 7, u"0"},
        {u"3:2.5", 3, u"2.5"},
        {u"4:1e-3", 4, u"0.001"},
        {u"8:-9223372036854775808", 8, u"-9223372036854775808"},
        {u"9:18446744073709551615", 9, u"18446744073709551615"},
        {u"1:99999999999", 1, u"2147483647"},  // beyond int32: the nearest limit
        {u"1:junk", 1, u"0"},
        {u"11:ignored", 11, u""},
        {u"12:YWJj", 12, u"YWJj"},
    };
    for (const NameValueSetFromTextRow& row : rows) {
        NameValue store;
        store.SetFromText(u"k", row.entryText);
        ASSERT_TRUE(store.Has(u"k"));
        EXPECT_EQ(NameValue::TypeToTextCode(store.GetEntry(u"k").Kind()), row.code)
            << std::string(row.entryText, row.entryText + std::char_traits<char16_t>::length(row.entryText));
        EXPECT_EQ(store.GetValueText(u"k", false), row.valueText);
    }
}

TEST(NameValue, SetFromTextWithNullTextMakesAnInvalidEntry) {
    NameValue store;
    store.SetInt32(u"k", 5);
    store.SetFromText(u"k", nullptr);
    EXPECT_TRUE(store.Has(u"k"));
    EXPECT_EQ(store.GetEntry(u"k").Kind(), NameValueEntry::kInvalid);
    EXPECT_EQ(store.GetInt32Value(u"k"), 0);
}

TEST(NameValue, NestedTableFlagIsLeftAlone) {
    NameValue store;
    EXPECT_FALSE(store.NestedTableError());
    store.SetNestedTableError(true);
    store.SetInt32(u"a", 1);
    store.Clear();
    EXPECT_TRUE(store.NestedTableError());
}

}  // namespace
