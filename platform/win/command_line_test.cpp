#include "platform/win/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Args = std::vector<std::u16string>;

TEST(WinCommandLine, SplitsByTheWindowsRules) {
    const struct {
        const char16_t* line;
        Args args;
    } cases[] = {
        {u"prog", {u"prog"}},
        {u"prog a  b\tc", {u"prog", u"a", u"b", u"c"}},
        {u"\"C:\\Program Files\\zentu.exe\" -boot x", {u"C:\\Program Files\\zentu.exe", u"-boot", u"x"}},
        {u"C:\\dir\\prog.exe a\\b", {u"C:\\dir\\prog.exe", u"a\\b"}},
        {u"p \"a b\" c", {u"p", u"a b", u"c"}},
        {u"p a\"b c\"d", {u"p", u"ab cd"}},
        {u"p \"\"", {u"p", u""}},
        {u"p \\\"a", {u"p", u"\"a"}},          // 1 backslash + quote: a literal quote
        {u"p \\\\\"a b\"", {u"p", u"\\a b"}},  // 2 backslashes + quote: one backslash, quote opens
        {u"p \\\\\\\"a", {u"p", u"\\\"a"}},    // 3 backslashes + quote: one backslash, literal quote
        {u"p a\\\\b", {u"p", u"a\\\\b"}},      // backslashes before anything else stay
        {u"p \"a\"\"b\"", {u"p", u"a\"b"}},    // doubled quote inside quotes
        {u"p \"open to end", {u"p", u"open to end"}},
        {u"p   ", {u"p"}},
        {u"\"quoted\"next arg", {u"quoted", u"next", u"arg"}},
        {u" p", {u"", u"p"}},
    };
    for (const auto& c : cases) {
        int argc = -1;
        const Args args = win::CommandLineToArgvW(c.line, &argc);
        EXPECT_EQ(args, c.args) << std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line));
        EXPECT_EQ(argc, static_cast<int>(c.args.size()));
    }
}

TEST(WinCommandLine, NullFailsAndEmptyGivesTheProgram) {
    int argc = -1;
    EXPECT_TRUE(win::CommandLineToArgvW(nullptr, &argc).empty());
    EXPECT_EQ(argc, 0);
    const Args args = win::CommandLineToArgvW(u"", &argc);
    ASSERT_EQ(argc, 1);
    EXPECT_EQ(args[0].substr(args[0].rfind(u'\\') + 1), u"platform_tests");
}

TEST(WinCommandLine, ArgumentsFromMainComeBackUnchanged) {
    const std::vector<std::string> argv = {
        "/opt/my game/zentu",
        "",
        "plain",
        "with space",
        "tab\there",
        "quote\"inside",
        "trailing\\",
        "trail space\\",
        "back\\\\\"slash",
        "\"",
        "caf\xC3\xA9",
        "bad\xE9utf8",
        "\xC0\x80",
    };
    std::vector<const char*> raw;
    for (const std::string& a : argv) raw.push_back(a.c_str());
    win::SetCommandLineFromArgs(static_cast<int>(raw.size()), raw.data());
    int argc = 0;
    const Args args = win::CommandLineToArgvW(win::GetCommandLineW(), &argc);
    const Args expected = {
        u"/opt/my game/zentu", u"",           u"plain",         u"with space",      u"tab\there",
        u"quote\"inside",      u"trailing\\", u"trail space\\", u"back\\\\\"slash", u"\"",
        u"caf\u00E9",
        u"bad\u00E9utf8",  // not UTF-8: widened byte by byte
        u"\u00C0\u0080",
    };
    EXPECT_EQ(argc, static_cast<int>(expected.size()));
    EXPECT_EQ(args, expected);
    EXPECT_EQ(std::u16string(win::GetCommandLineW()).substr(0, 21), u"\"/opt/my game/zentu\" ");
}

}  // namespace
