#include "client/core/app/main_window.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "client/core/app/zat_client.h"
#include "client/core/client_globals.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/keyboard_hook.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/splash_logo.h"
#include "platform/win/clipboard.h"
#include "platform/win/gdi.h"
#include "platform/win/system_metrics.h"
#include "platform/win/system_parameters.h"
#include "platform/win/window.h"

namespace {

constexpr std::uintptr_t kMainWindowIcon = 101;
constexpr win::DWORD kForegroundLockTimeoutMs = 200000;

// The rectangle that windows are kept inside.
win::RECT DesktopBounds() {
    win::RECT bounds;
    if (win::GetSystemMetrics(win::SM_CMONITORS) < 2) {
        win::RECT desktop;
        win::GetWindowRect(win::GetDesktopWindow(), &desktop);
        bounds.right = desktop.right;
        bounds.bottom = desktop.bottom;
    } else {
        bounds.left = win::GetSystemMetrics(win::SM_XVIRTUALSCREEN);
        bounds.top = win::GetSystemMetrics(win::SM_YVIRTUALSCREEN);
        bounds.right = bounds.left + win::GetSystemMetrics(win::SM_CXVIRTUALSCREEN);
        bounds.bottom = bounds.top + win::GetSystemMetrics(win::SM_CYVIRTUALSCREEN);
    }
    return bounds;
}

std::int32_t SaturateToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// One side of a window taken from the settings: at least the minimum, and not
// beyond the desktop, so that a damaged setting (0, 4000000000) still gives a
// usable window.
std::int32_t SaneWindowSide(std::uint32_t stored, std::int32_t minimum, std::int32_t desktop) {
    const std::int64_t most = std::max<std::int64_t>(minimum, desktop);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, minimum, most));
}

// A position taken from the settings, brought near enough to the desktop that
// the rectangle's edges fit 32 bits; ClampRectToDesktop then places it exactly.
std::int32_t NearDesktop(std::int32_t position, std::int32_t size, std::int32_t low, std::int32_t high) {
    return SaturateToInt32(std::clamp<std::int64_t>(position, std::int64_t{low} - size, high));
}

struct WindowSettings {
    std::uint32_t windowed = 1;
    std::uint32_t width = 1024;
    std::uint32_t height = 768;
    std::int32_t x = win::CW_USEDEFAULT;
    std::int32_t y = win::CW_USEDEFAULT;
    bool maximized = false;
    std::u16string version = u"(Unknown Version)";
};

WindowSettings ReadWindowSettings() {
    WindowSettings s;
    CFGGetValueRequest request;
    NameValue& v = request.m_values;
    v.SetUInt32(u"WINDOWED", s.windowed);
    v.SetUInt32(u"WINDOW_WIDTH", s.width);
    v.SetUInt32(u"WINDOW_HEIGHT", s.height);
    v.SetInt32(u"WINDOW_POS_X", s.x);
    v.SetInt32(u"WINDOW_POS_Y", s.y);
    v.SetBool(u"WINDOW_MAXIMIZED", s.maximized);
    v.SetWString(u"VERSION", s.version);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);
    s.windowed = v.GetUInt32Value(u"WINDOWED");
    s.width = v.GetUInt32Value(u"WINDOW_WIDTH");
    s.height = v.GetUInt32Value(u"WINDOW_HEIGHT");
    s.x = v.GetInt32Value(u"WINDOW_POS_X");
    s.y = v.GetInt32Value(u"WINDOW_POS_Y");
    s.maximized = v.GetBoolValue(u"WINDOW_MAXIMIZED");
    s.version = v.GetWStringValue(u"VERSION");
    return s;
}

void SetForegroundLockTimeout(win::DWORD milliseconds) {
    win::SystemParametersInfoW(win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(milliseconds)),
                               win::SPIF_UPDATEINIFILE | win::SPIF_SENDCHANGE);
}

}  // namespace

win::POINT MinimumWindowSize() {
    win::RECT r{0, 0, kMinimumClientWidth, kMinimumClientHeight};
    win::AdjustWindowRect(&r, kWindowedStyle, 0);
    return win::POINT{r.right - r.left, r.bottom - r.top};
}

bool ClampRectToDesktop(win::RECT& rect) {
    const win::RECT bounds = DesktopBounds();
    // In 64 bits: a rectangle from outside may lie anywhere.
    std::int64_t left = rect.left;
    std::int64_t top = rect.top;
    std::int64_t right = rect.right;
    std::int64_t bottom = rect.bottom;
    bool moved = false;
    auto shift = [&moved](std::int64_t& a, std::int64_t& b, std::int64_t by) {
        a += by;
        b += by;
        moved = true;
    };
    if (left < bounds.left) shift(left, right, bounds.left - left);
    if (top < bounds.top) shift(top, bottom, bounds.top - top);
    if (right > bounds.right) shift(left, right, bounds.right - right);
    if (bottom > bounds.bottom) shift(top, bottom, bounds.bottom - bottom);
    rect = win::RECT{SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(right),
                     SaturateToInt32(bottom)};
    return moved;
}

