#pragma once
// Window classes, windows and the thread's message queue of the Windows
// stand-in layer. One queue serves the process (the game pumps messages on its
// main thread only); PostMessageW may be called from any thread.
//
// Windows here have no frame of their own: a real display's window manager
// draws its decorations outside the window, so the outer rectangle of a
// window is its client area placed on the screen, and AdjustWindowRect
// changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const WCHAR* lpszMenuName = nullptr;
    const WCHAR* lpszClassName = nullptr;
};

bool RegisterClassW(const WNDCLASSW* wc);
bool UnregisterClassW(const WCHAR* className, HINSTANCE instance);

// A resource id in place of a name.
inline const WCHAR* MAKEINTRESOURCEW(std::uintptr_t id) { return reinterpret_cast<const WCHAR*>(id); }
// Programs here carry no icon resources: always null (the display's default icon).
HICON LoadIconW(HINSTANCE instance, const WCHAR* name);

// Creates a top-level window of a registered class. The procedure receives
// WM_GETMINMAXINFO and WM_CREATE before this returns; the window starts
// hidden. Null when the class is unknown or WM_CREATE answers -1. A position
// of CW_USEDEFAULT places the window at the top-left corner of the desktop
// (headless) or where the display's window manager wants it.
HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param);
// Sends WM_DESTROY and frees the window.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
// SW_MAXIMIZE fills the desktop and sends WM_SIZE with SIZE_MAXIMIZED;
// SW_SHOWNORMAL and SW_RESTORE bring a maximised or minimised window back to
// its earlier rectangle (WM_SIZE, SIZE_RESTORED); SW_MINIMIZE and
// SW_SHOWMINIMIZED send SIZE_MINIMIZED. Showing commands other than
// SW_SHOWNOACTIVATE and the minimising ones activate the window when the
// display leaves activation to the program (headless). Answers whether the
// window was visible before.
bool ShowWindow(HWND hwnd, int showCommand);
bool UpdateWindow(HWND hwnd);
bool IsWindowVisible(HWND hwnd);
bool IsZoomed(HWND hwnd);
bool IsIconic(HWND hwnd);
bool GetClientRect(HWND hwnd, RECT* rect);
// The desktop: a window that always exists; its rectangle is the display's
// desktop size at (0, 0).
HWND GetDesktopWindow();
// Screen coordinates of the window's outer rectangle.
bool GetWindowRect(HWND hwnd, RECT* rect);
// Moves and sizes the window (unless SWP_NOMOVE / SWP_NOSIZE); a change of
// position sends WM_MOVE, a change of size WM_SIZE (SIZE_RESTORED).
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// No frame: the rectangle stays as it is.
bool AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
bool SetWindowTextW(HWND hwnd, const WCHAR* text);
std::u16string GetWindowTitle(HWND hwnd);
DWORD GetWindowStyle(HWND hwnd);
// The smallest size that the user may give the window, as its procedure
// answered WM_GETMINMAXINFO at creation (0, 0 when it did not say).
POINT GetWindowMinTrackSize(HWND hwnd);

// Activation and focus. The active window is the one that has the keyboard.
// Headless, SetForegroundWindow activates the window at once; with a real
// display it asks the window manager, which reports the change later.
bool SetForegroundWindow(HWND hwnd);
HWND GetActiveWindow();
// There is nothing to validate: the game draws everything itself.
bool ValidateRect(HWND hwnd, const RECT* rect);

// Timers: WM_TIMER (wParam = the id) is posted to the window each time the
// interval has passed while the queue is polled, never more than one per
// timer at a time. SetTimer answers the id (0 for a null window or id 0);
// setting an existing id restarts it.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC proc);
bool KillTimer(HWND hwnd, std::uintptr_t id);

// TME_LEAVE arms one WM_MOUSELEAVE for the window: the next time the cursor
// leaves it, the message is posted and the tracking ends. TME_HOVER is
// accepted; hover messages are not generated.
bool TrackMouseEvent(TRACKMOUSEEVENT* track);
bool IsMouseLeaveTracked(HWND hwnd);

// WM_CLOSE destroys the window; everything else answers 0.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Filters of 0, 0 take every message. PeekMessageW never blocks; GetMessageW
// waits for a message and answers 0 for WM_QUIT, -1 for an invalid window.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Posts the character that a key-down of Backspace, Tab, Enter or Escape
// types (WM_CHAR 8, 9, 13, 27); other characters come from the display's
// text input. True when a character was posted.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
int TranslateAcceleratorW(HWND hwnd, void* acceleratorTable, MSG* msg);

// The window's client-area pixels as drawn through gdi.h (0xAARRGGBB, rows
// top to bottom); false for an invalid window. The surface follows the
// client size and starts white.
bool GetWindowPixels(HWND hwnd, std::vector<std::uint32_t>* pixels, int* width, int* height);

// Every window, timer and queued message is dropped; tests start from a clean state.
void ResetWindowsForTest();

}  // namespace win
