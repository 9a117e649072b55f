#pragma once
// Window classes, windows and the thread's message queue of the Windows
// stand-in layer. One queue serves the process (the game pumps messages on its
// main thread only); PostMessageW may be called from any thread.
#include <string>

#include "platform/win/types.h"

namespace win {

struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    const WCHAR* lpszClassName = nullptr;
};

bool RegisterClassW(const WNDCLASSW* wc);
bool UnregisterClassW(const WCHAR* className, HINSTANCE instance);

// Creates a top-level window of a registered class; the procedure receives
// WM_CREATE before this returns. Null when the class is unknown or WM_CREATE
// answers -1.
HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* title, DWORD style,
                     int x, int y, int width, int height, HWND parent, void* menu,
                     HINSTANCE instance, void* param);
// Sends WM_DESTROY and frees the window.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
bool ShowWindow(HWND hwnd, int showCommand);
bool UpdateWindow(HWND hwnd);
bool GetClientRect(HWND hwnd, RECT* rect);
// The desktop: a window that always exists; its rectangle is the display's
// desktop size at (0, 0). Other windows have no frame here: their window
// rectangle is their client rectangle.
HWND GetDesktopWindow();
bool GetWindowRect(HWND hwnd, RECT* rect);
bool SetWindowTextW(HWND hwnd, const WCHAR* text);
std::u16string GetWindowTitle(HWND hwnd);

// WM_CLOSE destroys the window; everything else answers 0.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Filters of 0, 0 take every message. PeekMessageW never blocks; GetMessageW
// waits for a message and answers 0 for WM_QUIT, -1 for an invalid window.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
int TranslateAcceleratorW(HWND hwnd, void* acceleratorTable, MSG* msg);

// Every window and queued message is dropped; tests start from a clean state.
void ResetWindowsForTest();

}  // namespace win
