#pragma once
// The clipboard, as far as the game uses it: Unicode text, read by the window
// that owns the clipboard for the moment, and the viewer chain that tells a
// window about changes. Headless, the clipboard lives in the process.
#include <string>

#include "platform/win/types.h"

namespace win {

inline constexpr UINT CF_UNICODETEXT = 13;

bool IsClipboardFormatAvailable(UINT format);
bool OpenClipboard(HWND owner);
bool CloseClipboard();
// The text of the open clipboard (null when closed or empty). The pointer
// stays valid until the clipboard is closed.
const char16_t* GetClipboardText();
// Sets the clipboard text and tells the viewer window (WM_DRAWCLIPBOARD).
void SetClipboardText(const std::u16string& text);
HWND SetClipboardViewer(HWND viewer);
bool ChangeClipboardChain(HWND remove, HWND next);

void ResetClipboardForTest();

}  // namespace win
