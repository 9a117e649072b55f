#include "client/core/namevalue/namevalue_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace {

NameValueEntry MakeTestEntry(const std::function<void(NameValueEntry&)>& set) {
    NameValueEntry entry;
    set(entry);
    return entry;
}

TEST(NameValueEntry, NewEntryIsNone) {
    NameValueEntry entry;
    EXPECT_EQ(entry.Kind(), NameValueEntry::kNone);
    EXPECT_EQ(entry.ByteSize(), 0u);
    EXPECT_EQ(entry.ToText(), u"");
}

TEST(NameValueEntry, CopiesOwnTheirBlocks) {
    NameValueEntry original;
    original.SetWString(u"abc");
    NameValueEntry copy(original);
    original.SetWString(u"changed");
    EXPECT_EQ(copy.WStringView(), u"abc");
    EXPECT_NE(copy.WStringView().data(), original.WStringView().data());
    // The block ends in a zero unit.
    EXPECT_EQ(copy.WStringView().data()[3], u'\0');

    NameValueEntry assigned;
    assigned.SetBlob("xyz", 3);
    assigned = copy;
    EXPECT_EQ(assigned.Kind(), NameValueEntry::kWString);
    EXPECT_EQ(assigned.WStringView(), u"abc");

    assigned = assigned;  // self-assignment keeps the value
    EXPECT_EQ(assigned.WStringView(), u"abc");

    NameValueEntry moved(std::move(assigned));
    EXPECT_EQ(moved.WStringView(), u"abc");
    EXPECT_EQ(assigned.Kind(), NameValueEntry::kNone);
}

TEST(NameValueEntry, SettingFromItsOwnTextIsSafe) {
    NameValueEntry entry;
    entry.SetString("hello");
    entry.SetString(entry.StringView().substr(1));
    EXPECT_EQ(entry.StringView(), "ello");
    entry.SetWString(u"wide");
    entry.SetWString(entry.WStringView());
    EXPECT_EQ(entry.WStringView(), u"wide");
}

