#include "client/core/app/zat_client.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "client/core/app/client_fakes_testutil.h"
#include "client/core/app/idle_stages.h"
#include "client/core/client_globals.h"
#include "client/core/game_clock.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/process_end.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "platform/win/display_backend.h"
#include "platform/win/keyboard.h"
#include "platform/win/process.h"
#include "platform/win/system_parameters.h"
#include "platform/win/time.h"
#include "platform/win/win_testutil.h"
#include "platform/win/window.h"

namespace {

using Lines = std::vector<std::string>;

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::UseHeadlessDisplay();
        win::ResetWindowsForTest();
        win::ResetKeyboardForTest();
        win::ResetSystemParametersForTest();
        ClientTestLog::Clear();
        LoggingInterface::s_localCharacter = 0;
        LoggingInterface::s_gmLevel = 0;
        LoggingInterface::s_downloadProgress = 0.0f;
        LoggingInterface::s_deltas.clear();
        LoggingInterface::s_afkLevels.clear();
        LoggingInterface::s_chatLines.clear();
        LoggingInterface::s_networkTexts.clear();
        g_paused = false;
        g_userActivity = false;
        UseLoggingInterfaces();
    }

    void TearDown() override {
        if (g_pClient != nullptr) ZatClient::Destroy(nullptr);
        win::SetTerminateProcessHook({});
        RestoreInterfaceCreation();
        win::ResetWindowsForTest();
    }

    wintest::TempFolder home;
    wintest::ScopedEnv homeEnv{"HOME", home.Host()};
    wintest::ScopedEnv dataEnv{"XDG_DATA_HOME", std::nullopt};
    wintest::ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
    wintest::ScopedCwd cwd;
    win::ManualPerformanceCounter counter{1'000'000};
};

TEST_F(ClientTest, CreateRegistersEveryInterfaceInOrderAndLeavesNineAndTwelveEmpty) {
    ZatClient::Create(nullptr);
    // The window reads its settings from the configuration interface, created first.
    EXPECT_EQ(ClientTestLog::Lines(),
              (Lines{"Create 0", "Message 4000 0", "Create 1", "Create 2", "Create 14", "Create 15",
                     "Create 10", "Create 8", "Create 4", "Create 5", "Create 6", "Create 7", "Create 11",
                     "Create 3", "Create 13"}));
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    for (std::uint32_t i = 0; i < 16; ++i) {
        if (i == 9 || i == 12) {
            EXPECT_EQ(manager->GetInterface(i), nullptr) << i;
        } else {
            ASSERT_NE(manager->GetInterface(i), nullptr) << i;
            EXPECT_EQ(manager->GetInterface(i)->GetInterfaceIndex(), i);
        }
    }
    EXPECT_NE(g_hWnd, nullptr);
    EXPECT_TRUE(wintest::Exists(home.Host(".local/share/Orvo Software/Zentu/Log Files")));
    EXPECT_TRUE(wintest::Exists(home.Host("Documents/Orvo Creations/Pictures")));

    ClientTestLog::Clear();
    ZatClient::Destroy(nullptr);
    EXPECT_EQ(ClientTestLog::Lines(),
              (Lines{"Delete 15", "Delete 14", "Delete 13", "Delete 11", "Delete 10", "Delete 8", "Delete 7",
                     "Delete 6", "Delete 5", "Delete 4", "Delete 3", "Delete 2", "Delete 1", "Delete 0"}));
    EXPECT_EQ(g_pClient, nullptr);
}

TEST_F(ClientTest, CreateInstallsTheFullImageConverterAndDestroyRemovesIt) {
    ZatClient::Create(nullptr);
    NiPixelDataConverter* converter = NiPixelDataConverter::GetGlobal();
    ASSERT_NE(converter, nullptr);
    EXPECT_NE(dynamic_cast<NiFullPixelDataConverter*>(converter), nullptr);
    ZatClient::Destroy(nullptr);
    EXPECT_EQ(NiPixelDataConverter::GetGlobal(), nullptr);
}

TEST_F(ClientTest, CreateLetsTheLocalizerAskGameObjectsForNames) {
    ZatClient::Create(nullptr);
    ClientTestLog::Clear();
    LoggingInterface::s_localCharacter = 5;
    EXPECT_EQ(Localizer::Get()->GetTokenValue(0), u"");  // the stand-in knows no names
    EXPECT_EQ(ClientTestLog::Lines(), (Lines{"Message 5004 4", "Message 5003 4"}));
    ZatClient::Destroy(nullptr);
    ClientTestLog::Clear();
    EXPECT_EQ(Localizer::Get()->GetTokenValue(0), u"");
    EXPECT_TRUE(ClientTestLog::Lines().empty());
}

