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
#include "platform/win/key_table.h"
#include "platform/win/window_internal.h"

namespace win {

namespace {

using Clock = std::chrono::steady_clock;

struct RegisteredClass {
    std::u16string name;
    HINSTANCE instance = nullptr;
    WNDPROC proc = nullptr;
    UINT style = 0;
};

struct WindowTimer {
    HWND hwnd = nullptr;
    std::uintptr_t id = 0;
    std::chrono::milliseconds interval{0};
    Clock::time_point due;
};

struct WindowState {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<MSG> queue;
    std::vector<RegisteredClass> classes;
    std::vector<std::unique_ptr<Window>> windows;
    // Main thread only:
    std::vector<WindowTimer> timers;
    HWND active = nullptr;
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

bool IsQueuedLocked(WindowState& s, HWND hwnd, UINT message, WPARAM wParam) {
    return std::any_of(s.queue.begin(), s.queue.end(), [&](const MSG& m) {
        return m.hwnd == hwnd && m.message == message && m.wParam == wParam;
    });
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

std::vector<WindowTimer>::iterator FindTimer(HWND hwnd, std::uintptr_t id) {
    auto& timers = State().timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
}

void PostDueTimers() {
    auto& s = State();
    const Clock::time_point now = Clock::now();
    for (WindowTimer& t : s.timers) {
        if (now < t.due) continue;
        t.due = now + t.interval;
        bool pending = false;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            pending = IsQueuedLocked(s, t.hwnd, WM_TIMER, t.id);
        }
        if (!pending) PostMessageW(t.hwnd, WM_TIMER, t.id, 0);
    }
}

void PumpSources() {
    DeliverCloseSignal();
    CurrentDisplayBackend().Poll();
    PostDueTimers();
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

// Sent (synchronous) or posted, as the caller's Windows counterpart does.
void Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
    if (post) {
        PostMessageW(hwnd, message, wParam, lParam);
    } else {
        SendMessageW(hwnd, message, wParam, lParam);
    }
}

void ChangeActivation(HWND next, bool post) {
    auto& s = State();
    HWND previous = s.active;
    if (previous == next) return;
    s.active = next;
    if (previous != nullptr && IsWindow(previous)) {
        Deliver(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next), post);
        Deliver(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0, post);
    }
    if (next != nullptr) {
        Deliver(next, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous), post);
        Deliver(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0, post);
    }
}

RECT DesktopRect() {
    RECT r;
    if (!GetWindowRect(GetDesktopWindow(), &r)) r = RECT{0, 0, 1024, 768};
    return r;
}

// Moves and sizes the record; answers what changed.
struct PlaceChange {
    bool moved = false;
    bool sized = false;
};

PlaceChange Place(HWND hwnd, int x, int y, int width, int height) {
    PlaceChange change;
    width = std::max(width, 0);
    height = std::max(height, 0);
    change.moved = hwnd->x != x || hwnd->y != y;
    change.sized = hwnd->width != width || hwnd->height != height;
    hwnd->x = x;
    hwnd->y = y;
    hwnd->width = width;
    hwnd->height = height;
    return change;
}

void SaveRestoreRect(HWND hwnd) {
    hwnd->restoreRect = RECT{hwnd->x, hwnd->y, hwnd->x + hwnd->width, hwnd->y + hwnd->height};
}

LPARAM SizeLParam(HWND hwnd) {
    if (hwnd->sizeType == SIZE_MINIMIZED) return 0;
    return MakeLParam(hwnd->width, hwnd->height);
}

// Changes the size state as ShowWindow does, sending WM_MOVE / WM_SIZE.
void ChangeSizeState(HWND hwnd, WPARAM sizeType) {
    if (hwnd->sizeType == sizeType) return;
    if (hwnd->sizeType == SIZE_RESTORED) SaveRestoreRect(hwnd);
    PlaceChange change;
    if (sizeType == SIZE_MAXIMIZED) {
        const RECT d = DesktopRect();
        change = Place(hwnd, d.left, d.top, d.right - d.left, d.bottom - d.top);
    } else if (sizeType == SIZE_RESTORED) {
        const RECT r = hwnd->restoreRect;
        change = Place(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    hwnd->sizeType = sizeType;
    if (change.moved) SendMessageW(hwnd, WM_MOVE, 0, MakeLParam(hwnd->x, hwnd->y));
    SendMessageW(hwnd, WM_SIZE, sizeType, SizeLParam(hwnd));
}

}  // namespace

void FitWindowSurface(Window& window) {
    const int width = std::max(window.width, 0);
    const int height = std::max(window.height, 0);
    if (window.pixelWidth == width && window.pixelHeight == height &&
        window.pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                    0xFFFFFFFFu);
    const int keepWidth = std::min(width, window.pixelWidth);
    const int keepHeight = std::min(height, window.pixelHeight);
    for (int row = 0; row < keepHeight; ++row) {
        std::copy_n(window.pixels.begin() + static_cast<std::ptrdiff_t>(row) * window.pixelWidth, keepWidth,
                    next.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    window.pixels = std::move(next);
    window.pixelWidth = width;
    window.pixelHeight = height;
}

bool RegisterClassW(const WNDCLASSW* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr) return false;
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    const std::u16string name = wc->lpszClassName;
    for (const auto& c : s.classes) {
        if (c.name == name && c.instance == wc->hInstance) return false;
    }
    s.classes.push_back({name, wc->hInstance, wc->lpfnWndProc, wc->style});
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

HICON LoadIconW(HINSTANCE, const WCHAR*) { return nullptr; }

HWND CreateWindowExW(DWORD, const WCHAR* className, const WCHAR* title, DWORD style, int x, int y, int width,
                     int height, HWND, void*, HINSTANCE instance, void*) {
    if (className == nullptr) return nullptr;
    const bool defaultPosition = x == CW_USEDEFAULT;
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
        w->classStyle = it->style;
        w->instance = instance;
        w->style = style;
        w->x = defaultPosition ? 0 : x;
        w->y = defaultPosition || y == CW_USEDEFAULT ? 0 : y;
        w->width = std::max(width, 0);
        w->height = std::max(height, 0);
        SaveRestoreRect(w.get());
        hwnd = w.get();
        s.windows.push_back(std::move(w));
    }
    MINMAXINFO limits;
    hwnd->proc(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    hwnd->minTrack = limits.ptMinTrackSize;
    if (hwnd->proc(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    DisplayWindowInfo info;
    info.title = hwnd->title.c_str();
    info.x = defaultPosition ? CW_USEDEFAULT : hwnd->x;
    info.y = defaultPosition ? CW_USEDEFAULT : hwnd->y;
    info.width = hwnd->width;
    info.height = hwnd->height;
    info.style = style;
    info.minWidth = hwnd->minTrack.x;
    info.minHeight = hwnd->minTrack.y;
    CurrentDisplayBackend().WindowCreated(hwnd, info);
    return hwnd;
}

bool DestroyWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return false;
    hwnd->proc(hwnd, WM_DESTROY, 0, 0);
    CurrentDisplayBackend().WindowDestroyed(hwnd);
    auto& s = State();
    if (s.active == hwnd) s.active = nullptr;
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [hwnd](const WindowTimer& t) { return t.hwnd == hwnd; }),
                   s.timers.end());
    std::lock_guard<std::mutex> guard(s.lock);
    // Messages still queued for the window go with it.
    s.queue.erase(
        std::remove_if(s.queue.begin(), s.queue.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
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
    if (showCommand == SW_HIDE) {
        hwnd->visible = false;
        CurrentDisplayBackend().WindowShown(hwnd, showCommand);
        if (State().active == hwnd) ChangeActivation(nullptr, false);
        return wasVisible;
    }
    hwnd->visible = true;
    CurrentDisplayBackend().WindowShown(hwnd, showCommand);
    switch (showCommand) {
        case SW_MAXIMIZE:
            ChangeSizeState(hwnd, SIZE_MAXIMIZED);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            ChangeSizeState(hwnd, SIZE_MINIMIZED);
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            ChangeSizeState(hwnd, SIZE_RESTORED);
            break;
        default:
            break;
    }
    const bool activates = showCommand == SW_SHOWNORMAL || showCommand == SW_MAXIMIZE ||
                           showCommand == SW_SHOW || showCommand == SW_RESTORE;
    if (activates && CurrentDisplayBackend().ActivatesOnShow()) ChangeActivation(hwnd, false);
    return wasVisible;
}

bool UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }

bool IsWindowVisible(HWND hwnd) { return IsWindow(hwnd) && hwnd->visible; }
bool IsZoomed(HWND hwnd) { return IsWindow(hwnd) && hwnd->sizeType == SIZE_MAXIMIZED; }
bool IsIconic(HWND hwnd) { return IsWindow(hwnd) && hwnd->sizeType == SIZE_MINIMIZED; }

bool GetClientRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr || !IsWindow(hwnd)) return false;
    // A minimised window has no client area, as on Windows.
    *rect = hwnd->sizeType == SIZE_MINIMIZED ? RECT{} : RECT{0, 0, hwnd->width, hwnd->height};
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
    if (!IsWindow(hwnd)) return false;
    *rect = RECT{hwnd->x, hwnd->y, hwnd->x + hwnd->width, hwnd->y + hwnd->height};
    return true;
}

bool SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
    if (!IsWindow(hwnd)) return false;
    if ((flags & SWP_NOMOVE) != 0) {
        x = hwnd->x;
        y = hwnd->y;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        width = hwnd->width;
        height = hwnd->height;
    }
    const PlaceChange change = Place(hwnd, x, y, width, height);
    if (hwnd->sizeType == SIZE_RESTORED) SaveRestoreRect(hwnd);
    if (change.moved || change.sized) {
        CurrentDisplayBackend().WindowPlaced(hwnd, hwnd->x, hwnd->y, hwnd->width, hwnd->height);
    }
    if (change.moved) SendMessageW(hwnd, WM_MOVE, 0, MakeLParam(hwnd->x, hwnd->y));
    if (change.sized) SendMessageW(hwnd, WM_SIZE, hwnd->sizeType, SizeLParam(hwnd));
    return true;
}

bool AdjustWindowRect(RECT* rect, DWORD, BOOL) { return rect != nullptr; }

bool SetWindowTextW(HWND hwnd, const WCHAR* text) {
    if (!IsWindow(hwnd)) return false;
    hwnd->title = text != nullptr ? text : u"";
    CurrentDisplayBackend().WindowTitleChanged(hwnd, hwnd->title.c_str());
    return true;
}

std::u16string GetWindowTitle(HWND hwnd) { return IsWindow(hwnd) ? hwnd->title : std::u16string(); }

DWORD GetWindowStyle(HWND hwnd) { return IsWindow(hwnd) ? hwnd->style : 0; }

POINT GetWindowMinTrackSize(HWND hwnd) { return IsWindow(hwnd) ? hwnd->minTrack : POINT{}; }

bool SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return false;
    CurrentDisplayBackend().RaiseWindow(hwnd);
    if (CurrentDisplayBackend().ActivatesOnShow()) ChangeActivation(hwnd, false);
    return true;
}

