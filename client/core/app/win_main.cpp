#include "client/core/app/win_main.h"

#include "client/core/app/zat_client.h"
#include "client/core/client_globals.h"
#include "client/core/crash/crash_handler.h"
#include "client/core/crash/win32_exception.h"
#include "client/core/interface/interface_manager.h"

namespace {

// Runs one top-level step; while the crash handler is on, a fault reported as
// a win32_exception is written up and ends the process.
template <typename Step>
void RunGuarded(Step step) {
    if (!IsCrashHandlerEnabled()) {
        step();
        return;
    }
    try {
        step();
    } catch (const win32_exception& exception) {
        ReportCaughtException(exception);
    }
}

}  // namespace

int WinMain(win::HINSTANCE instance, win::HINSTANCE, const char16_t*, int) {
    InstallCrashHandler(GetCrashReportInfo);
    RunGuarded([&] { g_pClient = ZatClient::Create(instance); });
    RunGuarded([] { ZatClient::Startup(); });
    RunGuarded([] { ZatClient::Run(); });
    RunGuarded([] { ZatClient::Shutdown(); });
    RunGuarded([&] { ZatClient::Destroy(instance); });
    return 0;
}
