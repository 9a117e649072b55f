#include "platform/win/sdl_display.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <string>

#include "platform/win/clipboard.h"
#include "platform/win/key_table.h"
#include "platform/win/keyboard.h"
#include "platform/win/utf.h"
#include "platform/win/window.h"

namespace win {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A user drag or resize ends when the window has been still this long: X11
// has no modal move loop, so its end is inferred.
constexpr std::chrono::milliseconds kSizeMoveQuietTime(300);

Uint32 FlagsForStyle(DWORD style) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if ((style & WS_THICKFRAME) != 0) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

WPARAM MouseKeyFlags() {
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    const SDL_Keymod mod = SDL_GetModState();
    WPARAM flags = 0;
    if ((buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0) flags |= MK_LBUTTON;
    if ((buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0) flags |= MK_RBUTTON;
    if ((buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0) flags |= MK_MBUTTON;
    if ((mod & KMOD_SHIFT) != 0) flags |= MK_SHIFT;
    if ((mod & KMOD_CTRL) != 0) flags |= MK_CONTROL;
    return flags;
}

class SdlDisplay final : public DisplayBackend {
public:
    SdlDisplay() {
        SDL_StartTextInput();
        ReadClipboard(false);
    }

    const char* Name() const override { return "sdl"; }

    void WindowCreated(HWND hwnd, const DisplayWindowInfo& info) override {
        const std::string utf8 = utf::ToUtf8(info.title != nullptr ? info.title : u"");
        const int x = info.x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : info.x;
        const int y = info.y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : info.y;
        SDL_Window* w = SDL_CreateWindow(utf8.c_str(), x, y, info.width > 0 ? info.width : 1,
                                         info.height > 0 ? info.height : 1, FlagsForStyle(info.style));
        if (w == nullptr) return;
        if (info.minWidth > 0 && info.minHeight > 0)
            SDL_SetWindowMinimumSize(w, info.minWidth, info.minHeight);
        Entry entry;
        entry.hwnd = hwnd;
        entry.window = w;
        m_windows[SDL_GetWindowID(w)] = entry;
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

    void WindowShown(HWND hwnd, int showCommand) override {
        Entry* e = Find(hwnd);
        if (e == nullptr) return;
        e->programMoveUntil = SteadyClock::now() + kSizeMoveQuietTime;
        switch (showCommand) {
            case SW_HIDE:
                SDL_HideWindow(e->window);
                break;
            case SW_MAXIMIZE:
                SDL_ShowWindow(e->window);
                SDL_MaximizeWindow(e->window);
                break;
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
                SDL_ShowWindow(e->window);
                SDL_MinimizeWindow(e->window);
                break;
            case SW_SHOWNORMAL:
            case SW_RESTORE:
                SDL_ShowWindow(e->window);
                SDL_RestoreWindow(e->window);
                break;
            default:
                SDL_ShowWindow(e->window);
                break;
        }
    }

    void WindowPlaced(HWND hwnd, int x, int y, int width, int height) override {
        Entry* e = Find(hwnd);
        if (e == nullptr) return;
        e->programMoveUntil = SteadyClock::now() + kSizeMoveQuietTime;
        SDL_SetWindowPosition(e->window, x, y);
        SDL_SetWindowSize(e->window, width > 0 ? width : 1, height > 0 ? height : 1);
    }

    void WindowTitleChanged(HWND hwnd, const char16_t* title) override {
        if (Entry* e = Find(hwnd))
            SDL_SetWindowTitle(e->window, utf::ToUtf8(title != nullptr ? title : u"").c_str());
    }

    void RaiseWindow(HWND hwnd) override {
        if (Entry* e = Find(hwnd)) SDL_RaiseWindow(e->window);
    }

    void Present(HWND hwnd, const std::uint32_t* pixels, int width, int height) override {
        Entry* e = Find(hwnd);
        if (e == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
        SDL_Surface* target = SDL_GetWindowSurface(e->window);
        if (target == nullptr) return;
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (source == nullptr) return;
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(e->window);
    }

    bool DesktopSize(int& width, int& height) const override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
        width = mode.w;
        height = mode.h;
        return true;
    }

    int MonitorCount() const override {
        const int count = SDL_GetNumVideoDisplays();
        return count > 0 ? count : 1;
    }

    bool VirtualScreen(RECT& rect) const override {
        const int count = SDL_GetNumVideoDisplays();
        bool any = false;
        for (int i = 0; i < count; ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(i, &b) != 0) continue;
            if (!any) {
                rect = RECT{b.x, b.y, b.x + b.w, b.y + b.h};
                any = true;
            } else {
                rect.left = std::min(rect.left, b.x);
                rect.top = std::min(rect.top, b.y);
                rect.right = std::max(rect.right, b.x + b.w);
                rect.bottom = std::max(rect.bottom, b.y + b.h);
            }
        }
        return any;
    }

    void Poll() override {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) Handle(e);
        EndQuietSizeMoves();
    }

private:
    struct Entry {
        HWND hwnd = nullptr;
        SDL_Window* window = nullptr;
        bool focused = false;
        bool inSizeMove = false;
        SteadyClock::time_point lastSizeMove;
        SteadyClock::time_point programMoveUntil;  // placement by the program, not the user
    };

    Entry* Find(HWND hwnd) {
        for (auto& [id, entry] : m_windows) {
            if (entry.hwnd == hwnd) return &entry;
        }
        return nullptr;
    }

    Entry* FindId(Uint32 windowId) {
        auto it = m_windows.find(windowId);
        return it != m_windows.end() ? &it->second : nullptr;
    }

    // The window a keyboard event names, else the one that has the focus.
    Entry* KeyboardTarget(Uint32 windowId) {
        if (Entry* named = FindId(windowId)) return named;
        for (auto& [id, entry] : m_windows) {
            if (entry.focused) return &entry;
        }
        return nullptr;
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                for (auto& [id, entry] : m_windows) PostMessageW(entry.hwnd, WM_CLOSE, 0, 0);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(e.key);
                break;
            case SDL_TEXTINPUT:
                HandleText(e.text);
                break;
            case SDL_MOUSEMOTION:
                if (Entry* w = FindId(e.motion.windowID)) {
                    PostMessageW(w->hwnd, WM_MOUSEMOVE, MouseKeyFlags(), MakeLParam(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                HandleButton(e.button);
                break;
            case SDL_MOUSEWHEEL:
                HandleWheel(e.wheel);
                break;
            case SDL_CLIPBOARDUPDATE:
                ReadClipboard(true);
                break;
            default:
                break;
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& we) {
        Entry* w = FindId(we.windowID);
        if (w == nullptr) return;
        switch (we.event) {
            case SDL_WINDOWEVENT_CLOSE:
                PostMessageW(w->hwnd, WM_CLOSE, 0, 0);
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                ReportPlacement(*w, true);
                break;
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                ReportPlacement(*w, false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                w->focused = true;
                DisplayWindowFocus(w->hwnd, true);
                ReadClipboard(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                w->focused = false;
                DisplayWindowFocus(w->hwnd, false);
                break;
            case SDL_WINDOWEVENT_LEAVE:
                DisplayMouseLeft(w->hwnd);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                DisplayRepaint(w->hwnd);
                break;
            default:
                break;
        }
    }

    void ReportPlacement(Entry& w, bool userMayHaveMoved) {
        const Uint32 flags = SDL_GetWindowFlags(w.window);
        WPARAM sizeType = SIZE_RESTORED;
        if ((flags & SDL_WINDOW_MINIMIZED) != 0) sizeType = SIZE_MINIMIZED;
        if ((flags & SDL_WINDOW_MAXIMIZED) != 0) sizeType = SIZE_MAXIMIZED;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(w.window, &x, &y);
        SDL_GetWindowSize(w.window, &width, &height);
        // A drag or resize by the user runs, on Windows, inside a modal loop
        // that the program sees begin and end.
        const auto now = SteadyClock::now();
        if (userMayHaveMoved && sizeType == SIZE_RESTORED && w.focused && now >= w.programMoveUntil) {
            if (!w.inSizeMove) {
                w.inSizeMove = true;
                PostMessageW(w.hwnd, WM_ENTERSIZEMOVE, 0, 0);
            }
            w.lastSizeMove = now;
        }
        DisplayWindowPlaced(w.hwnd, x, y, width, height, sizeType);
    }

    void EndQuietSizeMoves() {
        const auto now = SteadyClock::now();
        for (auto& [id, w] : m_windows) {
            if (w.inSizeMove && now - w.lastSizeMove >= kSizeMoveQuietTime) {
                w.inSizeMove = false;
                PostMessageW(w.hwnd, WM_EXITSIZEMOVE, 0, 0);
            }
        }
    }

    void HandleKey(const SDL_KeyboardEvent& ke) {
        Entry* w = KeyboardTarget(ke.windowID);
        KeyCode key;
        if (!KeyForSdlScancode(ke.keysym.scancode, (ke.keysym.mod & KMOD_NUM) != 0, key)) return;
        const bool down = ke.type == SDL_KEYDOWN;
        const bool isAlt = key.virtualKey == VK_MENU;
        const bool isCtrl = key.virtualKey == VK_CONTROL;
        const bool altHeld = !isAlt && (ke.keysym.mod & KMOD_ALT) != 0;
        const bool ctrlHeld = !isCtrl && (ke.keysym.mod & KMOD_CTRL) != 0;
        const KeyMessage m = MakeKeyMessage(key, down, ke.repeat != 0, altHeld, ctrlHeld);
        // The low-level hooks see every stroke first and may keep it from the window.
        if (DeliverLowLevelKey(m.message, key.virtualKey, key.scanCode)) return;
        if (w == nullptr || (down && !KeyPostsDownStroke(key))) return;
        PostMessageW(w->hwnd, m.message, m.wParam, m.lParam);
    }

    void HandleText(const SDL_TextInputEvent& te) {
        Entry* w = KeyboardTarget(te.windowID);
        if (w == nullptr) return;
        const SDL_Keymod mod = SDL_GetModState();
        const bool system = (mod & KMOD_ALT) != 0 && (mod & KMOD_CTRL) == 0;
        for (char16_t unit : utf::FromUtf8(te.text)) {
            PostMessageW(w->hwnd, system ? WM_SYSCHAR : WM_CHAR, unit, 1);
        }
    }

    void HandleButton(const SDL_MouseButtonEvent& be) {
        Entry* w = FindId(be.windowID);
        if (w == nullptr) return;
        UINT down = 0;
        UINT up = 0;
        UINT doubleClick = 0;
        switch (be.button) {
            case SDL_BUTTON_LEFT:
                down = WM_LBUTTONDOWN, up = WM_LBUTTONUP, doubleClick = WM_LBUTTONDBLCLK;
                break;
            case SDL_BUTTON_RIGHT:
                down = WM_RBUTTONDOWN, up = WM_RBUTTONUP, doubleClick = WM_RBUTTONDBLCLK;
                break;
            case SDL_BUTTON_MIDDLE:
                down = WM_MBUTTONDOWN, up = WM_MBUTTONUP, doubleClick = WM_MBUTTONDBLCLK;
                break;
            default:
                return;
        }
        UINT message = up;
        if (be.type == SDL_MOUSEBUTTONDOWN) {
            // Every second click of a series is a double click, as Windows counts them.
            const bool second = be.clicks >= 2 && be.clicks % 2 == 0;
            message = second && WindowWantsDoubleClicks(w->hwnd) ? doubleClick : down;
        }
        PostMessageW(w->hwnd, message, MouseKeyFlags(), MakeLParam(be.x, be.y));
    }

    void HandleWheel(const SDL_MouseWheelEvent& we) {
        Entry* w = FindId(we.windowID);
        if (w == nullptr || we.y == 0) return;
        const int steps = we.direction == SDL_MOUSEWHEEL_FLIPPED ? -we.y : we.y;
        int x = 0;
        int y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        PostMessageW(w->hwnd, WM_MOUSEWHEEL,
                     MakeWParam(static_cast<int>(MouseKeyFlags()), steps * WHEEL_DELTA), MakeLParam(x, y));
    }

    // Hands a changed clipboard text to the window layer, which tells its
    // viewer; the text that was there at start is only remembered.
    void ReadClipboard(bool notify) {
        if (SDL_HasClipboardText() != SDL_TRUE) return;
        char* text = SDL_GetClipboardText();
        if (text == nullptr) return;
        const std::string now = text;
        SDL_free(text);
        if (now == m_lastClipboard) return;
        m_lastClipboard = now;
        if (notify) SetClipboardText(utf::FromUtf8(now));
    }

    std::map<Uint32, Entry> m_windows;
    std::string m_lastClipboard;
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
