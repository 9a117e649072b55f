#include "platform/win/process.h"

#include "platform/win/file_handle.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace win {

namespace {

TerminateHook& TerminateOverride() {
    static TerminateHook hook;
    return hook;
}

// The only process handle this layer hands out.
char g_ownProcessToken;

}  // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
    return processId == GetCurrentProcessId() ? static_cast<HANDLE>(&g_ownProcessToken) : nullptr;
}

bool CloseHandle(HANDLE handle) {
    if (IsFileHandle(handle)) return CloseFileHandle(handle);
    return handle != nullptr;
}

bool TerminateProcess(HANDLE process, UINT exitCode) {
    if (process != static_cast<HANDLE>(&g_ownProcessToken)) return false;
    if (TerminateOverride()) return TerminateOverride()(exitCode);
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(exitCode));
}

void ExitProcess(UINT exitCode) {
    if (TerminateOverride() && TerminateOverride()(exitCode)) {
        // A test hook that claims to have ended the process cannot return here.
        std::abort();
    }
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(exitCode));
}

void SetTerminateProcessHook(TerminateHook hook) { TerminateOverride() = std::move(hook); }

}  // namespace win