HWND GetActiveWindow() { return State().active; }

bool ValidateRect(HWND hwnd, const RECT*) { return hwnd == nullptr || IsWindow(hwnd); }

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC) {
    if (id == 0 || !IsWindow(hwnd)) return 0;
    auto& timers = State().timers;
    auto it = FindTimer(hwnd, id);
    if (it == timers.end()) {
        WindowTimer timer;
        timer.hwnd = hwnd;
        timer.id = id;
        it = timers.insert(timers.end(), timer);
    }
    it->interval = std::chrono::milliseconds(std::max<UINT>(elapseMs, 10));
    it->due = Clock::now() + it->interval;
    return id;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
    auto& timers = State().timers;
    auto it = FindTimer(hwnd, id);
    if (it == timers.end()) return false;
    timers.erase(it);
    return true;
}

bool TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (track == nullptr || !IsWindow(track->hwndTrack)) return false;
    if ((track->dwFlags & TME_LEAVE) != 0) track->hwndTrack->trackLeave = true;
    return true;
}

bool IsMouseLeaveTracked(HWND hwnd) { return IsWindow(hwnd) && hwnd->trackLeave; }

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
        m.time = static_cast<DWORD>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
        s.queue.push_back(m);
    }
    s.posted.notify_all();
    return true;
}

