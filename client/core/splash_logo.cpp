#include "client/core/splash_logo.h"

#include "client/core/client_globals.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace {

constexpr std::size_t kSplashPathLimit = 259;  // 260 with the terminator

}  // namespace

std::u16string SplashLogoPath(const char16_t* folder) {
    std::u16string path = folder != nullptr ? folder : u"";
    if (!path.empty()) path += u'\\';
    path += u"logo.bmp";
    if (path.size() > kSplashPathLimit) path.resize(kSplashPathLimit);
    return path;
}

void ShowSplashLogo(const char16_t* folder) {
    const std::u16string path = SplashLogoPath(folder);
    auto* bitmap = static_cast<win::HBITMAP>(
        win::LoadImageW(nullptr, path.c_str(), win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE));
    win::HDC window = win::GetDC(g_hWnd);
    win::RECT client;
    win::GetClientRect(g_hWnd, &client);
    win::BitBlt(window, 0, 0, client.right, client.bottom, nullptr, 0, 0, win::WHITENESS);
    win::HDC memory = win::CreateCompatibleDC(window);
    win::BITMAP size;
    if (memory != nullptr && bitmap != nullptr && win::GetObjectW(bitmap, sizeof(size), &size) != 0) {
        win::SelectObject(memory, bitmap);
        // Centred; each half truncates toward zero.
        const int x = client.right / 2 - size.bmWidth / 2;
        const int y = client.bottom / 2 - size.bmHeight / 2;
        win::BitBlt(window, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, win::SRCCOPY);
    }
    if (bitmap != nullptr) win::DeleteObject(bitmap);
    if (memory != nullptr) win::DeleteDC(memory);
    if (window != nullptr) win::ReleaseDC(g_hWnd, window);
    // Whatever queued up for the window while it was busy is handled now.
    win::MSG msg;
    while (g_hWnd != nullptr && win::PeekMessageW(&msg, g_hWnd, 0, 0, win::PM_REMOVE)) {
        win::TranslateMessage(&msg);
        win::DispatchMessageW(&msg);
    }
}
