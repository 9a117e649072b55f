#include "client/core/namevalue/namevalue.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using BinaryFormBytes = std::vector<std::uint8_t>;

NameValue BinaryFormSampleStore() {
    NameValue store;
    store.SetNone(u"none");
    store.SetBool(u"bool", true);
    store.SetInt32(u"i32", -7);
    store.SetUInt32(u"u32", 4000000000u);
    store.SetInt64(u"i64", -5000000000ll);
    store.SetUInt64(u"u64", 18000000000000000000ull);
    store.SetFloat(u"f", 1.1f);
    store.SetDouble(u"d", -2.123456789);
    store.SetString(u"s", std::string("nar\0row", 7));
    store.SetWString(u"w", u"wide \u20AC");
    store.SetBlob(u"b", "\x00\x01\xFF", 3);
    NameValueEntry time;
    time.SetIdentifier(1234567890123ll);
    store.SetEntry(u"t", time);
    store.SetWString(u"", u"empty key");
    return store;
}

void ExpectSameBinaryFormStore(const NameValue& actual, const NameValue& expected) {
    ASSERT_EQ(actual.Count(), expected.Count());
    for (const auto& [key, entry] : expected.Entries()) {
        SCOPED_TRACE(std::string(key.begin(), key.end()));
        ASSERT_TRUE(actual.Has(key.c_str()));
        EXPECT_EQ(actual.GetEntry(key.c_str()).Kind(), entry.Kind());
        EXPECT_TRUE(actual.GetEntry(key.c_str()) == entry || entry.Kind() == NameValueEntry::kNone);
    }
}

TEST(NameValueBinaryForm, WritesTheDocumentedBytes) {
    NameValue empty;
    BinaryFormBytes out{1, 2, 3};
    EXPECT_TRUE(empty.WriteBinary(out, false));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(empty.BinarySize(), 0u);

    NameValue store;
    store.SetBool(u"a", true);
    ASSERT_TRUE(store.WriteBinary(out, false));
    EXPECT_EQ(out, (BinaryFormBytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x61, 0x00, 0x07, 0x01}));
    EXPECT_EQ(store.BinarySize(), 10u);
}

TEST(NameValueBinaryForm, SizeMatchesWhatIsWritten) {
    NameValue store = BinaryFormSampleStore();
    store.FindOrAdd(u"bad").SetInvalid();
    BinaryFormBytes out;
    ASSERT_TRUE(store.WriteBinary(out, false));
    EXPECT_EQ(out.size(), store.BinarySize());
}

TEST(NameValueBinaryForm, RoundTripsEveryKindPlainAndCompressed) {
    const NameValue store = BinaryFormSampleStore();
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        BinaryFormBytes out;
        ASSERT_TRUE(store.WriteBinary(out, compress));
        EXPECT_EQ(out[0], compress ? 1 : 0);
        NameValue back;
        back.SetInt32(u"stale", 1);  // the read replaces the content
        EXPECT_EQ(back.ReadBinary(out.data(), out.size()), out.size());
        ExpectSameBinaryFormStore(back, store);
    }
}

TEST(NameValueBinaryForm, CompressedHeaderHoldsRawAndPackedSizes) {
    NameValue store;
    for (int i = 0; i < 50; ++i) {
        const std::u16string key = u"key" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        store.SetWString(key.c_str(), u"a repeated value a repeated value");
    }
    BinaryFormBytes plain;
    BinaryFormBytes packed;
    ASSERT_TRUE(store.WriteBinary(plain, false));
    ASSERT_TRUE(store.WriteBinary(packed, true));
    ASSERT_GT(packed.size(), 9u);
    auto u32At = [&](std::size_t at) {
        return std::uint32_t(packed[at]) | std::uint32_t(packed[at + 1]) << 8 |
               std::uint32_t(packed[at + 2]) << 16 | std::uint32_t(packed[at + 3]) << 24;
    };
    EXPECT_EQ(u32At(1), plain.size() - 1);
    EXPECT_EQ(u32At(5), packed.size() - 9);
    EXPECT_LT(packed.size(), plain.size());

    // Trailing bytes after the form are not part of it.
    packed.push_back(0xEE);
    NameValue back;
    EXPECT_EQ(back.ReadBinary(packed.data(), packed.size()), packed.size() - 1);
    EXPECT_EQ(back.Count(), 50);
}

