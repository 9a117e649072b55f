#include "BKR/Source/Foundation/platform_wrappers.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Foundation/foundation_testutil.h"
#include "platform/win/file_handle.h"
#include "platform/win/process.h"
#include "platform/win/win_testutil.h"

namespace Orvo {
namespace {

TEST(PlatformWrappersTest, NativePaths) {
    struct Case {
        const char16_t* path;
        const char16_t* native;
    };
    for (const Case& c :
         {Case{u"file/C", u"C:\\"}, Case{u"FILE/c/Program Files/x.txt", u"c:\\Program Files\\x.txt"},
          Case{u"network/h/s", u"\\\\h\\s"}, Case{u"Network/host/share/a", u"\\\\host\\share\\a"},
          Case{u"memory/a/b", u"memory\\a\\b"}, Case{u"file/", u""}, Case{u"", u""}}) {
        EXPECT_EQ(test::Units(Platform::ToNativePath(String(c.path))), std::u16string(c.native));
    }
}

TEST(PlatformWrappersTest, SystemInfoIsTheNTFamilyAndTheCodePageUTF8) {
    const SystemInfo& info = SystemInfo::Instance();
    EXPECT_TRUE(info.ntFamily);
    EXPECT_EQ(&info, &SystemInfo::Instance());
    EXPECT_EQ(SystemCodePage(), 65001u);
}

TEST(PlatformWrappersTest, CreateFileTakesTheWideTextUnconverted) {
    wintest::TempFolder folder;
    const std::u16string name = folder.Win("\xC3\xA9t\xC3\xA9.txt");
    const String path(name.c_str(), static_cast<std::uint32_t>(name.size()));
    win::HANDLE file = Platform::CreateFile(path, win::GENERIC_WRITE, win::FILE_SHARE_READ, nullptr,
                                            win::CREATE_ALWAYS, 0x80, nullptr);
    ASSERT_NE(file, win::INVALID_HANDLE_VALUE);
    EXPECT_TRUE(win::WriteFile(file, "x", 1, nullptr, nullptr));
    win::CloseHandle(file);
    EXPECT_EQ(wintest::ReadFile(folder.Host("\xC3\xA9t\xC3\xA9.txt")), "x");
}

}  // namespace
}  // namespace Orvo
