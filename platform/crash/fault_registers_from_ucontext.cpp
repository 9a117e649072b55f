#include "platform/crash/fault_registers_from_ucontext.h"

#include <ucontext.h>

namespace crashsys {

void RegistersFromUcontext(const void* ucontext, FaultRegisters& out) {
    out = FaultRegisters{};
    if (ucontext == nullptr) return;
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(ucontext);
    const greg_t* g = uc->uc_mcontext.gregs;
    out.rax = static_cast<std::uint64_t>(g[REG_RAX]);
    out.rbx = static_cast<std::uint64_t>(g[REG_RBX]);
    out.rcx = static_cast<std::uint64_t>(g[REG_RCX]);
    out.rdx = static_cast<std::uint64_t>(g[REG_RDX]);
    out.rsi = static_cast<std::uint64_t>(g[REG_RSI]);
    out.rdi = static_cast<std::uint64_t>(g[REG_RDI]);
    out.rbp = static_cast<std::uint64_t>(g[REG_RBP]);
    out.rsp = static_cast<std::uint64_t>(g[REG_RSP]);
    out.r8 = static_cast<std::uint64_t>(g[REG_R8]);
    out.r9 = static_cast<std::uint64_t>(g[REG_R9]);
    out.r10 = static_cast<std::uint64_t>(g[REG_R10]);
    out.r11 = static_cast<std::uint64_t>(g[REG_R11]);
    out.r12 = static_cast<std::uint64_t>(g[REG_R12]);
    out.r13 = static_cast<std::uint64_t>(g[REG_R13]);
    out.r14 = static_cast<std::uint64_t>(g[REG_R14]);
    out.r15 = static_cast<std::uint64_t>(g[REG_R15]);
    out.rip = static_cast<std::uint64_t>(g[REG_RIP]);
    out.eflags = static_cast<std::uint64_t>(g[REG_EFL]);
    // CSGSFS packs cs, gs and fs (and ss on newer kernels) into one word.
    const auto csgsfs = static_cast<std::uint64_t>(g[REG_CSGSFS]);
    out.cs = static_cast<std::uint16_t>(csgsfs & 0xFFFF);
    out.gs = static_cast<std::uint16_t>((csgsfs >> 16) & 0xFFFF);
    out.fs = static_cast<std::uint16_t>((csgsfs >> 32) & 0xFFFF);
    out.ss = static_cast<std::uint16_t>((csgsfs >> 48) & 0xFFFF);
#endif
}

}  // namespace crashsys