TEST(NameValueBinaryForm, ReadsOtherCodesAsTheTableSays) {
    // count 5: "a" code 2 (int32), "b" code 6 (uint32), "c" code 10 (group, no
    // value), "d" code 200 (unknown, no value), "e" code 255 (written for an
    // invalid entry, no value); a key of odd length 3 skips its last byte.
    const BinaryFormBytes form{0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 'a',  0,    2,    0xFF, 0xFF, 0xFF,
                               0xFF, 0x02, 'b',  0,    6,    0xFF, 0xFF, 0xFF, 0xFF, 0x03, 'c',  0,
                               0x99, 10,   0x02, 'd',  0,    200,  0x02, 'e',  0,    255};
    NameValue store;
    EXPECT_EQ(store.ReadBinary(form.data(), form.size()), form.size());
    EXPECT_EQ(store.GetTypeCode(u"a"), 1);
    EXPECT_EQ(store.GetInt32Value(u"a"), -1);
    EXPECT_EQ(store.GetTypeCode(u"b"), 5);
    EXPECT_EQ(store.GetUInt32Value(u"b"), 0xFFFFFFFFu);
    EXPECT_EQ(store.GetTypeCode(u"c"), 11);
    EXPECT_EQ(store.GetTypeCode(u"d"), 11);
    EXPECT_EQ(store.GetTypeCode(u"e"), 11);
}

TEST(NameValueBinaryForm, InvalidEntryIsWrittenWithCode255AndReadsAsNone) {
    NameValue store;
    store.FindOrAdd(u"x").SetInvalid();
    BinaryFormBytes out;
    ASSERT_TRUE(store.WriteBinary(out, false));
    EXPECT_EQ(out, (BinaryFormBytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 'x', 0x00, 0xFF}));
    NameValue back;
    back.ReadBinary(out.data(), out.size());
    EXPECT_EQ(back.GetTypeCode(u"x"), 11);
}

TEST(NameValueBinaryForm, LaterEntryOfTheSameKeyWins) {
    const BinaryFormBytes form{0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 'a', 0, 7, 1, 0x02, 'a', 0, 1, 9, 0, 0, 0};
    NameValue store;
    EXPECT_EQ(store.ReadBinary(form.data(), form.size()), form.size());
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.GetInt32Value(u"a"), 9);
}

TEST(NameValueBinaryForm, NullDataLeavesTheStoreUnchanged) {
    NameValue store;
    store.SetInt32(u"kept", 1);
    EXPECT_EQ(store.ReadBinary(nullptr, 100), 0u);
    EXPECT_EQ(store.Count(), 1);
}

TEST(NameValueBinaryForm, EveryTruncationFailsAndEmptiesTheStore) {
    const NameValue source = BinaryFormSampleStore();
    for (bool compress : {false, true}) {
        BinaryFormBytes out;
        ASSERT_TRUE(source.WriteBinary(out, compress));
        for (std::size_t size = 0; size < out.size(); ++size) {
            NameValue store;
            store.SetInt32(u"stale", 1);
            std::uint32_t used = store.ReadBinary(out.data(), size);
            EXPECT_EQ(store.Count(), 0) << "size " << size;
            // A compressed form cut inside its header with zero sizes is not
            // possible here; every cut is an overrun.
            EXPECT_EQ(used, 0u) << "size " << size;
        }
    }
}

