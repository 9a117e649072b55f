#pragma once
// The processor state and the fault record of a crash, in place of the
// Windows CONTEXT and EXCEPTION_RECORD. Plain data: copied freely, filled
// inside a signal handler.
#include <cstdint>

namespace crashsys {

// Windows exception codes that the crash report names.
inline constexpr std::uint32_t kCodeAccessViolation = 0xC0000005u;
inline constexpr std::uint32_t kCodeFloatDivideByZero = 0xC000008Eu;
inline constexpr std::uint32_t kCodeIntegerDivideByZero = 0xC0000094u;
inline constexpr std::uint32_t kCodeStackOverflow = 0xC00000FDu;
inline constexpr std::uint32_t kCodeIllegalInstruction = 0xC000001Du;
inline constexpr std::uint32_t kCodeArrayBoundsExceeded = 0xC000008Cu;
inline constexpr std::uint32_t kCodeDatatypeMisalignment = 0x80000002u;
// What an abort() or a failed runtime check ends with.
inline constexpr std::uint32_t kCodeFatalAppExit = 0x40000015u;
inline constexpr std::uint32_t kCodeBreakpoint = 0x80000003u;

// x86-64 general registers, segment selectors and flags at the fault.
struct FaultRegisters {
    std::uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0;
    std::uint64_t rsi = 0, rdi = 0, rbp = 0, rsp = 0;
    std::uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    std::uint64_t rip = 0;
    std::uint64_t eflags = 0;
    std::uint16_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;
};

struct FaultRecord {
    std::uint32_t code = 0;         // Windows exception code (table above)
    std::uint64_t address = 0;      // the faulting instruction
    std::uint64_t dataAddress = 0;  // the address that was touched (access violations)
    std::uint32_t threadId = 0;     // kernel thread id
    int signal = 0;                 // the POSIX signal, 0 when none was raised
    int signalCode = 0;             // si_code
};

// Exit status of a process ended by a fault: 128 + the signal number, as the
// shell reports a process killed by that signal.
int ExitStatusForSignal(int signal);

// The signal that stands for a Windows exception code (SIGSEGV for access
// violations and stack overflows, SIGFPE for divisions, SIGILL, SIGBUS,
// SIGTRAP for breakpoints, SIGABRT for anything else).
int SignalForCode(std::uint32_t code);

// The calling thread's kernel id (async-signal-safe).
std::uint32_t CurrentThreadId();

// Registers of the calling thread at the point of the call.
void CaptureCurrentRegisters(FaultRegisters& out);

}  // namespace crashsys
