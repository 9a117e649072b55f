#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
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
    win::HWND hwnd =
        win::CreateWindowExW(0, u"Test", u"Title", 0, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(g_seen, (std::vector<win::UINT>{win::WM_GETMINMAXINFO, win::WM_CREATE}));
    win::RECT r;
    ASSERT_TRUE(win::GetClientRect(hwnd, &r));
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.bottom, 600);
    EXPECT_EQ(win::GetWindowTitle(hwnd), u"Title");
}

TEST_F(WindowLayer, UnknownClassGivesNoWindow) {
    EXPECT_EQ(win::CreateWindowExW(0, u"Nope", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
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
    EXPECT_EQ(g_seen, (std::vector<win::UINT>{win::WM_GETMINMAXINFO, win::WM_CREATE, win::WM_CLOSE,
                                              win::WM_DESTROY}));
    EXPECT_FALSE(win::IsWindow(hwnd));
}

std::vector<win::MSG> DrainQueue() {
    std::vector<win::MSG> out;
    win::MSG m;
    while (win::PeekMessageW(&m, nullptr, 0, 0, win::PM_REMOVE)) out.push_back(m);
    return out;
}

TEST_F(WindowLayer, MaximiseAndRestoreSendSizeMessagesAndKeepTheEarlierRectangle) {
    win::HWND hwnd =
        win::CreateWindowExW(0, u"Test", u"", 0, 100, 50, 800, 600, nullptr, nullptr, nullptr, nullptr);
    g_seen.clear();
    EXPECT_FALSE(win::ShowWindow(hwnd, win::SW_MAXIMIZE));
    EXPECT_TRUE(win::IsZoomed(hwnd));
    win::RECT r;
    ASSERT_TRUE(win::GetWindowRect(hwnd, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.bottom, 1080);
    // Headless, showing activates the window.
    EXPECT_EQ(g_seen,
              (std::vector<win::UINT>{win::WM_MOVE, win::WM_SIZE, win::WM_ACTIVATE, win::WM_SETFOCUS}));
    EXPECT_EQ(win::GetActiveWindow(), hwnd);

    g_seen.clear();
    EXPECT_TRUE(win::ShowWindow(hwnd, win::SW_SHOWNORMAL));
    ASSERT_TRUE(win::GetWindowRect(hwnd, &r));
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 900);
    EXPECT_EQ(g_seen, (std::vector<win::UINT>{win::WM_MOVE, win::WM_SIZE}));
}

TEST_F(WindowLayer, SetWindowPosMovesWithoutResizingWhenTheSizeIsKept) {
    win::HWND hwnd =
        win::CreateWindowExW(0, u"Test", u"", 0, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    g_seen.clear();
    ASSERT_TRUE(
        win::SetWindowPos(hwnd, nullptr, 30, 40, 300, 200, win::SWP_NOZORDER | win::SWP_NOSENDCHANGING));
    EXPECT_EQ(g_seen, std::vector<win::UINT>{win::WM_MOVE});
    win::RECT r;
    ASSERT_TRUE(win::GetWindowRect(hwnd, &r));
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.bottom, 240);
    ASSERT_TRUE(win::GetClientRect(hwnd, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 300);
}

TEST_F(WindowLayer, ATimerPostsOneMessageAtATimeUntilKilled) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(win::SetTimer(hwnd, 1, 10, nullptr), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    win::MSG m;
    ASSERT_FALSE(win::PeekMessageW(&m, nullptr, 0, 0, win::PM_NOREMOVE) == 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const auto queued = DrainQueue();
    ASSERT_EQ(queued.size(), 1u);  // still only one, however long nobody looked
    EXPECT_EQ(queued[0].message, win::WM_TIMER);
    EXPECT_EQ(queued[0].wParam, 1u);
    EXPECT_TRUE(win::KillTimer(hwnd, 1));
    EXPECT_FALSE(win::KillTimer(hwnd, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(DrainQueue().empty());
}

TEST_F(WindowLayer, MouseLeaveIsPostedOncePerArmedTracking) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    win::DisplayMouseLeft(hwnd);
    EXPECT_TRUE(DrainQueue().empty());
    win::TRACKMOUSEEVENT track;
    track.dwFlags = win::TME_LEAVE;
    track.hwndTrack = hwnd;
    ASSERT_TRUE(win::TrackMouseEvent(&track));
    win::DisplayMouseLeft(hwnd);
    win::DisplayMouseLeft(hwnd);
    const auto queued = DrainQueue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].message, win::WM_MOUSELEAVE);
}

TEST_F(WindowLayer, DisplayFocusChangesPostActivationOnlyOnChange) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    win::DisplayWindowFocus(hwnd, true);
    win::DisplayWindowFocus(hwnd, true);
    win::DisplayWindowFocus(hwnd, false);
    std::vector<std::pair<win::UINT, win::WPARAM>> seen;
    for (const auto& m : DrainQueue())
        seen.emplace_back(m.message, m.message == win::WM_ACTIVATE ? m.wParam : 0);
    EXPECT_EQ(seen, (std::vector<std::pair<win::UINT, win::WPARAM>>{{win::WM_ACTIVATE, win::WA_ACTIVE},
                                                                    {win::WM_SETFOCUS, 0},
                                                                    {win::WM_ACTIVATE, win::WA_INACTIVE},
                                                                    {win::WM_KILLFOCUS, 0}}));
    EXPECT_EQ(win::GetActiveWindow(), nullptr);
}

TEST_F(WindowLayer, DisplayPlacementPostsMoveAndSizeForWhatChanged) {
    win::HWND hwnd =
        win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    win::DisplayWindowPlaced(hwnd, 5, 6, 800, 600, win::SIZE_RESTORED);
    win::DisplayWindowPlaced(hwnd, 5, 6, 1000, 700, win::SIZE_RESTORED);
    const auto queued = DrainQueue();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].message, win::WM_MOVE);
    EXPECT_EQ(queued[1].message, win::WM_SIZE);
    EXPECT_EQ(win::LowWordSigned(static_cast<std::uintptr_t>(queued[1].lParam)), 1000);
    EXPECT_EQ(win::HighWordSigned(static_cast<std::uintptr_t>(queued[1].lParam)), 700);
}

TEST_F(WindowLayer, TranslateMessageTypesTheControlCharacters) {
    win::HWND hwnd = win::CreateWindowExW(0, u"Test", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    win::MSG key;
    key.hwnd = hwnd;
    key.message = win::WM_KEYDOWN;
    key.wParam = 0x0D;
    key.lParam = 0x1C0001;
    EXPECT_TRUE(win::TranslateMessage(&key));
    key.wParam = 'A';  // letters come from the display's text input
    EXPECT_FALSE(win::TranslateMessage(&key));
    const auto queued = DrainQueue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].message, win::WM_CHAR);
    EXPECT_EQ(queued[0].wParam, 13u);
    EXPECT_EQ(queued[0].lParam, 0x1C0001);
}

TEST_F(WindowLayer, CloseSignalWithoutWindowQuits) {
    win::RaiseCloseSignal();
    win::MSG m;
    EXPECT_EQ(win::GetMessageW(&m, nullptr, 0, 0), 0);
}

}  // namespace
