#pragma once
// Keyboard state and the low-level keyboard hook. The display backend (or a
// test) reports key strokes through DeliverLowLevelKey, which runs the
// installed hooks the way the system would.
#include "platform/win/types.h"

namespace win {

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
bool UnhookWindowsHookEx(HHOOK hook);
// There is never a further hook in the chain: answers 0 (let the key through).
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// High bit set while the key is down.
short GetKeyState(int virtualKey);

// Records a key's state and runs the low-level hooks for it; true when a hook
// swallowed the stroke.
bool DeliverLowLevelKey(UINT message, DWORD virtualKey, DWORD scanCode);
void SetKeyDown(int virtualKey, bool down);

void ResetKeyboardForTest();

}  // namespace win
