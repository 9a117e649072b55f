#pragma once
// The client object: creates every interface and registers it with the
// interface manager, starts them, runs the main loop (one tick per pass) and
// shuts them down. One per process, reached through g_pClient.
#include <cstdint>

#include "client/core/util/high_res_timer.h"
#include "platform/win/types.h"

class ZatInterface;

class ZatClient {
public:
    static ZatClient* Create(win::HINSTANCE instance);
    static void Startup();
    static void Run();
    static void Tick(ZatClient* client);
    static void Shutdown();
    static void Destroy(win::HINSTANCE instance);
    static void DestroyNoInstance();
    // The main window's procedure (main_window_proc.cpp).
    static win::LRESULT WndProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

    // One pass of the run loop; false once the quit message has arrived.
    static bool RunOnePass();

    ZatClient();
    ~ZatClient();
    ZatClient(const ZatClient&) = delete;
    ZatClient& operator=(const ZatClient&) = delete;

    HighResTimer m_idleTimer;    // time since the player's last input
    std::uint8_t m_afkArmed[3];  // per idle stage: 1 = may still fire
};

// The interfaces the client creates, in creation order, with the slot each
// reports. A null factory stands for an interface this build does not have:
// its slot stays empty.
struct InterfaceCreation {
    const char* className;
    std::uint32_t index;
    ZatInterface* (*create)();
};
inline constexpr int kInterfaceCreationCount = 14;
extern InterfaceCreation g_interfaceCreation[kInterfaceCreationCount];
