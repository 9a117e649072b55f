#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/close_signals.h"
#include "platform/win/display_backend.h"

namespace {

std::vector<win::UINT> g_seen;

win::LRESULT RecordingProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    g_seen.push_back(message);
    if (message == win::WM_DESTROY) win::PostQuitMessage(7);
    return win::DefWindowProcW(hwnd, message, wParam, lParam);
}

class WindowLayer : public ::testing::Test {
protected:
    void SetUp() override {
        win::ResetWindowsForTest();
        win::UseHeadlessDisplay();
        while (win::TakeCloseSignal()) {
        }
        g_seen.clear();
        win::WNDCLASSW wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = u"Test";
        ASSERT_TRUE(win::RegisterClassW(&wc));
    }
    void TearDown() override { win::ResetWindowsForTest(); }
};

TEST_F(WindowLayer, CreateSendsCreateAndKeepsClientSize) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"Title", 0, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(g_seen, std::vector<win::UINT>{win::WM_CREATE});
    win::RECT r;
    ASSERT_TRUE(win::GetClientRect(hwnd, &r));
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.bottom, 600);
    EXPECT_EQ(win::GetWindowTitle(hwnd), u"Title");
}

TEST_F(WindowLayer, UnknownClassGivesNoWindow) {
    EXPECT_EQ(win::CreateWindowExW(0, u"Nope", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowLayer, PeekWithoutRemovalLeavesMessageQueued) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(win::PostMessageW(hwnd, win::WM_USER + 1, 2, 3));
    win::MSG m;
    EXPECT_TRUE(win::PeekMessageW(&m, nullptr, 0, 0, win::PM_NOREMOVE));
    EXPECT_TRUE(win::PeekMessageW(&m, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(m.message, win::WM_USER + 1);
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_EQ(m.lParam, 3);
    EXPECT_FALSE(win::PeekMessageW(&m, nullptr, 0, 0, win::PM_REMOVE));
}

TEST_F(WindowLayer, MessagesComeOutInPostingOrderAndFiltersApply) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    win::PostMessageW(hwnd, win::WM_USER + 1, 0, 0);
    win::PostMessageW(hwnd, win::WM_USER + 2, 0, 0);
    win::PostMessageW(hwnd, win::WM_USER + 3, 0, 0);
    win::MSG m;
    ASSERT_TRUE(win::PeekMessageW(&m, nullptr, win::WM_USER + 2, win::WM_USER + 2, win::PM_REMOVE));
    EXPECT_EQ(m.message, win::WM_USER + 2);
    ASSERT_TRUE(win::PeekMessageW(&m, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(m.message, win::WM_USER + 1);
    ASSERT_TRUE(win::PeekMessageW(&m, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(m.message, win::WM_USER + 3);
}

TEST_F(WindowLayer, PostingToADestroyedWindowFails) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(win::DestroyWindow(hwnd));
    EXPECT_FALSE(win::PostMessageW(hwnd, win::WM_USER, 0, 0));
    EXPECT_FALSE(win::IsWindow(hwnd));
}

TEST_F(WindowLayer, CloseSignalClosesTheWindowAndEndsTheLoop) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    win::RaiseCloseSignal();
    win::MSG m;
    int result = 0;
    int dispatched = 0;
    while ((result = win::GetMessageW(&m, nullptr, 0, 0)) > 0) {
        win::TranslateMessage(&m);
        win::DispatchMessageW(&m);
        ++dispatched;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m.message, win::WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(g_seen, (std::vector<win::UINT>{win::WM_CREATE, win::WM_CLOSE, win::WM_DESTROY}));
    EXPECT_FALSE(win::IsWindow(hwnd));
}

TEST_F(WindowLayer, CloseSignalWithoutWindowQuits) {
    win::RaiseCloseSignal();
    win::MSG m;
    EXPECT_EQ(win::GetMessageW(&m, nullptr, 0, 0), 0);
}

}  // namespace
