#include "client/core/app/main_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "client/core/app/zat_client.h"
#include "client/core/client_globals.h"
#include "client/core/game_clock.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/interface/zat_interface.h"
#include "client/core/keyboard_hook.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/ui/fake_ui_testutil.h"
#include "platform/win/clipboard.h"
#include "platform/win/display_backend.h"
#include "platform/win/key_table.h"
#include "platform/win/keyboard.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace {

// Stands in for the configuration, input and render interfaces: answers what
// the window asks and writes down every request in a readable line.
class WindowPeer : public ZatInterface {
public:
    explicit WindowPeer(std::uint32_t index) : m_index(index) {}

    bool HandleMessage(InterfaceMessage* message) override;
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {
        ++runs;
        if (onRun) onRun();
    }
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return m_index; }
    void ReloadData(std::uint64_t, std::int32_t) override {}

    std::vector<std::string> lines;
    NameValue stored;            // the configuration's settings
    std::uint32_t windowed = 1;  // render answer to 10040
    int runs = 0;
    void (*onRun)() = nullptr;

private:
    std::uint32_t m_index;
};

std::string Describe(const NameValue& values) {
    std::string out;
    for (const auto& [key, entry] : values.Entries()) {
        std::string k(key.begin(), key.end());
        const std::u16string text = values.GetValueText(key.c_str(), false);
        out += " " + k + "=" + std::string(text.begin(), text.end());
    }
    return out;
}

bool WindowPeer::HandleMessage(InterfaceMessage* message) {
    const std::uint32_t id = message->m_id;
    std::string line = std::to_string(id);
    switch (id) {
        case CFGGetValueRequest::kId: {
            auto* get = static_cast<CFGGetValueRequest*>(message);
            for (const auto& [key, entry] : stored.Entries()) {
                if (get->m_values.Has(key.c_str())) get->m_values.SetEntry(key.c_str(), entry);
            }
            break;
        }
        case CFGSetValueRequest::kId: {
            auto* set = static_cast<CFGSetValueRequest*>(message);
            line += (set->m_addNew ? " add" : " keep") + Describe(set->m_values);
            break;
        }
        case InputFocusRequest::kId:
            line += static_cast<InputFocusRequest*>(message)->m_focus ? " 1" : " 0";
            break;
        case InputActiveRequest::kId:
            line += static_cast<InputActiveRequest*>(message)->m_active ? " 1" : " 0";
            break;
        case InputMouseInsideRequest::kId: {
            auto* m = static_cast<InputMouseInsideRequest*>(message);
            line += " " + std::to_string(m->m_value) + (m->m_flag ? " 1" : " 0");
            break;
        }
        case InputEventRequest::kId: {
            auto* e = static_cast<InputEventRequest*>(message);
            line += " type=" + std::to_string(e->m_eventType) + " scan=" + std::to_string(e->m_scanCode) +
                    " sys=" + std::to_string(e->m_systemKey) + " l=" + std::to_string(e->m_lParam) +
                    " w=" + std::to_string(e->m_wParam) + " last=" + std::to_string(e->m_last);
            break;
        }
        case InputMouseButtonRequest::kId: {
            auto* b = static_cast<InputMouseButtonRequest*>(message);
            line += " " + std::to_string(b->m_button) + " " + std::to_string(b->m_action);
            break;
        }
        case RenderRequest10040::kId:
            static_cast<RenderRequest10040*>(message)->m_value = windowed;
            break;
        case RenderWindowSizeRequest::kId: {
            auto* size = static_cast<RenderWindowSizeRequest*>(message);
            line += " " + std::to_string(size->m_width) + "x" + std::to_string(size->m_height);
            break;
        }
        default:
            break;
    }
    lines.push_back(line);
    return true;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        win::UseHeadlessDisplay();
        win::ResetWindowsForTest();
        win::ResetClipboardForTest();
        win::ResetKeyboardForTest();
        win::ResetSystemMetricsForTest();
        win::SetHeadlessDesktopSize(1920, 1080);
        ResetGlobals();
        auto* manager = ZatInterfaceManager::Get();
        ASSERT_TRUE(manager->RegisterInterface(&cfg));
        ASSERT_TRUE(manager->RegisterInterface(&input));
        ASSERT_TRUE(manager->RegisterInterface(&render));
        ASSERT_TRUE(manager->RegisterInterface(&other));
        ASSERT_TRUE(manager->RegisterInterface(&ui));
    }

    void TearDown() override {
        if (g_hWnd != nullptr) win::DestroyWindow(g_hWnd);
        SetKeyboardHook(false);
        auto* manager = ZatInterfaceManager::Get();
        for (std::uint32_t index : {0u, 2u, 3u, 14u, 15u}) manager->RemoveInterface(index);
        win::ResetWindowsForTest();
        win::ResetClipboardForTest();
        win::ResetSystemMetricsForTest();
        ResetGlobals();
    }

    static void ResetGlobals() {
        g_hWnd = nullptr;
        g_appActive = false;
        g_sizeType = 0;
        g_mouseInside = false;
        g_inTimerTick = false;
        g_moveTimer = 0;
        g_userActivity = false;
        g_clipboardChanged = false;
        g_hNextClipboardViewer = nullptr;
    }

    void Create() {
        ASSERT_TRUE(CreateClientWindow(nullptr));
        ClearLines();
    }

    void ClearLines() {
        cfg.lines.clear();
        input.lines.clear();
        render.lines.clear();
        ui.requests.clear();
    }

    win::RECT WindowRect() {
        win::RECT r;
        win::GetWindowRect(g_hWnd, &r);
        return r;
    }

    win::LRESULT Send(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0) {
        return win::SendMessageW(g_hWnd, message, wParam, lParam);
    }

    WindowPeer cfg{0};
    WindowPeer input{2};
    WindowPeer other{3};
    WindowPeer render{15};
    FakeUIInterface ui;
};

