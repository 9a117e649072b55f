#include "platform/win/keyboard.h"

#include <gtest/gtest.h>

#include "platform/win/system_parameters.h"

namespace {

int g_hookCalls = 0;

win::LRESULT SwallowWindowsKeys(int code, win::WPARAM wParam, win::LPARAM lParam) {
    ++g_hookCalls;
    const auto* info = reinterpret_cast<const win::KBDLLHOOKSTRUCT*>(lParam);
    if (code == win::HC_ACTION && (info->vkCode == win::VK_LWIN || info->vkCode == win::VK_RWIN)) return 1;
    return win::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Keyboard, HookSeesStrokesAndSwallowedKeysDoNotChangeState) {
    win::ResetKeyboardForTest();
    g_hookCalls = 0;
    EXPECT_FALSE(win::DeliverLowLevelKey(win::WM_KEYDOWN, 65, 30));
    EXPECT_NE(win::GetKeyState(65) & 0x8000, 0);
    win::HHOOK hook = win::SetWindowsHookExW(win::WH_KEYBOARD_LL, SwallowWindowsKeys, nullptr, 0);
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(win::DeliverLowLevelKey(win::WM_KEYDOWN, win::VK_LWIN, 91));
    EXPECT_EQ(win::GetKeyState(win::VK_LWIN), 0);
    EXPECT_FALSE(win::DeliverLowLevelKey(win::WM_KEYUP, 65, 30));
    EXPECT_EQ(win::GetKeyState(65), 0);
    EXPECT_EQ(g_hookCalls, 2);
    EXPECT_TRUE(win::UnhookWindowsHookEx(hook));
    EXPECT_FALSE(win::UnhookWindowsHookEx(hook));
    EXPECT_FALSE(win::DeliverLowLevelKey(win::WM_KEYDOWN, win::VK_LWIN, 91));
    EXPECT_EQ(g_hookCalls, 2);
}

TEST(SystemParameters, RoundTripsAndChecksSizeWords) {
    win::ResetSystemParametersForTest();
    win::STICKYKEYS sticky;
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETSTICKYKEYS, 8, &sticky, 0));
    EXPECT_NE(sticky.dwFlags & win::SKF_HOTKEYACTIVE, 0u);
    sticky.dwFlags &= ~(win::SKF_HOTKEYACTIVE | win::SKF_CONFIRMHOTKEY);
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_SETSTICKYKEYS, 8, &sticky, 0));
    win::STICKYKEYS again;
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETSTICKYKEYS, 8, &again, 0));
    EXPECT_EQ(again.dwFlags, sticky.dwFlags);

    win::FILTERKEYS filter;
    filter.cbSize = 8;
    EXPECT_FALSE(win::SystemParametersInfoW(win::SPI_GETFILTERKEYS, 24, &filter, 0));
    EXPECT_FALSE(win::SystemParametersInfoW(win::SPI_GETFILTERKEYS, 24, nullptr, 0));
    EXPECT_FALSE(win::SystemParametersInfoW(1234, 0, &filter, 0));
    win::ResetSystemParametersForTest();
}

}  // namespace
