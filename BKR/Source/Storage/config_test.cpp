#include "BKR/Source/Storage/config.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Storage/storage_testutil.h"

namespace Orvo {
namespace {

std::u16string Value(const Config& config, const char16_t* section, const char16_t* key) {
    String value;
    if (!config.GetValue(String(section), String(key), value)) return u"<none>";
    return std::u16string(value.CStr(), value.Length());
}

TEST(ConfigParseTest, EdgeCases) {
    Config config;
    config.Parse(
        String(u"top=1\r\n"
               u"[Alpha]\n"
               u"a = x ; not a comment\n"
               u"[  ALPHA ]\n"
               u"b\n"
               u"b=first\n"
               u"b=last\n"
               u"; comment\n"
               u"// comment\n"
               u"/* block\n c=hidden */\n"
               u"rem a remark\n"
               u"REMOTE=host\n"
               u"q=\" padded \"\n"
               u"[broken\n"
               u"after=kept\n"
               u"empty= ; comment after equals\n"
               u"next=line\n"
               u"= no name\n"
               u"last=ok"));
    EXPECT_EQ(Value(config, u"", u"top"), u"1");
    ASSERT_NE(config.FindSection(u"alpha"), nullptr);
    EXPECT_EQ(std::u16string(config.FindSection(u"alpha")->name.CStr()), u"Alpha");
    EXPECT_EQ(Value(config, u"ALPHA", u"a"), u"x ; not a comment");
    EXPECT_EQ(Value(config, u"Alpha", u"b"), u"last");
    EXPECT_EQ(Value(config, u"Alpha", u"c"), u"<none>");
    EXPECT_EQ(Value(config, u"Alpha", u"rem"), u"<none>");
    EXPECT_EQ(Value(config, u"Alpha", u"REMOTE"), u"host");
    EXPECT_EQ(Value(config, u"Alpha", u"q"), u" padded ");
    // A "[" line without "]" is passed over alone.
    EXPECT_EQ(Value(config, u"Alpha", u"after"), u"kept");
    // A comment right after "=" gives an empty value and keeps the next line.
    EXPECT_EQ(Value(config, u"Alpha", u"empty"), u"");
    EXPECT_EQ(Value(config, u"Alpha", u"next"), u"line");
    EXPECT_EQ(Value(config, u"Alpha", u"last"), u"ok");
    EXPECT_EQ(config.Sections().size(), 2u);
}

TEST(ConfigParseTest, WritesSectionsAndQuotes) {
    Config config;
    Config::Section* unnamed = config.AddSection(String());
    unnamed->AddKey(u"k", u"v");
    Config::Section* s = config.AddSection(u"S");
    EXPECT_EQ(config.AddSection(u"s"), nullptr);
    s->AddKey(u"pad", u" x ");
    s->AddKey(u"semi", u";x");
    s->AddKey(u"quoted", u"\"q\"");
    EXPECT_EQ(s->AddKey(String(), u"v"), nullptr);
    const String text = config.BuildText();
    EXPECT_EQ(std::u16string(text.CStr()),
              u"k=v\r\n\r\n[S]\r\npad=\" x \"\r\nsemi=\";x\"\r\nquoted=\"\"q\"\"\r\n\r\n");
    Config back;
    back.Parse(text);
    EXPECT_EQ(Value(back, u"S", u"pad"), u" x ");
    EXPECT_EQ(Value(back, u"S", u"semi"), u";x");
    EXPECT_EQ(Value(back, u"S", u"quoted"), u"\"q\"");
}

class ConfigFileTest : public test::MemoryTreeTest {};

TEST_F(ConfigFileTest, ReadWriteRoundTrip) {
    MakeFile("cfg/a.ini", "[S]\nname=value\n");
    Path path;
    ASSERT_TRUE(path.Change(u"memory/cfg/a.ini"));
    Config config;
    ASSERT_TRUE(config.Read(path, false));
    EXPECT_EQ(Value(config, u"s", u"NAME"), u"value");
    config.FindSection(u"S")->FindKey(u"name")->value = u"\u00e9";
    ASSERT_TRUE(config.Write(path, false));
    const std::string bytes = ReadAll("cfg/a.ini");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xff\xfe");
    Config again;
    ASSERT_TRUE(again.Read(path, false));
    EXPECT_EQ(Value(again, u"S", u"name"), u"\u00e9");
    DescriptorSet files;
    memory_->Find(u"cfg/*", files);
    EXPECT_EQ(files.size(), 1u);  // no file left beside it

    config.FindSection(u"S")->FindKey(u"name")->value = u"ascii";
    ASSERT_TRUE(config.Write(path, false));
    EXPECT_EQ(ReadAll("cfg/a.ini"), "\r\n[S]\r\nname=ascii\r\n\r\n");
}

TEST_F(ConfigFileTest, KeptOpenAndFailures) {
    MakeFile("b.ini", "x=1");
    Path path;
    ASSERT_TRUE(path.Change(u"memory/b.ini"));
    Config config;
    ASSERT_TRUE(config.Read(path, true));
    EXPECT_FALSE(config.Read(path, false));  // holds an open file
    config.FindSection(String())->FindKey(u"x")->value = u"2";
    ASSERT_TRUE(config.Write(path, false));
    config.Clear();
    EXPECT_EQ(ReadAll("b.ini"), "x=2\r\n\r\n");

    Path missing;
    ASSERT_TRUE(missing.Change(u"memory/none.ini"));
    EXPECT_FALSE(config.Read(missing, false));
    Path none;
    EXPECT_FALSE(config.Read(none, false));

    MakeFile("odd.ini", "\xff\xfex\0=");
    Path odd;
    ASSERT_TRUE(odd.Change(u"memory/odd.ini"));
    EXPECT_FALSE(config.Read(odd, false));

    // A target that cannot be replaced keeps its old bytes.
    MakeFile("locked.ini", "old");
    ASSERT_TRUE(memory_->SetAttributesAtPath(u"locked.ini", Attribute::kReadable | Attribute::kWritable));
    Path locked;
    ASSERT_TRUE(locked.Change(u"memory/locked.ini"));
    Config fresh;
    fresh.AddSection(String())->AddKey(u"k", u"v");
    EXPECT_FALSE(fresh.Write(locked, false));
    EXPECT_EQ(ReadAll("locked.ini"), "old");
    DescriptorSet files;
    memory_->Find(u"*locked.ini", files);
    EXPECT_EQ(files.size(), 1u);
}

TEST(PreferencesTest, SourcesInOrder) {
    RefPointer<Preferences> prefs(new Preferences);
    String value;
    EXPECT_FALSE(prefs->GetValue(u"CompatibilityModeLevel", value));
    prefs->defaults[String(u"CompatibilityModeLevel")] = String(u"0");
    prefs->second.Parse(String(u"compatibilitymodelevel=2"));
    prefs->first.Parse(String(u"[s]\nCompatibilityModeLevel=9"));
    ASSERT_TRUE(prefs->GetValue(u"CompatibilityModeLevel", value));
    EXPECT_EQ(std::u16string(value.CStr()), u"2");
    prefs->overrides[String(u"COMPATIBILITYMODELEVEL")] = String(u"3");
    ASSERT_TRUE(prefs->GetValue(u"CompatibilityModeLevel", value));
    EXPECT_EQ(std::u16string(value.CStr()), u"3");
}

TEST_F(ConfigFileTest, PreferencesWriteTheirFirstConfigurationWhenDestroyed) {
    RefPointer<Preferences> prefs(new Preferences);
    ASSERT_TRUE(prefs->path.Change(u"memory/prefs.ini"));
    prefs->first.Parse(String(u"CompatibilityModeLevel=2"));
    prefs->second.Parse(String(u"Other=1"));
    prefs = nullptr;
    Config back;
    Path path;
    ASSERT_TRUE(path.Change(u"memory/prefs.ini"));
    ASSERT_TRUE(back.Read(path, false));
    const Config::Section* section = back.FindSection(String());
    ASSERT_NE(section, nullptr);
    const Config::Key* key = section->FindKey(u"CompatibilityModeLevel");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(std::u16string(key->value.CStr()), u"2");
    EXPECT_EQ(section->FindKey(u"Other"), nullptr);

    // Without a path nothing is written anywhere.
    RefPointer<Preferences> unnamed(new Preferences);
    unnamed->first.Parse(String(u"a=1"));
    unnamed = nullptr;
    DescriptorSet files;
    memory_->Find(u"*", files);
    EXPECT_EQ(files.size(), 1u);
}

}  // namespace
}  // namespace Orvo