struct ClampCase {
    const char* name;
    int monitors;
    win::RECT virtualScreen;  // used with two or more monitors
    win::RECT in;
    win::RECT out;
    bool moved;
};

TEST_F(MainWindow, ClampRectToDesktopTable) {
    const ClampCase cases[] = {
        {"inside stays", 1, {}, {100, 100, 900, 700}, {100, 100, 900, 700}, false},
        {"half off the right edge snaps back", 1, {}, {1500, 100, 2300, 700}, {1120, 100, 1920, 700}, true},
        {"above and left of the desktop", 1, {}, {-50, -20, 750, 580}, {0, 0, 800, 600}, true},
        {"below the bottom", 1, {}, {0, 900, 800, 1500}, {0, 480, 800, 1080}, true},
        {"wider than the desktop ends on the right edge",
         1,
         {},
         {-10, 0, 2010, 600},
         {-100, 0, 1920, 600},
         true},
        {"second monitor left of the primary",
         2,
         {-1280, 0, 1920, 1080},
         {-1000, 100, -200, 700},
         {-1000, 100, -200, 700},
         false},
        {"beyond the virtual screen's left edge",
         2,
         {-1280, 0, 1920, 1080},
         {-1500, 100, -700, 700},
         {-1280, 100, -480, 700},
         true},
        {"far away in 32 bits", 1, {}, {INT_MAX - 100, 0, INT_MAX, 100}, {1820, 0, 1920, 100}, true},
    };
    for (const ClampCase& c : cases) {
        win::ResetSystemMetricsForTest();
        if (c.monitors >= 2) {
            win::SetSystemMetricForTest(win::SM_CMONITORS, c.monitors);
            win::SetSystemMetricForTest(win::SM_XVIRTUALSCREEN, c.virtualScreen.left);
            win::SetSystemMetricForTest(win::SM_YVIRTUALSCREEN, c.virtualScreen.top);
            win::SetSystemMetricForTest(win::SM_CXVIRTUALSCREEN,
                                        c.virtualScreen.right - c.virtualScreen.left);
            win::SetSystemMetricForTest(win::SM_CYVIRTUALSCREEN,
                                        c.virtualScreen.bottom - c.virtualScreen.top);
        }
        win::RECT r = c.in;
        EXPECT_EQ(ClampRectToDesktop(r), c.moved) << c.name;
        EXPECT_EQ(r.left, c.out.left) << c.name;
        EXPECT_EQ(r.top, c.out.top) << c.name;
        EXPECT_EQ(r.right, c.out.right) << c.name;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.name;
    }
}

