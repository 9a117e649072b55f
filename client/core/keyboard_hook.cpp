#include "client/core/keyboard_hook.h"

#include "client/core/client_globals.h"
#include "platform/win/keyboard.h"

void SetKeyboardHook(bool install) {
    if (install) {
        if (g_hKeyboardHook != nullptr) return;
        // A Windows key already down must still reach the system when released.
        if ((win::GetKeyState(win::VK_LWIN) & 0x8000) != 0 ||
            (win::GetKeyState(win::VK_RWIN) & 0x8000) != 0) {
            g_winKeyHeld = true;
        }
        g_hKeyboardHook = win::SetWindowsHookExW(win::WH_KEYBOARD_LL, LowLevelKeyboardProc, g_hInstance, 0);
        return;
    }
    if (g_hKeyboardHook != nullptr) {
        win::UnhookWindowsHookEx(g_hKeyboardHook);
        g_hKeyboardHook = nullptr;
    }
}

win::LRESULT LowLevelKeyboardProc(int code, win::WPARAM wParam, win::LPARAM lParam) {
    const auto* info = reinterpret_cast<const win::KBDLLHOOKSTRUCT*>(lParam);
    const bool keyMessage = wParam == win::WM_KEYDOWN || wParam == win::WM_KEYUP ||
                            wParam == win::WM_SYSKEYDOWN || wParam == win::WM_SYSKEYUP;
    if (code != win::HC_ACTION || !keyMessage || info == nullptr ||
        (info->vkCode != static_cast<win::DWORD>(win::VK_LWIN) &&
         info->vkCode != static_cast<win::DWORD>(win::VK_RWIN))) {
        return win::CallNextHookEx(g_hKeyboardHook, code, wParam, lParam);
    }
    const bool keyUp = wParam == win::WM_KEYUP || wParam == win::WM_SYSKEYUP;
    if (keyUp) {
        if (g_winKeyHeld) {
            g_winKeyHeld = false;
            return win::CallNextHookEx(g_hKeyboardHook, code, wParam, lParam);
        }
        if (g_appActive) return 1;
        return win::CallNextHookEx(g_hKeyboardHook, code, wParam, lParam);
    }
    if (g_appActive) return 1;
    g_winKeyHeld = true;
    return win::CallNextHookEx(g_hKeyboardHook, code, wParam, lParam);
}
