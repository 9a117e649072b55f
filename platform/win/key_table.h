#pragma once
// Keyboard codes of the key messages: the one fixed table from the display's
// key positions (SDL scan codes, which name physical keys) to the PC scan
// codes (set 1, with the extended-key flag) and the Windows virtual keys of a
// US keyboard, and the packing of key-message parameters.
#include <cstdint>

#include "platform/win/types.h"

namespace win {

// Virtual keys (the ones that are not ASCII letters or digits).
inline constexpr std::uint8_t VK_BACK = 0x08;
inline constexpr std::uint8_t VK_TAB = 0x09;
inline constexpr std::uint8_t VK_CLEAR = 0x0C;
inline constexpr std::uint8_t VK_RETURN = 0x0D;
inline constexpr std::uint8_t VK_SHIFT = 0x10;
inline constexpr std::uint8_t VK_CONTROL = 0x11;
inline constexpr std::uint8_t VK_MENU = 0x12;
inline constexpr std::uint8_t VK_PAUSE = 0x13;
inline constexpr std::uint8_t VK_CAPITAL = 0x14;
inline constexpr std::uint8_t VK_ESCAPE = 0x1B;
inline constexpr std::uint8_t VK_SPACE = 0x20;
inline constexpr std::uint8_t VK_PRIOR = 0x21;
inline constexpr std::uint8_t VK_NEXT = 0x22;
inline constexpr std::uint8_t VK_END = 0x23;
inline constexpr std::uint8_t VK_HOME = 0x24;
inline constexpr std::uint8_t VK_LEFT = 0x25;
inline constexpr std::uint8_t VK_UP = 0x26;
inline constexpr std::uint8_t VK_RIGHT = 0x27;
inline constexpr std::uint8_t VK_DOWN = 0x28;
inline constexpr std::uint8_t VK_INSERT = 0x2D;
inline constexpr std::uint8_t VK_DELETE = 0x2E;
inline constexpr std::uint8_t VK_APPS = 0x5D;
inline constexpr std::uint8_t VK_NUMPAD0 = 0x60;
inline constexpr std::uint8_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint8_t VK_ADD = 0x6B;
inline constexpr std::uint8_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint8_t VK_DECIMAL = 0x6E;
inline constexpr std::uint8_t VK_DIVIDE = 0x6F;
inline constexpr std::uint8_t VK_F1 = 0x70;
inline constexpr std::uint8_t VK_F10 = 0x79;
inline constexpr std::uint8_t VK_NUMLOCK = 0x90;
inline constexpr std::uint8_t VK_SCROLL = 0x91;
inline constexpr std::uint8_t VK_OEM_1 = 0xBA;       // ;:
inline constexpr std::uint8_t VK_OEM_PLUS = 0xBB;    // =+
inline constexpr std::uint8_t VK_OEM_COMMA = 0xBC;   // ,<
inline constexpr std::uint8_t VK_OEM_MINUS = 0xBD;   // -_
inline constexpr std::uint8_t VK_OEM_PERIOD = 0xBE;  // .>
inline constexpr std::uint8_t VK_OEM_2 = 0xBF;       // /?
inline constexpr std::uint8_t VK_OEM_3 = 0xC0;       // `~
inline constexpr std::uint8_t VK_OEM_4 = 0xDB;       // [{
inline constexpr std::uint8_t VK_OEM_5 = 0xDC;       // \|
inline constexpr std::uint8_t VK_OEM_6 = 0xDD;       // ]}
inline constexpr std::uint8_t VK_OEM_7 = 0xDE;       // '"
inline constexpr std::uint8_t VK_OEM_102 = 0xE2;     // the key between left Shift and Z

struct KeyCode {
    std::uint8_t scanCode = 0;
    bool extended = false;
    std::uint8_t virtualKey = 0;
};

// The key at an SDL scan code; false for a key the table lacks. Keys of the
// number pad give the navigation keys while Num Lock is off.
bool KeyForSdlScancode(int sdlScancode, bool numLock, KeyCode& out);

// A key-message lParam: repeat count 1 (bits 0-15), scan code (16-23),
// extended key (24), Alt held (29), key was down before (30), key is being
// released (31).
LPARAM MakeKeyLParam(std::uint8_t scanCode, bool extended, bool altHeld, bool previouslyDown, bool released);

struct KeyMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The message Windows posts for a key stroke: WM_SYSKEYDOWN / WM_SYSKEYUP
// for F10 and for keys pressed or released while Alt (and not Ctrl) is held,
// Alt itself included; WM_KEYDOWN / WM_KEYUP otherwise. `altHeld` and
// `ctrlHeld` are the modifiers other than the key itself; a repeat is a down
// stroke of a key that is already down.
KeyMessage MakeKeyMessage(const KeyCode& key, bool down, bool repeat, bool altHeld, bool ctrlHeld);

// Windows keeps the down stroke of Print Screen for itself: only its release
// reaches the window.
bool KeyPostsDownStroke(const KeyCode& key);

}  // namespace win