TEST(NameValueBinaryForm, LengthsBeyondTheDataFail) {
    const BinaryFormBytes hugeCount{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 'a', 0, 11};
    const BinaryFormBytes hugeText{0x00, 0x01, 0, 0, 0, 0x02, 'a', 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0};
    const BinaryFormBytes hugeBytes{0x00, 0x01, 0, 0, 0, 0x02, 'a', 0, 12, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2};
    const BinaryFormBytes hugeString{0x00, 0x01, 0, 0, 0, 0x02, 'a', 0, 13, 0x03, 0, 0, 0, 'x', 'y'};
    const BinaryFormBytes hugeKey{0x00, 0x01, 0, 0, 0, 0xFE, 'a', 0, 11};
    for (const BinaryFormBytes& form : {hugeCount, hugeText, hugeBytes, hugeString, hugeKey}) {
        NameValue store;
        EXPECT_EQ(store.ReadBinary(form.data(), form.size()), 0u);
        EXPECT_EQ(store.Count(), 0);
    }
}

BinaryFormBytes CompressedBinaryForm(std::uint32_t rawSize, const BinaryFormBytes& body) {
    BinaryFormBytes packed(compressBound(body.size()));
    uLongf packedSize = packed.size();
    EXPECT_EQ(compress(packed.data(), &packedSize, body.data(), body.size()), Z_OK);
    packed.resize(packedSize);
    BinaryFormBytes form{1};
    for (std::uint32_t value : {rawSize, static_cast<std::uint32_t>(packedSize)}) {
        for (int i = 0; i < 4; ++i) form.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    form.insert(form.end(), packed.begin(), packed.end());
    return form;
}

TEST(NameValueBinaryForm, BadCompressedFormsLeaveTheStoreEmpty) {
    const BinaryFormBytes body{0x01, 0, 0, 0, 0x02, 'a', 0, 7, 1};
    ASSERT_EQ(
        NameValue().ReadBinary(CompressedBinaryForm(9, body).data(), CompressedBinaryForm(9, body).size()),
        CompressedBinaryForm(9, body).size());

    struct Row {
        const char* what;
        BinaryFormBytes form;
        std::uint32_t used;
    };
    BinaryFormBytes notDeflate{1, 9, 0, 0, 0, 4, 0, 0, 0, 'j', 'u', 'n', 'k'};
    BinaryFormBytes zeroPacked{1, 9, 0, 0, 0, 0, 0, 0, 0};
    BinaryFormBytes packedPastEnd{1, 9, 0, 0, 0, 0x40, 0, 0, 0, 0x78};
    const Row rows[] = {
        {"raw size 0", CompressedBinaryForm(0, body), 9},
        {"packed size 0", zeroPacked, 9},
        {"raw size larger than inflated", CompressedBinaryForm(10, body), 9},
        {"raw size smaller than inflated", CompressedBinaryForm(8, body), 9},
        {"raw size beyond any deflate ratio", CompressedBinaryForm(0x7FFFFFFF, body), 9},
        {"not a zlib stream", notDeflate, 9},
        {"packed bytes past the end", packedPastEnd, 0},
    };
    for (const Row& row : rows) {
        NameValue store;
        store.SetInt32(u"stale", 1);
        EXPECT_EQ(store.ReadBinary(row.form.data(), row.form.size()), row.used) << row.what;
        EXPECT_EQ(store.Count(), 0) << row.what;
    }

    // A body that inflates correctly but overruns its own size fails.
    const BinaryFormBytes overrun{0x02, 0, 0, 0, 0x02, 'a', 0, 7, 1};
    NameValue store;
    EXPECT_EQ(
        store.ReadBinary(CompressedBinaryForm(9, overrun).data(), CompressedBinaryForm(9, overrun).size()),
        0u);
    EXPECT_EQ(store.Count(), 0);
}

TEST(NameValueBinaryForm, RefusesKeysItCannotDescribe) {
    NameValue store;
    store.SetBool(std::u16string(127, u'k').c_str(), true);
    BinaryFormBytes out;
    ASSERT_TRUE(store.WriteBinary(out, false));
    EXPECT_EQ(out[5], 254);
    NameValue back;
    back.ReadBinary(out.data(), out.size());
    EXPECT_TRUE(back.Has(std::u16string(127, u'k').c_str()));

    store.SetBool(std::u16string(128, u'k').c_str(), true);
    out = {1};
    EXPECT_FALSE(store.WriteBinary(out, false));
    EXPECT_TRUE(out.empty());
}

}  // namespace
