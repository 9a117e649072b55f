#pragma once
// What lies under the window layer: nothing (headless, the default for tests
// and machines without a display) or a real display. The window layer asks
// the backend for new input each time the queue is polled.
#include "platform/win/types.h"

namespace win {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const char* Name() const = 0;
    virtual void WindowCreated(HWND hwnd, const char16_t* title, int width, int height) = 0;
    virtual void WindowDestroyed(HWND hwnd) = 0;
    // Turns pending display events into posted window messages.
    virtual void Poll() = 0;
    // Size of the desktop in pixels; false when the display cannot tell.
    virtual bool DesktopSize(int& width, int& height) const { return false; }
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

}  // namespace win
