#include "client/core/accessibility_shortcuts.h"

#include <gtest/gtest.h>

#include "platform/win/system_parameters.h"

namespace {

TEST(AccessibilityShortcuts, HotKeysOffWhileRunningUnlessTheFeatureIsOnThenRestored) {
    win::ResetSystemParametersForTest();
    win::STICKYKEYS sticky;
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETSTICKYKEYS, 8, &sticky, 0));
    sticky.dwFlags |= win::SKF_STICKYKEYSON;  // the user has sticky keys on
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_SETSTICKYKEYS, 8, &sticky, 0));
    const win::DWORD stickyBefore = sticky.dwFlags;

    SaveAccessibilitySettings();
    SetAccessibilityShortcuts(false);

    win::STICKYKEYS stickyNow;
    win::TOGGLEKEYS toggleNow;
    win::FILTERKEYS filterNow;
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETSTICKYKEYS, 8, &stickyNow, 0));
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETTOGGLEKEYS, 8, &toggleNow, 0));
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETFILTERKEYS, 24, &filterNow, 0));
    EXPECT_EQ(stickyNow.dwFlags, stickyBefore);
    EXPECT_EQ(toggleNow.dwFlags & (win::TKF_HOTKEYACTIVE | win::TKF_CONFIRMHOTKEY), 0u);
    EXPECT_EQ(filterNow.dwFlags & (win::FKF_HOTKEYACTIVE | win::FKF_CONFIRMHOTKEY), 0u);

    SetAccessibilityShortcuts(true);
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETTOGGLEKEYS, 8, &toggleNow, 0));
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETFILTERKEYS, 24, &filterNow, 0));
    EXPECT_NE(toggleNow.dwFlags & win::TKF_HOTKEYACTIVE, 0u);
    EXPECT_NE(filterNow.dwFlags & win::FKF_HOTKEYACTIVE, 0u);
    EXPECT_EQ(filterNow.iWaitMSec, 1000u);
    win::ResetSystemParametersForTest();
}

}  // namespace
