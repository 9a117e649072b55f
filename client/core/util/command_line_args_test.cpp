#include "client/core/util/command_line_args.h"

#include <gtest/gtest.h>

#include "platform/win/command_line.h"

namespace {

void SetArgs(std::initializer_list<const char*> args) {
    std::vector<const char*> raw(args);
    win::SetCommandLineFromArgs(static_cast<int>(raw.size()), raw.data());
}

TEST(CommandLineArgs, GivesArgumentsByIndex) {
    SetArgs({"/games/zentu", "-boot", "my boot.cfg", "caf\xC3\xA9"});
    const CommandLineArgs args;
    ASSERT_EQ(args.GetCount(), 4);
    EXPECT_EQ(std::u16string(args.GetArg(0)), u"/games/zentu");
    EXPECT_EQ(std::u16string(args.GetArg(2)), u"my boot.cfg");
    EXPECT_EQ(std::u16string(args.GetArg(3)), u"caf\u00E9");
    EXPECT_EQ(std::u16string(args.GetArg(4)), u"");
    EXPECT_EQ(std::u16string(args.GetArg(-1)), u"");
}

TEST(CommandLineArgs, FindArgAnswersTheFirstExactMatch) {
    SetArgs({"zentu", "-x", "-boot", "a", "-boot", "b", "-BOOT"});
    const CommandLineArgs args;
    EXPECT_EQ(args.FindArg(u"-boot"), 2);
    EXPECT_EQ(args.FindArg(u"-BOOT"), 6);
    EXPECT_EQ(args.FindArg(u"-Boot"), -1);
    EXPECT_EQ(args.FindArg(u"-bo"), -1);
    EXPECT_EQ(args.FindArg(u"zentu"), 0);
    EXPECT_EQ(args.FindArg(nullptr), -1);
}

TEST(CommandLineArgs, KeepsEmptyAndNonUtf8Arguments) {
    SetArgs({"zentu", "", "\xE9t\xE9"});
    const CommandLineArgs args;
    ASSERT_EQ(args.GetCount(), 3);
    EXPECT_EQ(std::u16string(args.GetArg(1)), u"");
    EXPECT_EQ(std::u16string(args.GetArg(2)), u"\u00E9t\u00E9");
    EXPECT_EQ(args.FindArg(u""), 1);
}

}  // namespace
