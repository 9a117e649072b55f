#pragma once
// While the game is the active application the Windows keys are swallowed so
// that a stray press does not throw the player out to the desktop.
#include "platform/win/types.h"

// Installs (when none is installed) or removes the low-level keyboard hook.
void SetKeyboardHook(bool install);
win::LRESULT LowLevelKeyboardProc(int code, win::WPARAM wParam, win::LPARAM lParam);
