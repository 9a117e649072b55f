#include "client/core/util/system_queries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/win/win_testutil.h"

namespace {

using wintest::TempFolder;

TEST(ModuleBaseName, StripsExactlyDotExeOrTakesANameWithoutExtension) {
    const struct {
        const char16_t* path;
        const char16_t* name;
    } cases[] = {
        {u"C:\\Play\\client.exe", u"client"},
        {u"C:\\Play\\CLIENT.EXE", u""},
        {u"client.exe", u"client"},
        {u"C:\\my.dir\\prog", u"prog"},
        {u"C:\\Play\\game.exe.bak", u""},
        {u"C:\\Play\\a.b.exe", u"a.b"},
        {u"\\opt\\zentu\\zentu", u"zentu"},
        {u"C:\\Play\\notes.txt", u""},
        {u"C:\\Play\\.exe", u""},
    };
    for (const auto& c : cases) {
        char16_t out[260] = {u'x'};
        ModuleBaseNameOf(c.path, out);
        EXPECT_EQ(std::u16string(out), c.name);
    }
}

TEST(ModuleBaseName, OfThisProgramIsItsFileName) {
    EXPECT_EQ(std::u16string(ModuleBaseName()), u"client_tests");
}

TEST(AbsolutePath, JoinsWithTheWorkingFolder) {
    TempFolder temp;
    wintest::ScopedCwd restore;
    ASSERT_EQ(::chdir(temp.Host().c_str()), 0);
    EXPECT_EQ(AbsolutePath(u"a\\b.txt"), temp.Win("a\\b.txt"));
    EXPECT_EQ(AbsolutePath(u"\\a"), temp.Win("a"));
    EXPECT_EQ(AbsolutePath(u""), temp.Win());
}

TEST(AbsolutePath, WorkingFolderTooLongLeavesThePathRelative) {
    TempFolder temp;
    wintest::ScopedCwd restore;
    std::string deep = temp.Host();
    while (deep.size() < 300) deep += "/" + std::string(40, 'd');
    std::filesystem::create_directories(deep);
    ASSERT_EQ(::chdir(deep.c_str()), 0);
    EXPECT_EQ(AbsolutePath(u"a.txt"), u"a.txt");
}

TEST(DeleteFilesToRecycleBin, EmptyListAsksNothing) {
    TempFolder data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    EXPECT_EQ(DeleteFilesToRecycleBin({}), 0);
    EXPECT_FALSE(wintest::Exists(data.Host("Trash")));
}

TEST(DeleteFilesToRecycleBin, MovesToTheTrash) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    data.MakeFolder("Trash");
    home.MakeFolder("shots");
    home.WriteFile("shots/a.png", "a");
    home.WriteFile("shots/b.png", "b");
    std::u16string slashed = home.Win("shots");
    for (char16_t& c : slashed) c = c == u'\\' ? u'/' : c;
    EXPECT_EQ(DeleteFilesToRecycleBin({slashed + u"/a.png", home.Win("shots\\B.PNG")}), 0);
    EXPECT_EQ(wintest::ReadFile(data.Host("Trash/files/a.png")), "a");
    EXPECT_EQ(wintest::ReadFile(data.Host("Trash/files/b.png")), "b");
    EXPECT_TRUE(wintest::Exists(data.Host("Trash/info/b.png.trashinfo")));
}

TEST(DeleteFilesToRecycleBin, PathsThatWouldBreakTheListAreRefused) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    home.WriteFile("a");
    home.WriteFile("b");
    home.WriteFile("c");
    const std::u16string withNul = home.Win("a") + std::u16string(1, u'\0') + home.Win("b");
    EXPECT_EQ(DeleteFilesToRecycleBin({withNul, u"", home.Win("c")}), 87);
    EXPECT_TRUE(wintest::Exists(home.Host("a")));
    EXPECT_TRUE(wintest::Exists(home.Host("b")));
    EXPECT_FALSE(wintest::Exists(home.Host("c")));
    EXPECT_EQ(DeleteFilesToRecycleBin({u""}), 87);
}

TEST(DeleteFilesToRecycleBin, MissingFileIsAnError) {
    TempFolder home, data;
    wintest::ScopedEnv dataHome("XDG_DATA_HOME", data.Host());
    EXPECT_EQ(DeleteFilesToRecycleBin({home.Win("missing")}), 2);
}

TEST(FreeDisk, BytesAndMegabytesAgree) {
    const std::uint64_t bytes = FreeDiskBytes();
    const std::uint64_t megabytes = FreeDiskMegabytes();
    EXPECT_GT(bytes, 0u);
    // The two reads may differ by what others write meanwhile; allow a little.
    EXPECT_NEAR(static_cast<double>(megabytes), static_cast<double>(bytes / 1048576), 64.0);
}

TEST(IsAccessDenied, OnlyForFilesThatMayNotBeWritten) {
    TempFolder temp;
    temp.WriteFile("rw");
    temp.WriteFile("ro");
    ::chmod(temp.Host("ro").c_str(), 0444);
    EXPECT_FALSE(IsAccessDenied(temp.Win("rw")));
    EXPECT_TRUE(IsAccessDenied(temp.Win("ro")));
    EXPECT_FALSE(IsAccessDenied(temp.Win("missing")));
    if (::geteuid() != 0) return;  // another user's file needs a test run as root
    temp.WriteFile("others");
    ::chmod(temp.Host().c_str(), 0755);
    ::chmod(temp.Host("others").c_str(), 0644);
    const std::u16string others = temp.Win("others");
    EXPECT_EQ(wintest::RunUnprivileged([&] { return IsAccessDenied(others) ? 0 : 1; }), 0);
}

TEST(ResolveHostAddress, Table) {
    const auto bytes = [](std::uint32_t value) {
        unsigned char b[4];
        std::memcpy(b, &value, 4);
        return std::vector<int>{b[0], b[1], b[2], b[3]};
    };
    EXPECT_EQ(bytes(ResolveHostAddress("127.0.0.1")), (std::vector<int>{0x7F, 0, 0, 1}));
    EXPECT_EQ(bytes(ResolveHostAddress("192.168.10.20")), (std::vector<int>{192, 168, 10, 20}));
    EXPECT_EQ(ResolveHostAddress("2ndhost"), 0xFFFFFFFFu);
    EXPECT_EQ(ResolveHostAddress("1.2.3.400"), 0xFFFFFFFFu);
    EXPECT_EQ(ResolveHostAddress(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(ResolveHostAddress(""), 0xFFFFFFFFu);
    EXPECT_EQ(bytes(ResolveHostAddress("localhost")), (std::vector<int>{127, 0, 0, 1}));
}

}  // namespace
