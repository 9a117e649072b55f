#include "platform/win/processor_count.h"

#include <gtest/gtest.h>

#include "platform/win/shell_folders.h"
#include "platform/win/win_testutil.h"

namespace {

TEST(ProcessorCountTest, RealCountAndTestOverride) {
    win::SYSTEM_INFO info;
    win::GetSystemInfo(&info);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
    win::SetProcessorCountOverride(1);
    win::GetSystemInfo(&info);
    EXPECT_EQ(info.dwNumberOfProcessors, 1u);
    win::SetProcessorCountOverride(0);
    win::GetSystemInfo(&info);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
}

TEST(ProcessorCountTest, ApplicationDataIsTheDataFolder) {
    wintest::TempFolder folder;
    wintest::ScopedEnv data("XDG_DATA_HOME", folder.Host("data"));
    std::u16string roaming, local;
    ASSERT_TRUE(win::SHGetFolderPathW(win::CSIDL_APPDATA, roaming));
    ASSERT_TRUE(win::SHGetFolderPathW(win::CSIDL_LOCAL_APPDATA, local));
    EXPECT_EQ(roaming, local);
    EXPECT_EQ(roaming, folder.Win("data"));
}

}  // namespace