TEST_F(MainWindow, CreatesFromTheSettingsWithTheVersionInTheTitle) {
    cfg.stored.SetUInt32(u"WINDOW_WIDTH", 1280);
    cfg.stored.SetUInt32(u"WINDOW_HEIGHT", 900);
    cfg.stored.SetInt32(u"WINDOW_POS_X", 40);
    cfg.stored.SetInt32(u"WINDOW_POS_Y", 30);
    cfg.stored.SetWString(u"VERSION", u"1.10.64");
    ASSERT_TRUE(CreateClientWindow(nullptr));
    EXPECT_EQ(win::GetWindowTitle(g_hWnd), u"Zentu - 1.10.64");
    EXPECT_EQ(win::GetWindowStyle(g_hWnd), 0x80CF0000u);
    const win::RECT r = WindowRect();
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right, 1320);
    EXPECT_EQ(r.bottom, 930);
    EXPECT_EQ(win::GetWindowMinTrackSize(g_hWnd).x, 800);
    EXPECT_EQ(win::GetWindowMinTrackSize(g_hWnd).y, 600);
    EXPECT_TRUE(win::IsWindowVisible(g_hWnd));
    EXPECT_TRUE(g_appActive);  // shown and brought to the foreground
    EXPECT_TRUE(win::IsMouseLeaveTracked(g_hWnd));
    EXPECT_EQ(cfg.lines, std::vector<std::string>{"4000"});
}

TEST_F(MainWindow, DamagedWindowSettingsAreCorrected) {
    struct Case {
        std::uint32_t width, height;
        std::int32_t x, y;
        win::RECT expected;
    };
    const Case cases[] = {
        {0, 0, 10, 10, {10, 10, 810, 610}},                    // raised to the minimum
        {4000000000u, 4000000000u, 0, 0, {0, 0, 1920, 1080}},  // at most the desktop
        {1024, 768, INT_MIN, INT_MIN, {0, 0, 1024, 768}},      // the default position
        {1024, 768, 100000, -100000, {896, 0, 1920, 768}},     // off screen
        {1024, 768, INT_MAX, INT_MAX, {896, 312, 1920, 1080}},
    };
    for (const Case& c : cases) {
        cfg.stored.SetUInt32(u"WINDOW_WIDTH", c.width);
        cfg.stored.SetUInt32(u"WINDOW_HEIGHT", c.height);
        cfg.stored.SetInt32(u"WINDOW_POS_X", c.x);
        cfg.stored.SetInt32(u"WINDOW_POS_Y", c.y);
        ASSERT_TRUE(CreateClientWindow(nullptr));
        const win::RECT r = WindowRect();
        EXPECT_EQ(r.left, c.expected.left) << c.width << " " << c.x;
        EXPECT_EQ(r.top, c.expected.top) << c.width << " " << c.x;
        EXPECT_EQ(r.right, c.expected.right) << c.width << " " << c.x;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.width << " " << c.x;
        win::DestroyWindow(g_hWnd);
        win::UnregisterClassW(kMainWindowClass, nullptr);
        ResetGlobals();
    }
}

TEST_F(MainWindow, FullScreenCoversTheDesktopAndIgnoresTheMaximisedSetting) {
    cfg.stored.SetUInt32(u"WINDOWED", 0);
    cfg.stored.SetBool(u"WINDOW_MAXIMIZED", true);
    cfg.stored.SetInt32(u"WINDOW_POS_X", 300);
    render.windowed = 0;
    ASSERT_TRUE(CreateClientWindow(nullptr));
    EXPECT_EQ(win::GetWindowStyle(g_hWnd), 0x80080000u);
    const win::RECT r = WindowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.bottom, 1080);
    EXPECT_FALSE(win::IsZoomed(g_hWnd));
    // Maximising and restoring in full screen writes nothing.
    cfg.lines.clear();
    win::ShowWindow(g_hWnd, win::SW_MAXIMIZE);
    win::ShowWindow(g_hWnd, win::SW_RESTORE);
    EXPECT_EQ(cfg.lines, std::vector<std::string>{});
}

