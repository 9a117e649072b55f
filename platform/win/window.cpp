#include "platform/win/window.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/close_signals.h"
#include "platform/win/display_backend.h"

namespace win {

struct Window {
    std::u16string className;
    std::u16string title;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    RECT client;
    bool visible = false;
};

namespace {

struct RegisteredClass {
    std::u16string name;
    HINSTANCE instance = nullptr;
    WNDPROC proc = nullptr;
};

struct WindowState {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<MSG> queue;
    std::vector<RegisteredClass> classes;
    std::vector<std::unique_ptr<Window>> windows;
};

WindowState& State() {
    static WindowState state;
    return state;
}

bool IsLiveWindowLocked(WindowState& s, HWND hwnd) {
    return std::any_of(s.windows.begin(), s.windows.end(),
                       [hwnd](const std::unique_ptr<Window>& w) { return w.get() == hwnd; });
}

bool Matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd != nullptr && m.hwnd != hwnd) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return m.message >= filterMin && m.message <= filterMax;
}

// A close signal becomes WM_CLOSE for every window, or the quit message when
// there is no window to close.
void DeliverCloseSignal() {
    if (!TakeCloseSignal()) return;
    std::vector<HWND> targets;
    {
        auto& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        for (auto& w : s.windows) targets.push_back(w.get());
    }
    if (targets.empty()) {
        PostQuitMessage(0);
        return;
    }
    for (HWND h : targets) PostMessageW(h, WM_CLOSE, 0, 0);
}

void PumpSources() {
    DeliverCloseSignal();
    CurrentDisplayBackend().Poll();
}

bool TakeMatching(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
        if (msg != nullptr) *msg = *it;
        if (remove) s.queue.erase(it);
        return true;
    }
    return false;
}

}  // namespace

bool RegisterClassW(const WNDCLASSW* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr) return false;
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    const std::u16string name = wc->lpszClassName;
    for (const auto& c : s.classes) {
        if (c.name == name && c.instance == wc->hInstance) return false;
    }
    s.classes.push_back({name, wc->hInstance, wc->lpfnWndProc});
    return true;
}

bool UnregisterClassW(const WCHAR* className, HINSTANCE instance) {
    if (className == nullptr) return false;
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    const std::u16string name = className;
    auto it = std::find_if(s.classes.begin(), s.classes.end(), [&](const RegisteredClass& c) {
        return c.name == name && c.instance == instance;
    });
    if (it == s.classes.end()) return false;
    s.classes.erase(it);
    return true;
}

HWND CreateWindowExW(DWORD, const WCHAR* className, const WCHAR* title, DWORD, int x, int y,
                     int width, int height, HWND, void*, HINSTANCE instance, void*) {
    if (className == nullptr) return nullptr;
    HWND hwnd = nullptr;
    {
        auto& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        const std::u16string name = className;
        auto it = std::find_if(s.classes.begin(), s.classes.end(),
                               [&](const RegisteredClass& c) { return c.name == name; });
        if (it == s.classes.end()) return nullptr;
        auto w = std::make_unique<Window>();
        w->className = name;
        w->title = title != nullptr ? title : u"";
        w->proc = it->proc;
        w->instance = instance;
        w->client = RECT{0, 0, std::max(width, 0), std::max(height, 0)};
        (void)x;
        (void)y;
        hwnd = w.get();
        s.windows.push_back(std::move(w));
    }
    if (hwnd->proc(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    CurrentDisplayBackend().WindowCreated(hwnd, hwnd->title.c_str(), hwnd->client.right,
                                          hwnd->client.bottom);
    return hwnd;
}

bool DestroyWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return false;
    hwnd->proc(hwnd, WM_DESTROY, 0, 0);
    CurrentDisplayBackend().WindowDestroyed(hwnd);
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // Messages still queued for the window go with it.
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                                 [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                  s.queue.end());
    s.windows.erase(std::remove_if(s.windows.begin(), s.windows.end(),
                                   [hwnd](const std::unique_ptr<Window>& w) { return w.get() == hwnd; }),
                    s.windows.end());
    return true;
}

bool IsWindow(HWND hwnd) {
    if (hwnd == nullptr) return false;
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return IsLiveWindowLocked(s, hwnd);
}

bool ShowWindow(HWND hwnd, int showCommand) {
    if (!IsWindow(hwnd)) return false;
    const bool wasVisible = hwnd->visible;
    hwnd->visible = showCommand != 0;
    return wasVisible;
}

bool UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }

bool GetClientRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr || !IsWindow(hwnd)) return false;
    *rect = hwnd->client;
    return true;
}

HWND GetDesktopWindow() {
    static Window desktop;
    return &desktop;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr) return false;
    if (hwnd == GetDesktopWindow()) {
        int width = 0;
        int height = 0;
        if (!CurrentDisplayBackend().DesktopSize(width, height)) return false;
        *rect = RECT{0, 0, width, height};
        return true;
    }
    return GetClientRect(hwnd, rect);
}

bool SetWindowTextW(HWND hwnd, const WCHAR* text) {
    if (!IsWindow(hwnd)) return false;
    hwnd->title = text != nullptr ? text : u"";
    return true;
}

std::u16string GetWindowTitle(HWND hwnd) { return IsWindow(hwnd) ? hwnd->title : std::u16string(); }

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(hwnd);
    return 0;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwnd)) return 0;
    return hwnd->proc(hwnd, message, wParam, lParam);
}

bool PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& s = State();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (hwnd != nullptr && !IsLiveWindowLocked(s, hwnd)) return false;
        MSG m;
        m.hwnd = hwnd;
        m.message = message;
        m.wParam = wParam;
        m.lParam = lParam;
        m.time = static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
        s.queue.push_back(m);
    }
    s.posted.notify_all();
    return true;
}

void PostQuitMessage(int exitCode) {
    PostMessageW(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    PumpSources();
    return TakeMatching(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? 1 : 0;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (msg == nullptr || (hwnd != nullptr && !IsWindow(hwnd))) return -1;
    for (;;) {
        PumpSources();
        MSG m;
        if (TakeMatching(&m, hwnd, filterMin, filterMax, true)) {
            *msg = m;
            return m.message == WM_QUIT ? 0 : 1;
        }
        // Wake up now and then to look at the display and the close signal.
        auto& s = State();
        std::unique_lock<std::mutex> guard(s.lock);
        s.posted.wait_for(guard, std::chrono::milliseconds(10));
    }
}

BOOL TranslateMessage(const MSG* msg) {
    // Character messages come from the display backend's text input.
    return 0;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr || !IsWindow(msg->hwnd)) return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

int TranslateAcceleratorW(HWND, void*, MSG*) { return 0; }

void ResetWindowsForTest() {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.queue.clear();
    s.windows.clear();
    s.classes.clear();
}

}  // namespace win
