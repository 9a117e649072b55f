#include "platform/win/sdl_display.h"

#include <SDL.h>

#include <map>

#include "platform/win/utf.h"
#include "platform/win/window.h"

namespace win {

namespace {

class SdlDisplay final : public DisplayBackend {
public:
    const char* Name() const override { return "sdl"; }

    void WindowCreated(HWND hwnd, const char16_t* title, int width, int height) override {
        const std::string utf8 = utf::ToUtf8(title != nullptr ? title : u"");
        SDL_Window* w = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         width > 0 ? width : 800, height > 0 ? height : 600,
                                         SDL_WINDOW_SHOWN);
        if (w != nullptr) m_windows[SDL_GetWindowID(w)] = {hwnd, w};
    }

    void WindowDestroyed(HWND hwnd) override {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
            if (it->second.hwnd == hwnd) {
                SDL_DestroyWindow(it->second.window);
                m_windows.erase(it);
                return;
            }
        }
    }

    void Poll() override {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT) {
                for (auto& [id, entry] : m_windows) PostMessageW(entry.hwnd, WM_CLOSE, 0, 0);
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
                auto it = m_windows.find(e.window.windowID);
                if (it != m_windows.end()) PostMessageW(it->second.hwnd, WM_CLOSE, 0, 0);
            }
        }
    }

    bool DesktopSize(int& width, int& height) const override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
        width = mode.w;
        height = mode.h;
        return true;
    }

private:
    struct Entry {
        HWND hwnd;
        SDL_Window* window;
    };
    std::map<Uint32, Entry> m_windows;
};

}  // namespace

DisplayBackend* OpenSdlDisplay() {
    static SdlDisplay* display = nullptr;
    if (display != nullptr) return display;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    display = new SdlDisplay();
    return display;
}

}  // namespace win
