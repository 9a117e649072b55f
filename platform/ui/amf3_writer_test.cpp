#include "platform/ui/amf3_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WriteOne(const ui::KitValue& value, bool* ok = nullptr) {
    ui::Amf3Writer writer;
    const bool result = ui::Amf3WriteValue(writer, value);
    if (ok != nullptr) *ok = result;
    return writer.Bytes();
}

ui::KitValue Number(double d) {
    ui::KitValue v;
    v.SetNumber(d);
    return v;
}

ui::KitValue Text(const std::string& s) {
    ui::KitValue v;
    v.SetString(s);
    return v;
}

ui::KitValue Wide(const std::u16string& s) {
    ui::KitValue v;
    v.SetWString(s);
    return v;
}

ui::KitValue Bool(bool b) {
    ui::KitValue v;
    v.SetBool(b);
    return v;
}

struct Amf3ScalarCase {
    const char* what;
    ui::KitValue value;
    Bytes bytes;
};

TEST(Amf3Writer, ScalarsCarryTheirMarkerAndBody) {
    const std::vector<Amf3ScalarCase> cases = {
        {"undefined", ui::KitValue(), {0x00}},
        {"null", ui::KitValue::MakeNull(), {0x01}},
        {"false", Bool(false), {0x02}},
        {"true", Bool(true), {0x03}},
        {"number, big-endian double", Number(1.0), {0x05, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"negative number", Number(-2.5), {0x05, 0xC0, 0x04, 0, 0, 0, 0, 0, 0}},
        {"empty string", Text(""), {0x06, 0x01}},
        {"string", Text("abc"), {0x06, 0x07, 'a', 'b', 'c'}},
        {"wide string as UTF-8", Wide(u"\u00e9\u20ac"), {0x06, 0x0B, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
        {"surrogate pair", Wide(u"\U0001F600"), {0x06, 0x09, 0xF0, 0x9F, 0x98, 0x80}},
        {"lone surrogate becomes U+FFFD",
         Wide(std::u16string(1, char16_t(0xD800))),
         {0x06, 0x07, 0xEF, 0xBF, 0xBD}},
    };
    for (const Amf3ScalarCase& c : cases) {
        bool ok = false;
        EXPECT_EQ(WriteOne(c.value, &ok), c.bytes) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
}

TEST(Amf3Writer, LengthsUseVariableLengthIntegers) {
    // 128 bytes: (128 << 1) | 1 = 257 takes two bytes.
    Bytes bytes = WriteOne(Text(std::string(128, 'x')));
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[1], 0x82);
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(bytes.size(), 3u + 128u);

    // (0x100000 << 1) | 1 = 0x200001 takes four bytes, the last one with eight bits.
    bytes = WriteOne(Text(std::string(0x100000, 'y')));
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 5), (Bytes{0x80, 0xC0, 0x80, 0x01}));
    EXPECT_EQ(bytes.size(), 5u + 0x100000u);
}

TEST(Amf3Writer, RepeatedTextsAreReferences) {
    ui::Amf3Writer writer;
    ASSERT_TRUE(ui::Amf3WriteString(writer, "name"));
    ASSERT_TRUE(ui::Amf3WriteValue(writer, Text("other")));
    ASSERT_TRUE(ui::Amf3WriteValue(writer, Text("name")));
    ASSERT_TRUE(ui::Amf3WriteString(writer, ""));
    ASSERT_TRUE(ui::Amf3WriteString(writer, "other"));
    const Bytes expected = {0x09, 'n', 'a', 'm', 'e', 0x06, 0x0B,
                            'o',  't', 'h', 'e', 'r', 0x06, 0x00,  // reference 0
                            0x01,                                  // the empty text is never a reference
                            0x02};                                 // reference 1
    EXPECT_EQ(writer.Bytes(), expected);
}

TEST(Amf3Writer, ObjectsAndArraysTakeTheArrayForm) {
    ui::KitValue object = ui::KitValue::MakeObject();
    object.SetMember("b", Bool(true));
    object.SetMember("a", Number(0.0));
    EXPECT_EQ(WriteOne(object), (Bytes{0x09, 0x01,                               // no elements
                                       0x03, 'a', 0x05, 0, 0, 0, 0, 0, 0, 0, 0,  // a = 0.0
                                       0x03, 'b', 0x03,                          // b = true
                                       0x01}));                                  // end of members

    ui::KitValue array = ui::KitValue::MakeArray();
    array.PushBack(Text("x"));
    array.PushBack(ui::KitValue::MakeNull());
    EXPECT_EQ(WriteOne(array), (Bytes{0x09, 0x05, 0x01, 0x06, 0x03, 'x', 0x01}));

    EXPECT_EQ(WriteOne(ui::KitValue::MakeArray()), (Bytes{0x09, 0x01, 0x01}));
}

TEST(Amf3Writer, SharedPayloadsAndCyclesBecomeReferences) {
    ui::KitValue inner = ui::KitValue::MakeArray();
    ui::KitValue outer = ui::KitValue::MakeArray();
    outer.PushBack(inner);
    outer.PushBack(inner);
    EXPECT_EQ(WriteOne(outer), (Bytes{0x09, 0x05, 0x01,  // outer: two elements (object 0)
                                      0x09, 0x01, 0x01,  // inner: empty (object 1)
                                      0x09, 0x02}));     // inner again: reference 1

    ui::KitValue self = ui::KitValue::MakeObject();
    self.SetMember("me", self);
    bool ok = false;
    EXPECT_EQ(WriteOne(self, &ok), (Bytes{0x09, 0x01, 0x05, 'm', 'e', 0x09, 0x00, 0x01}));
    EXPECT_TRUE(ok);
    self.SetMember("me", ui::KitValue());  // break the cycle so the payload is freed
}

TEST(Amf3Writer, TooDeepNestingFailsButStaysReadable) {
    ui::KitValue root = ui::KitValue::MakeArray();
    ui::KitValue current = root;
    for (int i = 0; i < ui::kAmf3MaxDepth + 5; ++i) {
        ui::KitValue next = ui::KitValue::MakeArray();
        current.PushBack(next);
        current = next;
    }
    bool ok = true;
    const Bytes bytes = WriteOne(root, &ok);
    EXPECT_FALSE(ok);
    // kAmf3MaxDepth arrays of one element, then an undefined value in place of
    // the array below them.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(ui::kAmf3MaxDepth) * 3 + 1);
    EXPECT_EQ(bytes.back(), 0x00);
}

TEST(Amf3Writer, EmptyMemberNamesAreLeftOut) {
    ui::KitValue object = ui::KitValue::MakeObject();
    object.SetMember("", Number(1.0));
    EXPECT_EQ(WriteOne(object), (Bytes{0x09, 0x01, 0x01}));
}

}  // namespace