TEST_F(ClientTest, StartupRunsTheRenderInterfaceAloneFirstThenEverySlotThenPostStartup) {
    ZatClient::Create(nullptr);
    ClientTestLog::Clear();
    ZatClient::Startup();
    const Lines slots = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "13", "14", "15"};
    Lines expected = {"Startup 15"};
    for (const auto& s : slots) expected.push_back("Startup " + s);
    for (const auto& s : slots) expected.push_back("PostStartup " + s);
    expected.push_back("Message 4000 0");  // the crash-report address
    EXPECT_EQ(ClientTestLog::Lines(), expected);
}

TEST_F(ClientTest, OrderlyCloseWhenTheProcessCannotBeEnded) {
    win::SetTerminateProcessHook([](win::UINT) { return false; });
    ZatClient::Create(nullptr);
    ClientTestLog::Clear();
    ZatClient::Shutdown();
    const Lines slots = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "13", "14", "15"};
    Lines expected = {"Message 8006 10", "Message 8027 10"};
    for (const auto& s : slots) expected.push_back("SetStarted " + s);
    for (const char* m : {"Message 5000 4", "Message 10016 15", "Message 7039 8", "Message 13034 7"}) {
        expected.push_back(m);
    }
    for (const char* s : {"14", "13", "11", "10", "8", "7", "6", "5", "4", "3", "2", "1", "0", "15"}) {
        expected.push_back(std::string("Shutdown ") + s);
    }
    EXPECT_EQ(ClientTestLog::Lines(), expected);
    ASSERT_FALSE(LoggingInterface::s_deltas.empty());
    EXPECT_EQ(LoggingInterface::s_deltas.back(), 0.0f);  // no clamp in the close
}

int g_handlerCalls = 0;
void CountingEndHandler() { ++g_handlerCalls; }

TEST_F(ClientTest, EndingTheProcessFirstWritesPendingWorkAndRestoresAccessibilitySettings) {
    win::TOGGLEKEYS before;
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETTOGGLEKEYS, 8, &before, 0));
    ZatClient::Create(nullptr);
    win::TOGGLEKEYS during;
    ASSERT_TRUE(win::SystemParametersInfoW(win::SPI_GETTOGGLEKEYS, 8, &during, 0));
    EXPECT_NE(during.dwFlags, before.dwFlags);  // hot keys off while the client runs

    g_handlerCalls = 0;
    AddProcessEndHandler(CountingEndHandler);
    win::DWORD flagsAtEnd = 0;
    int handlerCallsAtEnd = -1;
    win::UINT exitCode = 99;
    win::SetTerminateProcessHook([&](win::UINT code) {
        win::TOGGLEKEYS now;
        win::SystemParametersInfoW(win::SPI_GETTOGGLEKEYS, 8, &now, 0);
        flagsAtEnd = now.dwFlags;
        handlerCallsAtEnd = g_handlerCalls;
        exitCode = code;
        return true;
    });
    ZatClient::Shutdown();
    RemoveProcessEndHandler(CountingEndHandler);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(handlerCallsAtEnd, 1);
    EXPECT_EQ(flagsAtEnd, before.dwFlags);
}

TEST_F(ClientTest, TickPassesTheFrameDeltaAndNeverZero) {
    ZatClient::Create(nullptr);
    ZatClient::Tick(g_pClient);  // closes the frame opened by Create
    counter.AdvanceMilliseconds(20);
    ZatClient::Tick(g_pClient);
    g_paused = true;
    counter.AdvanceMilliseconds(20);
    ZatClient::Tick(g_pClient);
    g_paused = false;
    ZatClient::Tick(g_pClient);  // no time passed at all
    ASSERT_EQ(LoggingInterface::s_deltas.size(), 4u);
    EXPECT_NEAR(LoggingInterface::s_deltas[1], 0.020f, 1e-6f);
    EXPECT_EQ(LoggingInterface::s_deltas[2], FLT_MIN);
    EXPECT_EQ(LoggingInterface::s_deltas[3], FLT_MIN);
}

TEST_F(ClientTest, RunEndsOnTheQuitMessage) {
    ZatClient::Create(nullptr);
    win::PostMessageW(g_hWnd, win::WM_CLOSE, 0, 0);
    ZatClient::Run();  // WM_CLOSE destroys the window, whose destruction posts the quit message
    EXPECT_FALSE(win::IsWindow(g_hWnd));
    g_hWnd = nullptr;
}

