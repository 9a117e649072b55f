#include "client/core/main_window.h"

#include "client/core/client_globals.h"
#include "platform/win/window.h"

namespace {

constexpr int kMinimumClientWidth = 800;
constexpr int kMinimumClientHeight = 600;

}  // namespace

bool CreateClientWindow(win::HINSTANCE instance) {
    g_hInstance = instance;
    win::WNDCLASSW wc;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kMainWindowClass;
    win::RegisterClassW(&wc);
    g_hWnd = win::CreateWindowExW(0, kMainWindowClass, u"Zentu", 0, 0, 0, kMinimumClientWidth,
                                  kMinimumClientHeight, nullptr, nullptr, instance, nullptr);
    return g_hWnd != nullptr;
}

win::LRESULT MainWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
        case win::WM_DESTROY:
            win::PostQuitMessage(0);
            return 0;
        case win::WM_SIZE:
            g_sizeType = static_cast<std::uint32_t>(wParam);
            return 0;
        default:
            return win::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