void PostQuitMessage(int exitCode) { PostMessageW(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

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
        // Wake up now and then to look at the display, the timers and the close signal.
        auto& s = State();
        std::unique_lock<std::mutex> guard(s.lock);
        s.posted.wait_for(guard, std::chrono::milliseconds(5));
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN) return 0;
    switch (msg->wParam) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            break;
        default:
            return 0;
    }
    // The character of each of these keys is its virtual-key code.
    return PostMessageW(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam) ? 1 : 0;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr || !IsWindow(msg->hwnd)) return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

int TranslateAcceleratorW(HWND, void*, MSG*) { return 0; }

bool GetWindowPixels(HWND hwnd, std::vector<std::uint32_t>* pixels, int* width, int* height) {
    if (!IsWindow(hwnd)) return false;
    FitWindowSurface(*hwnd);
    if (pixels != nullptr) *pixels = hwnd->pixels;
    if (width != nullptr) *width = hwnd->pixelWidth;
    if (height != nullptr) *height = hwnd->pixelHeight;
    return true;
}

// ---- Reports of the display backend ----

void DisplayWindowPlaced(HWND hwnd, int x, int y, int width, int height, WPARAM sizeType) {
    if (!IsWindow(hwnd)) return;
    const WPARAM previousType = hwnd->sizeType;
    if (previousType == SIZE_RESTORED && sizeType != SIZE_RESTORED) SaveRestoreRect(hwnd);
    PlaceChange change;
    if (sizeType != SIZE_MINIMIZED) change = Place(hwnd, x, y, width, height);
    hwnd->sizeType = sizeType;
    if (sizeType == SIZE_RESTORED) SaveRestoreRect(hwnd);
    if (change.moved) PostMessageW(hwnd, WM_MOVE, 0, MakeLParam(hwnd->x, hwnd->y));
    if (change.sized || previousType != sizeType) PostMessageW(hwnd, WM_SIZE, sizeType, SizeLParam(hwnd));
}

void DisplayWindowFocus(HWND hwnd, bool focused) {
    if (!IsWindow(hwnd)) return;
    if (focused) {
        ChangeActivation(hwnd, true);
    } else if (State().active == hwnd) {
        ChangeActivation(nullptr, true);
    }
}

void DisplayMouseLeft(HWND hwnd) {
    if (!IsWindow(hwnd) || !hwnd->trackLeave) return;
    hwnd->trackLeave = false;
    PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

bool WindowWantsDoubleClicks(HWND hwnd) { return IsWindow(hwnd) && (hwnd->classStyle & CS_DBLCLKS) != 0; }

void DisplayRepaint(HWND hwnd) {
    if (!IsWindow(hwnd)) return;
    FitWindowSurface(*hwnd);
    CurrentDisplayBackend().Present(hwnd, hwnd->pixels.data(), hwnd->pixelWidth, hwnd->pixelHeight);
}

void ResetWindowsForTest() {
    auto& s = State();
    s.timers.clear();
    s.active = nullptr;
    std::lock_guard<std::mutex> guard(s.lock);
    s.queue.clear();
    s.windows.clear();
    s.classes.clear();
}

}  // namespace win
