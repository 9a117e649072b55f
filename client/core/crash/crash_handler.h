#pragma once
// Crash handling: every fatal path writes the crash log and a minidump into
// the crash-log folder and ends the process with 128 + the signal number that
// stands for the fault (SIGSEGV for access violations and stack overflows).
//
// Faults arrive as POSIX signals and are handled on the faulting thread's
// alternate stack with async-signal-safe work only; those reports are uploaded
// at the next start (ProcessCrashLogFolder). There is no structured-exception
// translator on this platform: a fault never becomes a language exception,
// but code that throws a win32_exception itself hands it to
// ReportCaughtException as the entry's catch handlers do.
#include <cstdint>

#include "client/core/crash/crash_state.h"
#include "client/core/crash/win32_exception.h"

// Stores the callback when not null; gives the calling thread its alternate
// stack; turns the allocator's new-handler on; applies g_crashHandlerEnabled;
// reserves the crash text and the 4 MiB reserve block; gathers the machine
// facts the report names. Called by the entry and by every worker thread.
void InstallCrashHandler(CrashInfoCallback infoCallback);

// On: the signal handlers and the out-of-memory handler. Off: both removed,
// the previous signal actions restored.
void SetCrashHandlerEnabled(bool on);
bool IsCrashHandlerEnabled();

// The signal handler's work (the top-level filter): names the fault, writes
// the minidump and the crash log. Async-signal-safe; the process ends when it
// returns.
void CrashFilter(const crashsys::FaultRecord& record, const crashsys::FaultRegisters& registers);

// The fatal path outside a signal handler: records the exception, writes a
// minidump of the calling thread's present state and the crash report, ends
// the process.
[[noreturn]] void ReportFatalError(const char* name, std::uint64_t address, std::uint32_t code);
void OnInvalidParameter();
// With the handler enabled: releases the reserve block and reports "Memory
// Allocation Failure" (the size in the code's place); returns 0 when disabled.
int OnAllocationFailure(std::size_t size);
// Reports an exception caught by a catch handler and ends the process.
[[noreturn]] void ReportCaughtException(const win32_exception& exception);

void SetExceptionInfo(const char* name, std::uint64_t address, std::uint32_t code);

// Builds and saves the crash text and delivers it: a bug report or page mode
// through the report page; a crash stays in the crash-log folder for the
// upload at the next start. Unless it is a bug report the process ends.
void WriteCrashReport(const crashsys::FaultRegisters* context, bool bugReport);

// The loaders' fatal-error routine: reason 1 is "the client database did not load".
[[noreturn]] void ForceCrash(std::int32_t reason, const char* sourceFile, std::int32_t line);

// Stops in the debugger when one is attached (SIGTRAP with its default
// action), else the process ends with 128 + SIGTRAP.
[[noreturn]] void DebugBreakAndExit();

// The exit status a fatal path with this exception code ends with.
int CrashExitStatusForCode(std::uint32_t code);
