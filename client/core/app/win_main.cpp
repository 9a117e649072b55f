#include "client/core/app/win_main.h"

#include "client/core/app/zat_client.h"
#include "client/core/client_globals.h"

int WinMain(win::HINSTANCE instance, win::HINSTANCE, const char16_t*, int) {
    g_pClient = ZatClient::Create(instance);
    ZatClient::Startup();
    ZatClient::Run();
    ZatClient::Shutdown();
    ZatClient::Destroy(instance);
    return 0;
}
