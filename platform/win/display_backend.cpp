#include "platform/win/display_backend.h"

#include <cstdlib>

#include "platform/win/sdl_display.h"

namespace win {

namespace {

class HeadlessDisplay final : public DisplayBackend {
public:
    const char* Name() const override { return "headless"; }
    void WindowCreated(HWND, const char16_t*, int, int) override {}
    void WindowDestroyed(HWND) override {}
    void Poll() override {}
    bool DesktopSize(int& width, int& height) const override {
        width = m_width;
        height = m_height;
        return true;
    }

    int m_width = 1920;
    int m_height = 1080;
};

HeadlessDisplay g_headlessDisplay;
DisplayBackend* g_currentDisplay = &g_headlessDisplay;

bool DisplayReachable() {
    const char* forced = std::getenv("ZENTU_HEADLESS");
    if (forced != nullptr && forced[0] != '\0' && forced[0] != '0') return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

}  // namespace

DisplayBackend& CurrentDisplayBackend() { return *g_currentDisplay; }

const char* SelectDisplayBackend() {
    if (DisplayReachable()) {
        if (DisplayBackend* sdl = OpenSdlDisplay()) {
            g_currentDisplay = sdl;
            return g_currentDisplay->Name();
        }
    }
    g_currentDisplay = &g_headlessDisplay;
    return g_currentDisplay->Name();
}

void UseHeadlessDisplay() { g_currentDisplay = &g_headlessDisplay; }

void SetHeadlessDesktopSize(int width, int height) {
    g_headlessDisplay.m_width = width;
    g_headlessDisplay.m_height = height;
}

}  // namespace win
