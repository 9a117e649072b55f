#pragma once
// The client's main window: class "Zentu", one window, its procedure.
#include "platform/win/types.h"

inline constexpr const char16_t* kMainWindowClass = u"Zentu";

// Registers the class, creates the window and stores g_hWnd and g_hInstance.
// False when the window cannot be created.
bool CreateClientWindow(win::HINSTANCE instance);
win::LRESULT MainWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