TEST_F(MainWindow, MaximisedIsWrittenTrueThenFalseOnlyWhenWindowed) {
    cfg.stored.SetBool(u"WINDOW_MAXIMIZED", true);
    ASSERT_TRUE(CreateClientWindow(nullptr));
    EXPECT_TRUE(win::IsZoomed(g_hWnd));
    EXPECT_EQ(g_sizeType, win::SIZE_MAXIMIZED);
    EXPECT_EQ(cfg.lines, (std::vector<std::string>{"4000", "4001 add WINDOW_MAXIMIZED=1"}));
    cfg.lines.clear();
    win::ShowWindow(g_hWnd, win::SW_SHOWNORMAL);
    win::ShowWindow(g_hWnd, win::SW_SHOWNORMAL);  // no change: nothing more
    EXPECT_EQ(cfg.lines, (std::vector<std::string>{"4001 add WINDOW_MAXIMIZED=0"}));
    EXPECT_EQ(render.lines.back(), "10033 1024x768");
}

TEST_F(MainWindow, KeyMessagesPackScanCodeExtendedBitAndPreviousState) {
    Create();
    EXPECT_EQ(Send(win::WM_KEYDOWN, win::VK_UP, 0x01480001), 0);
    EXPECT_TRUE(g_userActivity);
    Send(win::WM_KEYDOWN, win::VK_UP, 0x41480001);  // auto-repeat
    g_userActivity = false;
    Send(win::WM_KEYUP, win::VK_UP, static_cast<win::LPARAM>(0xC1480001u));
    EXPECT_FALSE(g_userActivity);  // key-up messages are not activity
    EXPECT_EQ(Send(win::WM_SYSKEYDOWN, win::VK_MENU, 0x20380001), 0);
    EXPECT_EQ(input.lines, (std::vector<std::string>{
                               "6002 type=0 scan=200 sys=0 l=21495809 w=38 last=0",
                               "6002 type=0 scan=200 sys=0 l=1095237633 w=38 last=1",
                               "6002 type=1 scan=200 sys=0 l=3242721281 w=38 last=1",
                               "6002 type=0 scan=56 sys=1 l=540540929 w=18 last=0",
                           }));
}

TEST_F(MainWindow, PrintScreenSendsItsOwnEventWithScanCode0x36) {
    Create();
    Send(win::WM_KEYUP, win::VK_SNAPSHOT, static_cast<win::LPARAM>(0xC1370001u));
    EXPECT_EQ(input.lines, (std::vector<std::string>{"6002 type=8 scan=54 sys=0 l=0 w=0 last=0"}));
}

TEST_F(MainWindow, CharactersAndTheWheel) {
    Create();
    Send(win::WM_CHAR, u'e', 0x120001);
    EXPECT_FALSE(g_userActivity);
    Send(win::WM_MOUSEWHEEL, win::MakeWParam(0, -120), win::MakeLParam(10, 20));
    EXPECT_TRUE(g_userActivity);
    EXPECT_EQ(Send(win::WM_SYSCHAR, u'f', 0), 0);
    EXPECT_EQ(input.lines, (std::vector<std::string>{
                               "6002 type=12 scan=0 sys=0 l=1179649 w=101 last=1",
                               "6002 type=13 scan=0 sys=0 l=1310730 w=4287102976 last=0",
                           }));
}

TEST_F(MainWindow, MouseButtonsFollowTheSystemSwap) {
    Create();
    Send(win::WM_LBUTTONDOWN);
    Send(win::WM_RBUTTONUP);
    Send(win::WM_MBUTTONDBLCLK);
    win::SetSystemMetricForTest(win::SM_SWAPBUTTON, 1);
    Send(win::WM_LBUTTONDOWN);  // a physical left click
    Send(win::WM_RBUTTONDBLCLK);
    EXPECT_EQ(input.lines, (std::vector<std::string>{"6006 223 0", "6006 224 1", "6006 225 2", "6006 224 0",
                                                     "6006 223 2"}));
    EXPECT_TRUE(g_userActivity);
}

