#include "client/core/keyboard_hook.h"

#include <gtest/gtest.h>

#include "client/core/client_globals.h"
#include "platform/win/keyboard.h"

namespace {

struct HookCase {
    const char* name;
    bool appActive;
    bool winKeyHeld;
    win::UINT message;
    win::DWORD vk;
    int code;
    win::LRESULT expected;  // 1 swallowed, 0 passed on
    bool heldAfter;
};

class LowLevelHook : public ::testing::TestWithParam<HookCase> {};

TEST_P(LowLevelHook, SwallowsOnlyWindowsKeysWhileActive) {
    const HookCase c = GetParam();
    g_appActive = c.appActive;
    g_winKeyHeld = c.winKeyHeld;
    win::KBDLLHOOKSTRUCT info;
    info.vkCode = c.vk;
    EXPECT_EQ(LowLevelKeyboardProc(c.code, c.message, reinterpret_cast<win::LPARAM>(&info)), c.expected)
        << c.name;
    EXPECT_EQ(g_winKeyHeld, c.heldAfter) << c.name;
    g_appActive = false;
    g_winKeyHeld = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LowLevelHook,
    ::testing::Values(
        HookCase{"other key passes", true, false, win::WM_KEYDOWN, 65, 0, 0, false},
        HookCase{"non-action code passes", true, false, win::WM_KEYDOWN, 91, 1, 0, false},
        HookCase{"down while active swallowed", true, false, win::WM_KEYDOWN, 91, 0, 1, false},
        HookCase{"sys down while active swallowed", true, false, win::WM_SYSKEYDOWN, 92, 0, 1, false},
        HookCase{"down while inactive passes and is held", false, false, win::WM_KEYDOWN, 92, 0, 0, true},
        HookCase{"up of held key passes", true, true, win::WM_KEYUP, 91, 0, 0, false},
        HookCase{"up while active swallowed", true, false, win::WM_KEYUP, 91, 0, 1, false},
        HookCase{"up while inactive passes", false, false, win::WM_SYSKEYUP, 91, 0, 0, false},
        HookCase{"other message passes", true, false, win::WM_CHAR, 91, 0, 0, false}));

TEST(KeyboardHookInstall, AWindowsKeyDownAtInstallStillReachesTheSystemOnRelease) {
    win::ResetKeyboardForTest();
    win::SetKeyDown(win::VK_LWIN, true);
    g_appActive = true;
    SetKeyboardHook(true);
    ASSERT_NE(g_hKeyboardHook, nullptr);
    EXPECT_TRUE(g_winKeyHeld);
    EXPECT_FALSE(win::DeliverLowLevelKey(win::WM_KEYUP, win::VK_LWIN, 91));   // let through once
    EXPECT_TRUE(win::DeliverLowLevelKey(win::WM_KEYDOWN, win::VK_LWIN, 91));  // then swallowed
    SetKeyboardHook(false);
    EXPECT_EQ(g_hKeyboardHook, nullptr);
    g_appActive = false;
    g_winKeyHeld = false;
    win::ResetKeyboardForTest();
}

}  // namespace
