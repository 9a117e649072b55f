#include "platform/win/host_path.h"

#include <gtest/gtest.h>

#include "platform/win/win_testutil.h"

namespace {

TEST(WinHostPath, MapsWindowsTextsToHostTexts) {
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"", ""},
        {u"a\\b/c", "a/b/c"},
        {u"\\home\\me", "/home/me"},
        {u"C:\\x\\y", "/x/y"},
        {u"c:", "/"},
        {u"D:/x", "/x"},
        {u"C:rel", "rel"},
        {u"1:\\x", "1:/x"},
        {u"\\\\srv\\share", "//srv/share"},
        {u"caf\u00E9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(win::HostPathText(c.in), c.out);
}

TEST(WinHostPath, WindowsFormOfHostPaths) {
    EXPECT_EQ(win::WindowsPath("/home/me/x"), u"\\home\\me\\x");
    EXPECT_EQ(win::WindowsPath("caf\xC3\xA9/\xFF"), u"caf\u00E9\\\xDCFF");
    EXPECT_EQ(win::HostPathText(win::WindowsPath("a/\xFF\xFE")), "a/\xFF\xFE");
}

TEST(WinHostPath, FindsNamesWithoutRegardToCase) {
    wintest::TempFolder temp;
    temp.MakeFolder("Res/Maps");
    temp.WriteFile("Res/Maps/Zone.LVL", "x");
    EXPECT_EQ(win::HostPath(temp.Win("RES/maps/zone.lvl")), temp.Host("Res/Maps/Zone.LVL"));
    // A part that does not exist keeps the case it was given; the rest is looked up.
    EXPECT_EQ(win::HostPath(temp.Win("res/MAPS/New/File.txt")), temp.Host("Res/Maps/New/File.txt"));
    EXPECT_EQ(win::HostPath(temp.Win("res\\maps\\")), temp.Host("Res/Maps/"));
}

TEST(WinHostPath, ExactSpellingWinsOverOtherCases) {
    wintest::TempFolder temp;
    temp.MakeFolder("b");
    temp.MakeFolder("B");
    temp.MakeFolder("c/D");
    temp.MakeFolder("c/d2");
    EXPECT_EQ(win::HostPath(temp.Win("b")), temp.Host("b"));
    EXPECT_EQ(win::HostPath(temp.Win("B")), temp.Host("B"));
    EXPECT_EQ(win::HostPath(temp.Win("C/d")), temp.Host("c/D"));
}

TEST(WinHostPath, NonAsciiLettersAreNotFolded) {
    wintest::TempFolder temp;
    temp.MakeFolder("\xC3\xA9t\xC3\xA9");  // "été"
    EXPECT_EQ(win::HostPath(temp.Win("\xC3\xA9T\xC3\xA9")), temp.Host("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(win::HostPath(temp.Win("\xC3\x89T\xC3\x89")), temp.Host("\xC3\x89T\xC3\x89"));  // "ÉTÉ" stays
}

}  // namespace