struct IdleCase {
    const char* name;
    std::uint64_t character;
    std::uint8_t gmLevel;
    float progress;
    std::vector<std::uint32_t> idleMinutes;  // the idle time at each pass
    std::vector<std::uint32_t> afkLevels;
    std::vector<std::u16string> chat;
    std::vector<std::u16string> network;
    bool activityAfter;
};

class IdleStages : public ClientTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleStages, FireOncePerStageForAKnownNonGameMaster) {
    const IdleCase& c = GetParam();
    LoggingInterface::s_localCharacter = c.character;
    LoggingInterface::s_gmLevel = c.gmLevel;
    LoggingInterface::s_downloadProgress = c.progress;
    ZatClient::Create(nullptr);
    RestartTimer(g_pClient->m_idleTimer);
    std::int64_t at = 0;
    for (std::uint32_t minutes : c.idleMinutes) {
        counter.AdvanceMilliseconds(static_cast<std::int64_t>(minutes) * 60000 - at);
        at = static_cast<std::int64_t>(minutes) * 60000;
        RunIdleStages(*g_pClient);
    }
    EXPECT_EQ(LoggingInterface::s_afkLevels, c.afkLevels) << c.name;
    EXPECT_EQ(LoggingInterface::s_chatLines, c.chat) << c.name;
    EXPECT_EQ(LoggingInterface::s_networkTexts, c.network) << c.name;
    EXPECT_EQ(g_userActivity, c.activityAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleStages,
    ::testing::Values(IdleCase{"nothing before five minutes", 7, 0, 0.0f, {4}, {}, {}, {}, false},
                      IdleCase{"the three stages in turn",
                               7,
                               0,
                               0.0f,
                               {6, 6, 11, 16, 17},
                               {0, 1, 2},
                               {u"FIVE_MINUTES_AFK", u"TEN_MINUTES_AFK"},
                               {u"FIFTEEN_MINUTES_AFK"},
                               false},
                      IdleCase{"a late first look fires the first stage only",
                               7,
                               0,
                               0.0f,
                               {16},
                               {0},
                               {u"FIVE_MINUTES_AFK"},
                               {},
                               false},
                      IdleCase{"no local character: nothing", 0, 0, 0.0f, {6, 11, 16}, {}, {}, {}, false},
                      IdleCase{"a game master gets nothing", 7, 1, 0.0f, {6, 11, 16}, {}, {}, {}, false},
                      IdleCase{"download at 100 %",
                               7,
                               0,
                               100.0f,
                               {6, 11, 16},
                               {0, 1, 2},
                               {u"FIVE_MINUTES_AFK", u"TEN_MINUTES_AFK"},
                               {u"FIFTEEN_MINUTES_AFK"},
                               false},
                      IdleCase{"download at 50 % restarts the idle time",
                               7,
                               0,
                               50.0f,
                               {6, 11, 16},
                               {0, 1},
                               {u"FIVE_MINUTES_AFK", u"TEN_MINUTES_AFK"},
                               {},
                               true},
                      IdleCase{"download at exactly 1 %",
                               7,
                               0,
                               1.0f,
                               {6, 11, 16},
                               {0, 1},
                               {u"FIVE_MINUTES_AFK", u"TEN_MINUTES_AFK"},
                               {},
                               false},
                      IdleCase{"download at exactly 99 %",
                               7,
                               0,
                               99.0f,
                               {6, 11, 16},
                               {0, 1},
                               {u"FIVE_MINUTES_AFK", u"TEN_MINUTES_AFK"},
                               {},
                               false}));

TEST_F(ClientTest, InputReArmsTheStages) {
    LoggingInterface::s_localCharacter = 7;
    ZatClient::Create(nullptr);
    RestartTimer(g_pClient->m_idleTimer);
    counter.AdvanceMilliseconds(6 * 60000);
    ASSERT_TRUE(ZatClient::RunOnePass());
    EXPECT_EQ(LoggingInterface::s_afkLevels, (std::vector<std::uint32_t>{0}));
    g_userActivity = true;  // the player pressed a key
    ASSERT_TRUE(ZatClient::RunOnePass());
    counter.AdvanceMilliseconds(5 * 60000 + 1);
    ASSERT_TRUE(ZatClient::RunOnePass());
    EXPECT_EQ(LoggingInterface::s_afkLevels, (std::vector<std::uint32_t>{0, 0}));
}

}  // namespace
