#pragma once
// What lies under the window layer: nothing (headless, the default for tests
// and machines without a display) or a real display. The window layer tells
// the backend what happens to its windows, and asks it for new input each
// time the queue is polled; the backend reports what the user did through
// the Display* functions below and by posting window messages.
#include <cstdint>

#include "platform/win/types.h"

namespace win {

struct DisplayWindowInfo {
    const char16_t* title = u"";
    int x = 0;  // screen position; CW_USEDEFAULT leaves it to the display
    int y = 0;
    int width = 0;  // client size
    int height = 0;
    DWORD style = 0;
    int minWidth = 0;  // smallest size the user may give it (0: no limit)
    int minHeight = 0;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const char* Name() const = 0;
    // The window starts hidden.
    virtual void WindowCreated(HWND hwnd, const DisplayWindowInfo& info) = 0;
    virtual void WindowDestroyed(HWND hwnd) = 0;
    virtual void WindowShown(HWND hwnd, int showCommand) {}
    // New outer rectangle in screen coordinates, set by the program.
    virtual void WindowPlaced(HWND hwnd, int x, int y, int width, int height) {}
    virtual void WindowTitleChanged(HWND hwnd, const char16_t* title) {}
    virtual void RaiseWindow(HWND hwnd) {}
    // The window's client pixels changed (0xAARRGGBB, rows top to bottom).
    virtual void Present(HWND hwnd, const std::uint32_t* pixels, int width, int height) {}
    // Turns pending display events into window messages.
    virtual void Poll() = 0;
    // Size of the primary desktop in pixels; false when the display cannot tell.
    virtual bool DesktopSize(int& width, int& height) const { return false; }
    // Number of monitors and the rectangle that covers all of them.
    virtual int MonitorCount() const { return 1; }
    virtual bool VirtualScreen(RECT& rect) const;
    // True when showing or raising a window makes it active at once (no
    // window manager decides about the focus).
    virtual bool ActivatesOnShow() const { return false; }
};

// The desktop size that the headless display reports (1920 x 1080 unless a
// test sets another).
void SetHeadlessDesktopSize(int width, int height);

// The backend in use; the headless one until SelectDisplayBackend runs.
DisplayBackend& CurrentDisplayBackend();

// Picks the display backend once at start-up: a real display when one is
// reachable and ZENTU_HEADLESS is not set, headless otherwise. Answers the
// name of the chosen backend.
const char* SelectDisplayBackend();
void UseHeadlessDisplay();

// ---- Reports of a backend to the window layer (main thread) ----
// The display moved or sized the window (outer rectangle in screen
// coordinates), or changed its state (SIZE_RESTORED, SIZE_MINIMIZED,
// SIZE_MAXIMIZED). Posts WM_MOVE and WM_SIZE for what changed.
void DisplayWindowPlaced(HWND hwnd, int x, int y, int width, int height, WPARAM sizeType);
// The window gained or lost the keyboard: posts WM_ACTIVATE and WM_SETFOCUS,
// or WM_ACTIVATE (WA_INACTIVE) and WM_KILLFOCUS, when that is a change.
void DisplayWindowFocus(HWND hwnd, bool focused);
// The cursor left the window: posts WM_MOUSELEAVE when leave tracking is armed.
void DisplayMouseLeft(HWND hwnd);
// Whether the window's class asked for double-click messages.
bool WindowWantsDoubleClicks(HWND hwnd);
// The window is still shown on the display, draw its pixels again.
void DisplayRepaint(HWND hwnd);

}  // namespace win
