#pragma once
// Process control of the Windows stand-in layer. Ending the process goes
// through a replaceable hook so that tests can watch (or refuse) it.
#include <functional>

#include "platform/win/types.h"

namespace win {

inline constexpr DWORD PROCESS_ALL_ACCESS = 0x001FFFFF;

DWORD GetCurrentProcessId();
// A handle to a process of this machine; only the own process can be opened.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
bool CloseHandle(HANDLE handle);
// Ends the process with the exit code (output streams are flushed first).
// False when the handle is not the own process or the hook refuses.
bool TerminateProcess(HANDLE process, UINT exitCode);
[[noreturn]] void ExitProcess(UINT exitCode);

// Replaces what TerminateProcess and ExitProcess do; the hook answers whether
// the process was ended. An empty function restores the real behaviour.
using TerminateHook = std::function<bool(UINT exitCode)>;
void SetTerminateProcessHook(TerminateHook hook);

}  // namespace win
