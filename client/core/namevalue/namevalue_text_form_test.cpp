#include "client/core/namevalue/namevalue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameValueTextForm, ParsesEntriesSeparatedByCommasAndLines) {
    NameValue store;
    store.ParseText(u"a=1:5,b=0:x");
    EXPECT_EQ(store.GetTypeCode(u"a"), 1);
    EXPECT_EQ(store.GetInt32Value(u"a"), 5);
    EXPECT_EQ(store.GetTypeCode(u"b"), 0);
    EXPECT_EQ(store.GetWStringValue(u"b"), u"x");

    // Windows line ends: the carriage return stays in the part; it ends the
    // number and remains part of the text value.
    NameValue lines;
    lines.ParseText(u"a=1:5\r\nb=13:x\r\n");
    EXPECT_EQ(lines.GetInt32Value(u"a"), 5);
    EXPECT_EQ(lines.GetTypeCode(u"b"), 13);
    EXPECT_EQ(lines.GetStringValue(u"b"), "x\r");
}

TEST(NameValueTextForm, EntryTextCases) {
    struct Row {
        const char16_t* text;
        const char16_t* key;
        std::int32_t code;  // -1 for kind invalid
        const char16_t* valueText;
    };
    const Row rows[] = {
        {u"a=5", u"a", -1, u""},                                       // no code
        {u"a=abc:5", u"a", 0, u"5"},                                   // a code without digits reads as 0
        {u"a=10:1", u"a", -1, u""},                                    // the group code has no kind
        {u"=1:3", u"", 1, u"3"},                                       // the empty key is a key
        {u"t=14:100", u"t", 8, u"100"},                                // a time text comes back as int64
        {u" k =1: 7", u" k ", 1, u"7"},                                // white space stays in the key
        {u"k=0:a=b:c", u"k", 0, u"a=b:c"},                             // only the first "=" and ":" split
        {u"k=7:1", u"k", 7, u"1"},         {u"k=7:2", u"k", 7, u"0"},  // only 1 is true
        {u"k=12:eHk=", u"k", 12, u"eHk="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text, row.text + std::char_traits<char16_t>::length(row.text)).c_str());
        NameValue store;
        store.ParseText(row.text);
        ASSERT_EQ(store.Count(), 1);
        EXPECT_TRUE(store.Has(row.key));
        EXPECT_EQ(store.GetTypeCode(row.key), row.code);
        EXPECT_EQ(store.GetValueText(row.key, false), row.valueText);
    }
}

TEST(NameValueTextForm, IgnoresEmptyPartsAndPartsWithoutEquals) {
    NameValue store;
    store.ParseText(u",\n,,\n\n");
    store.ParseText(u"");
    store.ParseText(static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(store.Count(), 0);

    store.ParseText(u"junk,a=1:1,\r\n,also junk");
    EXPECT_EQ(store.Count(), 1);  // the lone carriage return is a part without "="
    EXPECT_TRUE(store.Has(u"a"));
}

TEST(NameValueTextForm, AddsWithoutClearingAndReplacesEqualKeys) {
    NameValue store;
    store.SetInt32(u"kept", 1);
    store.SetInt32(u"a", 1);
    store.ParseText(u"a=0:new,b=5:9");
    EXPECT_EQ(store.Count(), 3);
    EXPECT_EQ(store.GetInt32Value(u"kept"), 1);
    EXPECT_EQ(store.GetWStringValue(u"a"), u"new");
    EXPECT_EQ(store.GetUInt32Value(u"b"), 9u);
}

TEST(NameValueTextForm, ToTextWritesKeyOrderWithoutFinalLineFeed) {
    NameValue store;
    EXPECT_EQ(store.ToText(), u"");
    store.SetInt32(u"k", 1);
    store.SetFloat(u"f", 0.5f);
    EXPECT_EQ(store.ToText(), u"f=3:0.5\nk=1:1");

    // Every kind reads back from its text (floats with their 6 digits).
    NameValue all;
    all.SetNone(u"none");
    all.SetBool(u"bool", true);
    all.SetInt32(u"i32", -7);
    all.SetUInt32(u"u32", 4000000000u);
    all.SetInt64(u"i64", -5000000000ll);
    all.SetUInt64(u"u64", 18000000000000000000ull);
    all.SetFloat(u"f", 1.25f);
    all.SetDouble(u"d", -2.5);
    all.SetString(u"s", "narrow");
    all.SetWString(u"w", u"wide \u20AC");
    all.SetBlob(u"b", "\x00\x01\xFF", 3);
    all.FindOrAdd(u"bad").SetInvalid();
    NameValue back;
    back.ParseText(all.ToText());
    EXPECT_EQ(back.ToText(), all.ToText());
    for (const auto& [key, entry] : all.Entries()) {
        EXPECT_EQ(back.GetTypeCode(key.c_str()), all.GetTypeCode(key.c_str()))
            << std::string(key.begin(), key.end());
        EXPECT_TRUE(back.GetEntry(key.c_str()) == entry || entry.Kind() == NameValueEntry::kInvalid);
    }
}

TEST(NameValueTextForm, DelimitedFormAllowsCommasAndLineBreaksInValues) {
    NameValue store;
    store.ParseDelimited(u"a\u001D1:5\u001Eb\u001D0:x,y\nz\u001E\u001E");
    EXPECT_EQ(store.GetInt32Value(u"a"), 5);
    EXPECT_EQ(store.GetWStringValue(u"b"), u"x,y\nz");

    // Parts without a separator or with an empty side are ignored.
    NameValue ignored;
    ignored.ParseDelimited(u"\u001D1:3\u001Ek\u001D\u001Eplain=1:1\u001E");
    EXPECT_EQ(ignored.Count(), 0);
}

}  // namespace
