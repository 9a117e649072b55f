#pragma once
// Process-wide state of the client frame, shared by the run loop, the window
// procedure and the keyboard hook. Main thread only.
#include <cstdint>

#include "platform/win/system_parameters.h"
#include "platform/win/types.h"

class ZatClient;

extern ZatClient* g_pClient;
extern win::HINSTANCE g_hInstance;
extern win::HWND g_hWnd;
extern bool g_userActivity;       // input since the run loop last looked
extern bool g_clipboardChanged;   // clipboard content changed
extern bool g_appActive;          // the window is the active application
extern std::uint32_t g_sizeType;  // last WM_SIZE size type; 1 = minimised
extern bool g_paused;             // game clock paused (game-master command)
extern win::HHOOK g_hKeyboardHook;
extern bool g_winKeyHeld;
extern win::STICKYKEYS g_savedStickyKeys;
extern win::TOGGLEKEYS g_savedToggleKeys;
extern win::FILTERKEYS g_savedFilterKeys;
extern win::HWND g_hNextClipboardViewer;
extern bool g_mouseInside;         // the cursor is inside the client area (leave tracking armed)
extern bool g_inTimerTick;         // a tick started from WM_TIMER is running
extern std::uint32_t g_moveTimer;  // frame timer of a move or size loop, 0 when none