TEST_F(MainWindow, SetAppActiveTellsTheInputInterfaceInOrderAndMovesTheKeyFilter) {
    Create();
    ASSERT_TRUE(g_appActive);
    SetAppActive(true);  // no change: nothing
    EXPECT_TRUE(input.lines.empty());
    SetAppActive(false);
    EXPECT_EQ(input.lines, (std::vector<std::string>{"6001 0", "6018 0", "6004 -2 0"}));
    EXPECT_EQ(g_hKeyboardHook, nullptr);
    input.lines.clear();
    SetAppActive(true);
    EXPECT_EQ(input.lines, (std::vector<std::string>{"6001 1", "6018 1", "6004 -1 0"}));
    EXPECT_NE(g_hKeyboardHook, nullptr);
}

TEST_F(MainWindow, FocusActivationAndTheMoveLoopChangeTheActiveState) {
    Create();
    Send(win::WM_KILLFOCUS);
    EXPECT_FALSE(g_appActive);
    Send(win::WM_SETFOCUS);
    EXPECT_TRUE(g_appActive);
    Send(win::WM_ACTIVATE, win::WA_INACTIVE);
    EXPECT_FALSE(g_appActive);
    Send(win::WM_ACTIVATE, win::WA_ACTIVE);  // activation alone does not make it active
    EXPECT_FALSE(g_appActive);
    Send(win::WM_SETFOCUS);
    Send(win::WM_ENTERSIZEMOVE);
    EXPECT_FALSE(g_appActive);
}

TEST_F(MainWindow, LeavingTheMoveLoopPullsTheWindowBackAndSavesItsPlace) {
    Create();
    Send(win::WM_ENTERSIZEMOVE);
    win::SetWindowPos(g_hWnd, nullptr, 1500, 100, 1024, 768, 0);
    Send(win::WM_MOVING);
    EXPECT_EQ(g_moveTimer, 1u);
    ClearLines();
    Send(win::WM_EXITSIZEMOVE);
    const win::RECT r = WindowRect();
    EXPECT_EQ(r.left, 896);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(g_moveTimer, 0u);
    EXPECT_TRUE(g_appActive);
    EXPECT_EQ(cfg.lines,
              (std::vector<std::string>{
                  "4001 add WINDOW_HEIGHT=768 WINDOW_POS_X=896 WINDOW_POS_Y=100 WINDOW_WIDTH=1024"}));
    EXPECT_EQ(render.lines.back(), "10033 1024x768");
}

TEST_F(MainWindow, SizingClampsTheProposedRectangleAndStartsTheFrameTimer) {
    Create();
    win::RECT proposed{1800, 0, 2800, 700};
    Send(win::WM_SIZING, 2, reinterpret_cast<win::LPARAM>(&proposed));
    EXPECT_EQ(proposed.left, 920);
    EXPECT_EQ(proposed.right, 1920);
    EXPECT_EQ(g_moveTimer, 1u);
}

void SendTimerFromInsideTheTick() { win::SendMessageW(g_hWnd, win::WM_TIMER, 1, 0); }

TEST_F(MainWindow, TimerTicksRunFramesButNeverNestInsideATick) {
    Create();
    GameClock::Get()->StartSlot(0);
    other.onRun = SendTimerFromInsideTheTick;
    Send(win::WM_TIMER, 2);  // another timer: nothing
    EXPECT_EQ(other.runs, 0);
    Send(win::WM_TIMER, 1);
    EXPECT_EQ(other.runs, 1);
    EXPECT_EQ(input.lines, std::vector<std::string>{"6000"});
    EXPECT_FALSE(g_inTimerTick);
    other.onRun = nullptr;
}

