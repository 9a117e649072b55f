#include "client/core/app/zat_client.h"

#include <cfloat>
#include <cstdint>

#include "client/core/accessibility_shortcuts.h"
#include "client/core/app/idle_stages.h"
#include "client/core/app/localizer_object_queries.h"
#include "client/core/app/main_window.h"
#include "client/core/client_globals.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/crash/crash_upload.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/crash/crash_state.h"
#include "client/core/game_clock.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/interface/zat_interface.h"
#include "client/core/keyboard_hook.h"
#include "client/core/process_end.h"
#include "client/core/processor_check.h"
#include "client/core/log/logger.h"
#include "client/core/main_state_machine.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_13000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/splash_logo.h"
#include "client/core/user_folders.h"
#include "client/core/util/command_line_args.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/system/static_data_manager.h"
#include "messages/network/game_message_net_hooks.h"
#include "net/interface/zat_network_interface.h"
#include "objects/zat_gameobj_interface.h"
#include "platform/win/clipboard.h"
#include "platform/win/process.h"
#include "platform/win/shell_folders.h"
#include "platform/win/time.h"
#include "platform/win/window.h"
#include "resources/fdb/zat_db_interface.h"
#include "resources/front/resmgr_interface.h"

InterfaceCreation g_interfaceCreation[kInterfaceCreationCount] = {
    {"ZatCFGInterface", 0, CreateZatCFGInterface},
    {"ZatResMgr2Interface", 1, CreateZatResMgr2Interface},
    {"ZatInputInterface", 2, nullptr},
    {"ZatUIInterface", 14, nullptr},
    {"ZatRenderInterface", 15, nullptr},
    {"ZatNetworkInterface", 10, zatnet::CreateZatNetworkInterface},
    {"ZatLevelInterface", 8, nullptr},
    {"ZatGameObjInterface", 4, CreateZatGameObjInterface},
    {"ZatPhysicsInterface", 5, nullptr},
    {"ZatCameraInterface", 6, nullptr},
    {"ZatSoundInterface", 7, nullptr},
    {"ZatScriptInterface", 11, nullptr},
    {"ZatDBInterface", 3, CreateZatDBInterface},
    {"ZatBBBInterface", 13, nullptr},
};

namespace {

void CreateAndRegister(const InterfaceCreation& entry) {
    if (entry.create == nullptr) return;
    ZatInterface* iface = entry.create();
    if (iface != nullptr) ZatInterfaceManager::Get()->RegisterInterface(iface);
}

}  // namespace

ZatClient::ZatClient() : m_afkArmed{1, 1, 1} {
    m_idleTimer.Start();
    PrepareUserFolders();
    g_hNextClipboardViewer = nullptr;
}

ZatClient::~ZatClient() { SetAccessibilityShortcuts(true); }

ZatClient* ZatClient::Create(win::HINSTANCE instance) {
    CheckProcessor();
    NiStaticDataManager::Init();
    // The client reads every image kind the engine knows (.bmp, .dds, .sgi,
    // .tga, engine image files) and converts between all pixel formats; this
    // replaces the basic converter that engine start-up installed.
    NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter);
    InstallLocalizerObjectQueries();
    InstallGameMessageNetworkHooks();
    GameClock::Get()->Reset();
    GameClock::Get()->StartSlot(0);

    g_pClient = new ZatClient();

    CreateAndRegister(g_interfaceCreation[0]);  // configuration first: it loads the settings
    CreateClientWindow(instance);
    SetKeyboardHook(true);
    SaveAccessibilitySettings();
    SetAccessibilityShortcuts(false);
    // Whatever the silent stack held before is dropped with it.
    GameStateStack*& holder = ZatMainStateMachine::GetHolder();
    delete holder;
    holder = new ZatMainStateMachine();
    for (int i = 1; i < kInterfaceCreationCount; ++i) CreateAndRegister(g_interfaceCreation[i]);
    return g_pClient;
}

void ZatClient::Startup() {
    CommandLineArgs args;
    char16_t currentDirectory[260] = {};
    win::GetCurrentDirectoryW(260, currentDirectory);
    Logger::Get()->Log(2, u"Starting client in location %s, currDir(%s)", args.GetArg(0), currentDirectory);
    if (!win::SetCurrentDirectoryW(u"./res")) Logger::Get()->Log(3, u"Failed to set directory to ./res");

    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    // The render interface's first start-up creates the device.
    if (ZatInterface* render = manager->GetInterface(ZAT_MAIN_INTERFACE_RENDER)) render->Startup();
    ShowSplashLogo(u".");
    manager->Startup();
    manager->PostStartup();

    // Where crash reports go.
    CFGGetValueRequest crashUrl;
    crashUrl.m_values.SetWString(u"CRASHLOGURL", u"lolz");
    manager->Dispatch(ZAT_MAIN_INTERFACE_CFG, &crashUrl);
    std::u16string url;
    crashUrl.m_values.GetWString(u"CRASHLOGURL", url);
    SetCrashLogUrl(url);
}

