#include "platform/ui/amf3_reader.h"

#include <gtest/gtest.h>

#include "platform/fuzz_seeds_testutil.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/amf3_writer.h"

namespace {

using Amf3Bytes = std::vector<std::uint8_t>;

Amf3Bytes Amf3Of(const ui::KitValue& value) {
    ui::Amf3Writer writer;
    EXPECT_TRUE(ui::Amf3WriteValue(writer, value));
    return writer.Bytes();
}

bool ReadAll(const Amf3Bytes& bytes, ui::KitValue& out, std::size_t* consumed = nullptr) {
    ui::Amf3ByteSource source(bytes.data(), bytes.size());
    ui::Amf3Reader reader(source);
    const bool ok = reader.ReadValue(out);
    if (consumed != nullptr) *consumed = source.Position();
    return ok;
}

ui::KitValue TextValue(const std::string& s) {
    ui::KitValue v;
    v.SetString(s);
    return v;
}

TEST(Amf3Reader, ReadsWhatTheWriterWrites) {
    ui::KitValue shared = ui::KitValue::MakeObject();
    shared.SetMember("name", TextValue("héllo"));
    ui::KitValue list = ui::KitValue::MakeArray();
    list.PushBack(shared);
    list.PushBack(shared);
    ui::KitValue number;
    number.SetNumber(-2.5);
    list.PushBack(number);
    ui::KitValue root = ui::KitValue::MakeObject();
    root.SetMember("list", list);
    root.SetMember("again", TextValue("héllo"));
    ui::KitValue wide;
    wide.SetWString(u"w\u00e9");
    root.SetMember("wide", wide);
    root.SetMember("none", ui::KitValue::MakeNull());

    const Amf3Bytes bytes = Amf3Of(root);
    ui::KitValue back;
    std::size_t consumed = 0;
    ASSERT_TRUE(ReadAll(bytes, back, &consumed));
    EXPECT_EQ(consumed, bytes.size());
    ASSERT_EQ(back.GetType(), ui::ValueType::Object);
    ui::KitValue member;
    ASSERT_TRUE(back.GetMember("list", &member));
    ASSERT_EQ(member.GetType(), ui::ValueType::Array);
    ASSERT_EQ(member.GetArraySize(), 3u);
    ui::KitValue first, second, third;
    ASSERT_TRUE(member.GetElement(0, &first));
    ASSERT_TRUE(member.GetElement(1, &second));
    ASSERT_TRUE(member.GetElement(2, &third));
    EXPECT_EQ(first.Payload(), second.Payload());  // the reference shares it
    EXPECT_EQ(third.GetNumber(), -2.5);
    ASSERT_TRUE(back.GetMember("again", &member));
    EXPECT_EQ(member.GetString(), "héllo");
    ASSERT_TRUE(back.GetMember("wide", &member));
    EXPECT_EQ(member.GetString(), "w\xc3\xa9");  // wide texts travel as UTF-8
    ASSERT_TRUE(back.GetMember("none", &member));
    EXPECT_EQ(member.GetType(), ui::ValueType::Null);
    // Written again, the same bytes.
    EXPECT_EQ(Amf3Of(back), bytes);
}

TEST(Amf3Reader, IntegersAreSigned29BitNumbers) {
    ui::KitValue v;
    ASSERT_TRUE(ReadAll({0x04, 0xFF, 0xFF, 0xFF, 0xFF}, v));
    EXPECT_EQ(v.GetNumber(), -1.0);
    ASSERT_TRUE(ReadAll({0x04, 0x81, 0x00}, v));
    EXPECT_EQ(v.GetNumber(), 128.0);
}

struct Amf3BadCase {
    const char* label;
    Amf3Bytes bytes;
};

TEST(Amf3Reader, MalformedInputFailsAndLeavesTheOutput) {
    Amf3Bytes deep;
    for (int i = 0; i < ui::kAmf3MaxDepth + 1; ++i) {
        deep.push_back(0x09);
        deep.push_back(0x03);  // one element
        deep.push_back(0x01);  // no members
    }
    deep.push_back(0x00);
    const Amf3BadCase cases[] = {
        {"empty", {}},
        {"unknown marker", {0x0A, 0x01}},
        {"cut double", {0x05, 0x00, 0x00}},
        {"text longer than the bytes left", {0x06, 0x09, 'a', 'b'}},
        {"text reference to nothing", {0x06, 0x00}},
        {"element count beyond the bytes left", {0x09, 0x81, 0x01, 0x01, 0x00}},
        {"object referring to itself", {0x09, 0x03, 0x01, 0x09, 0x00}},
        {"object reference to nothing", {0x09, 0x02}},
        {"members without their end", {0x09, 0x01, 0x03, 'a', 0x00}},
        {"nesting beyond the limit", deep},
    };
    for (const Amf3BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        ui::KitValue out;
        out.SetNumber(7.0);
        EXPECT_FALSE(ReadAll(c.bytes, out));
        EXPECT_EQ(out.GetNumber(), 7.0);
    }
    // Nesting up to the limit reads.
    Amf3Bytes fits(deep.begin() + 3, deep.end());
    ui::KitValue out;
    EXPECT_TRUE(ReadAll(fits, out));
}

// The fuzz target's seeds: values of every kind the writer makes.
std::vector<Amf3Bytes> Amf3ReaderFuzzSeeds() {
    std::vector<Amf3Bytes> seeds;
    ui::KitValue flag;
    flag.SetBool(true);
    seeds.push_back(Amf3Of(flag));
    ui::KitValue number;
    number.SetNumber(1.5);
    seeds.push_back(Amf3Of(number));
    seeds.push_back(Amf3Of(TextValue("args")));
    ui::KitValue object = ui::KitValue::MakeObject();
    object.SetMember("command", TextValue("run"));
    object.SetMember("again", TextValue("run"));
    ui::KitValue list = ui::KitValue::MakeArray();
    list.PushBack(object);
    list.PushBack(object);
    list.PushBack(ui::KitValue::MakeNull());
    seeds.push_back(Amf3Of(list));
    ui::KitValue nested = ui::KitValue::MakeObject();
    nested.SetMember("inner", object);
    nested.SetMember("n", number);
    seeds.push_back(Amf3Of(nested));
    return seeds;
}

TEST(Amf3Reader, FuzzSeedsMatchTheWriter) {
    const std::filesystem::path folder =
        std::filesystem::path(ZAT_SOURCE_DIR) / "platform/ui/amf3_reader_fuzz_corpus";
    const std::vector<Amf3Bytes> seeds = Amf3ReaderFuzzSeeds();
    fuzzseeds::ExpectCommittedSeeds(folder, seeds);
    for (std::size_t n = 0; n < seeds.size(); ++n) {
        ui::KitValue value;
        EXPECT_TRUE(ReadAll(seeds[n], value));
    }
}

}  // namespace