bool CreateClientWindow(win::HINSTANCE instance) {
    g_hInstance = instance;
    win::WNDCLASSW wc;
    wc.style = win::CS_DBLCLKS;
    wc.lpfnWndProc = ZatClient::WndProc;
    wc.hInstance = instance;
    wc.hIcon = win::LoadIconW(instance, win::MAKEINTRESOURCEW(kMainWindowIcon));
    wc.hbrBackground = win::GetStockObject(win::WHITE_BRUSH);
    wc.lpszClassName = kMainWindowClass;
    win::RegisterClassW(&wc);

    const WindowSettings settings = ReadWindowSettings();
    const bool windowed = settings.windowed == 1;
    const win::DWORD style = windowed ? kWindowedStyle : kFullScreenStyle;
    std::int32_t x = settings.x;
    std::int32_t y = settings.y;
    win::RECT outer;
    if (!windowed) {
        win::GetWindowRect(win::GetDesktopWindow(), &outer);
    } else {
        const win::POINT least = MinimumWindowSize();
        const win::RECT bounds = DesktopBounds();
        const std::int32_t width = SaneWindowSide(settings.width, least.x, bounds.right - bounds.left);
        const std::int32_t height = SaneWindowSide(settings.height, least.y, bounds.bottom - bounds.top);
        x = NearDesktop(x, width, bounds.left, bounds.right);
        y = NearDesktop(y, height, bounds.top, bounds.bottom);
        win::RECT placed{x, y, x + width, y + height};
        win::AdjustWindowRect(&placed, style, 0);
        ClampRectToDesktop(placed);
        x = placed.left;
        y = placed.top;
        outer = win::RECT{0, 0, width, height};
    }
    win::AdjustWindowRect(&outer, style, 0);

    const std::u16string title = std::u16string(u"Zentu") + u" - " + settings.version;
    g_hWnd = win::CreateWindowExW(0, kMainWindowClass, title.c_str(), style, windowed ? x : 0,
                                  windowed ? y : 0, outer.right - outer.left, outer.bottom - outer.top,
                                  nullptr, nullptr, instance, nullptr);
    if (g_hWnd == nullptr) return false;

    win::TRACKMOUSEEVENT track;
    track.dwFlags = win::TME_HOVER | win::TME_LEAVE;
    track.hwndTrack = g_hWnd;
    track.dwHoverTime = 0;
    win::TrackMouseEvent(&track);
    g_hNextClipboardViewer = win::SetClipboardViewer(g_hWnd);

    win::ShowWindow(g_hWnd, windowed && settings.maximized ? win::SW_MAXIMIZE : win::SW_SHOWNORMAL);
    win::UpdateWindow(g_hWnd);

    SetForegroundLockTimeout(0);
    win::SetForegroundWindow(g_hWnd);
    SetForegroundLockTimeout(kForegroundLockTimeoutMs);

    ShowSplashLogo(u"res");
    return true;
}

void SetAppActive(bool active) {
    if (active == g_appActive) return;
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    InputFocusRequest focus(active);
    manager->Dispatch(ZAT_MAIN_INTERFACE_INPUT, &focus);
    InputActiveRequest activity(active);
    manager->Dispatch(ZAT_MAIN_INTERFACE_INPUT, &activity);
    InputMouseInsideRequest mouse(active ? -1 : -2, false);
    manager->Dispatch(ZAT_MAIN_INTERFACE_INPUT, &mouse);
    g_appActive = active;
    SetKeyboardHook(active);
}

void NotifyWindowSize(bool save) {
    win::RECT client;
    win::RECT window;
    win::GetClientRect(g_hWnd, &client);
    win::GetWindowRect(g_hWnd, &window);
    const std::int32_t width = client.right - client.left;
    const std::int32_t height = client.bottom - client.top;
    RenderWindowSizeRequest size(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &size);
    if (!save) return;
    CFGSetValueRequest request;
    request.m_addNew = true;
    request.m_values.SetUInt32(u"WINDOW_WIDTH", static_cast<std::uint32_t>(width));
    request.m_values.SetUInt32(u"WINDOW_HEIGHT", static_cast<std::uint32_t>(height));
    request.m_values.SetInt32(u"WINDOW_POS_X", window.left);
    request.m_values.SetInt32(u"WINDOW_POS_Y", window.top);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);
}