TEST(NameValueEntry, NullTextsAndBytesStoreEmptyValues) {
    NameValueEntry entry;
    entry.SetString(static_cast<const char*>(nullptr));
    EXPECT_EQ(entry.Kind(), NameValueEntry::kString);
    EXPECT_EQ(entry.StringView(), "");
    entry.SetWString(static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(entry.Kind(), NameValueEntry::kWString);
    EXPECT_EQ(entry.BlockLength(), 0u);
    entry.SetBlob(nullptr, 100);
    EXPECT_EQ(entry.Kind(), NameValueEntry::kBytes);
    EXPECT_EQ(entry.BlockLength(), 0u);
}

TEST(NameValueEntry, StringsMayHoldZeroUnits) {
    NameValueEntry entry;
    entry.SetString(std::string_view("a\0b", 3));
    EXPECT_EQ(entry.BlockLength(), 3u);
    EXPECT_EQ(entry.StringView(), std::string_view("a\0b", 3));
}

TEST(NameValueEntry, PayloadSizes) {
    struct Row {
        std::function<void(NameValueEntry&)> set;
        std::uint32_t size;
    };
    const Row rows[] = {
        {[](NameValueEntry& e) { e.SetInvalid(); }, 0},
        {[](NameValueEntry& e) { e.SetNone(); }, 0},
        {[](NameValueEntry& e) { e.SetBool(true); }, 1},
        {[](NameValueEntry& e) { e.SetInt32(1); }, 4},
        {[](NameValueEntry& e) { e.SetUInt32(1); }, 4},
        {[](NameValueEntry& e) { e.SetFloat(1); }, 4},
        {[](NameValueEntry& e) { e.SetInt64(1); }, 8},
        {[](NameValueEntry& e) { e.SetUInt64(1); }, 8},
        {[](NameValueEntry& e) { e.SetDouble(1); }, 8},
        {[](NameValueEntry& e) { e.SetIdentifier(1); }, 8},
        {[](NameValueEntry& e) { e.SetString("abcd"); }, 4},
        {[](NameValueEntry& e) { e.SetWString(u"abc"); }, 6},
        {[](NameValueEntry& e) { e.SetBlob("12345", 5); }, 5},
    };
    for (const Row& row : rows) {
        NameValueEntry entry = MakeTestEntry(row.set);
        EXPECT_EQ(entry.ByteSize(), row.size) << "kind " << entry.Kind();
    }
}

TEST(NameValueEntry, ValueEquality) {
    auto i32 = [](std::int32_t v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetInt32(v); }); };
    auto u32 = [](std::uint32_t v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetUInt32(v); }); };
    auto i64 = [](std::int64_t v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetInt64(v); }); };
    auto u64 = [](std::uint64_t v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetUInt64(v); }); };
    auto flt = [](float v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetFloat(v); }); };
    auto dbl = [](double v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetDouble(v); }); };
    auto str = [](const char* v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetString(v); }); };
    auto wstr = [](const char16_t* v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetWString(v); }); };
    auto blob = [](const char* v) {
        return MakeTestEntry(
            [v](NameValueEntry& e) { e.SetBlob(v, static_cast<std::uint32_t>(std::strlen(v))); });
    };
    auto boolean = [](bool v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetBool(v); }); };
    auto time = [](std::int64_t v) { return MakeTestEntry([v](NameValueEntry& e) { e.SetIdentifier(v); }); };
    auto none = [] { return NameValueEntry(); };
    auto invalid = [] { return MakeTestEntry([](NameValueEntry& e) { e.SetInvalid(); }); };
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Row {
        const char* name;
        NameValueEntry a;
        NameValueEntry b;
        bool equal;
    };
    const Row rows[] = {
        {"int32 5 / uint32 5", i32(5), u32(5), true},
        {"int32 -1 / uint32 max", i32(-1), u32(4294967295u), true},
        {"int32 5 / int64 5", i32(5), i64(5), false},
        {"int64 -1 / uint64 max", i64(-1), u64(~0ull), true},
        {"int64 5 / time64 5", i64(5), time(5), false},
        {"time64 5 / time64 5", time(5), time(5), true},
        {"float 0.5 / double 0.5", flt(0.5f), dbl(0.5), true},
        {"float 0.1 / double 0.1", flt(0.1f), dbl(0.1), false},
        {"double NaN / double NaN", dbl(nan), dbl(nan), false},
        {"float 1 / int32 1", flt(1), i32(1), false},
        {"string / wstring same text", str("ab\xE9"), wstr(u"ab\u00E9"), true},
        {"wstring / string same text", wstr(u"ab"), str("ab"), true},
        {"string / wstring other length", str("ab"), wstr(u"abc"), false},
        {"wstring high unit / string low byte", wstr(u"\u0141"), str("\x41"), false},
        {"string / bytes", str("ab"), blob("ab"), false},
        {"bytes same", blob("ab"), blob("ab"), true},
        {"bytes differ", blob("ab"), blob("ac"), false},
        {"bool", boolean(true), boolean(true), true},
        {"bool / int32 1", boolean(true), i32(1), false},
        {"none / none", none(), none(), true},
        {"none / invalid", none(), invalid(), false},
        {"invalid / invalid", invalid(), invalid(), true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.a == row.b, row.equal) << row.name;
        EXPECT_EQ(row.b == row.a, row.equal) << row.name << " (reversed)";
    }
}

TEST(NameValueEntry, ValueTexts) {
    struct Row {
        std::function<void(NameValueEntry&)> set;
        const char16_t* text;
    };
    const Row rows[] = {
        {[](NameValueEntry& e) { e.SetInvalid(); }, u""},
        {[](NameValueEntry& e) { e.SetNone(); }, u""},
        {[](NameValueEntry& e) { e.SetBool(true); }, u"1"},
        {[](NameValueEntry& e) { e.SetBool(false); }, u"0"},
        {[](NameValueEntry& e) { e.SetInt32(-2147483647 - 1); }, u"-2147483648"},
        {[](NameValueEntry& e) { e.SetUInt32(4294967295u); }, u"4294967295"},
        {[](NameValueEntry& e) { e.SetInt64(-5000000000); }, u"-5000000000"},
        {[](NameValueEntry& e) { e.SetUInt64(18446744073709551615u); }, u"18446744073709551615"},
        {[](NameValueEntry& e) { e.SetIdentifier(-1); }, u"-1"},
        {[](NameValueEntry& e) { e.SetFloat(0.1f); }, u"0.1"},
        {[](NameValueEntry& e) { e.SetFloat(1234567.0f); }, u"1.23457e+06"},
        {[](NameValueEntry& e) { e.SetDouble(123456.789); }, u"123457"},  // doubles keep 6 digits
        {[](NameValueEntry& e) { e.SetString("a\xE9"); }, u"a\u00E9"},
        {[](NameValueEntry& e) { e.SetWString(u"a,b\n\u20AC"); }, u"a,b\n\u20AC"},
        {[](NameValueEntry& e) { e.SetBlob("\x00\xFF\x10", 3); }, u"AP8Q"},
        {[](NameValueEntry& e) { e.SetBlob("ab", 2); }, u"YWI="},
    };
    for (const Row& row : rows) {
        NameValueEntry entry = MakeTestEntry(row.set);
        EXPECT_EQ(entry.ToText(), row.text) << "kind " << entry.Kind();
    }
}

