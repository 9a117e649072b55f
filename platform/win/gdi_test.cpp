#include "platform/win/gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/bitmap_file.h"
#include "platform/win/display_backend.h"
#include "platform/win/system_metrics.h"
#include "platform/win/win_testutil.h"
#include "platform/win/window.h"

namespace {

win::LRESULT PlainProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return win::DefWindowProcW(hwnd, message, wParam, lParam);
}

class Gdi : public ::testing::Test {
protected:
    void SetUp() override {
        win::ResetWindowsForTest();
        win::UseHeadlessDisplay();
        win::WNDCLASSW wc;
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = u"GdiTest";
        ASSERT_TRUE(win::RegisterClassW(&wc));
        hwnd = win::CreateWindowExW(0, u"GdiTest", u"", 0, 0, 0, 8, 6, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override { win::ResetWindowsForTest(); }

    std::uint32_t PixelAt(int x, int y) {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        win::GetWindowPixels(hwnd, &pixels, &width, nullptr);
        return pixels[static_cast<std::size_t>(y * width + x)];
    }

    win::HWND hwnd = nullptr;
    wintest::TempFolder folder;
};

TEST_F(Gdi, ABitmapFileIsCopiedIntoTheWindowAndClipped) {
    const auto file = win::EncodeBitmapFile(2, 2, {0x112233u, 0x445566u, 0x778899u, 0xAABBCCu});
    folder.WriteFile("Logo.BMP", std::string(file.begin(), file.end()));
    // Found without regard to case, as the Windows path names it.
    auto* bitmap = static_cast<win::HBITMAP>(win::LoadImageW(nullptr, folder.Win("logo.bmp").c_str(),
                                                             win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr);
    win::BITMAP info;
    ASSERT_EQ(win::GetObjectW(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);

    win::HDC window = win::GetDC(hwnd);
    win::HDC memory = win::CreateCompatibleDC(window);
    EXPECT_EQ(win::SelectObject(memory, bitmap), nullptr);
    ASSERT_TRUE(win::BitBlt(window, 0, 0, 8, 6, nullptr, 0, 0, win::BLACKNESS));
    // Half of it hangs over the right edge.
    ASSERT_TRUE(win::BitBlt(window, 7, 1, 2, 2, memory, 0, 0, win::SRCCOPY));
    EXPECT_EQ(PixelAt(7, 1), 0xFF112233u);
    EXPECT_EQ(PixelAt(7, 2), 0xFF778899u);
    EXPECT_EQ(PixelAt(6, 1), 0xFF000000u);
    ASSERT_TRUE(win::BitBlt(window, -1, -1, 100, 100, nullptr, 0, 0, win::WHITENESS));
    EXPECT_EQ(PixelAt(0, 0), 0xFFFFFFFFu);

    EXPECT_TRUE(win::DeleteObject(bitmap));
    EXPECT_FALSE(win::DeleteObject(bitmap));
    EXPECT_FALSE(win::BitBlt(window, 0, 0, 2, 2, memory, 0, 0, win::SRCCOPY));  // nothing selected any more
    EXPECT_TRUE(win::DeleteDC(memory));
    EXPECT_EQ(win::ReleaseDC(hwnd, window), 1);
}

TEST_F(Gdi, MissingOrDamagedFilesGiveNoBitmap) {
    EXPECT_EQ(win::LoadImageW(nullptr, folder.Win("none.bmp").c_str(), win::IMAGE_BITMAP, 0, 0,
                              win::LR_LOADFROMFILE),
              nullptr);
    folder.WriteFile("bad.bmp", "BM not really");
    EXPECT_EQ(win::LoadImageW(nullptr, folder.Win("bad.bmp").c_str(), win::IMAGE_BITMAP, 0, 0,
                              win::LR_LOADFROMFILE),
              nullptr);
    EXPECT_NE(win::GetStockObject(win::WHITE_BRUSH), nullptr);
    EXPECT_FALSE(win::DeleteObject(win::GetStockObject(win::WHITE_BRUSH)));
}

TEST(SystemMetrics, ComeFromTheDisplayUnlessATestFixesThem) {
    win::UseHeadlessDisplay();
    win::ResetSystemMetricsForTest();
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CMONITORS), 1);
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CXVIRTUALSCREEN), 1920);
    EXPECT_EQ(win::GetSystemMetrics(win::SM_SWAPBUTTON), 0);
    win::SetSystemMetricForTest(win::SM_SWAPBUTTON, 1);
    EXPECT_EQ(win::GetSystemMetrics(win::SM_SWAPBUTTON), 1);
    win::ResetSystemMetricsForTest();
    EXPECT_EQ(win::GetSystemMetrics(win::SM_SWAPBUTTON), 0);
}

}  // namespace
