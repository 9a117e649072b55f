#include "client/core/splash_logo.h"

#include "client/core/client_globals.h"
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
    // Drawing needs a display; the path is worked out all the same so that
    // both backends agree on which file is the logo.
    (void)SplashLogoPath(folder);
    // Whatever queued up for the window while it was busy is handled now.
    win::MSG msg;
    while (g_hWnd != nullptr && win::PeekMessageW(&msg, g_hWnd, 0, 0, win::PM_REMOVE)) {
        win::TranslateMessage(&msg);
        win::DispatchMessageW(&msg);
    }
}
