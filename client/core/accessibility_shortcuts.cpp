#include "client/core/accessibility_shortcuts.h"

#include "client/core/client_globals.h"

namespace {

constexpr win::DWORD kHotKeyBits = win::SKF_HOTKEYACTIVE | win::SKF_CONFIRMHOTKEY;

template <typename Setting>
void TurnHotKeysOff(const Setting& saved, win::UINT setAction) {
    if ((saved.dwFlags & 0x1) != 0) return;  // the feature is on: leave it alone
    Setting copy = saved;
    copy.dwFlags &= ~kHotKeyBits;
    win::SystemParametersInfoW(setAction, sizeof(Setting), &copy, 0);
}

}  // namespace

void SaveAccessibilitySettings() {
    g_savedStickyKeys.cbSize = 8;
    g_savedToggleKeys.cbSize = 8;
    g_savedFilterKeys.cbSize = 24;
    win::SystemParametersInfoW(win::SPI_GETSTICKYKEYS, 8, &g_savedStickyKeys, 0);
    win::SystemParametersInfoW(win::SPI_GETTOGGLEKEYS, 8, &g_savedToggleKeys, 0);
    win::SystemParametersInfoW(win::SPI_GETFILTERKEYS, 24, &g_savedFilterKeys, 0);
}

void SetAccessibilityShortcuts(bool restore) {
    if (restore) {
        win::SystemParametersInfoW(win::SPI_SETSTICKYKEYS, 8, &g_savedStickyKeys, 0);
        win::SystemParametersInfoW(win::SPI_SETTOGGLEKEYS, 8, &g_savedToggleKeys, 0);
        win::SystemParametersInfoW(win::SPI_SETFILTERKEYS, 24, &g_savedFilterKeys, 0);
        return;
    }
    TurnHotKeysOff(g_savedStickyKeys, win::SPI_SETSTICKYKEYS);
    TurnHotKeysOff(g_savedToggleKeys, win::SPI_SETTOGGLEKEYS);
    TurnHotKeysOff(g_savedFilterKeys, win::SPI_SETFILTERKEYS);
}
