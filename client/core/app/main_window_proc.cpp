// The main window's procedure: Windows messages become requests to the input,
// render, UI and configuration interfaces.
#include <cstdint>

#include "client/core/app/main_window.h"
#include "client/core/app/zat_client.h"
#include "client/core/client_globals.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_6000.h"
#include "platform/win/key_table.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace {

constexpr std::uintptr_t kMoveTimerId = 1;
constexpr win::UINT kMoveTimerMs = 15;
constexpr win::UINT kNoZOrderNoChanging = win::SWP_NOZORDER | win::SWP_NOSENDCHANGING;  // 0x404

// Mouse button codes of the input interface.
constexpr std::uint32_t kPrimaryButton = 0xDF;
constexpr std::uint32_t kSecondaryButton = 0xE0;
constexpr std::uint32_t kMiddleButton = 0xE1;

// Event types of request 6002.
constexpr std::uint32_t kEventKeyDown = 0;
constexpr std::uint32_t kEventKeyUp = 1;
constexpr std::uint32_t kEventPrintScreen = 8;
constexpr std::uint32_t kEventCharacter = 12;
constexpr std::uint32_t kEventWheel = 13;
constexpr std::uint8_t kPrintScreenScanCode = 0x36;

bool DispatchTo(std::uint32_t index, InterfaceMessage& message) {
    return ZatInterfaceManager::Get()->Dispatch(index, &message);
}

void SendKeyEvent(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    InputEventRequest event;
    if (wParam == static_cast<win::WPARAM>(win::VK_SNAPSHOT)) {
        event.m_eventType = kEventPrintScreen;
        event.m_scanCode = kPrintScreenScanCode;
    } else {
        const auto bits = static_cast<std::uint32_t>(lParam);
        const bool down = message == win::WM_KEYDOWN || message == win::WM_SYSKEYDOWN;
        event.m_eventType = down ? kEventKeyDown : kEventKeyUp;
        event.m_scanCode = static_cast<std::uint8_t>(((bits >> 16) & 0x7F) | (((bits >> 24) & 1) << 7));
        event.m_systemKey = message == win::WM_SYSKEYDOWN || message == win::WM_SYSKEYUP ? 1 : 0;
        event.m_lParam = bits;
        event.m_wParam = static_cast<std::uint32_t>(wParam);
        event.m_last = static_cast<std::uint8_t>((bits >> 30) & 1);
    }
    DispatchTo(ZAT_MAIN_INTERFACE_INPUT, event);
}

void SendMouseButton(std::uint32_t button, std::uint32_t action) {
    InputMouseButtonRequest request(button, action);
    DispatchTo(ZAT_MAIN_INTERFACE_INPUT, request);
}

// The primary and secondary codes follow the system's button swap.
std::uint32_t ButtonCode(bool leftButton) {
    const bool swapped = win::GetSystemMetrics(win::SM_SWAPBUTTON) != 0;
    return leftButton != swapped ? kPrimaryButton : kSecondaryButton;
}

void StoreMaximized(bool maximized) {
    CFGSetValueRequest request;
    request.m_addNew = true;
    request.m_values.SetBool(u"WINDOW_MAXIMIZED", maximized);
    DispatchTo(ZAT_MAIN_INTERFACE_CFG, request);
}

void OnSize(win::WPARAM sizeType) {
    RenderRequest10040 windowed;
    DispatchTo(ZAT_MAIN_INTERFACE_RENDER, windowed);
    if (windowed.m_value == 1) {
        if (sizeType == win::SIZE_RESTORED && g_sizeType == win::SIZE_MAXIMIZED) StoreMaximized(false);
        if (sizeType == win::SIZE_MAXIMIZED && g_sizeType != win::SIZE_MAXIMIZED) StoreMaximized(true);
    }
    g_sizeType = static_cast<std::uint32_t>(sizeType);
    NotifyWindowSize(false);
}

void StartMoveTimer() {
    if (g_moveTimer == kMoveTimerId) return;
    g_moveTimer = static_cast<std::uint32_t>(win::SetTimer(g_hWnd, kMoveTimerId, kMoveTimerMs, nullptr));
}

void OnExitSizeMove() {
    win::RECT rect;
    if (win::GetWindowRect(g_hWnd, &rect) && ClampRectToDesktop(rect)) {
        win::SetWindowPos(g_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, kNoZOrderNoChanging);
    }
    SetAppActive(true);
    if (g_moveTimer != 0) {
        win::KillTimer(g_hWnd, g_moveTimer);
        g_moveTimer = 0;
    }
    NotifyWindowSize(true);
}

void OnTimer(win::WPARAM id) {
    // A tick that is already running (its interfaces pump messages) gets no
    // second one inside it.
    if (id != kMoveTimerId || g_inTimerTick) return;
    g_inTimerTick = true;
    InputPollRequest poll;
    DispatchTo(ZAT_MAIN_INTERFACE_INPUT, poll);
    ZatClient::Tick(g_pClient);
    g_inTimerTick = false;
}

void OnMouseMove(win::HWND hwnd) {
    if (g_mouseInside) return;
    g_mouseInside = true;
    UIMouseInsideRequest inside(true);
    DispatchTo(ZAT_MAIN_INTERFACE_UI, inside);
    win::TRACKMOUSEEVENT track;
    track.dwFlags = win::TME_LEAVE;
    track.hwndTrack = hwnd;
    win::TrackMouseEvent(&track);
    InputMouseInsideRequest input(-1, true);
    DispatchTo(ZAT_MAIN_INTERFACE_INPUT, input);
}

