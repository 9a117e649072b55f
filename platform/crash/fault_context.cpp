#include "platform/crash/fault_context.h"

#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include "platform/crash/fault_registers_from_ucontext.h"

namespace crashsys {

int ExitStatusForSignal(int signal) { return 128 + signal; }

int SignalForCode(std::uint32_t code) {
    switch (code) {
        case kCodeAccessViolation:
        case kCodeStackOverflow:
        case kCodeArrayBoundsExceeded:
            return SIGSEGV;
        case kCodeFloatDivideByZero:
        case kCodeIntegerDivideByZero:
            return SIGFPE;
        case kCodeIllegalInstruction:
            return SIGILL;
        case kCodeDatatypeMisalignment:
            return SIGBUS;
        case kCodeBreakpoint:
            return SIGTRAP;
        default:
            return SIGABRT;
    }
}

std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(::syscall(SYS_gettid)); }

void CaptureCurrentRegisters(FaultRegisters& out) {
    ucontext_t context;
    if (::getcontext(&context) != 0) {
        out = FaultRegisters{};
        return;
    }
    RegistersFromUcontext(&context, out);
}

}  // namespace crashsys