TEST_F(MainWindow, MouseEnterAndLeave) {
    Create();
    Send(win::WM_MOUSEMOVE);
    Send(win::WM_MOUSEMOVE);  // still inside: nothing more
    EXPECT_TRUE(g_mouseInside);
    win::DisplayMouseLeft(g_hWnd);
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessageW(&msg, g_hWnd, win::WM_MOUSELEAVE, win::WM_MOUSELEAVE, win::PM_REMOVE));
    win::DispatchMessageW(&msg);
    EXPECT_FALSE(g_mouseInside);
    EXPECT_EQ(input.lines, (std::vector<std::string>{"6004 -1 1", "6004 -1 0"}));
    EXPECT_EQ(ui.mouseInside, (std::vector<bool>{true, false}));
    EXPECT_TRUE(win::IsMouseLeaveTracked(g_hWnd) == false);
    Send(win::WM_MOUSEMOVE);
    EXPECT_TRUE(win::IsMouseLeaveTracked(g_hWnd));
}

TEST_F(MainWindow, FrameRightClickSendsBothRequestsInOrder) {
    Create();
    Send(win::WM_NCRBUTTONDOWN);
    EXPECT_EQ(input.lines, (std::vector<std::string>{"6022", "6023"}));
}

win::LRESULT CALLBACK_Viewer(win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
std::vector<win::UINT> g_viewerSeen;
win::LRESULT CALLBACK_Viewer(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    g_viewerSeen.push_back(message);
    return win::DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(MainWindow, ClipboardChangesReachTheNextViewerToo) {
    win::WNDCLASSW wc;
    wc.lpfnWndProc = CALLBACK_Viewer;
    wc.lpszClassName = u"Viewer";
    ASSERT_TRUE(win::RegisterClassW(&wc));
    win::HWND viewer =
        win::CreateWindowExW(0, u"Viewer", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    win::SetClipboardViewer(viewer);
    Create();
    ASSERT_EQ(g_hNextClipboardViewer, viewer);
    g_viewerSeen.clear();
    win::SetClipboardText(u"copied");
    win::MSG msg;
    while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) win::DispatchMessageW(&msg);
    EXPECT_TRUE(g_clipboardChanged);
    EXPECT_EQ(g_viewerSeen, std::vector<win::UINT>{win::WM_DRAWCLIPBOARD});

    // The next viewer leaves the chain: the one after it takes its place.
    win::HWND after = reinterpret_cast<win::HWND>(0x1234);
    Send(win::WM_CHANGECBCHAIN, reinterpret_cast<win::WPARAM>(viewer), reinterpret_cast<win::LPARAM>(after));
    EXPECT_EQ(g_hNextClipboardViewer, after);
    g_hNextClipboardViewer = viewer;
    g_viewerSeen.clear();
    Send(win::WM_CHANGECBCHAIN, 0x99, 0);  // someone further down: passed on
    EXPECT_EQ(g_viewerSeen, std::vector<win::UINT>{win::WM_CHANGECBCHAIN});
    g_hNextClipboardViewer = nullptr;
    win::DestroyWindow(viewer);
}

TEST_F(MainWindow, MinimumTrackingSizeAndBlockedSystemCommands) {
    Create();
    win::MINMAXINFO limits;
    Send(win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 800);
    EXPECT_EQ(limits.ptMinTrackSize.y, 600);
    EXPECT_EQ(Send(win::WM_SYSCOMMAND, win::SC_SCREENSAVE + 3), 0);
    EXPECT_EQ(Send(win::WM_SYSCOMMAND, win::SC_MONITORPOWER, 2), 0);
    EXPECT_EQ(Send(win::WM_ERASEBKGND), 0);
    EXPECT_EQ(Send(win::WM_PAINT), 0);
}

TEST_F(MainWindow, MinimisingSlowsTheTickAndReportsAnEmptyClientArea) {
    Create();
    win::ShowWindow(g_hWnd, win::SW_MINIMIZE);
    EXPECT_EQ(g_sizeType, 1u);
    EXPECT_EQ(render.lines.back(), "10033 0x0");
    EXPECT_EQ(cfg.lines, std::vector<std::string>{});  // only maximising is remembered
}

}  // namespace
