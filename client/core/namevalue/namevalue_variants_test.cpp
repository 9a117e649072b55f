#include "client/core/namevalue/namevalue_variants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/namevalue/namevalue.h"

namespace {

// Parameters that own their values for the length of a test.
struct Parameters {
    ~Parameters() {
        for (VariantParameter& parameter : list) win::VariantClear(&parameter.value);
    }
    win::VARIANT& Add(const std::u16string& name, win::VARTYPE type) {
        list.push_back({name, {}});
        win::VariantInit(&list.back().value);
        list.back().value.vt = type;
        return list.back().value;
    }
    std::vector<VariantParameter> list;
};

TEST(FillNameValueFromVariants, EachTypeSetsItsKind) {
    Parameters p;
    p.Add(u"@null", win::VT_NULL);
    p.Add(u"i2", win::VT_I2).iVal = -5;
    p.Add(u"yes", win::VT_BOOL).boolVal = win::VARIANT_TRUE;
    p.Add(u"no", win::VT_BOOL).boolVal = win::VARIANT_FALSE;
    p.Add(u"i4", win::VT_I4).lVal = -70000;
    p.Add(u"int", win::VT_INT).intVal = 12;
    p.Add(u"i1", win::VT_I1).cVal = -1;
    p.Add(u"ui1", win::VT_UI1).bVal = 0xFF;
    p.Add(u"ui2", win::VT_UI2).uiVal = 0xFFFF;
    p.Add(u"ui4", win::VT_UI4).ulVal = 0xFFFFFFFFu;
    p.Add(u"uint", win::VT_UINT).uintVal = 7;
    p.Add(u"i8", win::VT_I8).llVal = -(std::int64_t{1} << 40);
    p.Add(u"ui8", win::VT_UI8).ullVal = ~std::uint64_t{0};
    p.Add(u"r4", win::VT_R4).fltVal = 0.5f;
    p.Add(u"r8", win::VT_R8).dblVal = 0.25;
    p.Add(u"text", win::VT_BSTR).bstrVal = win::SysAllocString(u"w\u00e9rt");
    p.Add(u"skipped", win::VT_EMPTY);
    p.Add(u"alsoSkipped", 0x4003);

    NameValue store;
    FillNameValueFromVariants(p.list, store);

    struct Expected {
        const char16_t* key;
        std::int32_t kind;
    };
    const Expected kinds[] = {
        {u"null", NameValueEntry::kNone},   {u"i2", NameValueEntry::kInt32},
        {u"yes", NameValueEntry::kInt32},   {u"no", NameValueEntry::kInt32},
        {u"i4", NameValueEntry::kInt32},    {u"int", NameValueEntry::kInt32},
        {u"i1", NameValueEntry::kInt32},    {u"ui1", NameValueEntry::kInt32},
        {u"ui2", NameValueEntry::kInt32},   {u"ui4", NameValueEntry::kUInt32},
        {u"uint", NameValueEntry::kUInt32}, {u"i8", NameValueEntry::kInt64},
        {u"ui8", NameValueEntry::kUInt64},  {u"r4", NameValueEntry::kFloat},
        {u"r8", NameValueEntry::kDouble},   {u"text", NameValueEntry::kWString},
    };
    for (const Expected& e : kinds)
        EXPECT_EQ(store.GetEntry(e.key).Kind(), e.kind) << std::string(e.key, e.key + 3);
    EXPECT_EQ(store.Count(), 16);
    EXPECT_FALSE(store.Has(u"@null"));
    EXPECT_FALSE(store.Has(u"skipped"));

    EXPECT_EQ(store.GetInt32Value(u"i2"), -5);
    EXPECT_EQ(store.GetInt32Value(u"yes"), -1);
    EXPECT_EQ(store.GetInt32Value(u"no"), 0);
    EXPECT_EQ(store.GetInt32Value(u"i4"), -70000);
    EXPECT_EQ(store.GetInt32Value(u"int"), 12);
    EXPECT_EQ(store.GetInt32Value(u"i1"), -1);
    EXPECT_EQ(store.GetInt32Value(u"ui1"), 255);
    EXPECT_EQ(store.GetInt32Value(u"ui2"), 65535);
    EXPECT_EQ(store.GetUInt32Value(u"ui4"), 0xFFFFFFFFu);
    EXPECT_EQ(store.GetUInt32Value(u"uint"), 7u);
    EXPECT_EQ(store.GetInt64Value(u"i8"), -(std::int64_t{1} << 40));
    EXPECT_EQ(store.GetUInt64Value(u"ui8"), ~std::uint64_t{0});
    EXPECT_EQ(store.GetFloatValue(u"r4"), 0.5f);
    EXPECT_EQ(store.GetDoubleValue(u"r8"), 0.25);
    EXPECT_EQ(store.GetWStringValue(u"text"), u"w\u00e9rt");
}

TEST(FillNameValueFromVariants, OnlyOneLeadingAtSignIsDropped) {
    Parameters p;
    p.Add(u"@@id", win::VT_I4).lVal = 1;
    p.Add(u"@", win::VT_I4).lVal = 2;
    p.Add(u"a@b", win::VT_I4).lVal = 3;
    NameValue store;
    FillNameValueFromVariants(p.list, store);
    EXPECT_EQ(store.GetInt32Value(u"@id"), 1);
    EXPECT_EQ(store.GetInt32Value(u""), 2);
    EXPECT_EQ(store.GetInt32Value(u"a@b"), 3);
}

TEST(FillNameValueFromVariants, ByteArraysBecomeBuffers) {
    struct Case {
        win::VARTYPE type;
        std::int32_t lower;
        std::uint32_t count;
        bool stored;
    };
    const Case cases[] = {
        {win::VT_ARRAY | win::VT_UI1, 0, 10, true},
        {win::VT_ARRAY | win::VT_UI1, 0, 1, true},
        {win::VT_BLOB, 5, 3, true},
        {win::VT_ARRAY | win::VT_UI1, 0, 0, false},
    };
    for (const Case& c : cases) {
        Parameters p;
        win::VARIANT& value = p.Add(u"bytes", c.type);
        value.parray = win::SafeArrayCreateVector(win::VT_UI1, c.lower, c.count);
        ASSERT_NE(value.parray, nullptr);
        auto* data = static_cast<std::uint8_t*>(value.parray->pvData);
        for (std::uint32_t i = 0; i < c.count; ++i) data[i] = static_cast<std::uint8_t>(i + 1);
        NameValue store;
        FillNameValueFromVariants(p.list, store);
        EXPECT_EQ(store.Has(u"bytes"), c.stored) << c.count;
        if (!c.stored) continue;
        const std::vector<std::uint8_t> bytes = store.GetBinary(u"bytes");
        ASSERT_EQ(bytes.size(), c.count);
        for (std::uint32_t i = 0; i < c.count; ++i) EXPECT_EQ(bytes[i], i + 1);
        EXPECT_EQ(value.parray->cLocks, 0u);
    }
}

TEST(FillNameValueFromVariants, MissingArraysSetNothing) {
    Parameters p;
    p.Add(u"none", win::VT_ARRAY | win::VT_UI1).parray = nullptr;
    // An array of wider elements is not a byte array.
    p.Add(u"wide", win::VT_ARRAY | win::VT_UI1).parray = win::SafeArrayCreateVector(win::VT_I4, 0, 2);
    NameValue store;
    FillNameValueFromVariants(p.list, store);
    EXPECT_EQ(store.Count(), 0);
}

TEST(FillNameValueFromVariants, LaterParametersReplaceEarlierOnes) {
    Parameters p;
    p.Add(u"@key", win::VT_I4).lVal = 1;
    p.Add(u"key", win::VT_R8).dblVal = 2.0;
    NameValue store;
    store.SetString(u"other", "kept");
    FillNameValueFromVariants(p.list, store);
    EXPECT_EQ(store.GetEntry(u"key").Kind(), NameValueEntry::kDouble);
    EXPECT_EQ(store.GetStringValue(u"other"), "kept");
}

}  // namespace