bool ZatClient::RunOnePass() {
    ZatClient* client = g_pClient;
    if (g_userActivity) {
        client->m_afkArmed[0] = client->m_afkArmed[1] = client->m_afkArmed[2] = 1;
        g_userActivity = false;
        RestartTimer(client->m_idleTimer);
    }
    RunIdleStages(*client);

    win::MSG msg;
    while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) {
        if (win::GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
        if (win::TranslateAcceleratorW(g_hWnd, nullptr, &msg) == 0) {
            win::TranslateMessage(&msg);
            win::DispatchMessageW(&msg);
        }
    }

    PasteClipboardToUI();
    if (g_appActive) {
        InputPollRequest poll;
        ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_INPUT, &poll);
    }
    Tick(client);
    return true;
}

void ZatClient::Run() {
    RestartTimer(g_pClient->m_idleTimer);
    while (RunOnePass()) {
    }
}

void ZatClient::Tick(ZatClient*) {
    win::Sleep(g_sizeType == 1 ? 67 : 0);
    win::SwitchToThread();

    GameClock* clock = GameClock::Get();
    clock->StopSlot(0);
    if (!g_paused) clock->UpdateGameTime();
    const auto gameTime = static_cast<std::uint32_t>(clock->GetTimeMs());  // the low 32 bits
    float timeDelta = g_paused ? 0.0f : clock->GetElapsed(0);
    clock->StartSlot(0);
    // Interfaces divide by the delta: it is never 0, also while paused.
    if (timeDelta < FLT_MIN) timeDelta = FLT_MIN;
    ZatInterfaceManager::Get()->Run(gameTime, timeDelta);
}

void ZatClient::Shutdown() {
    g_openReportPage = false;
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    NetworkRequest8006 goodbye(true, u"");
    manager->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &goodbye);
    NetworkShutdownRequest closePeer;
    manager->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &closePeer);

    // Ending the process at once skips every destructor: settings still
    // pending and the user's accessibility settings are handled first.
    RunProcessEndHandlers();
    SetAccessibilityShortcuts(true);
    win::HANDLE self = win::OpenProcess(win::PROCESS_ALL_ACCESS, 0, win::GetCurrentProcessId());
    if (win::TerminateProcess(self, 0)) return;

    // The orderly close, only when the process could not be ended.
    for (std::uint32_t i = 0; i < ZAT_INTERFACE_SLOT_COUNT; ++i) {
        if (ZatInterface* iface = manager->GetInterface(i)) iface->SetStarted();
    }
    GameObjRequest5000 gameObjClose;
    manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &gameObjClose);
    RenderRequest10016 renderClose;
    manager->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &renderClose);
    LevelRequest7039 levelClose(true);
    manager->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &levelClose);
    SoundCategoryRequest master(0, "master");
    manager->Dispatch(ZAT_MAIN_INTERFACE_SOUND, &master);

    GameClock* clock = GameClock::Get();
    const auto gameTime = static_cast<std::uint32_t>(clock->GetTimeMs());  // the low 32 bits
    for (std::uint32_t i = 0; i < ZAT_INTERFACE_SLOT_COUNT; ++i) {
        if (ZatInterface* iface = manager->GetInterface(i)) iface->Run(gameTime, 0.0f);
    }
    manager->Shutdown();
}

void ZatClient::Destroy(win::HINSTANCE instance) {
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    for (int i = static_cast<int>(ZAT_INTERFACE_SLOT_COUNT) - 1; i >= 0; --i) {
        ZatInterface* iface = manager->GetInterface(static_cast<std::uint32_t>(i));
        if (iface == nullptr) continue;
        manager->RemoveInterface(iface->GetInterfaceIndex());
        delete iface;
    }
    GameStateStack*& holder = ZatMainStateMachine::GetHolder();
    delete holder;
    holder = nullptr;
    if (g_hWnd != nullptr) {
        win::ChangeClipboardChain(g_hWnd, g_hNextClipboardViewer);
        win::DestroyWindow(g_hWnd);
        g_hWnd = nullptr;
    }
    delete g_pClient;
    g_pClient = nullptr;
    SetKeyboardHook(false);
    RemoveLocalizerObjectQueries();
    NiPixelDataConverter::ReleaseGlobal();
    NiStaticDataManager::Shutdown();
    win::UnregisterClassW(kMainWindowClass, instance);
}

void ZatClient::DestroyNoInstance() { Destroy(nullptr); }
