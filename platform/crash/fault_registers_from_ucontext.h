#pragma once
// Reads the registers out of a signal handler's machine context.
#include "platform/crash/fault_context.h"

namespace crashsys {

// `ucontext` is the third argument of an SA_SIGINFO handler (a ucontext_t*).
void RegistersFromUcontext(const void* ucontext, FaultRegisters& out);

}  // namespace crashsys
