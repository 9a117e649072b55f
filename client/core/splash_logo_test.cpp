#include "client/core/splash_logo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/client_globals.h"
#include "platform/win/bitmap_file.h"
#include "platform/win/display_backend.h"
#include "platform/win/gdi.h"
#include "platform/win/win_testutil.h"
#include "platform/win/window.h"

namespace {

win::LRESULT SplashTestProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return win::DefWindowProcW(hwnd, message, wParam, lParam);
}

class SplashLogo : public ::testing::Test {
protected:
    void SetUp() override {
        win::UseHeadlessDisplay();
        win::ResetWindowsForTest();
        win::WNDCLASSW wc;
        wc.lpfnWndProc = SplashTestProc;
        wc.lpszClassName = u"SplashTest";
        ASSERT_TRUE(win::RegisterClassW(&wc));
        g_hWnd =
            win::CreateWindowExW(0, u"SplashTest", u"", 0, 0, 0, 11, 7, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(g_hWnd, nullptr);
        // Something to paint over.
        win::HDC dc = win::GetDC(g_hWnd);
        win::BitBlt(dc, 0, 0, 11, 7, nullptr, 0, 0, win::BLACKNESS);
        win::ReleaseDC(g_hWnd, dc);
    }
    void TearDown() override {
        win::ResetWindowsForTest();
        g_hWnd = nullptr;
    }

    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> pixels;
        win::GetWindowPixels(g_hWnd, &pixels, nullptr, nullptr);
        return pixels;
    }

    wintest::TempFolder folder;
};

TEST_F(SplashLogo, PathJoinsTheFolderWithABackslash) {
    EXPECT_EQ(SplashLogoPath(u"res"), u"res\\logo.bmp");
    EXPECT_EQ(SplashLogoPath(u""), u"logo.bmp");
    EXPECT_EQ(SplashLogoPath(std::u16string(300, u'a').c_str()).size(), 259u);
}

TEST_F(SplashLogo, TheLogoIsCentredOnWhite) {
    const auto file = win::EncodeBitmapFile(4, 2, std::vector<std::uint32_t>(8, 0x3366CCu));
    folder.WriteFile("logo.bmp", std::string(file.begin(), file.end()));
    ShowSplashLogo(folder.Win().c_str());
    const auto pixels = Pixels();
    // 11 / 2 - 4 / 2 = 3 and 7 / 2 - 2 / 2 = 2.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 11; ++x) {
            const bool logo = x >= 3 && x < 7 && y >= 2 && y < 4;
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 11 + x)], logo ? 0xFF3366CCu : 0xFFFFFFFFu)
                << x << "," << y;
        }
    }
}

TEST_F(SplashLogo, AMissingOrDamagedFileLeavesTheWindowWhite) {
    ShowSplashLogo(folder.Win().c_str());
    for (std::uint32_t p : Pixels()) EXPECT_EQ(p, 0xFFFFFFFFu);
    folder.WriteFile("logo.bmp", "BM broken");
    ShowSplashLogo(folder.Win().c_str());
    for (std::uint32_t p : Pixels()) EXPECT_EQ(p, 0xFFFFFFFFu);
}

}  // namespace
