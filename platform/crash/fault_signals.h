#pragma once
// POSIX signals in place of structured exceptions: the handlers for the fatal
// signals, the alternate stack each thread runs them on, and the one-owner
// rule of the crash path.
//
// The handler installed here turns a signal into a FaultRecord (Windows
// exception code, addresses, thread) and FaultRegisters, hands both to the
// process's FaultHandler once, and ends the process with 128 + the signal.
// A second thread that faults meanwhile waits until the process has ended; a
// fault inside the crash path itself ends the process at once.
#include <cstddef>
#include <cstdint>

#include "platform/crash/fault_context.h"

namespace crashsys {

// Runs on the faulting thread, on its alternate stack, inside the signal
// handler: only async-signal-safe work. The process ends when it returns.
using FaultHandler = void (*)(const FaultRecord& record, const FaultRegisters& registers);

// Size of every thread's alternate stack.
inline constexpr std::size_t kReserveStackBytes = 131072;

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, keeping
// the previous actions. Installing again only replaces the handler function.
bool InstallFaultHandlers(FaultHandler handler);
// Puts the previous actions back.
void RemoveFaultHandlers();
bool FaultHandlersInstalled();

// Gives the calling thread its alternate stack (the static reserve stack when
// no living thread holds it, otherwise one of its own; either is given back
// when the thread ends) and records its stack bounds for the stack-overflow test. Idempotent.
bool PrepareThreadForFaults();

// Highest address of the calling thread's stack as recorded by
// PrepareThreadForFaults; 0 when unknown. Async-signal-safe.
std::uint64_t CurrentThreadStackHigh();

// The crash path's owner rule, for fatal paths that run outside a signal
// handler too. The first caller owns the path (true). Another thread blocks
// until the process ends. The owner entering again gets false.
bool ClaimCrashPath();
// True while some thread owns the crash path.
bool CrashPathClaimed();

// Ends the process at once with 128 + signal (no exit handlers, no flushing).
[[noreturn]] void EndProcessAfterFault(int signal);

// Resets the signal's action to the default and raises it (a debugger, when
// one is attached, stops there); ends the process with 128 + signal when that
// returns.
[[noreturn]] void RaiseWithDefaultAction(int signal);

// The Windows exception code for a signal and its si_code; a SIGSEGV whose
// address lies in the guard area below the thread's stack (or just below the
// stack pointer) is a stack overflow.
std::uint32_t CodeForSignal(int signal, int signalCode, std::uint64_t dataAddress,
                            std::uint64_t stackPointer);

}  // namespace crashsys