TEST(NameValueEntry, ReadingValueTextsForEachKind) {
    NameValueEntry e;
    e.SetFromText(NameValueEntry::kBool, u"1");
    EXPECT_EQ(e.Kind(), NameValueEntry::kBool);
    EXPECT_TRUE(e.PayloadBool());
    for (const char16_t* text : {u"true", u"0", u"2", u"-1", u""}) {
        e.SetFromText(NameValueEntry::kBool, text);
        EXPECT_EQ(e.Kind(), NameValueEntry::kBool);
        EXPECT_FALSE(e.PayloadBool());
    }
    e.SetFromText(NameValueEntry::kTime64, u"123");
    EXPECT_EQ(e.Kind(), NameValueEntry::kInt64);  // time texts come back as int64
    EXPECT_EQ(e.PayloadInt64(), 123);
    e.SetFromText(NameValueEntry::kUInt32, u"-1");
    EXPECT_EQ(e.PayloadUInt32(), 4294967295u);
    e.SetFromText(NameValueEntry::kFloat, u"0.25");
    EXPECT_EQ(e.PayloadFloat(), 0.25f);
    e.SetFromText(NameValueEntry::kDouble, u"garbage");
    EXPECT_EQ(e.Kind(), NameValueEntry::kDouble);
    EXPECT_EQ(e.PayloadDouble(), 0.0);
    e.SetFromText(NameValueEntry::kString, u"x\u20AC\r");
    EXPECT_EQ(e.StringView(), "x\xAC\r");
    e.SetFromText(NameValueEntry::kWString, u"x\u20AC");
    EXPECT_EQ(e.WStringView(), u"x\u20AC");
    e.SetFromText(NameValueEntry::kBytes, u"YWI=");
    EXPECT_EQ(e.Kind(), NameValueEntry::kBytes);
    ASSERT_EQ(e.BlockLength(), 2u);
    EXPECT_EQ(e.BlobData()[0], 'a');
    e.SetFromText(NameValueEntry::kNone, u"ignored");
    EXPECT_EQ(e.Kind(), NameValueEntry::kNone);
    e.SetFromText(NameValueEntry::kInvalid, u"5");
    EXPECT_EQ(e.Kind(), NameValueEntry::kInvalid);

    // Not a kind: the entry stays.
    e.SetInt32(9);
    e.SetFromText(12, u"5");
    e.SetFromText(-2, u"5");
    EXPECT_EQ(e.Kind(), NameValueEntry::kInt32);
    EXPECT_EQ(e.PayloadInt32(), 9);
}

TEST(NameValueEntry, EveryWrittenTextReadsBack) {
    const std::function<void(NameValueEntry&)> setters[] = {
        [](NameValueEntry& e) { e.SetBool(true); },
        [](NameValueEntry& e) { e.SetInt32(-123); },
        [](NameValueEntry& e) { e.SetUInt32(4000000000u); },
        [](NameValueEntry& e) { e.SetInt64(-9000000000000); },
        [](NameValueEntry& e) { e.SetUInt64(18000000000000000000u); },
        [](NameValueEntry& e) { e.SetFloat(0.5f); },
        [](NameValueEntry& e) { e.SetDouble(-1.5e-7); },
        [](NameValueEntry& e) { e.SetString("narrow"); },
        [](NameValueEntry& e) { e.SetWString(u"wide \u20AC"); },
        [](NameValueEntry& e) { e.SetBlob("\x01\x02\x03\x04\x05", 5); },
    };
    for (const auto& set : setters) {
        NameValueEntry original = MakeTestEntry(set);
        NameValueEntry read;
        read.SetFromText(original.Kind(), original.ToText());
        EXPECT_EQ(read.Kind(), original.Kind());
        EXPECT_TRUE(read == original) << "kind " << original.Kind();
    }
}

TEST(NameValueEntry, PayloadReadersRequireTheirKind) {
    NameValueEntry e;
    e.SetInt32(-1);
    EXPECT_EQ(e.PayloadInt32(), -1);
    EXPECT_EQ(e.PayloadUInt32(), 0u);
    EXPECT_EQ(e.PayloadInt64(), 0);
    EXPECT_EQ(e.StringView(), "");
    EXPECT_EQ(e.BlobData(), nullptr);
    EXPECT_EQ(e.BlockLength(), 0u);
}

}  // namespace
