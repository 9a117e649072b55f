#pragma once
// The client's one top-level window: class "Zentu", created from the window
// settings, kept inside the desktop, with its size and placement remembered
// for the next start. Its procedure is ZatClient::WndProc (main_window_proc.cpp).
#include "platform/win/types.h"

inline constexpr const char16_t* kMainWindowClass = u"Zentu";

// Window styles: windowed (WS_POPUP | WS_OVERLAPPEDWINDOW) and full screen
// (WS_POPUP | WS_SYSMENU).
inline constexpr win::DWORD kWindowedStyle = 0x80CF0000;
inline constexpr win::DWORD kFullScreenStyle = 0x80080000;
// The smallest client area.
inline constexpr int kMinimumClientWidth = 800;
inline constexpr int kMinimumClientHeight = 600;

// Registers the class, creates the window from the settings (request 4000),
// shows it and brings it to the foreground, draws the splash logo. Stores
// g_hInstance and g_hWnd; false when the window could not be created.
bool CreateClientWindow(win::HINSTANCE instance);

// The activation change: tells the input interface (6001, 6018, 6004) and
// installs or removes the Windows-key filter. Nothing happens when `active`
// is the current state.
void SetAppActive(bool active);

// Tells the render interface the client size (10033) and, when `save`,
// stores the size and the window's position in the settings (4001).
void NotifyWindowSize(bool save);

// Moves the rectangle into the desktop (the virtual screen with two or more
// monitors); the size never changes. True when it moved.
bool ClampRectToDesktop(win::RECT& rect);

// The outer size of a window whose client area is 800 x 600, windowed style.
win::POINT MinimumWindowSize();