void OnMouseLeave() {
    g_mouseInside = false;
    InputMouseInsideRequest input(-1, false);
    DispatchTo(ZAT_MAIN_INTERFACE_INPUT, input);
    UIMouseInsideRequest inside(false);
    DispatchTo(ZAT_MAIN_INTERFACE_UI, inside);
}

}  // namespace

win::LRESULT ZatClient::WndProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
        case win::WM_DESTROY:
            win::PostQuitMessage(0);
            return 0;
        case win::WM_SIZE:
            OnSize(wParam);
            break;
        case win::WM_ACTIVATE:
            if ((wParam & 0xFFFF) == win::WA_INACTIVE) SetAppActive(false);
            break;
        case win::WM_SETFOCUS:
            SetAppActive(true);
            break;
        case win::WM_KILLFOCUS:
            SetAppActive(false);
            break;
        case win::WM_PAINT:
            win::ValidateRect(hwnd, nullptr);
            return 0;
        case win::WM_ERASEBKGND:
            return 0;
        case win::WM_GETMINMAXINFO:
            if (auto* limits = reinterpret_cast<win::MINMAXINFO*>(lParam))
                limits->ptMinTrackSize = MinimumWindowSize();
            break;
        case win::WM_NCRBUTTONDOWN: {
            InputRequest6022 first;
            DispatchTo(ZAT_MAIN_INTERFACE_INPUT, first);
            InputRequest6023 second;
            DispatchTo(ZAT_MAIN_INTERFACE_INPUT, second);
            break;
        }
        case win::WM_KEYDOWN:
        case win::WM_KEYUP:
        case win::WM_SYSKEYDOWN:
        case win::WM_SYSKEYUP:
            SendKeyEvent(message, wParam, lParam);
            if (message == win::WM_KEYDOWN || message == win::WM_SYSKEYDOWN) g_userActivity = true;
            // No system menu for Alt or F10.
            if (message == win::WM_SYSKEYDOWN || message == win::WM_SYSKEYUP) return 0;
            break;
        case win::WM_CHAR: {
            InputEventRequest event;
            event.m_eventType = kEventCharacter;
            event.m_wParam = static_cast<std::uint32_t>(wParam);
            event.m_lParam = static_cast<std::uint32_t>(lParam);
            event.m_last = 1;
            DispatchTo(ZAT_MAIN_INTERFACE_INPUT, event);
            break;
        }
        case win::WM_SYSCHAR:
            return 0;
        case win::WM_SYSCOMMAND:
            // The screen saver and monitor power-down wait while the game runs.
            if ((wParam & 0xFFF0) == win::SC_SCREENSAVE || (wParam & 0xFFF0) == win::SC_MONITORPOWER)
                return 0;
            break;
        case win::WM_TIMER:
            OnTimer(wParam);
            break;
        case win::WM_MOUSEMOVE:
            OnMouseMove(hwnd);
            break;
        case win::WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        case win::WM_LBUTTONDOWN:
        case win::WM_LBUTTONUP:
        case win::WM_LBUTTONDBLCLK:
            SendMouseButton(ButtonCode(true), message - win::WM_LBUTTONDOWN);
            g_userActivity = true;
            break;
        case win::WM_RBUTTONDOWN:
        case win::WM_RBUTTONUP:
        case win::WM_RBUTTONDBLCLK:
            SendMouseButton(ButtonCode(false), message - win::WM_RBUTTONDOWN);
            break;
        case win::WM_MBUTTONDOWN:
        case win::WM_MBUTTONUP:
        case win::WM_MBUTTONDBLCLK:
            SendMouseButton(kMiddleButton, message - win::WM_MBUTTONDOWN);
            break;
        case win::WM_MOUSEWHEEL: {
            g_userActivity = true;
            InputEventRequest event;
            event.m_eventType = kEventWheel;
            event.m_wParam = static_cast<std::uint32_t>(wParam);
            event.m_lParam = static_cast<std::uint32_t>(lParam);
            DispatchTo(ZAT_MAIN_INTERFACE_INPUT, event);
            break;
        }
        case win::WM_SIZING:
            if (auto* proposed = reinterpret_cast<win::RECT*>(lParam)) ClampRectToDesktop(*proposed);
            StartMoveTimer();
            break;
        case win::WM_MOVING:
            StartMoveTimer();
            break;
        case win::WM_ENTERSIZEMOVE:
            SetAppActive(false);
            break;
        case win::WM_EXITSIZEMOVE:
            OnExitSizeMove();
            break;
        case win::WM_DRAWCLIPBOARD:
            if (g_hNextClipboardViewer != nullptr)
                win::SendMessageW(g_hNextClipboardViewer, message, wParam, lParam);
            g_clipboardChanged = true;
            return 0;
        case win::WM_CHANGECBCHAIN:
            if (reinterpret_cast<win::HWND>(wParam) == g_hNextClipboardViewer) {
                g_hNextClipboardViewer = reinterpret_cast<win::HWND>(lParam);
            } else if (g_hNextClipboardViewer != nullptr) {
                win::SendMessageW(g_hNextClipboardViewer, message, wParam, lParam);
            }
            return 0;
        default:
            break;
    }
    return win::DefWindowProcW(hwnd, message, wParam, lParam);
}
