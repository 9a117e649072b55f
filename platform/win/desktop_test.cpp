#include <gtest/gtest.h>

#include "platform/win/display_backend.h"
#include "platform/win/window.h"

namespace {

TEST(DesktopWindow, HeadlessDesktopHasTheConfiguredSize) {
    win::UseHeadlessDisplay();
    win::RECT rect;
    ASSERT_TRUE(win::GetWindowRect(win::GetDesktopWindow(), &rect));
    EXPECT_EQ(rect.right - rect.left, 1920);
    EXPECT_EQ(rect.bottom - rect.top, 1080);

    win::SetHeadlessDesktopSize(1280, 720);
    ASSERT_TRUE(win::GetWindowRect(win::GetDesktopWindow(), &rect));
    EXPECT_EQ(rect.right, 1280);
    EXPECT_EQ(rect.bottom, 720);
    win::SetHeadlessDesktopSize(1920, 1080);

    EXPECT_FALSE(win::GetWindowRect(win::GetDesktopWindow(), nullptr));
    EXPECT_FALSE(win::GetWindowRect(nullptr, &rect));
}

}  // namespace
