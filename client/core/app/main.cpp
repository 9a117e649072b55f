// Program entry of the client.
#include "client/core/app/win_main.h"
#include "platform/win/close_signals.h"
#include "platform/win/command_line.h"
#include "platform/win/display_backend.h"

namespace {

// The module handle of the program: only its identity matters.
win::Instance* ProgramInstance() {
    static char token;
    return reinterpret_cast<win::Instance*>(&token);
}

}  // namespace

int main(int argc, char** argv) {
    win::SetCommandLineFromArgs(argc, argv);
    win::InstallCloseSignals();
    win::SelectDisplayBackend();
    return WinMain(ProgramInstance(), nullptr, win::GetCommandLineW(), 1);
}
