#include "platform/win/key_table.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

namespace {

struct KeyRow {
    int sdl;
    bool numLock;
    std::uint8_t scan;
    bool extended;
    std::uint8_t vk;
};

TEST(KeyTable, MapsPhysicalKeysToScanCodesAndVirtualKeys) {
    const KeyRow rows[] = {
        {SDL_SCANCODE_A, true, 0x1E, false, 'A'},
        {SDL_SCANCODE_1, true, 0x02, false, '1'},
        {SDL_SCANCODE_ESCAPE, true, 0x01, false, win::VK_ESCAPE},
        {SDL_SCANCODE_RETURN, true, 0x1C, false, win::VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, true, 0x1C, true, win::VK_RETURN},
        {SDL_SCANCODE_LCTRL, true, 0x1D, false, win::VK_CONTROL},
        {SDL_SCANCODE_RCTRL, true, 0x1D, true, win::VK_CONTROL},
        {SDL_SCANCODE_RALT, true, 0x38, true, win::VK_MENU},
        {SDL_SCANCODE_RSHIFT, true, 0x36, false, win::VK_SHIFT},
        {SDL_SCANCODE_UP, true, 0x48, true, win::VK_UP},
        {SDL_SCANCODE_KP_8, true, 0x48, false, win::VK_NUMPAD0 + 8},
        {SDL_SCANCODE_KP_8, false, 0x48, false, win::VK_UP},
        {SDL_SCANCODE_PRINTSCREEN, true, 0x37, true, win::VK_SNAPSHOT},
        {SDL_SCANCODE_LGUI, true, 0x5B, true, win::VK_LWIN},
        {SDL_SCANCODE_F10, true, 0x44, false, win::VK_F10},
        {SDL_SCANCODE_F12, true, 0x58, false, win::VK_F1 + 11},
        {SDL_SCANCODE_SEMICOLON, true, 0x27, false, win::VK_OEM_1},
    };
    for (const KeyRow& row : rows) {
        win::KeyCode key;
        ASSERT_TRUE(win::KeyForSdlScancode(row.sdl, row.numLock, key)) << row.sdl;
        EXPECT_EQ(key.scanCode, row.scan) << row.sdl;
        EXPECT_EQ(key.extended, row.extended) << row.sdl;
        EXPECT_EQ(key.virtualKey, row.vk) << row.sdl;
    }
    win::KeyCode key;
    EXPECT_FALSE(win::KeyForSdlScancode(SDL_SCANCODE_AUDIOPLAY, true, key));
}

TEST(KeyTable, KeyMessagesPackScanCodeExtendedBitAndPreviousState) {
    win::KeyCode up{0x48, true, win::VK_UP};
    win::KeyMessage first = win::MakeKeyMessage(up, true, false, false, false);
    EXPECT_EQ(first.message, win::WM_KEYDOWN);
    EXPECT_EQ(first.wParam, win::VK_UP);
    EXPECT_EQ(first.lParam, 0x01480001);
    win::KeyMessage repeat = win::MakeKeyMessage(up, true, true, false, false);
    EXPECT_EQ(repeat.lParam, 0x41480001);
    win::KeyMessage release = win::MakeKeyMessage(up, false, false, false, false);
    EXPECT_EQ(release.message, win::WM_KEYUP);
    EXPECT_EQ(static_cast<std::uint32_t>(release.lParam), 0xC1480001u);
}

TEST(KeyTable, AltMakesSystemKeysUnlessCtrlIsHeld) {
    win::KeyCode alt{0x38, false, win::VK_MENU};
    win::KeyCode f{0x21, false, 'F'};
    win::KeyCode f10{0x44, false, win::VK_F10};
    EXPECT_EQ(win::MakeKeyMessage(alt, true, false, false, false).message, win::WM_SYSKEYDOWN);
    EXPECT_EQ(win::MakeKeyMessage(alt, true, false, false, false).lParam & (1 << 29), 1 << 29);
    EXPECT_EQ(win::MakeKeyMessage(alt, false, false, false, false).message, win::WM_SYSKEYUP);
    EXPECT_EQ(win::MakeKeyMessage(f, true, false, true, false).message, win::WM_SYSKEYDOWN);
    EXPECT_EQ(win::MakeKeyMessage(f, true, false, true, true).message, win::WM_KEYDOWN);
    EXPECT_EQ(win::MakeKeyMessage(f10, true, false, false, false).message, win::WM_SYSKEYDOWN);
    EXPECT_EQ(win::MakeKeyMessage(f, true, false, false, false).message, win::WM_KEYDOWN);
}

TEST(KeyTable, PrintScreenReachesTheWindowOnlyWhenReleased) {
    EXPECT_FALSE(win::KeyPostsDownStroke(win::KeyCode{0x37, true, win::VK_SNAPSHOT}));
    EXPECT_TRUE(win::KeyPostsDownStroke(win::KeyCode{0x1E, false, 'A'}));
}

}  // namespace
